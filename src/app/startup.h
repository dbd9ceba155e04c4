#pragma once

#include "window/form.h"

#include <memory>

// The program-wide reference to the main window, set by RunProgram.
extern TForm1* Form1;

// Builds the main window in the state it is first shown in: hidden, portrait painted,
// the panel's backdrop label enlarged.
std::unique_ptr<TForm1> BuildMainWindow(DateTextSource today = SystemDateText());

// Brings the program up, runs it until the window is gone and takes it down.
int RunProgram();
