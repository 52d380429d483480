#pragma once

#include "settings/ini_file.h"

#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

class GlyphButton;
class QComboBox;
class QLabel;
class QLineEdit;

// The program's one window: the length, the K-point and three style marks in, the points out.
class TForm1 : public QWidget {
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

    double vysledek = 0; // the last value the check or the calculation stored
    std::unique_ptr<settings::TIniFile> soubor; // the settings file, for the whole run
    QString adresar;                            // the working directory at start

    // Handlers.
    void FormCreate(); // loads the settings
    void FormClose();  // saves the settings; throws when the file refuses a write
    void zmena();      // an input changed: enables the button only for a usable length and K-point
    void Vypocist();   // calculates the points; throws on a failure

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectEvents();
    void applyColours();   // the window's colours, readable with any desktop theme
    void applySeparator(); // the decimal separator of the user's locale, in the marks lists too

    std::string separator_;
    bool colouring_ = false;
    // The position loaded at start, saved again where the platform cannot report the window's.
    QPoint loadedPosition_;
};

extern TForm1 *Form1;
