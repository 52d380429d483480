#pragma once

#include "handlers/form.h"

#include <QPoint>
#include <QWidget>
#include <string>

class GlyphButton;
class QComboBox;
class QLabel;
class QLineEdit;

// The program's one window: the length, the K-point and three style marks in, the points out.
// It makes its controls, hands their texts to the handlers' work (handlers::Form, which keeps
// vysledek, soubor and adresar) and shows what comes back.
class TForm1 : public QWidget, private handlers::Form {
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

    using handlers::Form::adresar;  // the working directory at start
    using handlers::Form::soubor;   // the settings file, for the whole run
    using handlers::Form::vysledek; // the last value the check or the calculation stored

    // Handlers.
    void FormCreate(); // loads the settings
    void FormClose();  // saves the settings; throws when the file refuses a write
    void zmena();      // an input changed: enables the button only for a usable length and K-point
    void Vypocist();   // calculates the points; throws on a failure

    // Whether the values are saved, or could not be saved at the end (then false, and stderr has
    // said why).
    bool settingsSaved() const { return unsavedReason().empty(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectEvents();
    void applyColours();   // the window's colours, readable with any desktop theme
    void applySeparator(); // the decimal separator of the user's locale, in the marks lists too
    handlers::Remembered remembered() const; // what a save stores
    void endSession();                       // saves as a close does, with no error box

    std::string separator_;
    bool colouring_ = false;
    // The position loaded at start, saved again where the platform cannot report the window's.
    QPoint loadedPosition_;
};

extern TForm1 *Form1;
