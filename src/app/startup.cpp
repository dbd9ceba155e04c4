#include "startup.h"

#include "form_pictures.h"

#include "application.h"
#include <QIcon>

#ifdef VELBOR_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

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
#ifdef VELBOR_HAVE_FONTCONFIG
    // Reading the system font configuration is the longest single step before the window
    // shows and needs no display, so it runs while the application connects to one. Qt's
    // own set-up later finds it done.
    std::jthread fontConfiguration([] { FcInit(); });
#endif
    TApplication application(argc, argv);
#ifdef VELBOR_HAVE_FONTCONFIG
    fontConfiguration.join();
#endif

    std::unique_ptr<TForm1> window = BuildMainWindow();
    Form1 = window.get();
    window->show();
    application.exec();
    Form1 = nullptr;
    return 0;
}
