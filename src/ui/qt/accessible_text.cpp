#include "ui/qt/accessible_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace qt_backend {
namespace {

const char* const kAccessibleTextProperty = "velborAccessibleText";

struct TextRange {
    int start = 0;
    int end = 0;
};

// A line as the control shows it, [start, end), and where the line after it starts (past
// the text's end for the last line).
struct ShownLine {
    int start = 0;
    int end = 0;
    int next = 0;
};

// What the adapter reads and sets of one kind of text widget.
class TextView {
  public:
    virtual ~TextView() = default;
    virtual QString Text() const = 0;
    virtual void AddStates(QAccessible::State& state) const = 0;
    // A screen reader may edit a text box; a field's edits go through the keys alone, so
    // that its undo knows each of them.
    virtual bool OffersEditing() const = 0;
    virtual bool ReadOnly() const = 0;
    virtual int Caret() const = 0;
    virtual void SetCaret(int offset) = 0;
    // Empty where nothing is selected.
    virtual TextRange Selected() const = 0;
    virtual void Select(int start, int end) = 0;
    virtual void Deselect() = 0;
    // On the screen; null where the character is not laid out.
    virtual QRect CharacterBox(int offset) const = 0;
    virtual int OffsetAt(const QPoint& onScreen) const = 0;
    virtual void ScrollTo(int offset) = 0;
    // `offset` is within [0, length].
    virtual ShownLine LineAt(int offset) const = 0;
    virtual void Replace(int start, int end, const QString& text) = 0;
};

class FieldView final : public TextView {
  public:
    explicit FieldView(QLineEdit& field) : field_(field) {}

    QString Text() const override { return field_.text(); }
    void AddStates(QAccessible::State& state) const override {
        state.editable = !field_.isReadOnly();
        state.selectableText = true;
    }
    bool OffersEditing() const override { return false; }
    bool ReadOnly() const override { return field_.isReadOnly(); }
    int Caret() const override { return field_.cursorPosition(); }
    void SetCaret(int offset) override { field_.setCursorPosition(offset); }
    TextRange Selected() const override {
        if (!field_.hasSelectedText()) {
            return {};
        }
        return {field_.selectionStart(), field_.selectionEnd()};
    }
    void Select(int start, int end) override { field_.setSelection(start, end - start); }
    void Deselect() override { field_.deselect(); }
    QRect CharacterBox(int offset) const override {
        // Where the character stands when the text is not scrolled; near enough for a
        // screen reader's review, which is what asks.
        const QFontMetrics metrics(field_.font());
        const QString text = field_.text();
        const QRect contents = field_.contentsRect();
        const int x = contents.x() + metrics.horizontalAdvance(text.left(offset));
        const QRect local(x, contents.y(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          contents.height());
        return QRect(field_.mapToGlobal(local.topLeft()), local.size());
    }
    int OffsetAt(const QPoint& onScreen) const override {
        return field_.cursorPositionAt(field_.mapFromGlobal(onScreen));
    }
    void ScrollTo(int offset) override { field_.setCursorPosition(offset); }
    // A single-line field is one line: all of it, wherever the caret is.
    ShownLine LineAt(int /*offset*/) const override {
        const int length = static_cast<int>(field_.text().size());
        return {0, length, length + 1};
    }
    void Replace(int start, int end, const QString& text) override {
        field_.setText(field_.text().replace(start, end - start, text));
    }

  private:
    QLineEdit& field_;
};

class BoxView final : public TextView {
  public:
    BoxView(QPlainTextEdit& box, const DrawnCharacters& drawn) : box_(box), drawn_(drawn) {}

