// Compiled with the control layer's usage requirements only, this must fail to find Qt.
#include <QWidget>
