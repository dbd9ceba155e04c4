#pragma once

#include "ui/controls.h"

#include <QString>

class QTimer;
class QWidget;

// The Qt widgets behind the controls, for what only the toolkit can show: tests of focus
// frames, palettes and accessibility, and the program's own start-up. Every control of this
// backend has a widget; a control whose peer is of another kind gives nullptr, as does a
// timer whose peer is not this backend's.
QWidget* NativeWindow(const TControl& control);
QWidget* NativeWindow(const TForm& form);
QTimer* NativeTimer(const TTimer& timer);

// The display format of the user's short date, as the system's regional settings give it.
QString SystemShortDateFormat();
