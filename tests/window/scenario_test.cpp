// The scenario table through the Qt window's real controls, with Qt's key and mouse events, on
// a real settings file in a fresh working directory. Scenarios written for another decimal
// separator than the locale's skip; CTest runs this under a comma and under a full stop.
#include "scenario.h"
#include "window/decimal_separator.h"

#include "window_test_support.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using form::layout::Control;

// Plays a scenario's acts on a real TForm1. `start` has to run first, since the other methods use
// the directory and window it makes. Each act renews the watch for the error box, so `errorBox`
// tells only of the latest act.
class QtDriver : public scenario::Driver {
public:
    void start(const scenario::Scenario &s) override {
        dir_ = std::make_unique<TemporaryWorkingDirectory>();
        ASSERT_TRUE(dir_->isValid());
        // No `fileBefore` leaves the file absent, which is not the same as an empty one.
        if (s.fileBefore) {
            ASSERT_TRUE(writeFile(dir_->settingsPath(), QByteArray::fromStdString(*s.fileBefore)));
        }
        // Cannot go with `fileBefore`: mkdir fails where a file already has the name.
        if (s.refusing) { // a folder where the file should be: refused even to root
            ASSERT_TRUE(QDir(dir_->path()).mkdir(QStringLiteral("Felvora.ini")));
        }
        // Opened last, because the window reads its settings as it starts.
        form_ = openWindow();
        ASSERT_TRUE(form_);
    }

    void type(Control control, const std::string &text) override {
        answer();
        if (form::layout::controls[control].kind == form::layout::Kind::marksList) {
            QWidget *list = form_->widget(control);
            list->setFocus();
            // The keys go to the list itself, which picks the item by its own key handling; 100 is
            // the wait in milliseconds before each key.
            for (const char key : text)
                QTest::keyClick(list, key, Qt::NoModifier, 100);
            return;
        }
        QLineEdit *edit = lineEditOf(control);
        edit->setFocus();
        // Typed keys replace the old text: "95" over "120" gives "95". An empty `text` sends no
        // key, so the old text stays.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }

    // Opens the list and clicks the item, as a person with a mouse would.
    void choose(Control control, const std::string &item) override {
        answer();
        auto *box = static_cast<QComboBox *>(form_->widget(control));
        box->showPopup();
        QAbstractItemView *view = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        // An item not in the list gives row -1 and so an invalid index, caught below.
        const QModelIndex index =
            box->model()->index(box->findText(QString::fromStdString(item)), 0);
        ASSERT_TRUE(index.isValid()) << item;
        // A row scrolled out of view has its centre outside the viewport, where the click would
        // miss it.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }

    void enter(bool shift) override {
        answer();
        QWidget *focused = QApplication::focusWidget();
        // With the focus nowhere or in another window, Return goes to `delka`.
        if (!focused || focused->window() != form_.get())
            focused = form_->widget(form::layout::delka);
        QTest::keyClick(focused, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
    }

    void click(Control control) override {
        answer();
        QTest::mouseClick(form_->widget(control), Qt::LeftButton);
    }

    void close() override {
        // The watch must run before the close: a modal box would hold `close` until the watch's
        // timer presses OK.
        answer();
        form_->close();
    }

    std::string textOf(Control control) override {
        QWidget *shown = form_->widget(control);
        if (auto *box = qobject_cast<QComboBox *>(shown))
            return box->currentText().toStdString();
        // Unchecked cast: a control that is no combo box must be a line edit.
        return static_cast<QLineEdit *>(shown)->text().toStdString();
    }
    bool enabled(Control control) override { return form_->widget(control)->isEnabled(); }
    std::string errorBox() override {
        // Empty before the first act as well as when no box appeared.
        if (!box_ || !(*box_)->shown)
            return "";
        EXPECT_EQ((*box_)->title, QStringLiteral("Felvora"));
        EXPECT_EQ((*box_)->icon, QMessageBox::Critical);
        EXPECT_EQ((*box_)->buttons, 1);
        return (*box_)->text.toStdString();
    }
    bool windowOpen() override { return form_->isVisible(); }
    std::string filePath() override { return dir_->settingsPath().toStdString(); }
    std::optional<std::string> fileBytes() override {
        // A folder in the file's place counts as no file.
        if (!QFileInfo(dir_->settingsPath()).isFile())
            return std::nullopt;
        return fileBytes(dir_->settingsPath()).toStdString();
    }
    std::optional<int> exitStatus() override {
        if (form_->isVisible())
            return std::nullopt;
        return form_->exitStatus();
    }

private:
    // A fresh watch for the error box over each act.
    void answer() { box_ = std::make_unique<ErrorBoxAnswer>(); }
    // Null for a combo box that is not editable, so `type` handles the marks lists before it gets
    // here.
    QLineEdit *lineEditOf(Control control) const {
        QWidget *made = form_->widget(control);
        if (auto *box = qobject_cast<QComboBox *>(made))
            return box->lineEdit();
        return static_cast<QLineEdit *>(made);
    }
    // The member `fileBytes` hides the free function of that name; this overload reaches it
    // through `::`.
    static QByteArray fileBytes(const QString &path) { return ::fileBytes(path); }

    // Members are destroyed in reverse order, so the window goes before its directory.
    std::unique_ptr<TemporaryWorkingDirectory> dir_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<ErrorBoxAnswer> box_;
};

class Scenario : public ::testing::TestWithParam<scenario::Scenario> {};

TEST_P(Scenario, ThroughTheQtWindow) {
    if (decimalSeparator() != GetParam().separator)
        GTEST_SKIP() << "written for the decimal separator " << GetParam().separator;
    QtDriver driver;
    scenario::run(driver, GetParam());
}

// GoogleTest needs these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Window, Scenario, ::testing::ValuesIn(scenario::scenarios()),
                         [](const auto &info) { return scenario::nameOf(info.param); });

} // namespace

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Comes before the constructor, and the application outlives the tests, as widgets need one.
    Application::prepare();
    Application application(argc, argv);
    return RUN_ALL_TESTS();
}
