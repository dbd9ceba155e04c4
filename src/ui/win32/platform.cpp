#include "ui/platform.h"
#include "ui/win32/peer.h"

#include <array>
#include <string>

using namespace win32_backend;

std::u16string SystemShortDate() {
    std::array<wchar_t, 128> text{};
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr,
                                       text.data(), static_cast<int>(text.size()), nullptr);
    return length > 0 ? FromWide({text.data(), static_cast<std::size_t>(length - 1)})
                      : std::u16string();
}

std::span<const std::byte> BuiltInResource(std::string_view name) {
    const HMODULE program = GetModuleHandleW(nullptr);
    const std::wstring wideName(name.begin(), name.end());
    const HRSRC found = FindResourceW(program, wideName.c_str(), RT_RCDATA);
    const HGLOBAL loaded = found != nullptr ? LoadResource(program, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return {};
    }
    return {static_cast<const std::byte*>(data), SizeofResource(program, found)};
}
