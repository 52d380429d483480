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
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

TForm1 *Form1 = nullptr;

namespace {

using namespace form::layout;
namespace layout = form::layout;

std::string utf8(const QString &text) {
    return text.toStdString();
}
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

// The desktop's colour of that name, as Qt's palette calls it.
QPalette::ColorRole systemRole(Fill fill) {
    switch (fill) {
    case Fill::buttonHighlight:
        return QPalette::Light;
    case Fill::threeDLight:
        return QPalette::Midlight;
    case Fill::buttonFace:
        return QPalette::Button;
    case Fill::window:
    case Fill::background:
        break;
    }
    return QPalette::Base;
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

// A box of one line under the form's typing rule.
void shapeTyping(QLineEdit *edit, Kind kind) {
    edit->setMaxLength(unlimited); // the typing limit is the rule's
    edit->setValidator(new TypingValidator(edit, typingLimit(kind)));
}

QLabel *makeLabel(QWidget *parent, const QString &caption, QRect place, bool bold = false) {
    auto *label = new QLabel(caption, parent);
    if (bold) {
        // Before the caption is measured: measured in the plain face too, it would read that
        // face's glyphs for it from the font file as well.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    // A label is as wide as its caption at least: a font slightly wider than the one the layout
    // was drawn with must not clip it.
    place.setWidth(std::max(place.width(), label->sizeHint().width()));
    label->setGeometry(place);
    return label;
}

// The Qt control for a kind of the form's controls.
QWidget *makeWidget(QWidget *parent, const ControlLayout &control, const QRect &place) {
    const QString caption = QString::fromUtf8(control.caption);
    switch (control.kind) {
    case Kind::label:
        return makeLabel(parent, caption, place);
    case Kind::creditLine: {
        auto *label = makeLabel(parent, caption, place, true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return label;
    }
    case Kind::lengthBox: {
        auto *edit = new LineEdit(parent);
        shapeTyping(edit, control.kind);
        return edit;
    }
    case Kind::kpointBox: {
        auto *box = new DropDownList(rowHeight(control.kind), parent);
        makeEditable(box);
        box->setInsertPolicy(QComboBox::NoInsert); // Enter adds nothing to the list
        for (const char *kpoint : kpoints)
            box->addItem(QString::fromUtf8(kpoint));
        shapeTyping(box->lineEdit(), control.kind);
        return box;
    }
    case Kind::marksList: {
        auto *box = new DropDownList(rowHeight(control.kind), parent);
        speakValueOf(box);
        return box;
    }
    case Kind::pointsBox: {
        auto *edit = new LineEdit(parent);
        edit->setReadOnly(true);
        return edit;
    }
    case Kind::button: {
        auto *button = new GlyphButton(checkMarkGlyph(), caption, parent);
        button->setDefault(true);
        button->setEnabled(false);
        return button;
    }
    }
    return nullptr;
}

// Makes the control at its place, under its name.
QWidget *make(QWidget *parent, const ControlLayout &control) {
    const Place &at = control.place;
    const QRect place(at.left, at.top, at.width, at.height);
    QWidget *made = makeWidget(parent, control, place);
    made->setObjectName(QLatin1String(control.name));
    if (control.kind != Kind::label && control.kind != Kind::creditLine)
        made->setGeometry(place);
    if (!isTabStop(control.kind))
        made->setFocusPolicy(control.kind == Kind::label || control.kind == Kind::creditLine
                                 ? Qt::NoFocus
                                 : Qt::ClickFocus);
    if (*control.spokenName) {
        if (control.kind == Kind::marksList)
            labelForScreenReaders(made, QString::fromUtf8(control.spokenName));
        else
            made->setAccessibleName(QString::fromUtf8(control.spokenName));
    }
    return made;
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

TForm1::TForm1(QWidget *parent) : QWidget(parent), form::Form(static_cast<View &>(*this)) {
    Form1 = this;
    installFormInterface();
    createControls();
    applyColours();
    applySeparator();
    connectEvents();
    FormCreate();
    new SessionEnd([this] { sessionEnding(); }, this);
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

QWidget *TForm1::widget(Control control) const {
    return widgets_[control];
}

void TForm1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Client area 210 x 171: an outer size of 218 x 198 with a thin frame and a caption.
    resize(clientWidth, clientHeight);
    setAutoFillBackground(true);
    // The window's own font, which a desktop theme's font does not replace.
    setFont(windowFont());

    QWidget *previousStop = nullptr;
    for (const ControlLayout &control : controls) {
        QWidget *made = make(this, control);
        widgets_[control.control] = made;
        if (isTabStop(control.kind)) {
            if (previousStop)
                setTabOrder(previousStop, made);
            previousStop = made;
        }
    }
    for (const ControlLayout &control : controls) {
        if (control.names != controlCount)
            static_cast<QLabel *>(widget(control.control))->setBuddy(widget(control.names));
    }
    Label1 = static_cast<QLabel *>(widget(layout::Label1));
    Label2 = static_cast<QLabel *>(widget(layout::Label2));
    Label3 = static_cast<QLabel *>(widget(layout::Label3));
    Label4 = static_cast<QLabel *>(widget(layout::Label4));
    Label5 = static_cast<QLabel *>(widget(layout::Label5));
    Label6 = static_cast<QLabel *>(widget(layout::Label6));
    Label7 = static_cast<QLabel *>(widget(layout::Label7));
    delka = static_cast<QLineEdit *>(widget(layout::delka));
    kritic = static_cast<QComboBox *>(widget(layout::kritic));
    prvni = static_cast<QComboBox *>(widget(layout::prvni));
    druha = static_cast<QComboBox *>(widget(layout::druha));
    treti = static_cast<QComboBox *>(widget(layout::treti));
    body = static_cast<QLineEdit *>(widget(layout::body));
    VypBut = static_cast<GlyphButton *>(widget(layout::VypBut));
    delka->setFocus();
}

void TForm1::connectEvents() {
    // The length box reports every change, the program's own included; the K-point box only
    // what the user types or chooses; the marks lists only the user's choice.
    const auto changed = [this] { zmena(); };
    connect(delka, &QLineEdit::textChanged, this, changed);
    connect(kritic->lineEdit(), &QLineEdit::textEdited, this, changed);
    connect(kritic, &QComboBox::activated, this, changed);
    for (QComboBox *list : {prvni, druha, treti})
        connect(list, &QComboBox::currentIndexChanged, this, changed);
    connect(VypBut, &QPushButton::clicked, this, [this] { calculate(); });

    // Enter anywhere in the window is the form's.
    installEventFilter(this);
    watchKeysOf(this);
}

void TForm1::watchKeysOf(const QObject *parent) {
    // Each widget by its own test rather than a search by class, which the window needs
    // nowhere else.
    for (QObject *child : parent->children()) {
        if (child->isWidgetType()) {
            child->installEventFilter(this);
            watchKeysOf(child);
        }
    }
}

void TForm1::applyColours() {
    const bool again = std::exchange(colouring_, true);
    if (again)
        return; // the window's own palette change while colouring
    fill(this, QPalette::Window, fixedColour({background.red, background.green, background.blue}),
         QPalette::WindowText);
    // The fields, the drop-down rows of the lists too, in the desktop's colours for them.
    for (const ControlLayout &control : controls) {
        const Fill filled = fillOf(control.kind);
        if (filled == Fill::background)
            continue;
        const bool button = control.kind == Kind::button;
        QWidget *made = widget(control.control);
        fill(made, button ? QPalette::Button : QPalette::Base,
             systemColour(made, systemRole(filled)),
             button ? QPalette::ButtonText : QPalette::Text);
    }
    colouring_ = false;
}

void TForm1::applySeparator() {
    separator_ = decimalSeparator();
    QStringList items;
    for (const std::string &mark : marks(separator_))
        items << qt(mark);
    for (QComboBox *list : {prvni, druha, treti}) {
        const QSignalBlocker quiet(list);
        const int chosen = list->currentIndex();
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(chosen);
    }
}

std::string TForm1::textOf(Control control) const {
    const QWidget *shown = widget(control);
    if (const auto *box = qobject_cast<const QComboBox *>(shown))
        return utf8(box->currentText());
    return utf8(static_cast<const QLineEdit *>(shown)->text());
}

void TForm1::showText(Control control, std::string_view text) {
    const QString shown = qt(text);
    QWidget *target = widget(control);
    if (auto *box = qobject_cast<QComboBox *>(target)) {
        // The list's own choice follows the item, so that the arrow keys go on from there.
        if (box->isEditable()) {
            box->setCurrentIndex(box->findText(shown));
            box->setEditText(shown);
        } else {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(box->findText(shown));
        }
        return;
    }
    auto *edit = static_cast<QLineEdit *>(target);
    TypingValidator::setProgramText(edit, shown);
    if (control == layout::body)
        announce(body, Label4->text() + QLatin1Char(' ') + shown);
}

void TForm1::selectWhole(Control control) {
    if (auto *edit = qobject_cast<QLineEdit *>(widget(control)))
        edit->selectAll();
}

void TForm1::enableControl(Control control, bool enabled) {
    widget(control)->setEnabled(enabled);
}

bool TForm1::controlEnabled(Control control) const {
    return widget(control)->isEnabled();
}

bool TForm1::listOpen() const {
    for (const Control list : dropDownLists) {
        if (static_cast<const DropDownList *>(widget(list))->listShown())
            return true;
    }
    return false;
}

void TForm1::showFailure(std::string_view message) {
    ::showFailure(qt(message));
}

void TForm1::printLine(std::string_view line) {
    printMessage(qt(line));
}

form::Position TForm1::windowPosition() const {
    // Where the window system does not tell a window where it stands, keep the stored place.
    const QPoint position = windowSystem::reportsWindowPosition() ? pos() : loadedPosition_;
    return {position.x(), position.y()};
}

void TForm1::placeWindow(form::Position position) {
    loadedPosition_ = {position.left, position.top};
    move(loadedPosition_);
}

void TForm1::closeEvent(QCloseEvent *event) {
    if (closeRequested())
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

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool modified =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const auto *target = qobject_cast<QWidget *>(watched);
        // Keys in an open drop-down list, a window of its own, belong to the list.
        if (enter && target && target->window() == this && enterPressed(modified))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
