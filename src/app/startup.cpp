#include "startup.h"

#include "form_pictures.h"

#include "application.h"
#include <QIcon>

TForm1* Form1 = nullptr;

std::unique_ptr<TForm1> BuildMainWindow(DateTextSource today) {
    auto window = std::make_unique<TForm1>(std::move(today));
    window->setWindowIcon(QIcon(QStringLiteral(":/velbor.png")));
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
