#pragma once

#include "pictures/canvas.h"

#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

// The controls the window is made of: Qt widgets with the few behaviours the program
// relies on and Qt lacks (an integer tag, opaque labels, a lazily created white image
// canvas, a change event that ignores setting the same text, ...).

class TagHolder {
  public:
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

  private:
    int tag_ = 0;
};

// Opaque: fills its whole rectangle with its colour, the window colour when it has none.
class TLabel : public QLabel, public TagHolder {
  public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    void SetColor(const QColor& color);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FitCaption();
};

class TEdit : public QLineEdit, public TagHolder {
    Q_OBJECT
  public:
    explicit TEdit(QWidget* parent);

    QString Text() const { return text(); }
    // Raises Change synchronously before returning, unless the text is already held.
    void SetText(const QString& text);

  signals:
    // After every change of the text, by the user or by the program.
    void Change();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void UndoLastEdit();
    // Runs a user edit; remembers the text before it for undo and drops Qt's history.
    template <typename Edit> void UserEdit(Edit edit);
    void ForgetEditHistory();

    // One step of undo, as a single-line edit field offers; Qt's own history would grow
    // with every keystroke for as long as the program runs.
    QString undoText_;
};

enum class ScrollStyle { None, Vertical };

class TMemo : public QPlainTextEdit, public TagHolder {
  public:
    explicit TMemo(QWidget* parent);

    void Lines_Add(const QString& line);
    void Lines_Clear();
    QStringList Lines() const;
    void SetScrollBars(ScrollStyle style);
    ScrollStyle ScrollBars() const { return scrollBars_; }
    void SetColors(const QColor& background, const QColor& text);

  private:
    ScrollStyle scrollBars_ = ScrollStyle::None;
};

class TButton : public QPushButton, public TagHolder {
  public:
    TButton(const QString& caption, QWidget* parent);
};

// Shows its canvas unscaled at its top left. The canvas is created white, at the
// control's size, the first time it is used.
class TImage : public QWidget, public TagHolder, public velbor::Canvas {
  public:
    using PictureSource = std::function<QImage()>;

    explicit TImage(QWidget* parent);

    void LoadPicture(const QImage& picture);
    // The picture is made by `source` only when the canvas is first read, written or
    // painted; until then the control holds it as if loaded.
    void LoadPictureOnFirstUse(PictureSource source);
    bool HasPicture() const { return !canvas_.isNull() || pendingPicture_ != nullptr; }
    const QImage& Picture() const;

    int Width() const override;
    int Height() const override;
    velbor::TColor Pixel(int x, int y) const override;
    void SetPixel(int x, int y, velbor::TColor color) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage& CanvasImage() const;
    // Keeps the pixel read free of calls into QImage; redone whenever canvas_ may have
    // been replaced or detached.
    void CachePixels() const;

    mutable QImage canvas_;
    mutable PictureSource pendingPicture_;
    mutable const QRgb* pixels_ = nullptr;
    mutable qsizetype pixelsPerLine_ = 0;
    mutable int canvasWidth_ = 0;
    mutable int canvasHeight_ = 0;
};

class TTimer : public QTimer, public TagHolder {
  public:
    TTimer(int intervalMs, QObject* parent);

    bool Enabled() const { return isActive(); }
    void SetEnabled(bool enabled);
};

// Shows the date only, in the user's short date format.
class TDateTimePicker : public QDateTimeEdit, public TagHolder {
  public:
    TDateTimePicker(const QDateTime& value, QWidget* parent);

  protected:
    // Tab leaves the control instead of stepping through the date's sections.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};
