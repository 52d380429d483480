#include "window/Unit1.h"
#include "window/application.h"

int main(int argc, char *argv[]) {
    Application::prepare();
    Application app(argc, argv);
    TForm1 form;
    form.show();
    return app.exec();
}
