#pragma once

#include "form/form.h"
#include "settings/file_store.h"
#include "window/controls.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QWidget>
#include <string>

class QKeyEvent;

// The program's one window on Qt: the length, the K-point and three style marks in, the points
// out. It is the form (form::Form: the handlers FormCreate, FormClose, zmena and Vypocist,
// vysledek and soubor, the settings file with adresar) over its own Qt controls, made from the
// form's description, as the form's view; it turns Qt's events into the form's and decides
// nothing itself.
class TForm1 : public QWidget,
               private settings::SettingsFile,
               public form::Form,
               private form::View {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The Qt widget of one of the form's controls.
    QWidget *widget(form::layout::Control control) const { return widgets_[control]; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectEvents();
    void watchKeysOf(const QObject *parent); // Enter in each of the parent's widgets
    void colour();                           // the window's colours, once at a time
    // A key the form takes before the control would: a character typed into a marks list, the
    // keypad's decimal key. Tells whether it took it.
    bool typedKey(QObject *watched, const QKeyEvent &key);

    // The form's view.
    std::string textOf(form::layout::Control control) const override;
    void showText(form::layout::Control control, std::string_view text) override;
    void fillList(form::layout::Control control, const std::vector<std::string> &items) override;
    void selectWhole(form::layout::Control control) override;
    void enableControl(form::layout::Control control, bool enabled) override;
    bool controlEnabled(form::layout::Control control) const override;
    bool listOpen() const override;
    void showFailure(std::string_view message) override;
    void printLine(std::string_view line) override;
    std::string separator() const override;
    form::Position windowPosition() const override;
    void placeWindow(form::Position position) override;
    std::vector<form::Area> screens() const override;
    form::Frame frame() const override;

    Widgets widgets_{};      // in the description's order
    QElapsedTimer keyClock_; // when keys are typed into a marks list
    bool colouring_ = false;
    // The position loaded at start, saved again where the platform cannot report the window's.
    QPoint loadedPosition_;
};

extern TForm1 *Form1;
