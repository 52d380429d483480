// The toolkit's floor for the idle benchmark: a Qt Widgets window with one line edit, whose text
// cursor blinks for as long as the window has the focus.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLineEdit window;
    window.show();
    return app.exec();
}
