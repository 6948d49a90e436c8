// Checks a printed page rendered to PNG: one landscape page carrying the window image, its
// aspect kept, the window's light green frame present, and the name drawn at the name label's
// place on the canvas. "pagecheck same A.png B.png" compares two pictures pixel for pixel.
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QTextStream>
#include <QTransform>

#include <algorithm>
#include <cstdlib>

namespace {

// The window is everything that is not the sheet's white.
QRect contentBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xffffff) != 0xffffff)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Light green: the window's own background, around the canvas and behind the panel.
double greenShare(const QImage &page, const QRect &box)
{
    int green = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c(page.pixel(x, y));
            green
                += std::abs(c.red() - 192) < 24 && c.green() > 230 && std::abs(c.blue() - 192) < 24;
        }
    return double(green) / (double(box.width()) * box.height());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc == 4 && QByteArray(argv[1]) == "same") {
        const QImage a
            = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
        const QImage b
            = QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
        int differing = 0, most = 0;
        if (!a.isNull() && a.size() == b.size()) {
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    if (p == q)
                        continue;
                    ++differing;
                    most = std::max({most, std::abs(qRed(p) - qRed(q)),
                                     std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q))});
                }
        }
        out << a.width() << "x" << a.height() << " and " << b.width() << "x" << b.height() << ": "
            << differing << " pixels differ, by up to " << most << "\n";
        return !a.isNull() && a.size() == b.size() && differing == 0 ? 0 : 1;
    }
    if (argc != 2) {
        out << "usage: pagecheck page.png | pagecheck same a.png b.png\n";
        return 2;
    }
    const QImage page
        = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (page.isNull()) {
        out << "cannot read the page\n";
        return 1;
    }
    bool ok = true;
    auto check = [&](bool condition, const QString &what) {
        out << (condition ? "ok: " : "FAILED: ") << what << "\n";
        ok = ok && condition;
    };
    // A landscape job on a portrait sheet comes out turned by a quarter: either way the
    // window's long side must run along the sheet's long side.
    const bool sheetLandscape = page.width() > page.height();
    QRect window = contentBox(page);
    const double aspect = double(window.width()) / window.height();
    const double expected = sheetLandscape ? 1024.0 / 687.0 : 687.0 / 1024.0;
    check(std::abs(aspect - expected) < 0.02,
          QStringLiteral("window laid landscape on a %1x%2 sheet (aspect %3)")
              .arg(page.width())
              .arg(page.height())
              .arg(aspect));

    // Turn it upright: of the two quarter turns, the one that puts the name where it belongs.
    QList<QImage> candidates;
    if (sheetLandscape) {
        candidates << page;
    } else {
        candidates << page.transformed(QTransform().rotate(90))
                   << page.transformed(QTransform().rotate(-90));
    }
    int bestDark = -1;
    double bestGreen = 0;
    for (const QImage &upright : candidates) {
        const QRect box = contentBox(upright);
        int dark = 0;
        const double green = greenShare(upright, box);
        const double scale = box.width() / 1024.0;
        // The name label sits at 8, 8 on the canvas, which sits at 8, 48 in the window.
        const QRect name(box.left() + int(16 * scale), box.top() + int(56 * scale), int(60 * scale),
                         int(14 * scale));
        for (int y = name.top(); y <= name.bottom(); ++y)
            for (int x = name.left(); x <= name.right(); ++x)
                dark += qGray(upright.pixel(x, y)) < 110;
        if (dark > bestDark) {
            bestDark = dark;
            bestGreen = green;
        }
    }
    check(bestGreen > 0.12, QStringLiteral("light green share %1").arg(bestGreen));
    check(bestDark > 15, QStringLiteral("%1 dark pixels where the name is shown").arg(bestDark));
    return ok ? 0 : 1;
}
