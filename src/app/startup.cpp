#include "app/startup.h"

#include "app/application.h"
#include "ui/form_pictures.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

TForm1* Form1 = nullptr;

namespace {

// Naming the format spares the reader loading every image format plugin to probe the file.
QIcon ProgramIcon() {
    QImageReader reader(QStringLiteral(":/velbor.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

std::unique_ptr<TForm1> BuildMainWindow(DateTextSource today) {
    auto window = std::make_unique<TForm1>(std::move(today));
    window->setWindowIcon(ProgramIcon());
    PaintStartupPortrait(*window);
    window->Label5->resize(321, 313);
    return window;
}

int RunProgram() {
    // The program takes no command line; Qt gets only the program name.
    int argc = 1;
    char name[] = "velbor";
    char* argv[] = {name, nullptr};
    TApplication application(argc, argv);

    std::unique_ptr<TForm1> window = BuildMainWindow();
    Form1 = window.get();
    window->show();
    application.exec();
    Form1 = nullptr;
    return 0;
}
