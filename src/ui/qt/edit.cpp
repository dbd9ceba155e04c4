#include "ui/pasted_text.h"
#include "ui/qt/accessible_text.h"
#include "ui/qt/latin_keys.h"
#include "ui/qt/peer.h"
#include "ui/qt/x11_selection.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace qt_backend {
namespace {

// The part of a pasted or dropped text that the field takes (ui/pasted_text.h), read from
// its bytes as they came: Qt's own reading of UTF-8 drops a leading U+FEFF.
QString PastedLineOf(const QByteArray& utf8) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decode(utf8);
    return ToQString(PastedLine(FromQString(text)));
}

QString PastedLineOf(const QMimeData* data) {
    if (data != nullptr) {
        for (const QString& format :
             {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}) {
            if (data->hasFormat(format)) {
                return PastedLineOf(data->data(format));
            }
        }
    }
    return {};
}

// A single-line field whose undo is the control layer's: every way the user can edit goes
// through UserEdit, which tells the change's kind to the change report and drops the
// history Qt keeps of its own (it would grow with every edit for as long as the program
// runs); every way Qt offers to undo or redo is taken over or removed.
class EntryField final : public QLineEdit {
  public:
    explicit EntryField(QWidget* parent) : QLineEdit(parent) {
        // Qt's default of 32767 characters would cut long input short.
        setMaxLength(std::numeric_limits<int>::max());
    }

    // A text set by the program is shown from its start, as edit fields do; Qt would
    // scroll to its end, hiding the leading digits of a long result. Qt's notice of it is
    // not the user's change, and goes no further (Reported).
    void SetTextFromProgram(const QString& text) {
        const bool outer = std::exchange(fromProgram_, true);
        setText(text);
        setCursorPosition(0);
        fromProgram_ = outer;
    }

    // Whether Qt's notice of a new text is one to report: the text comes with it, and is
    // kept for ForgetQtHistory, which then need not ask Qt for it again.
    bool Reported(const QString& text) {
        shown_ = text;
        return !fromProgram_;
    }

    // Qt would report the whole text removed and put back, and a screen reader would echo
    // it whole; the change is reported as what it is.
    void ShowUndone(const QString& text, int caret) {
        const QString before = this->text();
        {
            const QuietTextReports quiet(*this);
            UserEdit(EditKind::Pasting, [this, &text, caret] {
                setText(text);
                setCursorPosition(caret);
            });
        }
        ReportTextChange(*this, before, this->text(), cursorPosition());
    }

    // What the edit under way is, for the change report.
    EditAction Action() { return {kind_, depth_ > 0 && changes_++ > 0}; }

    void DeleteText(int start, int end) {
        UserEdit(EditKind::Deleting, [this, start, end] {
            setSelection(start, end - start);
            del();
        });
    }

    // As the Menu key asks for it on the desktop: at the caret.
    void OpenContextMenu() {
        const QPoint at = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        QCoreApplication::sendEvent(this, &request);
    }

    std::function<void()> undo;
    std::function<bool()> canUndo;
    std::function<bool(const EditKeyPress&)> keyPress;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (std::optional<QKeyEvent> asLatin = AsLatinLetterKey(*event)) {
            Press(&*asLatin);
            event->setAccepted(asLatin->isAccepted());
            return;
        }
        Press(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        const bool composing = !event->preeditString().isEmpty();
        UserEdit(
            EditKind::Typing, [this, event] { QLineEdit::inputMethodEvent(event); }, !composing);
    }

    // A drag that moves text within the field removes it here, after the drop inserted it.
    void mouseMoveEvent(QMouseEvent* event) override {
        UserEdit(EditKind::Pasting, [this, event] { QLineEdit::mouseMoveEvent(event); });
    }

