// The program's start-up with the portrait step left out: builds the same window, enlarges
// the backdrop label and shows it. Only for start-up measurements, to isolate the
// portrait's share.
#include "window/form.h"

int main() {
    TApplication application;
    TForm1 window;
    window.Label5->SetSize(321, 313);
    application.Run(window);
    return 0;
}
