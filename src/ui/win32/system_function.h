#pragma once

#include <windows.h>

namespace win32_backend {

// A function of a newer system than the program needs, looked up at run time; nullptr
// where `module` lacks it.
template <typename Function> void Load(HMODULE module, const char* name, Function& function) {
    // Through the one function pointer type that converts to any other without a warning.
    using Any = void (*)();
    function = reinterpret_cast<Function>(reinterpret_cast<Any>(GetProcAddress(module, name)));
}

} // namespace win32_backend
