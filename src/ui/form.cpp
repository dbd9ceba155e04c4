/*
 * Builds the main window on Qt. A scroll area holds a client widget; the constructor creates the
 * controls on it at fixed pixel bounds, then stacks, orders and wires them, and starts the timer.
 * An entry in the first field fills the second field with the digit string FactorialDigits gives
 * and the third with its length, raising entries below 1 to 1. The controls' show, hide, move and
 * resize events keep the scroll range covering the visible ones, and after the first show the
 * window shrinks itself once so that its outer size, frame included, becomes the designed one.
 */
#include "ui/form.h"

#include "factorial/entry_parse.h"

#include <QDate>
#include <QEvent>
#include <QLocale>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>

#include <string>
#include <string_view>

namespace {

// A control's bounds in client pixels: left and top corner, then width and height.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

// Stand-ins for the designed colours: fixed ones as designed, desktop ones from the
// Qt palette.
const QColor kAqua(0, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kSkyBlue(166, 202, 240);
const QColor kLime(0, 255, 0);

// A sans font with Cyrillic that the README's commands install, close to the designed
// small bitmap sans; the pixel height is the designed character height.
QFont DesignFont(int pixelHeight) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // A pixel size fixes the glyph height in device pixels whatever the screen's DPI, so text
    // keeps its place in the fixed layout.
    font.setPixelSize(pixelHeight);
    return font;
}
// Set on the window; controls given no font of their own inherit it.
constexpr int kWindowFontHeight = 11;

// Returns the same pointer it was given, so a new control can be named, placed and stored in one
// expression.
template <typename Control> Control* Placed(Control* control, const char* name, Place place) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place.left, place.top, place.width, place.height);
    return control;
}

// Returns count spaces, used to pad label captions on both sides.
QString Blanks(int count) {
    return QString(count, QChar(u' '));
}

// Added line by line to Memo2; each empty QString gives a blank line.
const QStringList kNoteLines = {
    QStringLiteral("Мы не ставим задачу определения сам ли автор писал "),
    QStringLiteral("свою диссертацию - это другая задача. "),
    QStringLiteral("Наша задача определить качество диссертации."),
    QString(),
    QStringLiteral("На сайте есть примеры плохих диссертаций:"),
    QStringLiteral("Иванов И.И., Петров П.П."),
    QString(),
    QStringLiteral("P.S."),
    QStringLiteral("Отзыв на обе работы подписал Сидоров С.С. Работу"),
    QStringLiteral("Иванова И.И. советуем"),
    QStringLiteral("внимательно читать."),
    QStringLiteral("Работа Петрова П.П. показывает, что ни автор, ни"),
    QStringLiteral("его оппоненты Кузнецов К.К. и Смирнов С.С. не"),
    QStringLiteral("имеют сколько-нибудь высшего образования."),
};

} // namespace

QString SystemShortDate() {
    // Today's date in the system locale's short format.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

TForm1::TForm1(DateTextSource today, QWidget* parent)
    : QMainWindow(parent), today_(std::move(today)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("velbor (справочник по математике для инженеров)"));
    setFont(DesignFont(kWindowFontHeight));

    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    // With a resizable widget the client follows the viewport but not below its minimum size,
    // which UpdateScrollRange sets; a smaller viewport shows scroll bars.
    scroller_->setWidgetResizable(true);
    client_ = new QWidget;
    // The scroll area takes ownership of the client widget created without a parent just above.
    scroller_->setWidget(client_);
    setCentralWidget(scroller_);

    // The edits get their text before BindEvents connects Edit1, so setting it to "1" runs no
    // handler while the window is being built.
    CreateControls();
    LoadTablePictures();
    BindEvents();
    // Needs the controls in place, since the range covers their bounds.
    UpdateScrollRange();

    move(kPlace);
    // This size is taken by the client area at first; FitOuterSize later takes off the frame once
    // it is known.
    resize(kOuterSize);
    // Started last, once its timeout is connected.
    Timer1->start();
}

