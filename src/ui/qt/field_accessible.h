#pragma once

class QLineEdit;

namespace qt_backend {

// Gives `field` the program's own accessible interface: Qt 6.4's reads a field's line one
// character short to a screen reader (so the selected 2432902008176640000 is heard as
// 243290200817664000), and this one reports the text and its selection whole. And when
// Tab selects the field's text, the screen reader is not told of that selection apart from
// the focus, which says it already: the text is heard once, not twice.
void MakeFieldAccessible(QLineEdit& field);

} // namespace qt_backend
