#pragma once

#include <QByteArray>
#include <QClipboard>

#include <optional>

namespace qt_backend {

// The text that another X client holds in the clipboard or the selection, as the UTF-8
// bytes it gives (X's UTF8_STRING form): Qt's own reading of that form drops a leading
// U+FEFF. Nothing where the platform is not X11, where the program itself holds the text
// (Qt has it as it was set), and where the owner gives none within two seconds, or gives
// it in parts, as a text of hundreds of kilobytes comes; Qt's reading is left for those.
std::optional<QByteArray> X11SelectionText(QClipboard::Mode mode);

} // namespace qt_backend
