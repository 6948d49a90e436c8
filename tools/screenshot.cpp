// Writes the start picture of the lesson window, rendered offscreen, as a PNG:
//   QT_QPA_PLATFORM=offscreen lesson-screenshot OUT.png
#include "desktop/window/fonts.h"
#include "desktop/window/form1.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: lesson-screenshot OUT.png\n");
        return 2;
    }
    InstallFontSubstitutes();
    Form1 window;
    window.show();
    const QImage picture = window.grab().toImage();
    if (!picture.save(app.arguments().at(1), "PNG")) {
        std::fprintf(stderr, "lesson-screenshot: cannot write %s\n",
                     qPrintable(app.arguments().at(1)));
        return 1;
    }
    return 0;
}
