#include "window/Unit1.h"

#include "window/accessibility.h"
#include "window/colours.h"
#include "window/decimal_separator.h"
#include "window/drop_down_list.h"
#include "window/error_box.h"
#include "window/message.h"
#include "window/session_end.h"
#include "window/typing_validator.h"
#include "window/window_font.h"
#include "window/window_system.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <utility>

TForm1 *Form1 = nullptr;

namespace {

using namespace form::layout;

std::string utf8(const QString &text) {
    return text.toStdString();
}
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

TForm1::TForm1(QWidget *parent) : QWidget(parent), form::Form(settingsFile) {
    Form1 = this;
    installFormInterface();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Client area 210 x 171: an outer size of 218 x 198 with a thin frame and a caption.
    resize(clientWidth, clientHeight);
    setAutoFillBackground(true);
    // The window's own font, which a desktop theme's font does not replace.
    setFont(windowFont());
    widgets_ = makeControls(this);
    colour();
    connectEvents();
    FormCreate(*this);
    widget(delka)->setFocus();
    new SessionEnd([this] { sessionEnding(); }, this);
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::connectEvents() {
    // What Qt reports of each kind of control, as the form's events. A text or choice of the
    // program's own fires none of them.
    for (const ControlLayout &control : controls) {
        const Control which = control.control;
        QWidget *made = widget(which);
        switch (control.kind) {
        case Kind::lengthBox:
            connect(static_cast<QLineEdit *>(made), &QLineEdit::textEdited, this,
                    [this, which] { edited(which); });
            break;
        case Kind::kpointBox: {
            auto *box = static_cast<QComboBox *>(made);
            connect(box->lineEdit(), &QLineEdit::textEdited, this,
                    [this, which] { edited(which); });
            connect(box, &QComboBox::activated, this,
                    [this, which](int index) { chosen(which, index); });
            break;
        }
        case Kind::marksList:
            connect(static_cast<QComboBox *>(made), &QComboBox::currentIndexChanged, this,
                    [this, which](int index) { chosen(which, index); });
            static_cast<DropDownList *>(made)->watchListKeysWith(this);
            break;
        case Kind::button:
            connect(static_cast<QPushButton *>(made), &QPushButton::clicked, this,
                    [this, which] { pressed(which); });
            break;
        case Kind::label:
        case Kind::creditLine:
        case Kind::pointsBox:
            break;
        }
    }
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

void TForm1::colour() {
    if (std::exchange(colouring_, true))
        return; // the window's own palette change while colouring
    applyColours(this, widgets_);
    colouring_ = false;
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
            // A list that is dropped down shows the choice there too.
            if (static_cast<DropDownList *>(box)->listShown())
                box->view()->setCurrentIndex(box->model()->index(box->currentIndex(), 0));
        }
        return;
    }
    auto *edit = static_cast<QLineEdit *>(target);
    TypingValidator::setProgramText(edit, shown);
    if (control == body)
        announce(widget(body),
                 static_cast<QLabel *>(widget(Label4))->text() + QLatin1Char(' ') + shown);
}

void TForm1::fillList(Control control, const std::vector<std::string> &items) {
    auto *list = static_cast<QComboBox *>(widget(control));
    QStringList texts;
    for (const std::string &item : items)
        texts << qt(item);
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(texts);
    list->setCurrentIndex(-1);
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
    printWholeLine(line);
}

std::string TForm1::separator() const {
    return decimalSeparator();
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

std::vector<form::Area> TForm1::screens() const {
    std::vector<form::Area> areas;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    return areas;
}

form::Frame TForm1::frame() const {
    // Before the window is shown, the window manager's frame is not known: the title bar as the
    // style draws one, above the client area.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return {width(), height() + titleBar, titleBar};
}

void TForm1::closeEvent(QCloseEvent *event) {
    if (closeAsked())
        event->accept();
    else
        event->ignore();
}

void TForm1::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LocaleChange)
        regionalSettingsChanged();
    if (event->type() == QEvent::PaletteChange)
        colour(); // a desktop theme changed its colours
    // No maximize box: a window manager that maximises the window all the same (a double click
    // on the caption) is undone, and the window keeps its size.
    constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & enlarged))
        setWindowState(windowState() & ~enlarged);
    QWidget::changeEvent(event);
}

bool TForm1::typedKey(QObject *watched, const QKeyEvent &key) {
    const bool modified =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Space opens a list, as the other keys without a character of their own work it.
    if (modified || key.text().isEmpty() || !key.text().at(0).isPrint() || key.text() == u" ")
        return false;
    // The keypad's decimal key types the decimal separator of the user's settings, whatever the
    // keyboard's layout gives it.
    const bool keypadDecimal = (key.modifiers() & Qt::KeypadModifier) &&
                               (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma);
    const QString typed = keypadDecimal ? qt(form::Form::separator()) : key.text();
    for (const Control list : marksLists) {
        auto *box = static_cast<DropDownList *>(widget(list));
        if (!box->isBoxOrList(watched))
            continue;
        if (!keyClock_.isValid())
            keyClock_.start();
        const QString before = box->currentText();
        typedInList(list, typed.toStdString(), keyClock_.elapsed());
        if (box->currentText() != before)
            sayChosenValue(box);
        return true; // the list's own search would choose by the first letters alone
    }
    if (!keypadDecimal || typed == key.text())
        return false;
    QKeyEvent separator(QEvent::KeyPress, key.key(), key.modifiers(), typed, key.isAutoRepeat(),
                        static_cast<ushort>(key.count()));
    QApplication::sendEvent(watched, &separator);
    return true;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (typedKey(watched, *key))
            return true;
        const bool isEnter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool modified =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const auto *target = qobject_cast<QWidget *>(watched);
        // Keys in an open drop-down list, a window of its own, belong to the list.
        if (isEnter && target && target->window() == this && enter(modified))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