    QString Text() const override { return box_.toPlainText(); }
    void AddStates(QAccessible::State& state) const override {
        state.multiLine = true;
        state.readOnly = box_.isReadOnly();
        state.editable = !box_.isReadOnly();
        state.selectableText = true;
    }
    bool OffersEditing() const override { return true; }
    bool ReadOnly() const override { return box_.isReadOnly(); }
    int Caret() const override { return box_.textCursor().position(); }
    void SetCaret(int offset) override { box_.setTextCursor(CursorAt(offset)); }
    TextRange Selected() const override {
        const QTextCursor cursor = box_.textCursor();
        if (!cursor.hasSelection()) {
            return {};
        }
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    void Select(int start, int end) override {
        QTextCursor cursor = CursorAt(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        box_.setTextCursor(cursor);
    }
    void Deselect() override {
        QTextCursor cursor = box_.textCursor();
        cursor.clearSelection();
        box_.setTextCursor(cursor);
    }
    QRect CharacterBox(int offset) const override {
        const QRect box = drawn_.CharacterBox(offset);
        return box.isNull() ? box : QRect(box_.viewport()->mapToGlobal(box.topLeft()), box.size());
    }
    int OffsetAt(const QPoint& onScreen) const override {
        const QPoint inViewport = box_.viewport()->mapFromGlobal(onScreen);
        if (!box_.viewport()->rect().contains(inViewport)) {
            return -1;
        }
        return box_.cursorForPosition(inViewport).position();
    }
    void ScrollTo(int offset) override {
        SetCaret(offset);
        box_.ensureCursorVisible();
    }
    // A line is a line as the box shows it, without the paragraph's end, as Qt's own.
    ShownLine LineAt(int offset) const override {
        const QTextDocument& document = *box_.document();
        QTextBlock block = document.findBlock(offset);
        if (!block.isValid()) {
            block = document.lastBlock();
        }
        const int inBlock = qBound(0, offset - block.position(), block.length() - 1);
        const QTextLayout* layout = block.layout();
        const QTextLine line =
            layout != nullptr ? layout->lineForTextPosition(inBlock) : QTextLine();
        const int paragraphEnd = block.position() + block.length() - 1;
        ShownLine shown{block.position(), paragraphEnd, paragraphEnd + 1};
        if (line.isValid()) {
            shown.start = block.position() + line.textStart();
            shown.end = shown.start + line.textLength();
        }
        if (shown.end == paragraphEnd) {
            // An empty line is its paragraph's end, as GTK's are: a range of no characters
            // has no place on screen for Qt's bridge, and Orca 48's review by position took
            // it for a line above the box and began below it.
            if (shown.start == shown.end && shown.end < document.characterCount() - 1) {
                ++shown.end;
            }
            return shown;
        }
        // A wrapped line ends before the blank it wraps at: Qt's bridge measures a range
        // with the character after it, which here stands on the next line, and a line two
        // lines high runs into its neighbours in a review by position.
        shown.next = shown.end;
        if (shown.end > shown.start && document.characterAt(shown.end - 1).isSpace()) {
            --shown.end;
        }
        return shown;
    }
    void Replace(int start, int end, const QString& text) override {
        if (box_.isReadOnly()) {
            return;
        }
        QTextCursor cursor = CursorAt(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

  private:
    QTextCursor CursorAt(int offset) const {
        QTextCursor cursor(box_.document());
        cursor.setPosition(offset);
        return cursor;
    }

    QPlainTextEdit& box_;
    const DrawnCharacters& drawn_;
};

enum class Side { Before, At, After };

// Where no such piece of text is.
constexpr TextRange kNone{-1, -1};

// The piece of text before, at or after `offset` among the pieces that `bounds` cut the text
// into: 0 first, the text's length last, in order. The end of the text belongs to the last.
TextRange PieceOf(const std::vector<int>& bounds, int offset, Side side) {
    assert(!bounds.empty() && bounds.front() == 0);
    const auto pieces = static_cast<std::ptrdiff_t>(bounds.size()) - 1;
    if (pieces == 0) {
        return side == Side::At ? TextRange{0, 0} : kNone;
    }
    std::ptrdiff_t at =
        std::upper_bound(bounds.begin(), bounds.end() - 1, offset) - bounds.begin() - 1;
    at = std::clamp<std::ptrdiff_t>(at, 0, pieces - 1);
    const std::ptrdiff_t piece = side == Side::Before ? at - 1 : side == Side::At ? at : at + 1;
    if (piece < 0 || piece >= pieces) {
        return kNone;
    }
    return {bounds[piece], bounds[piece + 1]};
}

std::vector<int> CharacterBounds(const QString& text) {
    std::vector<int> bounds{0};
    for (int offset = 1; offset <= text.size(); ++offset) {
        // A surrogate pair is one character.
        if (offset == text.size() || !text.at(offset).isLowSurrogate() ||
            !text.at(offset - 1).isHighSurrogate()) {
            bounds.push_back(offset);
        }
    }
    return bounds;
}

// The characters at which Qt's word moves (Ctrl+Left and Ctrl+Right) stop inside a run of
// visible characters.
bool IsWordSeparator(QChar character) {
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(character);
}

// A word begins where Qt's word moves stop: at a run of visible characters, or of word
// separators within one, and on either side of a line break, which is a word of its own;
// it runs on to the next word, the blanks after it included, as screen readers take a word
// that starts at its start.
std::vector<int> WordBounds(const QString& text) {
    enum class Kind { Break, Blank, Separator, Other };
    const auto kindOf = [&text](int offset) {
        const QChar character = text.at(offset);
        if (character == u'\n') {
            return Kind::Break;
        }
        return character.isSpace()          ? Kind::Blank
               : IsWordSeparator(character) ? Kind::Separator
                                            : Kind::Other;
    };
    std::vector<int> bounds{0};
    for (int offset = 1; offset < text.size(); ++offset) {
        const Kind kind = kindOf(offset);
        const Kind before = kindOf(offset - 1);
        if (kind == Kind::Break || before == Kind::Break ||
            (kind != Kind::Blank && kind != before)) {
            bounds.push_back(offset);
        }
    }
    if (!text.isEmpty()) {
        bounds.push_back(static_cast<int>(text.size()));
    }
    return bounds;
}

std::vector<int> SentenceBounds(const QString& text) {
    std::vector<int> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        bounds.push_back(static_cast<int>(at));
    }
    if (bounds.back() != text.size()) {
        bounds.push_back(static_cast<int>(text.size()));
    }
    return bounds;
}

// A paragraph ends after its line break, as in Qt's own answer.
std::vector<int> ParagraphBounds(const QString& text) {
    std::vector<int> bounds{0};
    for (int offset = 0; offset < text.size(); ++offset) {
        if (text.at(offset) == u'\n' || offset + 1 == text.size()) {
            bounds.push_back(offset + 1);
        }
    }
    return bounds;
}

class AccessibleText final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
  public:
    AccessibleText(QWidget* widget, std::unique_ptr<TextView> view)
        : QAccessibleWidget(widget, QAccessible::EditableText), view_(std::move(view)) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface && view_->OffersEditing()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return view_->Text();
        }
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value && !view_->ReadOnly()) {
            view_->Replace(0, characterCount(), text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        view_->AddStates(state);
        return state;
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override {
        const TextRange selected = index == 0 ? view_->Selected() : TextRange{};
        *start = selected.start;
        *end = selected.end;
    }
    int selectionCount() const override {
        const TextRange selected = view_->Selected();
        return selected.start < selected.end ? 1 : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            view_->Deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            view_->Select(Clamped(start), Clamped(end));
        }
    }
    int cursorPosition() const override { return view_->Caret(); }
    void setCursorPosition(int position) override { view_->SetCaret(Clamped(position)); }
    QString text(int start, int end) const override {
        return start <= end ? view_->Text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(view_->Text().size()); }
    QRect characterRect(int offset) const override { return view_->CharacterBox(offset); }
    int offsetAtPoint(const QPoint& point) const override { return view_->OffsetAt(point); }
    void scrollToSubstring(int start, int /*end*/) override { view_->ScrollTo(Clamped(start)); }
    // The whole text is one run without attributes.
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return Piece(offset, boundary, Side::Before, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return Piece(offset, boundary, Side::At, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return Piece(offset, boundary, Side::After, start, end);
    }

    // The editable text interface.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        view_->Replace(Clamped(start), Clamped(end), text);
    }

  private:
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // Offset -1 is the text's end; one outside the text is taken as its nearest end.
    QString Piece(int offset, QAccessible::TextBoundaryType boundary, Side side, int* start,
                  int* end) const {
        const QString text = view_->Text();
        const int length = static_cast<int>(text.size());
        offset = offset == -1 ? length : std::clamp(offset, 0, length);
        const TextRange piece = PieceAt(text, offset, boundary, side);
        *start = piece.start;
        *end = piece.end;
        return piece.start < 0 ? QString() : text.mid(piece.start, piece.end - piece.start);
    }

    TextRange PieceAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                      Side side) const {
        const int length = static_cast<int>(text.size());
        switch (boundary) {
        case QAccessible::CharBoundary:
            // At the end stands no character; the last one stands before it.
            if (offset == length) {
                if (side == Side::At) {
                    return {length, length};
                }
                return side == Side::Before && length > 0
                           ? PieceOf(CharacterBounds(text), offset, Side::At)
                           : kNone;
            }
            return PieceOf(CharacterBounds(text), offset, side);
        case QAccessible::WordBoundary:
            return PieceOf(WordBounds(text), offset, side);
        case QAccessible::SentenceBoundary:
            return PieceOf(SentenceBounds(text), offset, side);
        case QAccessible::ParagraphBoundary:
            return PieceOf(ParagraphBounds(text), offset, side);
        case QAccessible::LineBoundary:
            return LineAt(offset, side);
        case QAccessible::NoBoundary:
            break;
        }
        return side == Side::At ? TextRange{0, length} : kNone;
    }

