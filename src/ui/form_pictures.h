#pragma once

#include "form.h"

// Paints the start-up portrait into the window's Image2; start-up runs it once.
void PaintStartupPortrait(TForm1& form);

// The same painting into a white image of Image2's size instead of the control, loaded
// into it afterwards with TImage::LoadPicture. It needs no window or application object,
// so start-up can run it on another thread.
QImage PaintStartupPortraitImage(QSize size);