    // Where the desktop has a selection clipboard, the middle button pastes it here.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            Paste(QClipboard::Selection);
            event->accept();
            return;
        }
        UserEdit(EditKind::Pasting, [this, event] { QLineEdit::mouseReleaseEvent(event); });
    }

    // As a paste: Qt's drop, of the text's first line.
    void dropEvent(QDropEvent* event) override {
        QMimeData line;
        line.setText(PastedLineOf(event->mimeData()));
        QDropEvent drop(event->position(), event->possibleActions(), &line, event->buttons(),
                        event->modifiers(), event->type());
        drop.setDropAction(event->dropAction());
        UserEdit(EditKind::Pasting, [this, &drop] { QLineEdit::dropEvent(&drop); });
        event->setDropAction(drop.dropAction());
        event->setAccepted(drop.isAccepted());
    }

    void contextMenuEvent(QContextMenuEvent* event) override;

    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        PaintFocusRing(*this, *this, rect());
    }

  private:
    void Press(QKeyEvent* event) {
        if (keyPress(ControlLayerKey(*event))) {
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            Paste(QClipboard::Clipboard);
            event->accept();
            return;
        }
        UserEdit(KindOfKey(*event), [this, event] { QLineEdit::keyPressEvent(event); });
    }

    static EditKeyPress ControlLayerKey(const QKeyEvent& event) {
        const Qt::KeyboardModifiers modifiers = event.modifiers();
        EditKeyPress press{EditKey::Other, modifiers.testFlag(Qt::ShiftModifier),
                           modifiers.testFlag(Qt::ControlModifier),
                           modifiers.testFlag(Qt::AltModifier)};
        if (modifiers.testFlag(Qt::MetaModifier)) {
            return press;
        }
        switch (event.key()) {
        case Qt::Key_Backspace:
            press.key = EditKey::Backspace;
            break;
        case Qt::Key_Delete:
            press.key = EditKey::Delete;
            break;
        case Qt::Key_Z:
            press.key = EditKey::Z;
            break;
        case Qt::Key_Y:
            press.key = EditKey::Y;
            break;
        case Qt::Key_F10:
            press.key = EditKey::F10;
            break;
        case Qt::Key_Menu:
            press.key = EditKey::Menu;
            break;
        default:
            break;
        }
        return press;
    }

    static EditKind KindOfKey(const QKeyEvent& event) {
        if (event.matches(QKeySequence::Cut)) {
            return EditKind::Cutting;
        }
        if (!event.text().isEmpty() && event.text().at(0).isPrint()) {
            return EditKind::Typing;
        }
        return EditKind::Deleting;
    }

    // As Qt pastes: nothing happens where nothing would be put in and nothing replaced.
    void Paste(QClipboard::Mode mode) {
        const std::optional<QByteArray> fromX11 = X11SelectionText(mode);
        const QString line = fromX11 ? PastedLineOf(*fromX11)
                                     : PastedLineOf(QGuiApplication::clipboard()->mimeData(mode));
        if (!line.isEmpty() || hasSelectedText()) {
            UserEdit(EditKind::Pasting, [this, &line] { insert(line); });
        }
    }

    template <typename Edit> void UserEdit(EditKind kind, Edit edit, bool settled = true);
    void ForgetQtHistory();

    // Outside any edit of the user's, the text came from outside as a whole.
    EditKind kind_ = EditKind::Pasting;
    int depth_ = 0;
    int changes_ = 0;
    bool fromProgram_ = false;
    // The text as Qt last told it.
    QString shown_;
};

template <typename Edit> void EntryField::UserEdit(EditKind kind, Edit edit, bool settled) {
    // Within an edit (a drag runs the drop in its own loop) the changes stay counted as
    // one action's.
    if (depth_ == 0) {
        changes_ = 0;
    }
    {
        // Put back even when a handler's exception passes through.
        struct Scope {
            EntryField& field;
            EditKind outerKind;
            ~Scope() {
                --field.depth_;
                field.kind_ = outerKind;
            }
        } scope{*this, std::exchange(kind_, kind)};
        ++depth_;
        edit();
    }
    // An input method's text being composed must not be disturbed; it settles on commit.
    if (settled) {
        ForgetQtHistory();
    }
}

// Setting the same text empties Qt's history; the selection is put back after it. A screen
// reader is told nothing of it: it would echo the text as removed, after the true removal.
void EntryField::ForgetQtHistory() {
    if (!isUndoAvailable() && !isRedoAvailable()) {
        return;
    }
    const QuietTextReports quiet(*this);
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    {
        const QSignalBlocker blocker(this);
        setText(shown_);
    }
    if (length > 0) {
        // A selection made leftwards keeps its cursor at the start.
        if (cursor == start) {
            setSelection(start + length, -length);
        } else {
            setSelection(start, length);
        }
    } else {
        setCursorPosition(cursor);
    }
}

