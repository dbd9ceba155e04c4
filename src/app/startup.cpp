#include "startup.h"

#include "form_pictures.h"

#include "application.h"
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#ifdef VELBOR_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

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