    TextRange LineAt(int offset, Side side) const {
        const ShownLine at = view_->LineAt(offset);
        if (side == Side::At) {
            return {at.start, at.end};
        }
        if (side == Side::Before) {
            if (at.start == 0) {
                return kNone;
            }
            const ShownLine before = view_->LineAt(at.start - 1);
            return {before.start, before.end};
        }
        if (at.next > characterCount()) {
            return kNone;
        }
        const ShownLine after = view_->LineAt(at.next);
        return {after.start, after.end};
    }

    std::unique_ptr<TextView> view_;
};

QAccessibleInterface* CreateAccessibleText(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->property(kAccessibleTextProperty).toBool()) {
        return nullptr;
    }
    if (auto* field = qobject_cast<QLineEdit*>(object)) {
        return new AccessibleText(field, std::make_unique<FieldView>(*field));
    }
    auto* box = qobject_cast<QPlainTextEdit*>(object);
    const auto* drawn = dynamic_cast<const DrawnCharacters*>(object);
    if (box != nullptr && drawn != nullptr) {
        return new AccessibleText(box, std::make_unique<BoxView>(*box, *drawn));
    }
    return nullptr;
}

// The field that is taking the focus, whose selection Tab makes is said by the focus.
QPointer<QObject> gettingFocus;
// The object whose text changes Qt is not to report (QuietTextReports).
const QObject* quietObject = nullptr;
QAccessible::UpdateHandler qtHandler = nullptr;

bool IsTextReport(QAccessible::Event type) {
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
           type == QAccessible::TextUpdated || type == QAccessible::TextCaretMoved ||
           type == QAccessible::TextSelectionChanged;
}

void PassOn(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (object != nullptr && object == quietObject && IsTextReport(event->type())) {
        return;
    }
    if (event->type() == QAccessible::TextSelectionChanged && object != nullptr &&
        object == gettingFocus) {
        return;
    }
    if (event->type() == QAccessible::Focus) {
        gettingFocus = nullptr;
    }
    // Back to the way Qt would take without this handler, for this one event.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(qtHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

class FocusWatch final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // The reasons a field selects all its text for.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason) {
                gettingFocus = watched;
            }
        } else if (event->type() == QEvent::FocusOut) {
            gettingFocus = nullptr;
        }
        return false;
    }
};

