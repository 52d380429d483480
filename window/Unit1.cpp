#include "window/Unit1.h"

#include "window/accessibility.h"
#include "window/contrast.h"
#include "window/decimal_separator.h"
#include "window/drop_down_list.h"
#include "window/error_box.h"
#include "window/glyph_button.h"
#include "window/glyphs.h"
#include "window/line_edit.h"
#include "window/message.h"
#include "window/session_end.h"
#include "window/typing_validator.h"
#include "window/window_font.h"
#include "window/window_system.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

TForm1 *Form1 = nullptr;

namespace {

std::string utf8(const QString &text) {
    return text.toStdString();
}
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's own background, whatever the desktop's colours.
const QColor background(174, 181, 187);

const QStringList kpoints = {"70", "90", "95", "110", "115", "116", "120", "175", "180", "185"};

constexpr int lengthLimit = 5; // characters the user can type into the length box
// A line edit otherwise cuts every text, the program's own too, at 32767 characters.
constexpr int unlimited = std::numeric_limits<int>::max();

using GroupColour = std::function<QColor(QPalette::ColorGroup)>;

// The same colour in each colour group.
GroupColour fixedColour(const QColor &colour) {
    return [colour](QPalette::ColorGroup) { return colour; };
}

// One of the desktop's system colours for the control, in each colour group.
GroupColour systemColour(const QWidget *control, QPalette::ColorRole role) {
    return [desktop = QApplication::palette(control), role](QPalette::ColorGroup group) {
        return desktop.color(group, role);
    };
}

// Fills a role of a control with a colour and gives the text drawn over it the desktop's text
// colour where that reads on it, a colour that does otherwise: a dark desktop theme's light text
// would vanish on the window's light background.
void fill(QWidget *control, QPalette::ColorRole role, const GroupColour &colour,
          QPalette::ColorRole textRole) {
    const QPalette desktop = QApplication::palette(control);
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor filled = colour(group);
        palette.setColor(group, role, filled);
        const QColor text = desktop.color(group, textRole);
        palette.setColor(group, textRole,
                         group == QPalette::Disabled ? greyedOn(filled, text)
                                                     : readableOn(filled, text));
    }
    control->setPalette(palette);
}

// The marks list of prvni, druha and treti, written with the given decimal separator.
QStringList marks(const std::string &separator) {
    QStringList items;
    for (int halves = 40; halves >= 0; --halves) {
        QString item = QString::number(halves / 2);
        if (halves % 2)
            item += qt(separator) + QLatin1Char('5');
        items << item;
    }
    return items;
}

std::string text(const QComboBox *box) {
    return utf8(box->currentText());
}

// Gives a combo box an edit field in which typing completes nothing. Done this way rather than by
// setEditable(), the box neither builds its drop-down view before it first drops down nor makes a
// completer over its list that would only be removed again, either of which would make every
// start slower and larger for a list that most runs never open.
void makeEditable(QComboBox *box) {
    auto *edit = new LineEdit(box);
    QCompleter none; // a completer already in place keeps the box from making its own
    edit->setCompleter(&none);
    box->setLineEdit(edit);
    edit->setCompleter(nullptr);
}

// The kinds of control in the window.
enum class Kind {
    label,      // a caption, at least as wide as its text
    creditLine, // the bold, centred credit line
    lengthBox,  // the length: the user types at most 5 characters
    kpointBox,  // the K-point: an edit field with the list of K-points, no typing limit
    marksList,  // a marks list: not editable, 16-pixel rows drawn by the window
    pointsBox,  // the points: read-only, not a tab stop
    button,     // the calculate button with the check mark: the default button, not a tab stop
};

// One control: its name, kind, place and size in the client area, and its caption (for a marks
// list, the name screen readers give it).
struct Control {
    const char *name;
    Kind kind;
    QRect place;
    const char *caption;
};

// The window's layout.
const Control windowLayout[] = {
    {"Label1", Kind::label, {10, 10, 66, 13}, "Délka skoku :"},
    {"Label2", Kind::label, {101, 10, 95, 13}, "Kritický bod můstku:"},
    {"delka", Kind::lengthBox, {10, 24, 60, 21}, ""},
    {"Label6", Kind::label, {73, 28, 8, 13}, "m"},
    {"kritic", Kind::kpointBox, {101, 24, 75, 21}, ""},
    {"Label7", Kind::label, {179, 28, 8, 13}, "m"},
    {"Label3", Kind::label, {10, 55, 112, 13}, "Střední známky za styl :"},
    {"prvni", Kind::marksList, {10, 70, 57, 22}, "První známka za styl"},
    {"druha", Kind::marksList, {76, 70, 57, 22}, "Druhá známka za styl"},
    {"treti", Kind::marksList, {142, 70, 57, 22}, "Třetí známka za styl"},
    {"Label4", Kind::label, {10, 104, 61, 13}, "Počet bodů :"},
    {"body", Kind::pointsBox, {10, 119, 70, 21}, ""},
    {"VypBut", Kind::button, {108, 116, 91, 25}, " Vypočti"},
    {"Label5", Kind::creditLine, {49, 154, 121, 13}, "© 2026 Felvora"},
};

