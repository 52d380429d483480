// The toolkit's floor for the start-up benchmark: the least a Qt Widgets program does to show a
// window of the same size with a line of text in it (any text costs the font set-up, which a
// window without text would never pay).
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Felvora"));
    window.resize(210, 171);
    window.show();
    return app.exec();
}
