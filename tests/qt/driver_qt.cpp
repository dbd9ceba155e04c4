/*
 * Implements the test driver's actions on the Qt build: it acts as a user on a form's native
 * widgets through QTest key, mouse and drag events, and reads back what the window shows, scaled
 * to device pixels. Controls reach their widgets through NativeWindow, and positions are mapped
 * into the owning window before scaling. PreparePlatform picks the offscreen platform when none is
 * set.
 */
#include "ui/qt/native.h"
#include "window/driver.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <gtest/gtest.h>

namespace driver {
namespace {

// Reinterprets the UTF-16 code units as QChars without conversion.
QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// Text from another program comes as bytes, in the formats desktop programs offer.
void PutTextAsBytes(QMimeData& data, std::u16string_view text) {
    // Both the charset-tagged and the plain MIME type get the same UTF-8 bytes, so the field finds
    // text under either.
    const QByteArray utf8 = ToQString(text).toUtf8();
    data.setData(QStringLiteral("text/plain;charset=utf-8"), utf8);
    data.setData(QStringLiteral("text/plain"), utf8);
}

} // namespace

void PreparePlatform() {
    // Only fills in the platform when none is set, so a caller's choice stands; it must run before
    // the application object is made to take effect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void ShowWindow(TForm& form) {
    form.Show();
    QWidget* window = NativeWindow(form);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QApplication::setActiveWindow(window);
#else
    // Deprecated in Qt 6.5 for asking the window system, as a user's click does.
    window->activateWindow();
#endif
    // Fails the test, without ending it, if the window does not become active within QTest's
    // default wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void MaximizeWindow(TForm& form) {
    QWidget* window = NativeWindow(form);
    window->showMaximized();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
}

void ProcessEvents() {
    QCoreApplication::processEvents();
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
}

void TypeText(TWinControl& control, std::u16string_view text) {
    QWidget* widget = NativeWindow(control);
    for (const QChar c : ToQString(text)) {
        // Only printable ASCII goes through keyClick, so 'a' arrives as a key press with its key
        // code; a tab or newline in the text, or an accented letter, takes the other branch.
        if (c.unicode() < 0x80 && c.isPrint()) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        } else {
            // Key codes exist for Latin letters only; other characters travel as text.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void PressKey(TWinControl& control, Key key) {
    QWidget* widget = NativeWindow(control);
    // Undo, SelectAll and Cut go through standard key sequences, so the platform's own binding is
    // pressed; the other keys are fixed key and modifier combinations.
    switch (key) {
    case Key::Backspace:
        return QTest::keyClick(widget, Qt::Key_Backspace);
    case Key::Tab:
        return QTest::keyClick(widget, Qt::Key_Tab);
    case Key::BackTab:
        return QTest::keyClick(widget, Qt::Key_Backtab, Qt::ShiftModifier);
    case Key::Return:
        return QTest::keyClick(widget, Qt::Key_Return);
    case Key::KeypadEnter:
        return QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    case Key::Space:
        return QTest::keyClick(widget, Qt::Key_Space);
    case Key::Left:
        return QTest::keyClick(widget, Qt::Key_Left);
    case Key::ShiftLeft:
        return QTest::keyClick(widget, Qt::Key_Left, Qt::ShiftModifier);
    case Key::Home:
        return QTest::keyClick(widget, Qt::Key_Home);
    case Key::End:
        return QTest::keyClick(widget, Qt::Key_End);
    case Key::Delete:
        return QTest::keyClick(widget, Qt::Key_Delete);
    case Key::Undo:
        return QTest::keySequence(widget, QKeySequence::Undo);
    case Key::SelectAll:
        return QTest::keySequence(widget, QKeySequence::SelectAll);
    case Key::Cut:
        return QTest::keySequence(widget, QKeySequence::Cut);
    case Key::ControlShiftZ:
        return QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    case Key::ControlY:
        return QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier);
    case Key::ControlBackspace:
        return QTest::keyClick(widget, Qt::Key_Backspace, Qt::ControlModifier);
    case Key::ControlDelete:
        return QTest::keyClick(widget, Qt::Key_Delete, Qt::ControlModifier);
    case Key::AltBackspace:
        return QTest::keyClick(widget, Qt::Key_Backspace, Qt::AltModifier);
    case Key::ShiftF10:
        return QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
    case Key::Menu:
        return QTest::keyClick(widget, Qt::Key_Menu);
    }
}

void PasteWithKey(TEdit& edit, std::u16string_view text) {
    auto* data = new QMimeData;
    PutTextAsBytes(*data, text);
    // The clipboard takes ownership of the MIME data, which is why it is made with new and not
    // deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keySequence(NativeWindow(edit), QKeySequence::Paste);
}

bool DropText(TEdit& edit, std::u16string_view text) {
    QWidget* field = NativeWindow(edit);
    QMimeData data;
    PutTextAsBytes(data, text);
    const QPoint middle = field->rect().center();
    // Enter, then drop, at the field's centre, sent straight to the widget without a drag loop; a
    // refusal is recorded as a test failure.
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the field refuses the drag";
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drop);
    EXPECT_TRUE(drop.isAccepted()) << "the field refuses the drop";
    return true;
}

bool UndoFromContextMenu(TEdit& edit, Key opening) {
    QWidget* field = NativeWindow(edit);
    bool enabled = false;
    bool chosen = false;
    // The menu runs its own loop; the choice is made from within it.
    QTimer::singleShot(0, field, [&enabled, &chosen] {
        chosen = true;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            ADD_FAILURE() << "no context menu";
            return;
        }
        QAction* undo = menu->actions().value(0);
        EXPECT_TRUE(undo != nullptr &&
                    undo->text().endsWith(
                        QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)))
            << "the first entry is not Undo";
        enabled = undo != nullptr && undo->isEnabled();
        if (enabled) {
            undo->trigger();
        }
        menu->close();
    });
    PressKey(edit, opening);
    // Without a menu the choice comes only now, and finds none.
    if (!chosen) {
        QCoreApplication::processEvents();
    }
    // True only when a menu opened and its first entry was enabled.
    return enabled;
}

