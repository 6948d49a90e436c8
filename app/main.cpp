#include "window/fonts.h"
#include "window/form1.h"
#include "window/layoutscale.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    Form1 window;
    FitToScreen(window);
    window.show();
    return app.exec();
}
