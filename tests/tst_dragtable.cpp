// The shared table of drags (tests/shared/drags.json, written from the core) replayed on the
// real window: corner D pressed with the mouse, moved in the table's steps and let go, then
// the readouts as the labels show them, the persistent picture at scale 1 and the corner
// letters' places must be the table's. The page's tests replay the same table in a browser,
// so both faces give the same answers for the same hands.
#include "lessonfixture.h"
#include "shared/picturefingerprint.h"

#include "core/canvas/canvasimage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject Table()
{
    static const QJsonObject table = [] {
        QFile file(QStringLiteral(LESSON_DRAG_TABLE));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return table;
}

QStringList Strings(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &s : v.toArray())
        out << s.toString();
    return out;
}

QList<QPoint> Points(const QJsonValue &v)
{
    QList<QPoint> out;
    for (const QJsonValue &p : v.toArray())
        out << QPoint(p[0].toInt(), p[1].toInt());
    return out;
}

// The ten readout captions as the pupil reads them on the labels.
QStringList ShownReadouts(LessonWindow &w)
{
    QStringList out;
    for (QLabel *label : w.ui().Label5)
        out << label->text();
    return out;
}

// Where the seven letters stand, A..D then P..R.
QList<QPoint> LetterPlaces(LessonWindow &w)
{
    QList<QPoint> out;
    for (const OverlayLabel *l : w.ui().Label2)
        out << toQt(l->pos());
    for (const OverlayLabel *l : w.ui().Label8)
        out << toQt(l->pos());
    return out;
}

QString Fingerprint(LessonWindow &w)
{
    return QString::fromStdString(PictureFingerprint(w.gamen()->drawing().image()));
}

// The window as the table says it stands after a drag (or at the start).
void CompareWithTable(LessonWindow &w, const QJsonObject &row, const char *readouts,
                      const char *picture, const char *letters)
{
    QCOMPARE(w.gamen()->drawing().scale(), 1.0);
    QCOMPARE(ShownReadouts(w), Strings(row[QLatin1String(readouts)]));
    QCOMPARE(Fingerprint(w), row[QLatin1String(picture)].toString());
    QCOMPARE(LetterPlaces(w), Points(row[QLatin1String(letters)]));
}

// D pressed where it starts, moved in the table's steps, released at the offset.
void Drag(LessonWindow &w, QPoint offset)
{
    const QJsonArray start = Table()[QLatin1String("start")].toArray();
    const QPointF from(start[0].toDouble(), start[1].toDouble());
    w.drag(from, from + offset, Table()[QLatin1String("steps")].toInt());
}

QPoint Offset(const QJsonObject &row)
{
    return {row[QLatin1String("dx")].toInt(), row[QLatin1String("dy")].toInt()};
}

} // namespace

class TestDragTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InstallFontSubstitutes();
        QVERIFY2(!Table().isEmpty(), LESSON_DRAG_TABLE " is missing or not JSON");
        QCOMPARE(Table()[QLatin1String("corner")].toString(), QStringLiteral("D"));
        QVERIFY(Table()[QLatin1String("drags")].toArray().size() > 0);
    }

    void startIsTheTables()
    {
        LessonWindow w;
        w.show();
        CompareWithTable(w, Table(), "readoutsAtStart", "pictureAtStart", "lettersAtStart");
    }

    void dragOnAFreshWindow_data()
    {
        QTest::addColumn<QJsonObject>("row");
        for (const QJsonValue &v : Table()[QLatin1String("drags")].toArray()) {
            const QPoint o = Offset(v.toObject());
            QTest::addRow("%d,%d", o.x(), o.y()) << v.toObject();
        }
    }
    void dragOnAFreshWindow()
    {
        QFETCH(QJsonObject, row);
        LessonWindow w;
        w.show();
        Drag(w, Offset(row));
        CompareWithTable(w, row, "readouts", "picture", "letters");
    }

    // One window through the whole table, 初期画面 between the drags: the reset leaves
    // nothing behind that a later drag would show.
    void dragAfterReset()
    {
        LessonWindow w;
        w.show();
        for (const QJsonValue &v : Table()[QLatin1String("drags")].toArray()) {
            const QJsonObject row = v.toObject();
            LessonWindow::click(w.ui().Command1);
            Drag(w, Offset(row));
            CompareWithTable(w, row, "readouts", "picture", "letters");
            if (QTest::currentTestFailed()) {
                qWarning("after 初期画面, the drag by %d,%d", Offset(row).x(), Offset(row).y());
                return;
            }
        }
    }
};

QTEST_MAIN(TestDragTable)
#include "tst_dragtable.moc"
