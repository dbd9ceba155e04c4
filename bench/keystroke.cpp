// Keystrokes in the entry of the shown window, each followed by the painting it causes: "5"
// typed after "2" (the entry then reads "25") and Backspace taking it away again, so that
// every keystroke changes all three fields. Run under callgrind (keystroke_profile.sh), only
// the keystrokes after a warm-up are counted; a debugger counts per field over one more "5",
// between KeystrokeBegins and KeystrokeEnds.
//   keystroke [pairs of keystrokes]
#include "app/startup.h"
#include "ui/qt/native.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Press(QWidget& entry, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&entry, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&entry, &release);
    // The repaints the keystroke asked for.
    QCoreApplication::processEvents();
}

void TypeFiveAndTakeItBack(QWidget& entry) {
    Press(entry, Qt::Key_5, QStringLiteral("5"));
    Press(entry, Qt::Key_Backspace, QString(QChar(u'\b')));
}

} // namespace

// For a debugger: the three fields' controls and widgets, and where the measured keystroke
// begins and ends.
extern "C" {
const void* gMeasuredFields[6];
__attribute__((noinline)) void KeystrokeBegins() {
    asm volatile("" ::: "memory");
}
__attribute__((noinline)) void KeystrokeEnds() {
    asm volatile("" ::: "memory");
}
}

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 100;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application;
    const std::unique_ptr<TForm1> form = BuildMainWindow();
    form->Timer1->SetEnabled(false);
    form->Show();
    QCoreApplication::processEvents();
    QWidget& entry = *NativeWindow(*form->Edit1);
    entry.setFocus(Qt::OtherFocusReason);
    // The entry holds "1", all of it selected: "2" replaces it.
    Press(entry, Qt::Key_2, QStringLiteral("2"));
    for (int i = 0; i < 20; ++i) {
        TypeFiveAndTakeItBack(entry);
    }

    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < pairs; ++i) {
        TypeFiveAndTakeItBack(entry);
    }
    CALLGRIND_STOP_INSTRUMENTATION;

    int field = 0;
    for (TEdit* edit : {form->Edit1, form->Edit2, form->Edit3}) {
        gMeasuredFields[field++] = edit;
        gMeasuredFields[field++] = NativeWindow(*edit);
    }
    KeystrokeBegins();
    Press(entry, Qt::Key_5, QStringLiteral("5"));
    KeystrokeEnds();
    const bool right = form->Edit1->Text() == u"25" && form->Edit3->Text() == u"26";
    std::printf("%d keystrokes; entry %s\n", 2 * pairs, right ? "25, 26 digits" : "WRONG");
    return right ? 0 : 1;
}
