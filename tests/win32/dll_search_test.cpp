// The DLLs the program loads come from the system folder, never from the program's own,
// where planted_dll sits under its own name and as uiautomationcore.dll.
#include "ui/win32/system_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cwctype>
#include <string>

namespace {

using win32_backend::LoadSystemLibrary;
using win32_backend::RestrictDllSearchToSystem;

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return text;
}

std::wstring Folder(HMODULE module) {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(module, path.data(), MAX_PATH);
    const std::wstring file(path.data(), length);
    return Lower(file.substr(0, file.find_last_of(L'\\')));
}

std::wstring SystemFolder() {
    std::array<wchar_t, MAX_PATH> path{};
    return Lower(std::wstring(path.data(), GetSystemDirectoryW(path.data(), MAX_PATH)));
}

bool IsPlanted(HMODULE module) {
    return GetProcAddress(module, "VelborPlanted") != nullptr;
}

// One body: the restriction holds for the rest of the process.
TEST(DllSearch, PlantedDllsStayUnloaded) {
    // The fixture holds: as Windows starts a program, its own folder is searched first.
    const HMODULE found = LoadLibraryW(L"velbor_planted.dll");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(IsPlanted(found));
    FreeLibrary(found);

    EXPECT_EQ(LoadSystemLibrary(L"velbor_planted.dll"), nullptr);
    const HMODULE automation = LoadSystemLibrary(L"uiautomationcore.dll");
    ASSERT_NE(automation, nullptr);
    EXPECT_FALSE(IsPlanted(automation));
    EXPECT_EQ(Folder(automation), SystemFolder());
    FreeLibrary(automation);

    RestrictDllSearchToSystem();
    EXPECT_EQ(LoadLibraryW(L"velbor_planted.dll"), nullptr);
    const HMODULE system = LoadLibraryW(L"uiautomationcore.dll");
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(IsPlanted(system));
    FreeLibrary(system);
}

} // namespace
