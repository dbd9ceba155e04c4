// The program's start-up with the portrait step left out: builds the same window, enlarges
// the backdrop label and shows it. Only for start-up measurements, to isolate the
// portrait's share.
#include "ui/form.h"

#include <QApplication>

int main() {
    int argc = 1;
    char name[] = "window_without_portrait";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    TForm1 window;
    window.Label5->resize(321, 313);
    window.show();
    return application.exec();
}
