#include "app/startup.h"
#include "ui/win32/system_library.h"

#include <windows.h>

// The program takes no command line; the first show of the window asks the system for the
// state the desktop started it in. Nothing before this loads a DLL: no static object of the
// program calls the system.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    win32_backend::RestrictDllSearchToSystem();
    return RunProgram();
}
