/*
 * Feeds random events to one lesson window per seed and fails at the first step the driver
 * rejects. The data function chooses the seeds, the test body the number of events.
 */
#include "soak/soakdriver.h"

// A short run of random input with a fixed seed; LESSON_SOAK_SEED and LESSON_SOAK_EVENTS
// replay or lengthen it.
class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void randomInputKeepsEveryInvariant_data();
    void randomInputKeepsEveryInvariant();
};

void TestSoak::randomInputKeepsEveryInvariant_data()
{
    QTest::addColumn<quint64>("seed");
    bool ok = false;
    const quint64 fixed = qEnvironmentVariable("LESSON_SOAK_SEED").toULongLong(&ok);
    // Unset or unreadable text leaves ok false and falls through to the fixed seeds; a number
    // replaces them with a single row.
    if (ok) {
        QTest::newRow("replay") << fixed;
        return;
    }
    for (quint64 seed : {1ull, 2ull, 3ull, 20261222ull})
        QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
}

void TestSoak::randomInputKeepsEveryInvariant()
{
    QFETCH(quint64, seed);
    bool ok = false;
    long events = qEnvironmentVariable("LESSON_SOAK_EVENTS").toLong(&ok);
    if (!ok)
        events = 1500;
    LessonWindow w;
    w.show();
    SoakDriver driver(w, seed);
    for (long i = 0; i < events; ++i) {
        // The first arg() fills both %1 markers, so the seed also lands in the replay hint.
        if (!driver.step())
            QFAIL(qPrintable(QString("seed %1, event %2: %3 (replay with LESSON_SOAK_SEED=%1)")
                                 .arg(seed)
                                 .arg(driver.events())
                                 .arg(driver.failure())));
    }
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
