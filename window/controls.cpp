#include "window/controls.h"

#include "window/accessibility.h"
#include "window/drop_down_list.h"
#include "window/glyph_button.h"
#include "window/glyphs.h"
#include "window/line_edit.h"
#include "window/typing_validator.h"

#include <QCompleter>
#include <QLabel>
#include <limits>

namespace {

using namespace form::layout;

// A line edit otherwise cuts every text, the program's own too, at 32767 characters.
constexpr int unlimited = std::numeric_limits<int>::max();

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

QLabel *makeLabel(QWidget *parent, const QString &caption, bool bold) {
    auto *label = new QLabel(caption, parent);
    if (bold) {
        // Before the caption is measured: measured in the plain face too, it would read that
        // face's glyphs for it from the font file as well.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    return label;
}

// The Qt control for a kind of the form's controls.
QWidget *makeWidget(QWidget *parent, const ControlLayout &control) {
    const QString caption = QString::fromUtf8(control.caption);
    switch (control.kind) {
    case Kind::label:
    case Kind::creditLine:
        return makeLabel(parent, caption, control.kind == Kind::creditLine);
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
        return button;
    }
    }
    return nullptr;
}

// Makes the control at its place, under its name.
QWidget *make(QWidget *parent, const ControlLayout &control) {
    QWidget *made = makeWidget(parent, control);
    made->setObjectName(QLatin1String(control.name));
    const Place &at = control.place;
    const int captionWidth = isCaption(control.kind) ? made->sizeHint().width() : 0;
    made->setGeometry(at.left, at.top, widthOf(at, captionWidth, clientWidth), at.height);
    made->setEnabled(startsEnabled(control.kind));
    if (!isTabStop(control.kind))
        made->setFocusPolicy(isCaption(control.kind) ? Qt::NoFocus : Qt::ClickFocus);
    if (*control.spokenName) {
        if (control.kind == Kind::marksList)
            labelForScreenReaders(made, QString::fromUtf8(control.spokenName));
        else
            made->setAccessibleName(QString::fromUtf8(control.spokenName));
    }
    return made;
}

} // namespace

Widgets makeControls(QWidget *window) {
    Widgets widgets{};
    QWidget *previousStop = nullptr;
    for (const ControlLayout &control : controls) {
        QWidget *made = make(window, control);
        widgets[control.control] = made;
        if (isTabStop(control.kind)) {
            if (previousStop)
                QWidget::setTabOrder(previousStop, made);
            previousStop = made;
        }
    }
    for (const ControlLayout &control : controls) {
        if (control.names != controlCount)
            static_cast<QLabel *>(widgets[control.control])->setBuddy(widgets[control.names]);
    }
    return widgets;
}