void PasteText(TEdit& edit, std::u16string_view text) {
    auto* field = static_cast<QLineEdit*>(NativeWindow(edit));
    // Selecting everything first makes insert replace the whole text rather than add at the caret.
    field->selectAll();
    field->insert(ToQString(text));
}

void Click(TControl& control) {
    QTest::mouseClick(NativeWindow(control), Qt::LeftButton);
}

std::vector<std::string> FocusTrail(const TForm& form, const std::function<void()>& action) {
    std::vector<std::string> trail;
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QApplication::focusChanged, qApp, [&form, &trail](QWidget*, QWidget* now) {
            if (now == nullptr) {
                return;
            }
            std::string name = "?";
            for (const TControl* control : form.Controls()) {
                const QWidget* widget = NativeWindow(*control);
                // Every control is checked, and the last match in Controls() order wins.
                if (widget == now || widget->isAncestorOf(now)) {
                    name = control->Name();
                }
            }
            trail.push_back(name);
        });
    action();
    // Lets focus changes queued by the action arrive before the watch is removed.
    QCoreApplication::processEvents();
    QObject::disconnect(watch);
    return trail;
}

bool VerticalScrollBarShown(const TMemo& memo) {
    // Only an always-on policy counts; an as-needed bar that happens to show reads as false.
    return static_cast<QPlainTextEdit*>(NativeWindow(memo))->verticalScrollBarPolicy() ==
           Qt::ScrollBarAlwaysOn;
}

ScrollBars WindowScrollBars(const TForm& form) {
    const auto* scroller = NativeWindow(form)->findChild<QAbstractScrollArea*>();
    return {scroller->horizontalScrollBar()->isVisible(),
            scroller->verticalScrollBar()->isVisible()};
}

// Renders the whole window, so that what lies over the control shows as it does on screen.
TColor ShownPixel(const TControl& control, int x, int y) {
    QWidget* window = NativeWindow(control.Owner());
    // The whole window is grabbed on every call, so reading many pixels this way repeats the
    // render.
    const QImage shown = window->grab().toImage();
    const QPoint point = NativeWindow(control)->mapTo(window, QPoint(x, y));
    const QRgb rgb = shown.pixel(point);
    return velbor::RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

double DisplayScale(const TForm& form) {
    return NativeWindow(form)->devicePixelRatioF();
}

TSize ShownClientSize(const TForm& form) {
    const QWidget* window = NativeWindow(form);
    const qreal scale = window->devicePixelRatioF();
    // Logical size times the scale: a 400 by 300 window at scale 1.5 reports 600 by 450.
    return {qRound(window->width() * scale), qRound(window->height() * scale)};
}

TRect ShownPlace(const TControl& control) {
    const QWidget* widget = NativeWindow(control);
    const QWidget* window = NativeWindow(control.Owner());
    const qreal scale = window->devicePixelRatioF();
    const QPoint topLeft = widget->mapTo(window, QPoint(0, 0));
    const QPoint bottomRight = topLeft + QPoint(widget->width(), widget->height());
    // Both corners are scaled and rounded, and the size is taken as their difference, so
    // neighbouring controls meet without a gap or overlap after rounding.
    const int left = qRound(topLeft.x() * scale);
    const int top = qRound(topLeft.y() * scale);
    return {left, top, qRound(bottomRight.x() * scale) - left,
            qRound(bottomRight.y() * scale) - top};
}

TSize ShownTextExtent(const TControl& control, std::u16string_view text) {
    const QWidget* widget = NativeWindow(control);
    const QFontMetricsF metrics(widget->font());
    const qreal scale = widget->devicePixelRatioF();
    // Rounded up, so a text 10.2 device pixels wide reports 11.
    return {qCeil(metrics.horizontalAdvance(ToQString(text)) * scale),
            qCeil(metrics.height() * scale)};
}

Screenshot ShownClientArea(const TForm& form) {
    const QImage shown = NativeWindow(form)->grab().toImage();
    Screenshot shot{shown.width(), shown.height(), {}};
    shot.pixels.reserve(static_cast<std::size_t>(shown.width()) * shown.height());
    // Row by row, top to bottom, so pixel (x, y) sits at index y × width + x.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb rgb = shown.pixel(x, y);
            shot.pixels.push_back(velbor::RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)));
        }
    }
    return shot;
}

namespace {

// Edges are rounded, not the size: at scale 1.5, a rect at x 3 with width 5 gives left qRound(4.5)
// = 5 and right qRound(12) = 12, so width 7.
TRect ScreenPixels(const QRect& logical, qreal scale) {
    const int left = qRound(logical.x() * scale);
    const int top = qRound(logical.y() * scale);
    return {left, top, qRound((logical.x() + logical.width()) * scale) - left,
            qRound((logical.y() + logical.height()) * scale) - top};
}

} // namespace

TRect ShownWindowPlace(const TForm& form) {
    const QWidget* window = NativeWindow(form);
    return ScreenPixels(window->frameGeometry(), window->devicePixelRatioF());
}

TRect AvailableScreenArea(const TForm& form) {
    const QWidget* window = NativeWindow(form);
    // The screen's available geometry, which leaves out the desktop's panels, in the window's
    // scale.
    return ScreenPixels(window->screen()->availableGeometry(), window->devicePixelRatioF());
}

} // namespace driver
