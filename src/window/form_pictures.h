#pragma once

#include "window/form.h"

// Paints the start-up portrait into the window's Image2; start-up runs it once.
void PaintStartupPortrait(TForm1& form);
