#include "ui/qt/qt_peer.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#include <limits>
#include <memory>

namespace qt_backend {
namespace {

// A single-line field with the one step of undo of a classic edit control: a run of typed
// characters is one step, any other edit is one, and undoing twice gets back the text
// undone. Qt's own history would grow with every edit for as long as the program runs, so
// every way the user can edit goes through UserEdit, which drops it.
class EntryField final : public QLineEdit {
  public:
    explicit EntryField(QWidget* parent) : QLineEdit(parent) {
        // Qt's default of 32767 characters would cut long input short.
        setMaxLength(std::numeric_limits<int>::max());
    }

    // A text set by the program is shown from its start, as edit fields do; Qt would
    // scroll to its end, hiding the leading digits of a long result.
    void SetTextFromProgram(const QString& text) {
        typingRun_ = false;
        setText(text);
        setCursorPosition(0);
    }

    bool CanUndo() const { return !undoText_.isNull(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event == QKeySequence::Undo) {
            Undo();
            event->accept();
            return;
        }
        const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint();
        UserEdit([this, event] { QLineEdit::keyPressEvent(event); }, typing);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        const bool composing = !event->preeditString().isEmpty();
        const bool typing = !event->commitString().isEmpty() && event->replacementLength() == 0;
        UserEdit([this, event] { QLineEdit::inputMethodEvent(event); }, typing, !composing);
    }

    // A drag that moves text within the field removes it here, after the drop inserted it.
    void mouseMoveEvent(QMouseEvent* event) override {
        UserEdit([this, event] { QLineEdit::mouseMoveEvent(event); }, false);
    }

    // Where the desktop has a selection clipboard, the middle button pastes it here.
    void mouseReleaseEvent(QMouseEvent* event) override {
        UserEdit([this, event] { QLineEdit::mouseReleaseEvent(event); }, false);
    }

    void dropEvent(QDropEvent* event) override {
        UserEdit([this, event] { QLineEdit::dropEvent(event); }, false);
    }

    void contextMenuEvent(QContextMenuEvent* event) override;

    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        PaintFocusRing(*this, *this, rect());
    }

  private:
    template <typename Edit> void UserEdit(Edit edit, bool typing, bool settled = true);
    void Undo();
    void ForgetQtHistory();

    QString undoText_;
    bool typingRun_ = false;
    int runEnd_ = 0;
};

template <typename Edit> void EntryField::UserEdit(Edit edit, bool typing, bool settled) {
    const QString before = text();
    const int cursorBefore = cursorPosition();
    edit();
    if (text() != before) {
        const bool continuesRun = typing && typingRun_ && cursorBefore == runEnd_;
        if (!continuesRun) {
            undoText_ = before;
        }
        typingRun_ = typing;
        runEnd_ = cursorPosition();
    } else if (cursorPosition() != cursorBefore) {
        typingRun_ = false;
    }
    // An input method's text being composed must not be disturbed; it settles on commit.
    if (settled) {
        ForgetQtHistory();
    }
}

void EntryField::Undo() {
    if (undoText_.isNull()) {
        return;
    }
    const QString undone = text();
    typingRun_ = false;
    setText(std::exchange(undoText_, undone));
}

// Setting the same text empties Qt's history; the selection is put back after it.
void EntryField::ForgetQtHistory() {
    if (!isUndoAvailable() && !isRedoAvailable()) {
        return;
    }
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    {
        const QSignalBlocker blocker(this);
        setText(text());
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

// The standard menu's Undo entry, known by the shortcut its text shows in any language.
QAction* UndoAction(const QMenu& menu) {
    const QString shortcut =
        QChar(u'\t') + QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->text().endsWith(shortcut)) {
            return action;
        }
    }
    return nullptr;
}

// Qt's menu would offer Undo from the history this field does not keep.
void EntryField::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* undo = UndoAction(*menu)) {
        undo->disconnect();
        undo->setEnabled(CanUndo());
        connect(undo, &QAction::triggered, this, &EntryField::Undo);
    }
    UserEdit([&menu, event] { menu->exec(event->globalPos()); }, false);
    event->accept();
}

class QtEditPeer final : public QtWinPeer<EditPeer, EntryField> {
  public:
    explicit QtEditPeer(TEdit& edit) : QtWinPeer(edit) {
        QObject::connect(&W(), &QLineEdit::textChanged, &W(), [&edit] { RaiseChange(edit); });
        W().show();
    }

    std::u16string Text() const override { return FromQString(W().text()); }
    void SetText(std::u16string_view text) override { W().SetTextFromProgram(ToQString(text)); }
    void SelectAll() override { W().selectAll(); }
    void SetFont(const TFont& font) override { W().setFont(DesignFont(font)); }
};

} // namespace
} // namespace qt_backend

std::unique_ptr<EditPeer> CreatePeer(TEdit& edit) {
    return std::make_unique<qt_backend::QtEditPeer>(edit);
}
