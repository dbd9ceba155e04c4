#include "app/startup.h"

#include <windows.h>

// The program takes no command line; the first show of the window asks the system for the
// state the desktop started it in.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    return RunProgram();
}
