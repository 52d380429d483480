#pragma once

#include "form/form.h"

#include <QPoint>
#include <QWidget>
#include <array>
#include <string>

class GlyphButton;
class QComboBox;
class QLabel;
class QLineEdit;

// The program's one window on Qt: the length, the K-point and three style marks in, the points
// out. It is the form (form::Form: the handlers FormCreate, FormClose, zmena and Vypocist,
// vysledek, soubor and adresar) over its own Qt controls, made from the form's layout, as the
// form's view; it passes Qt's events on to the form.
class TForm1 : public QWidget, public form::Form, private form::View {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *delka;  // length of the jump, in metres
    QComboBox *kritic; // K-point of the hill, in metres
    QComboBox *prvni;  // the three middle style marks
    QComboBox *druha;
    QComboBox *treti;
    QLineEdit *body; // the points
    GlyphButton *VypBut;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectEvents();
    void watchKeysOf(const QObject *parent); // Enter in each of the parent's widgets
    void applyColours();   // the window's colours, readable with any desktop theme
    void applySeparator(); // the decimal separator of the user's locale, in the marks lists too
    QWidget *widget(form::layout::Control control) const;

    // The form's view.
    std::string textOf(form::layout::Control control) const override;
    void showText(form::layout::Control control, std::string_view text) override;
    void selectWhole(form::layout::Control control) override;
    void enableControl(form::layout::Control control, bool enabled) override;
    bool controlEnabled(form::layout::Control control) const override;
    bool listOpen() const override;
    void showFailure(std::string_view message) override;
    void printLine(std::string_view line) override;
    std::string separator() const override { return separator_; }
    form::Position windowPosition() const override;
    void placeWindow(form::Position position) override;

    std::array<QWidget *, form::layout::controlCount> widgets_{}; // in the layout's order
    std::string separator_;
    bool colouring_ = false;
    // The position loaded at start, saved again where the platform cannot report the window's.
    QPoint loadedPosition_;
};

extern TForm1 *Form1;