void TForm1::CreateControls() {
    QWidget* const c = client_;
    auto label = [c](const char* name, Place place, const QString& caption) {
        auto* control = Placed(new TLabel(c), name, place);
        control->SetCaption(caption);
        return control;
    };
    auto edit = [c](const char* name, Place place) {
        auto* control = Placed(new TEdit(c), name, place);
        control->setText(QStringLiteral("1"));
        return control;
    };
    auto button = [c](const char* name, Place place, const QString& caption) {
        return Placed(new TButton(caption, c), name, place);
    };
    auto image = [c](const char* name, Place place) { return Placed(new TImage(c), name, place); };

    Label1 =
        label("Label1", {64, 16, 566, 24}, Blanks(44) + QStringLiteral("Факториалы") + Blanks(47));
    Label1->SetColor(kAqua);
    Label1->setFont(DesignFont(21));
    Edit1 = edit("Edit1", {88, 56, 33, 21});
    Label2 = label("Label2", {64, 56, 13, 20}, QStringLiteral("n!"));
    Label2->setFont(DesignFont(16));
    Edit2 = edit("Edit2", {136, 56, 497, 21});
    Edit3 = edit("Edit3", {568, 96, 41, 21});
    Label3 = label("Label3", {392, 96, 239, 20},
                   Blanks(3) + QStringLiteral("количество цифр:") + Blanks(22));
    Label3->SetColor(kYellow);
    Label3->setFont(DesignFont(16));
    Memo1 = Placed(new TMemo(c), "Memo1", {64, 120, 305, 273});
    Memo1->SetColors(palette().color(QPalette::Highlight), kLime);
    Button1 = button("Button1", {80, 136, 169, 30}, QStringLiteral("главная страница"));
    Button2 = button("Button2", {80, 176, 169, 30}, QStringLiteral("диссертации"));
    Button3 = button("Button3", {80, 216, 169, 30}, QStringLiteral("статьи"));
    Button3->setCursor(Qt::PointingHandCursor);
    Button4 = button("Button4", {80, 296, 169, 30}, QStringLiteral("фотографии"));
    Button5 = button("Button5", {80, 336, 169, 30}, QStringLiteral("форум"));
    Button6 = button("Button6", {296, 368, 57, 17}, QStringLiteral("назад"));
    Button6->hide();
    Button7 = button("Button7", {80, 256, 169, 30}, QStringLiteral("программы"));
    Label5 =
        label("Label5", {56, 88, 301, 20}, QStringLiteral(" что можно встретить на нашем сайте: "));
    Label5->SetColor(kSkyBlue);
    Label5->setFont(DesignFont(16));
    Label6 = label("Label6", {408, 408, 18, 13}, QStringLiteral("200"));
    Label6->hide();
    Timer1 = new TTimer(1, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Image2 = image("Image2", {392, 128, 105, 97});
    Label8 = label("Label8", {392, 224, 105, 13}, QStringLiteral(" www.example.org") + Blanks(2));
    Image1 = image("Image1", {392, 128, 51, 75});
    Label9 = label("Label9", {392, 208, 142, 13}, QStringLiteral("программист: Э.Э. Ширмоль"));
    Label9->hide();
    DateTimePicker1 =
        Placed(new TDateTimePicker(QDateTime(QDate(2009, 9, 30), QTime(16, 18, 17, 765)), c),
               "DateTimePicker1", {392, 240, 105, 17});
    Memo2 = Placed(new TMemo(c), "Memo2", {64, 120, 305, 265});
    Memo2->SetColors(palette().color(QPalette::Base), palette().color(QPalette::Text));
    for (const QString& line : kNoteLines) {
        Memo2->Lines_Add(line);
    }
    Memo2->hide();
    Image4 = image("Image4", {512, 296, 143, 246});
    Image5 = image("Image5", {352, 480, 1, 1751});
    Image6 = image("Image6", {400, 488, 286, 388});
    Image7 = image("Image7", {40, 464, 429, 360});
    Image8 = image("Image8", {48, 456, 572, 345});
    Image9 = image("Image9", {72, 448, 714, 333});
    Image10 = image("Image10", {96, 440, 749, 79});
    // The table images start hidden, so the scroll range leaves them out until one is shown.
    for (TImage* table : {Image4, Image5, Image6, Image7, Image8, Image9, Image10}) {
        table->hide();
    }

    // Windowed controls lie above every label and image; within each group later
    // ones lie above earlier ones.
    const QList<QWidget*> stacking = {Label1,  Label2,  Label3,  Label5,          Label6,  Image2,
                                      Label8,  Image1,  Label9,  Image4,          Image5,  Image6,
                                      Image7,  Image8,  Image9,  Image10,         Edit1,   Edit2,
                                      Edit3,   Memo1,   Button1, Button2,         Button3, Button4,
                                      Button5, Button6, Button7, DateTimePicker1, Memo2};
    // Each raise puts the control above its siblings, so raising in list order leaves the last one
    // on top.
    for (QWidget* control : stacking) {
        control->raise();
        // The filter lets the window see each control's show, hide, move and resize events.
        control->installEventFilter(this);
    }

    const QList<QWidget*> tabOrder = {Edit1,   Edit2,           Edit3,   Button1, Button2,
                                      Button3, Button4,         Button6, Button7, Button5,
                                      Memo1,   DateTimePicker1, Memo2};
    // Chains each pair, so Tab follows the list from Edit1 to Memo2.
    for (qsizetype i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    Edit1->setFocus();
}

void TForm1::BindEvents() {
    // Only Edit1's change is handled, so the texts Edit1Change sets in Edit2 and Edit3 trigger
    // nothing more.
    connect(Edit1, &TEdit::Change, this, &TForm1::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::Edit1Change() {
    const QString text = Edit1->Text();
    // The view points into the QString's own UTF-16 buffer, which stays valid while text lives.
    int n = velbor::EntryParse(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    if (n < 1) {
        n = 1;
    }
    if (n > velbor::kMaxFactorialArgument) {
        Edit1->SetText(QString::number(velbor::kMaxFactorialArgument + 1));
        return;
    }
    const std::string digits = velbor::FactorialDigits(n, Tables());
    Edit2->SetText(QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size())));
    // The count is the length of the very string Edit2 shows.
    Edit3->SetText(QString::number(digits.size()));
}

// The client area scrolls once it is smaller than the shown controls need.
void TForm1::UpdateScrollRange() {
    // A null QRect united with another gives the other, so the first visible child sets the
    // extent.
    QRect extent;
    // Only direct children count; parts inside a control lie within its bounds already.
    for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden is true only for controls hidden explicitly, so before the window is shown the
        // others already count.
        if (!child->isHidden()) {
            extent |= child->geometry();
        }
    }
    // right() and bottom() are the last pixel inside; a control at left 96 and 749 wide ends at
    // 844, so the width must be 845.
    client_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        UpdateScrollRange();
        break;
    default:
        break;
    }
    // Nothing is consumed here; the event goes on as the base class decides.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A resize can be the first moment the window manager's frame is known.
    FitOuterSize();
    // Taking the designed size belongs to building the window, not to a resize request,
    // even where the window manager adjusts the size asked for.
    if (fitting_) {
        fitting_ = false;
        return;
    }
    int width = event->size().width();
    int height = event->size().height();
    bool resize = true;
    // FormCanResize gets the size Qt has already applied.
    FormCanResize(width, height, resize);
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Being framed can also show up first as a move.
    FitOuterSize();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) {
        return;
    }
    shownOnce_ = true;
    // Typing then replaces the "1" the field starts with.
    Edit1->selectAll();
    // Deferred to the event loop, by which time the window manager may have framed the window.
    QTimer::singleShot(0, this, &TForm1::FitOuterSize);
}

// The designed size includes the frame, which is known only once the window manager
// has framed the shown window; until then Qt sizes the client area alone.
void TForm1::FitOuterSize() {
    // A maximized, minimized or full-screen window is not resized to the designed size.
    if (!shownOnce_ || fitted_ || windowState() != Qt::WindowNoState) {
        return;
    }
    // A frame may be a caption bar alone, with no side borders.
    const QSize frame = frameGeometry().size() - size();
    // isNull needs both sides zero, so a frame with only a caption bar, zero wide, still counts; a
    // later move or resize tries again when nothing is known yet.
    if (frame.isNull()) {
        return;
    }
    fitted_ = true;
    fitting_ = true;
    // With a frame 8 wide and 31 high, the client becomes kOuterSize less 8 by 31, making the
    // outer window kOuterSize.
    resize(kOuterSize - frame);
}