void TakeOver(QWidget& widget) {
    // Qt asks the factories only once the application exists, which the controls need too.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&CreateAccessibleText);
        qtHandler = QAccessible::installUpdateHandler(&PassOn);
        return true;
    }();
    widget.setProperty(kAccessibleTextProperty, true);
    // Qt keeps the first interface made for an object; one made before is Qt's own.
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&widget)));
}

} // namespace

void MakeTextAccessible(QLineEdit& field) {
    TakeOver(field);
    field.installEventFilter(new FocusWatch(&field));
}

void MakeTextAccessible(QPlainTextEdit& box) {
    assert(dynamic_cast<const DrawnCharacters*>(&box) != nullptr);
    TakeOver(box);
}

QuietTextReports::QuietTextReports(const QObject& object)
    : outer_(std::exchange(quietObject, &object)) {}

QuietTextReports::~QuietTextReports() {
    quietObject = outer_;
}

void ReportTextChange(QObject& object, const QString& before, const QString& after, int caret) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix)) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix)) {
        ++suffix;
    }
    // A surrogate pair is not split between the part kept and the part changed.
    if (prefix > 0 && before.at(prefix - 1).isHighSurrogate()) {
        --prefix;
    }
    if (suffix > 0 && before.at(before.size() - suffix).isLowSurrogate()) {
        --suffix;
    }
    QString removed = before.mid(prefix, before.size() - prefix - suffix);
    QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    // A run removed or inserted alone may also stand further left among equal characters.
    if (removed.isEmpty() != inserted.isEmpty()) {
        QString& run = removed.isEmpty() ? inserted : removed;
        const qsizetype wanted = removed.isEmpty() ? caret - run.size() : caret;
        while (prefix > wanted && prefix > 0 && after.at(prefix - 1) == run.back() &&
               !run.back().isSurrogate()) {
            run = after.at(prefix - 1) + run.chopped(1);
            --prefix;
        }
    }
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(&object, static_cast<int>(prefix), removed);
        event.setCursorPosition(caret);
        QAccessible::updateAccessibility(&event);
    }
    if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(&object, static_cast<int>(prefix), inserted);
        event.setCursorPosition(caret);
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleTextCursorEvent moved(&object, caret);
    QAccessible::updateAccessibility(&moved);
}

} // namespace qt_backend
