#include "ui/win32/system_library.h"

#include <array>
#include <cassert>
#include <cwchar>
#include <string>

namespace win32_backend {

void RestrictDllSearchToSystem() {
    // Looked up: imported, it would keep the program from starting on an older Windows 7.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories = ProcAddress<SetDefaultDllDirectoriesFunction>(
        GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (setDefaultDllDirectories == nullptr ||
        !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        SetDllDirectoryW(L"");
    }
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    assert(std::wcspbrk(name, L"\\/:") == nullptr);
    if (const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return module;
    }
    // A Windows 7 without KB2533623 knows no search flags: the full path, with the DLL's
    // own imports searched from its folder.
    if (GetLastError() != ERROR_INVALID_PARAMETER) {
        return nullptr;
    }
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder.data(), length) + L'\\' + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

} // namespace win32_backend
