#pragma once

#include "ui/controls.h"

#include <QString>

class QTimer;
class QWidget;

// The Qt widgets behind the controls, for what only the toolkit can show: tests of focus
// frames, palettes and accessibility, and the program's own start-up. Every control, form
// and timer of this backend has one; where the peer is of another kind, each gives nullptr.
QWidget* NativeWindow(const TControl& control);
QWidget* NativeWindow(const TForm& form);
QTimer* NativeTimer(const TTimer& timer);

// The display format of the user's short date, as the system's regional settings give it.
QString SystemShortDateFormat();
