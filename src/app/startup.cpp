#include "startup.h"

#include "form_pictures.h"

#include "application.h"
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <thread>

#ifdef VELBOR_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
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

std::unique_ptr<TForm1> BuildMainWindow(DateTextSource today, QImage paintedPortrait) {
    auto window = std::make_unique<TForm1>(std::move(today));
    window->setWindowIcon(ProgramIcon());
    if (!paintedPortrait.isNull() && paintedPortrait.size() == window->Image2->size()) {
        window->Image2->LoadPicture(paintedPortrait);
    } else {
        PaintStartupPortrait(*window);
    }
    window->Label5->resize(321, 313);
    return window;
}

int RunProgram() {
    // The program takes no command line; Qt gets only the program name.
    int argc = 1;
    char name[] = "velbor";
    char* argv[] = {name, nullptr};
    // Reading the system font configuration is the longest single step before the window
    // shows, and neither it nor painting the portrait needs a display, so both run while
    // the application connects to one. Qt's own font set-up later finds the first done.
    QImage portrait;
    std::jthread earlyWork([&portrait] {
#ifdef VELBOR_HAVE_FONTCONFIG
        FcInit();
#endif
        portrait = PaintStartupPortraitImage(kStartupPortraitSize);
    });
    TApplication application(argc, argv);
    earlyWork.join();

    std::unique_ptr<TForm1> window = BuildMainWindow(ShortDateClock(), std::move(portrait));
    Form1 = window.get();
    window->show();
    application.exec();
    Form1 = nullptr;
    return 0;
}
