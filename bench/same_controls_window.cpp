// The same-controls floor for the start-up benchmark: the least a Qt Widgets program does to show
// what the program's window shows at start, and nothing else. The form's fourteen controls of the
// same kinds at the same places (form::layout), in the classic style, the window's font, its
// background and the fields' colours, the length box focused; the texts shown at start with the
// default settings; the window's icon and the lists' other rows given once the window is painted.
// No settings file, no input check, no screen readers' names, no event filters.
#include "form/layout.h"
#include "window/glyphs.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <array>
#include <string>

namespace {

using namespace form::layout;

// What the window shows with no settings file, under the benchmark's Czech locale.
const QString kpointShown = QStringLiteral("120");
const QString lengthShown = QStringLiteral("100");
constexpr std::string_view separator = ",";

// The program's window font: FreeSans, 11 pixels, set glyph by glyph, hinted by the font itself.
QFont windowFont() {
    QFont font(QStringLiteral("FreeSans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// A field filled with one of the desktop's colours.
void fill(QWidget *field, QPalette::ColorRole role, QPalette::ColorRole colour) {
    QPalette palette = field->palette();
    palette.setColor(role, palette.color(colour));
    field->setPalette(palette);
}

// An editable combo box without the completer that setEditable() would make.
void makeEditable(QComboBox *box) {
    auto *edit = new QLineEdit(box);
    QCompleter none;
    edit->setCompleter(&none);
    box->setLineEdit(edit);
    edit->setCompleter(nullptr);
}

QWidget *make(QWidget *window, const ControlLayout &control) {
    const QRect place(control.place.left, control.place.top, control.place.width,
                      control.place.height);
    const QString caption = QString::fromUtf8(control.caption);
    QWidget *made = nullptr;
    switch (control.kind) {
    case Kind::label:
    case Kind::creditLine: {
        auto *label = new QLabel(caption, window);
        if (control.kind == Kind::creditLine) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        // As wide as its caption at least, as the program's labels.
        label->setGeometry(
            place.adjusted(0, 0, std::max(0, label->sizeHint().width() - place.width()), 0));
        return label;
    }
    case Kind::lengthBox:
    case Kind::pointsBox: {
        auto *edit = new QLineEdit(window);
        if (control.kind == Kind::pointsBox) {
            edit->setReadOnly(true);
            fill(edit, QPalette::Base, QPalette::Midlight);
        } else {
            edit->setText(lengthShown);
        }
        made = edit;
        break;
    }
    case Kind::kpointBox:
    case Kind::marksList: {
        auto *box = new QComboBox(window);
        box->setMaxVisibleItems(rowsShown);
        if (control.kind == Kind::kpointBox) {
            makeEditable(box);
            box->setEditText(kpointShown);
        } else {
            box->addItem(QString::fromStdString(marks(separator).front()));
            // The classic style fills a list that cannot be edited with the button colour.
            fill(box, QPalette::Button, QPalette::Light);
        }
        fill(box, QPalette::Base, QPalette::Light);
        made = box;
        break;
    }
    case Kind::button: {
        auto *button = new QPushButton(checkMarkGlyph(), caption, window);
        button->setIconSize({18, 18});
        button->setDefault(true);
        made = button;
        break;
    }
    }
    made->setGeometry(place);
    return made;
}

// The K-point list and the marks lists' other rows, then the icon, once the window is painted.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(const std::array<QWidget *, controlCount> &controls)
        : controls_(controls) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { complete(); });
        }
        return false;
    }

private:
    void complete() {
        auto *kpointBox = static_cast<QComboBox *>(controls_[kritic]);
        for (const char *kpoint : kpoints)
            kpointBox->addItem(QString::fromUtf8(kpoint));
        kpointBox->setCurrentIndex(kpointBox->findText(kpointShown));
        QStringList rest;
        for (const std::string &mark : marks(separator))
            rest << QString::fromStdString(mark);
        rest.removeFirst();
        for (const Control list : marksLists)
            static_cast<QComboBox *>(controls_[list])->addItems(rest);
        QApplication::setWindowIcon(skiJumperIcon());
    }

    const std::array<QWidget *, controlCount> &controls_;
};

} // namespace

int main(int argc, char *argv[]) {
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    QApplication app(argc, argv);
    QApplication::setFont(windowFont());

    QWidget window;
    window.setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.resize(clientWidth, clientHeight);
    window.move(150, 80);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(background.red, background.green, background.blue));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    std::array<QWidget *, controlCount> controls{};
    for (const ControlLayout &control : form::layout::controls)
        controls[control.control] = make(&window, control);
    // The length's whole text selected, so that typing replaces it.
    static_cast<QLineEdit *>(controls[delka])->selectAll();
    controls[delka]->setFocus();

    AfterFirstPaint afterFirstPaint(controls);
    app.installEventFilter(&afterFirstPaint);
    window.show();
    return app.exec();
}
