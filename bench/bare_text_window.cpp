// A plain window of the program's size showing one line of text in Qt's default font: the
// least a window that shows any text pays at start-up, font set-up included. The second
// baseline of the start-up measurement; bare_window shows no text and so never sets fonts up.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(699, 453);
    QLabel label(QStringLiteral("Факториалы"), &window);
    label.move(64, 16);
    window.show();
    return app.exec();
}
