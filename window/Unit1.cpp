#include "window/Unit1.h"

#include "scoring/number_text.h"
#include "scoring/score.h"
#include "settings/felvora_settings.h"
#include "settings/file_system.h"
#include "window/accessibility.h"
#include "window/contrast.h"
#include "window/decimal_separator.h"
#include "window/drop_down_list.h"
#include "window/error_box.h"
#include "window/glyph_button.h"
#include "window/glyphs.h"
#include "window/line_edit.h"
#include "window/typing_validator.h"
#include "window/window_font.h"
#include "window/window_system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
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

namespace felvora = settings::felvora;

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

QLabel *label(QWidget *parent, const char *name, const QString &caption, QRect geometry) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    // A label is as wide as its caption at least: a font slightly wider than the one the layout
    // was drawn with must not clip it.
    geometry.setWidth(std::max(geometry.width(), l->sizeHint().width()));
    l->setGeometry(geometry);
    return l;
}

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
// completer over its list that would only be removed again: setEditable() costs 1.2 to 1.5 % more
// time to the first paint and 1.6 to 2.1 % more peak memory (start-up benchmark).
void makeEditable(QComboBox *box) {
    auto *edit = new LineEdit(box);
    QCompleter none; // a completer already in place keeps the box from making its own
    edit->setCompleter(&none);
    box->setLineEdit(edit);
    edit->setCompleter(nullptr);
}

// Marks lists: not editable, 16-pixel rows drawn by the window; each named for screen readers.
QComboBox *marksList(QWidget *parent, const char *name, QRect geometry, const QString &caption) {
    auto *box = new DropDownList(16, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    labelForScreenReaders(box, caption);
    speakValueOf(box);
    return box;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
    Form1 = this;
    createControls();
    applyColours();
    applySeparator();
    connectEvents();
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Felvora"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Client area 210 x 171: an outer size of 218 x 198 with a thin frame and a caption.
    resize(210, 171);
    setAutoFillBackground(true);
    // The window's own font, which a desktop theme's font does not replace.
    setFont(windowFont());

    Label1 = label(this, "Label1", QStringLiteral("Délka skoku :"), {10, 10, 66, 13});
    Label2 = label(this, "Label2", QStringLiteral("Kritický bod můstku:"), {101, 10, 95, 13});

    delka = new LineEdit(this);
    delka->setObjectName(QStringLiteral("delka"));
    delka->setGeometry(10, 24, 60, 21);
    delka->setMaxLength(unlimited); // the typing limit is the validator's
    delka->setValidator(new TypingValidator(delka, lengthLimit));
    Label1->setBuddy(delka);
    Label6 = label(this, "Label6", QStringLiteral("m"), {73, 28, 8, 13});

    kritic = new DropDownList(13, this);
    kritic->setObjectName(QStringLiteral("kritic"));
    kritic->setGeometry(101, 24, 75, 21);
    makeEditable(kritic);
    kritic->setInsertPolicy(QComboBox::NoInsert); // Enter adds nothing to the list
    kritic->addItems(kpoints);
    kritic->lineEdit()->setMaxLength(unlimited);
    kritic->lineEdit()->setValidator(
        new TypingValidator(kritic->lineEdit(), TypingValidator::noLimit));
    Label2->setBuddy(kritic);
    Label7 = label(this, "Label7", QStringLiteral("m"), {179, 28, 8, 13});

    Label3 = label(this, "Label3", QStringLiteral("Střední známky za styl :"), {10, 55, 112, 13});
    prvni = marksList(this, "prvni", {10, 70, 57, 22}, QStringLiteral("První známka za styl"));
    druha = marksList(this, "druha", {76, 70, 57, 22}, QStringLiteral("Druhá známka za styl"));
    treti = marksList(this, "treti", {142, 70, 57, 22}, QStringLiteral("Třetí známka za styl"));

    Label4 = label(this, "Label4", QStringLiteral("Počet bodů :"), {10, 104, 61, 13});
    body = new LineEdit(this);
    body->setObjectName(QStringLiteral("body"));
    body->setGeometry(10, 119, 70, 21);
    body->setReadOnly(true);
    body->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    Label4->setBuddy(body);

    VypBut = new GlyphButton(checkMarkGlyph(), QStringLiteral(" Vypočti"), this);
    VypBut->setObjectName(QStringLiteral("VypBut"));
    VypBut->setGeometry(108, 116, 91, 25);
    VypBut->setAccessibleName(QStringLiteral("Vypočti"));
    VypBut->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    VypBut->setDefault(true);
    VypBut->setEnabled(false);

    Label5 = label(this, "Label5", QStringLiteral("© 2026 Felvora"), {49, 154, 121, 13});
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);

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
    // The path stays the file system's bytes; the text is only for showing.
    const std::filesystem::path directory = settings::file_system::workingDirectory();
    adresar = QFile::decodeName(QByteArray::fromStdString(directory.native()));
    soubor = std::make_unique<settings::TIniFile>(felvora::filePath(directory));
    loadedPosition_ = {
        soubor->ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault),
        soubor->ReadInteger(felvora::section, felvora::topKey, felvora::topDefault)};
    move(loadedPosition_);
    // The list's own choice follows a stored item, so that the arrow keys go on from there.
    const QString kpoint =
        qt(soubor->ReadString(felvora::section, felvora::kpointKey, felvora::kpointDefault));
    kritic->setCurrentIndex(kritic->findText(kpoint));
    kritic->setEditText(kpoint);
    // Giving the length box its text runs the input check.
    TypingValidator::setProgramText(
        delka,
        qt(soubor->ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault)));

    for (QComboBox *list : {prvni, druha, treti}) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(0);
    }
}

void TForm1::FormClose() {
    // Where the window system does not tell a window where it stands, keep the stored place.
    const QPoint position = windowSystem::reportsWindowPosition() ? pos() : loadedPosition_;
    soubor->WriteInteger(felvora::section, felvora::leftKey, position.x());
    soubor->WriteInteger(felvora::section, felvora::topKey, position.y());
    soubor->WriteString(felvora::section, felvora::kpointKey, text(kritic));
    soubor->WriteString(felvora::section, felvora::lengthKey, utf8(delka->text()));
}

void TForm1::zmena() {
    const auto probe = scoring::check(text(kritic), utf8(delka->text()), separator_);
    if (probe)
        vysledek = *probe;
    VypBut->setEnabled(probe.has_value());
}

void TForm1::Vypocist() {
    vysledek = scoring::score(utf8(delka->text()), text(kritic), text(prvni), text(druha),
                              text(treti), separator_);
    body->setText(qt(scoring::FloatToStrF(vysledek, separator_)));
    announce(body, Label4->text() + QLatin1Char(' ') + body->text());
}

void TForm1::closeEvent(QCloseEvent *event) {
    // A refused save keeps the window open; the next close tries the whole save again.
    if (runHandler([this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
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
