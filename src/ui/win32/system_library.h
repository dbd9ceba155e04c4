#pragma once

#include <windows.h>

// DLLs from the system folder only: the program runs from wherever it was unpacked (often a
// Downloads folder, where a planted DLL may wait), and the loader would look there first.
namespace win32_backend {

// From here on, a DLL loaded by name, by the program or by the system on its behalf, is
// searched for in the system folder only. SetDefaultDllDirectories, where Windows has it
// (Windows 8, or 7 with its update KB2533623); on an older Windows 7, at least the current
// folder leaves the search. The first thing the program does.
void RestrictDllSearchToSystem();

// `name` (a file name such as L"uiautomationcore.dll", no folder) from the system folder
// and nowhere else, or nullptr where it is not there; as LoadLibraryW, free it with
// FreeLibrary. Whatever the process's search path.
HMODULE LoadSystemLibrary(const wchar_t* name);

// The function `name` of `module` as the pointer type `Function`, or nullptr.
template <typename Function> Function ProcAddress(HMODULE module, const char* name) {
    // Through the one function pointer type that converts to any other without a warning.
    using Any = void (*)();
    return reinterpret_cast<Function>(reinterpret_cast<Any>(GetProcAddress(module, name)));
}

// The same into `function`, for a table of a newer system's functions: nullptr where
// `module` lacks it.
template <typename Function> void Load(HMODULE module, const char* name, Function& function) {
    function = ProcAddress<Function>(module, name);
}

} // namespace win32_backend
