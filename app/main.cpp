#include "window/fonts.h"
#include "window/form1.h"
#include "window/translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallQtJapanese();
    InstallFontSubstitutes();
    Form1 window;
    window.show();
    ReportMissingFonts(&window);
    return app.exec();
}