QLabel *makeLabel(QWidget *parent, const QString &caption, QRect place) {
    auto *label = new QLabel(caption, parent);
    // A label is as wide as its caption at least: a font slightly wider than the one the layout
    // was drawn with must not clip it.
    place.setWidth(std::max(place.width(), label->sizeHint().width()));
    label->setGeometry(place);
    return label;
}

QWidget *makeWidget(QWidget *parent, const Control &control) {
    const QString caption = QString::fromUtf8(control.caption);
    switch (control.kind) {
    case Kind::label:
        return makeLabel(parent, caption, control.place);
    case Kind::creditLine: {
        auto *label = makeLabel(parent, caption, control.place);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    }
    case Kind::lengthBox: {
        auto *edit = new LineEdit(parent);
        edit->setMaxLength(unlimited); // the typing limit is the validator's
        edit->setValidator(new TypingValidator(edit, lengthLimit));
        return edit;
    }
    case Kind::kpointBox: {
        auto *box = new DropDownList(13, parent);
        makeEditable(box);
        box->setInsertPolicy(QComboBox::NoInsert); // Enter adds nothing to the list
        box->addItems(kpoints);
        box->lineEdit()->setMaxLength(unlimited);
        box->lineEdit()->setValidator(
            new TypingValidator(box->lineEdit(), TypingValidator::noLimit));
        return box;
    }
    case Kind::marksList: {
        auto *box = new DropDownList(16, parent);
        labelForScreenReaders(box, caption);
        speakValueOf(box);
        return box;
    }
    case Kind::pointsBox: {
        auto *edit = new LineEdit(parent);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus); // not a tab stop
        return edit;
    }
    case Kind::button: {
        auto *button = new GlyphButton(checkMarkGlyph(), caption, parent);
        button->setAccessibleName(caption.trimmed());
        button->setFocusPolicy(Qt::ClickFocus); // not a tab stop
        button->setDefault(true);
        button->setEnabled(false);
        return button;
    }
    }
    return nullptr;
}

// Makes the control at its place, under its name.
void make(QWidget *parent, const Control &control) {
    QWidget *made = makeWidget(parent, control);
    made->setObjectName(QLatin1String(control.name));
    if (control.kind != Kind::label && control.kind != Kind::creditLine)
        made->setGeometry(control.place);
}

