#include "ui/qt/latin_keys.h"

#include <cstring>

namespace qt_backend {
namespace {

// The key codes of a Linux keyboard (evdev's, as Xorg, Xwayland and Wayland give them)
// stand for the key's place. Returns 0 for any other key.
int LatinLetterOfKey(const QKeyEvent& event) {
    const int key = event.key();
    if (!event.modifiers().testFlag(Qt::ControlModifier) || key <= 0xFF || key >= Qt::Key_Escape) {
        return 0;
    }
    // The US keyboard's rows of letters, from the key codes 24, 38 and 52 on.
    static constexpr struct {
        quint32 first;
        const char* letters;
    } rows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const auto& row : rows) {
        const quint32 code = event.nativeScanCode();
        if (code >= row.first && code < row.first + std::strlen(row.letters)) {
            return Qt::Key_A + (row.letters[code - row.first] - 'A');
        }
    }
    return 0;
}

} // namespace

std::optional<QKeyEvent> AsLatinLetterKey(const QKeyEvent& event) {
    const int latin = LatinLetterOfKey(event);
    if (latin == 0) {
        return std::nullopt;
    }
    // The control character a Latin layout gives for Ctrl and the letter.
    return std::make_optional<QKeyEvent>(
        event.type(), latin, event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
        event.nativeModifiers(), QString(QChar(latin - Qt::Key_A + 1)), event.isAutoRepeat(),
        event.count());
}

} // namespace qt_backend
