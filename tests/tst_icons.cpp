// The PNG icons are committed beside their SVG source; this keeps them drawn from it.
#include "iconsizes.h"

#include <QtTest>

class TestIcons : public QObject
{
    Q_OBJECT
private slots:
    void pngsFollowTheSvg_data();
    void pngsFollowTheSvg();
};

void TestIcons::pngsFollowTheSvg_data()
{
    QTest::addColumn<int>("size");
    // One row per size, so a size added to IconSizes is tested without a change here.
    for (int size : IconSizes)
        QTest::addRow("%d", size) << size;
}

void TestIcons::pngsFollowTheSvg()
{
    QFETCH(int, size);
    const QString dir = QStringLiteral(LESSON_ICON_DIR);
    QSvgRenderer svg(dir + QStringLiteral("/polygon-angles.svg"));
    QVERIFY(svg.isValid());
    const QImage fresh = RenderIcon(svg, size);
    // A missing or unreadable PNG gives a null image, which fails the size check below before any
    // pixel is read.
    const QImage committed = QImage(dir + QStringLiteral("/polygon-angles-%1.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(committed.size(), QSize(size, size));

    // Another rasteriser may shade an edge pixel differently; a changed drawing moves more.
    int differing = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb a = fresh.pixel(x, y), b = committed.pixel(x, y);
            // The largest difference among the four channels decides: differences of 20, 0, 30 and
            // 0 give 30, which is over 24 and counts once.
            const int d = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                               qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
            differing += d > 24;
        }
    }
    // At most one pixel in 500 may differ: an icon 32 pixels wide has 1024 pixels and may have 2
    // off, while one of 16 has 256 and may have none.
    QVERIFY2(differing * 500 <= size * size,
             qPrintable(QStringLiteral("%1 pixels differ; run: cmake --build build --target "
                                       "update-icons")
                            .arg(differing)));
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