// The window's control of that name.
template <typename Widget> Widget *control(const QWidget *form, const char *name) {
    return form->findChild<Widget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Screen readers present the window, a plain widget, as the application's frame rather than as
// a mere filler.
QAccessibleInterface *formInterface(const QString &, QObject *object) {
    if (auto *form = qobject_cast<TForm1 *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

void installFormInterface() {
    static const bool installed = [] {
        QAccessible::installFactory(formInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
    Form1 = this;
    installFormInterface();
    createControls();
    applyColours();
    applySeparator();
    connectEvents();
    FormCreate();
    new SessionEnd([this] { endSession(); }, this);
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Client area 210 x 171: an outer size of 218 x 198 with a thin frame and a caption.
    resize(210, 171);
    setAutoFillBackground(true);
    // The window's own font, which a desktop theme's font does not replace.
    setFont(windowFont());

    for (const Control &control : windowLayout)
        make(this, control);
    Label1 = control<QLabel>(this, "Label1");
    Label2 = control<QLabel>(this, "Label2");
    Label3 = control<QLabel>(this, "Label3");
    Label4 = control<QLabel>(this, "Label4");
    Label5 = control<QLabel>(this, "Label5");
    Label6 = control<QLabel>(this, "Label6");
    Label7 = control<QLabel>(this, "Label7");
    delka = control<QLineEdit>(this, "delka");
    kritic = control<QComboBox>(this, "kritic");
    prvni = control<QComboBox>(this, "prvni");
    druha = control<QComboBox>(this, "druha");
    treti = control<QComboBox>(this, "treti");
    body = control<QLineEdit>(this, "body");
    VypBut = control<GlyphButton>(this, "VypBut");

    Label1->setBuddy(delka);
    Label2->setBuddy(kritic);
    Label4->setBuddy(body);
    setTabOrder(delka, kritic);
    setTabOrder(kritic, prvni);
    setTabOrder(prvni, druha);
    setTabOrder(druha, treti);
    delka->setFocus();
}

void TForm1::connectEvents() {
    // The length box reports every change, the program's own included; the K-point box only
    // what the user types or chooses; the marks lists only the user's choice.
    connect(delka, &QLineEdit::textChanged, this, &TForm1::zmena);
    connect(kritic->lineEdit(), &QLineEdit::textEdited, this, &TForm1::zmena);
    connect(kritic, &QComboBox::activated, this, &TForm1::zmena);
    for (QComboBox *list : {prvni, druha, treti})
        connect(list, &QComboBox::currentIndexChanged, this, &TForm1::zmena);
    connect(VypBut, &QPushButton::clicked, this, [this] { runHandler([this] { Vypocist(); }); });

    // Enter anywhere in the window is the calculate button's.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TForm1::applyColours() {
    const bool again = std::exchange(colouring_, true);
    if (again)
        return; // the window's own palette change while colouring
    fill(this, QPalette::Window, fixedColour(background), QPalette::WindowText);
    fill(delka, QPalette::Base, systemColour(delka, QPalette::Base), QPalette::Text);
    // The K-point box and the marks lists, their drop-down rows too, in the button highlight
    // colour.
    fill(kritic, QPalette::Base, systemColour(kritic, QPalette::Light), QPalette::Text);
    for (QComboBox *list : {prvni, druha, treti})
        fill(list, QPalette::Base, systemColour(list, QPalette::Light), QPalette::Text);
    fill(body, QPalette::Base, systemColour(body, QPalette::Midlight), QPalette::Text); // 3-D light
    fill(VypBut, QPalette::Button, systemColour(VypBut, QPalette::Button), QPalette::ButtonText);
    colouring_ = false;
}

void TForm1::FormCreate() {
    const handlers::Remembered loaded = handlers::Form::FormCreate();
    loadedPosition_ = {loaded.left, loaded.top};
    move(loadedPosition_);
    // The list's own choice follows a stored item, so that the arrow keys go on from there.
    const QString kpoint = qt(loaded.kpoint);
    kritic->setCurrentIndex(kritic->findText(kpoint));
    kritic->setEditText(kpoint);
    // Giving the length box its text runs the input check.
    TypingValidator::setProgramText(delka, qt(loaded.length));

    for (QComboBox *list : {prvni, druha, treti}) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(0);
    }
}

handlers::Remembered TForm1::remembered() const {
    // Where the window system does not tell a window where it stands, keep the stored place.
    const QPoint position = windowSystem::reportsWindowPosition() ? pos() : loadedPosition_;
    return {position.x(), position.y(), text(kritic), utf8(delka->text())};
}

void TForm1::FormClose() {
    handlers::Form::FormClose(remembered());
}

void TForm1::zmena() {
    VypBut->setEnabled(handlers::Form::zmena(text(kritic), utf8(delka->text()), separator_));
}

void TForm1::Vypocist() {
    body->setText(qt(handlers::Form::Vypocist(utf8(delka->text()), text(kritic), text(prvni),
                                              text(druha), text(treti), separator_)));
    announce(body, Label4->text() + QLatin1Char(' ') + body->text());
}

void TForm1::closeEvent(QCloseEvent *event) {
    // The first refused save keeps the window open, showing why; a close after that ends the
    // window even when the file refuses it again.
    Closing closing = Closing::saved;
    if (!runHandler([&] { closing = closeRequested(remembered()); })) {
        event->ignore();
        return;
    }
    if (closing == Closing::unsaved)
        printMessage(qt(unsavedReason()) + QStringLiteral("; the settings were not saved."));
    event->accept();
}

void TForm1::endSession() {
    if (!saveAtSessionEnd(remembered()))
        printMessage(qt(unsavedReason()) + QStringLiteral("; the settings were not saved."));
}

void TForm1::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LocaleChange)
        applySeparator();
    if (event->type() == QEvent::PaletteChange)
        applyColours(); // a desktop theme changed its colours
    // No maximize box: a window manager that maximises the window all the same (a double click
    // on the caption) is undone, and the window keeps its size.
    constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & enlarged))
        setWindowState(windowState() & ~enlarged);
    QWidget::changeEvent(event);
}

void TForm1::applySeparator() {
    separator_ = decimalSeparator();
    const QStringList items = marks(separator_);
    for (QComboBox *list : {prvni, druha, treti}) {
        const QSignalBlocker quiet(list);
        const int chosen = list->currentIndex();
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(chosen);
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain =
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        const auto *widget = qobject_cast<QWidget *>(watched);
        // Keys in an open drop-down list belong to the list.
        if (enter && plain && widget && widget->window() == this) {
            if (VypBut->isEnabled())
                VypBut->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
