#pragma once

// What the widget test suites share: a fresh working directory for each test, files read and
// written whole, the window opened as the program opens it, the error box answered, the window's
// own background colour, the suites' common base and the test program's entry point.
#include "window/Unit1.h"
#include "window/application.h"
#include "window/glyph_button.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

// A fresh, empty working directory for one test, as a user's directory without a settings file;
// the previous one is current again afterwards.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(previous_); }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory &) = delete;
    TemporaryWorkingDirectory &operator=(const TemporaryWorkingDirectory &) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }
    QString settingsPath() const { return filePath(QStringLiteral("Felvora.ini")); }

private:
    QString previous_;
    QTemporaryDir dir_;
};

// Watches for the error box while it lives, notes what the box showed and closes it with its OK
// button as soon as it appears.
class ErrorBoxAnswer {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool shown = false;
    };

    ErrorBoxAnswer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || seen_.shown)
                return;
            seen_ = {box->windowTitle(), box->text(), box->icon(),
                     static_cast<int>(box->buttons().size()), true};
            box->button(QMessageBox::Ok)->click();
        });
        poll_.start(10);
    }

    const Seen *operator->() const { return &seen_; }

private:
    Seen seen_;
    QTimer poll_;
};

// The window's controls under their names, as its description names them.
struct Controls {
    explicit Controls(const TForm1 &form)
        : Label1(label(form, form::layout::Label1)), Label5(label(form, form::layout::Label5)),
          delka(edit(form, form::layout::delka)), kritic(box(form, form::layout::kritic)),
          prvni(box(form, form::layout::prvni)), druha(box(form, form::layout::druha)),
          treti(box(form, form::layout::treti)), body(edit(form, form::layout::body)),
          VypBut(static_cast<GlyphButton *>(form.widget(form::layout::VypBut))) {}

    QLabel *Label1, *Label5;
    QLineEdit *delka;
    QComboBox *kritic, *prvni, *druha, *treti;
    QLineEdit *body;
    GlyphButton *VypBut;

private:
    static QLabel *label(const TForm1 &f, form::layout::Control c) {
        return static_cast<QLabel *>(f.widget(c));
    }
    static QLineEdit *edit(const TForm1 &f, form::layout::Control c) {
        return static_cast<QLineEdit *>(f.widget(c));
    }
    static QComboBox *box(const TForm1 &f, form::layout::Control c) {
        return static_cast<QComboBox *>(f.widget(c));
    }
};
inline Controls ui(const std::unique_ptr<TForm1> &form) {
    return Controls(*form);
}
inline Controls ui(const TForm1 *form) {
    return Controls(*form);
}

// The file's bytes; none when it cannot be read.
inline QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes as the whole file; tells whether all of them were written.
inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The program's window, made and shown; none when it never appears on the screen.
inline std::unique_ptr<TForm1> openWindow() {
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

// The window's own background, whatever the desktop's colours: red 174, green 181, blue 187.
inline const QColor windowBackground(174, 181, 187);

// The base of every window test suite: before each test a fresh, empty working directory (and,
// for a suite that asks for it, the window opened in it); after each test the window closed and
// the directory gone. A suite adds its own steps in prepare() and finish().
class WindowTestSuite : public QObject {
    Q_OBJECT

public:
    enum class Opening { noWindow, window };
    explicit WindowTestSuite(Opening opening = Opening::noWindow) : opening_(opening) {}

protected:
    virtual void prepare() {} // after the directory is made (and the window opened)
    virtual void finish() {}  // before the window closes and the directory goes

    QString settingsPath() const { return dir_->settingsPath(); }

    std::unique_ptr<TemporaryWorkingDirectory> dir_;
    std::unique_ptr<TForm1> form_; // the window, for a suite that opens it for each test

private slots:
    void init() {
        dir_ = std::make_unique<TemporaryWorkingDirectory>();
        QVERIFY(dir_->isValid());
        if (opening_ == Opening::window) {
            form_ = openWindow();
            QVERIFY(form_);
        }
        prepare();
    }
    void cleanup() {
        finish();
        form_.reset();
        dir_.reset();
    }

private:
    Opening opening_;
};

// The entry point of a widget test suite: the application made as the program makes it.
#define WINDOW_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char **argv) {                                                              \
        Application::prepare();                                                                    \
        Application application(argc, argv);                                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
