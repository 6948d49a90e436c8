// Reads the X screen for the end-to-end tests:
//   screenprobe pixel X Y                    the colour there, as #rrggbb
//   screenprobe dark X Y W H                 how many pixels of the rectangle are dark
//   screenprobe hash X Y W H                 a digest of the rectangle's pixels
//   screenprobe save X Y W H FILE            the rectangle's pixels into a PNG file
//   screenprobe differ FILE FILE             how many pixels two pictures of one size differ
//                                            in (-1 when their sizes differ)
//   screenprobe responds X Y CX CY           clicks at CX, CY (through xdotool) and prints how
//                                            many milliseconds pass until the pixel at X, Y
//                                            changes; -1 when it has not changed after 3 s
#include <QColor>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTextStream>
#include <QThread>

namespace {

QImage grab(int x, int y, int w, int h)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, x, y, w, h)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QRgb pixel(int x, int y)
{
    return grab(x, y, 1, 1).pixel(0, 0) & 0xffffff;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList a = app.arguments();
    auto n = [&](int i) { return a.value(i).toInt(); };
    if (a.value(1) == QLatin1String("pixel") && a.size() == 4) {
        out << QColor(pixel(n(2), n(3))).name() << "\n";
        return 0;
    }
    if (a.value(1) == QLatin1String("dark") && a.size() == 6) {
        const QImage image = grab(n(2), n(3), n(4), n(5));
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 110;
        out << dark << "\n";
        return 0;
    }
    if (a.value(1) == QLatin1String("hash") && a.size() == 6) {
        const QImage image = grab(n(2), n(3), n(4), n(5));
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (int y = 0; y < image.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)),
                                        image.width() * 4));
        out << hash.result().toHex() << "\n";
        return 0;
    }
    if (a.value(1) == QLatin1String("save") && a.size() == 7)
        return grab(n(2), n(3), n(4), n(5)).save(a[6], "PNG") ? 0 : 1;
    if (a.value(1) == QLatin1String("differ") && a.size() == 4) {
        const QImage one = QImage(a[2]).convertToFormat(QImage::Format_RGB32);
        const QImage other = QImage(a[3]).convertToFormat(QImage::Format_RGB32);
        if (one.isNull() || one.size() != other.size()) {
            out << -1 << "\n";
            return 0;
        }
        int differing = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                differing += (one.pixel(x, y) & 0xffffff) != (other.pixel(x, y) & 0xffffff);
        out << differing << "\n";
        return 0;
    }
    if (a.value(1) == QLatin1String("responds") && a.size() == 6) {
        const QRgb before = pixel(n(2), n(3));
        QElapsedTimer clock;
        clock.start();
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), a[4], a[5], QStringLiteral("click"),
                           QStringLiteral("1")});
        while (clock.elapsed() < 3000) {
            if (pixel(n(2), n(3)) != before) {
                out << clock.elapsed() << "\n";
                return 0;
            }
            QThread::msleep(5);
        }
        out << -1 << "\n";
        return 0;
    }
    out << "usage: screenprobe pixel X Y | dark X Y W H | hash X Y W H | save X Y W H FILE"
           " | differ FILE FILE | responds X Y CX CY\n";
    return 2;
}
