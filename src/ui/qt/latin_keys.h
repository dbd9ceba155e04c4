#pragma once

#include <QKeyEvent>

#include <optional>

namespace qt_backend {

// Ctrl and a letter key of a layout without Latin letters: Qt takes the Latin letter of
// the key from another layout the user has set up, and where there is none (a Russian
// layout alone) Ctrl+Z, Ctrl+C and the like do nothing. This gives such a key the Latin
// letter of its place on the keyboard, as Windows does under every layout: the same press
// as a Latin layout would make it. Nothing for any other key.
std::optional<QKeyEvent> AsLatinLetterKey(const QKeyEvent& event);

} // namespace qt_backend
