#pragma once

#include "form.h"

#include <QImage>
#include <QSize>

#include <memory>

// The program-wide reference to the main window, set by RunProgram.
extern TForm1* Form1;

// The size of Image2, which the start-up portrait fills.
inline constexpr QSize kStartupPortraitSize{105, 97};

// Builds the main window in the state it is first shown in: hidden, portrait painted,
// the panel's backdrop label enlarged. A portrait painted beforehand by
// PaintStartupPortraitImage(kStartupPortraitSize) is loaded instead of painting again.
std::unique_ptr<TForm1> BuildMainWindow(DateTextSource today = ShortDateClock(),
                                        QImage paintedPortrait = QImage());

// Brings the program up, runs it until the window is closed and takes it down.
int RunProgram();