// An entry of the standard menu, known by the shortcut its text shows in any language.
QAction* EntryWithKey(const QMenu& menu, QKeySequence::StandardKey key) {
    const QString shortcut = QChar(u'\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->text().endsWith(shortcut)) {
            return action;
        }
    }
    return nullptr;
}

// Undo and the edits of the standard menu are rewired, so that the control layer undoes
// and learns what each edit was; Redo goes, as the one step has nothing else to redo.
// Delete has no shortcut: it is the entry after Paste.
void EntryField::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const auto rewire = [this](QAction* action, auto handler) {
        if (action != nullptr) {
            action->disconnect();
            connect(action, &QAction::triggered, this, handler);
        }
        return action;
    };
    if (QAction* undoEntry = rewire(EntryWithKey(*menu, QKeySequence::Undo), [this] { undo(); })) {
        undoEntry->setEnabled(canUndo());
    }
    if (QAction* redo = EntryWithKey(*menu, QKeySequence::Redo)) {
        menu->removeAction(redo);
    }
    rewire(EntryWithKey(*menu, QKeySequence::Cut),
           [this] { UserEdit(EditKind::Cutting, [this] { cut(); }); });
    QAction* pasteEntry =
        rewire(EntryWithKey(*menu, QKeySequence::Paste), [this] { Paste(QClipboard::Clipboard); });
    const QList<QAction*> entries = menu->actions();
    const qsizetype afterPaste = entries.indexOf(pasteEntry) + 1;
    if (pasteEntry != nullptr && afterPaste < entries.size() &&
        !entries[afterPaste]->isSeparator()) {
        rewire(entries[afterPaste], [this] { UserEdit(EditKind::Deleting, [this] { del(); }); });
    }
    menu->exec(event->globalPos());
    ForgetQtHistory();
    event->accept();
}

class QtEditPeer final : public QtWinPeer<EditPeer, EntryField> {
  public:
    explicit QtEditPeer(TEdit& edit) : QtWinPeer(edit) {
        QObject::connect(&W(), &QLineEdit::textChanged, &W(), [this, &edit](const QString& text) {
            if (W().Reported(text)) {
                RaiseChange(edit, W().Action());
            }
        });
        W().undo = [&edit] { RaiseUndo(edit); };
        W().canUndo = [&edit] { return CanUndo(edit); };
        W().keyPress = [&edit](const EditKeyPress& press) { return RaiseKey(edit, press); };
        MakeTextAccessible(W());
        W().show();
    }

    std::u16string Text() const override { return FromQString(W().text()); }
    // Qt cuts a text only at the field's maximum length.
    std::size_t SetText(std::u16string_view text) override {
        W().SetTextFromProgram(ToQString(text));
        return std::min(text.size(), static_cast<std::size_t>(W().maxLength()));
    }
    void SelectAll() override { W().selectAll(); }
    void SetFont(const TFont& font) override { W().setFont(DesignFont(font)); }
    std::size_t Caret() const override { return static_cast<std::size_t>(W().cursorPosition()); }
    void ShowUndone(std::u16string_view text, std::size_t caret) override {
        W().ShowUndone(ToQString(text), static_cast<int>(caret));
    }
    TextSpan Selection() const override {
        if (!W().hasSelectedText()) {
            return {Caret(), Caret()};
        }
        return {static_cast<std::size_t>(W().selectionStart()),
                static_cast<std::size_t>(W().selectionEnd())};
    }
    void DeleteText(const TextSpan& span) override {
        W().DeleteText(static_cast<int>(span.start), static_cast<int>(span.end));
    }
    void OpenContextMenu() override { W().OpenContextMenu(); }
};

} // namespace
} // namespace qt_backend

std::unique_ptr<EditPeer> CreatePeer(TEdit& edit) {
    return std::make_unique<qt_backend::QtEditPeer>(edit);
}
