#pragma once

class QLineEdit;
class QObject;
class QPlainTextEdit;
class QRect;
class QString;

namespace qt_backend {

// The program's own accessible text for its fields and text boxes. It answers every
// boundary query itself (Qt's default answer loops forever on a text that starts with
// blanks, as every section description does), gives the text as one attribute run (Qt's
// field gives each character an empty run, and a screen reader that splits a line by its
// runs loses the last character), reads a field's line whole, and places a text box's
// characters where they are drawn.

// Where a text box draws a character, in its viewport; what that takes Qt keeps to a
// QPlainTextEdit's subclasses, so the box given to MakeTextAccessible must be one of these.
class DrawnCharacters {
  public:
    virtual QRect CharacterBox(int offset) const = 0;

  protected:
    ~DrawnCharacters() = default;
};

// When Tab selects the field's text, the screen reader is not told of that selection apart
// from the focus, which says it already: the text is heard once, not twice.
void MakeTextAccessible(QLineEdit& field);
void MakeTextAccessible(QPlainTextEdit& box);

// While one lives, Qt's own reports of `object`'s text changes are not passed on to a
// screen reader: the change made meanwhile is none (a text set to itself), or the caller
// reports it with ReportTextChange.
class QuietTextReports {
  public:
    explicit QuietTextReports(const QObject& object);
    ~QuietTextReports();
    QuietTextReports(const QuietTextReports&) = delete;
    QuietTextReports& operator=(const QuietTextReports&) = delete;

  private:
    const QObject* outer_;
};

// Tells a screen reader what went from `before` and came into `after`, each at its offset:
// Qt reports a text set as a whole as all of it removed and all of it put back, and a
// screen reader echoes the last removal. A run among equal characters could stand at
// several offsets; it is placed where the caret stands after it (at a removal's start, an
// insertion's end), as an edit leaves the caret, where it can.
void ReportTextChange(QObject& object, const QString& before, const QString& after, int caret);

} // namespace qt_backend
