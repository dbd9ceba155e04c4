// A plain window of the program's size showing one line of text in the designed font (the
// program's title label: its family, its pixel size): the least a window that shows the
// program's text pays at start-up, the font system's set-up included. The second baseline
// of the start-up measurement; bare_window shows no text and so never sets fonts up.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(699, 453);
    QLabel label(QStringLiteral("Факториалы"), &window);
    QFont font(QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))
                   ? QStringLiteral("Liberation Sans")
                   : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(21);
    label.setFont(font);
    label.move(64, 16);
    window.show();
    return app.exec();
}
