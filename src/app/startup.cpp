/*
 * Builds the main window and runs the application around it.
 */
#include "app/startup.h"

#include "window/form_pictures.h"

TForm1* Form1 = nullptr;

std::unique_ptr<TForm1> BuildMainWindow(DateTextSource today) {
    auto window = std::make_unique<TForm1>(std::move(today));
    PaintStartupPortrait(*window);
    window->Label5->SetSize(321, 313);
    return window;
}

int RunProgram() {
    TApplication application;
    application.Initialize();
    std::unique_ptr<TForm1> window = BuildMainWindow();
    Form1 = window.get();
    application.Run(*window);
    // Cleared before the window is destroyed at scope end, so Form1 is null whenever no window
    // exists.
    Form1 = nullptr;
    return 0;
}
