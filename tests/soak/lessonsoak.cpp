// A long run of random input on the real window: lesson-soak [events] [seed].
// Reports events per second and peak memory, then how much 10^5 drag steps grow the resident
// memory. Every 16th event the canvas drawing is compared with the full drawing of the same
// operations. Exits non-zero when a check fails, naming the seed that replays it.

#include "memory.h"
#include "soakdriver.h"

#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long events = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261222;

    LessonWindow w;
    w.show();
    SoakDriver driver(w, seed);
    driver.setOracleEvery(16);
    QElapsedTimer clock;
    clock.start();
    for (long i = 0; i < events; ++i) {
        if (!driver.step()) {
            std::printf("FAILED at event %ld: %s (replay: lesson-soak %ld %llu)\n", driver.events(),
                        qPrintable(driver.failure()), events,
                        static_cast<unsigned long long>(seed));
            return 1;
        }
        if (i % 4096 == 0)
            QCoreApplication::processEvents(); // let repaints happen as on screen
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("random events: %ld in %.1f s, %.0f events/s\n", events, seconds, events / seconds);
    std::printf("peak resident memory: %.1f MB\n", ResidentBytes(true) / 1048576.0);

    // Drag steps in place, on a fresh window: what they leave behind in memory.
    LessonWindow drag;
    drag.show();
    drag.press({600, 100});
    SoakDriver stepper(drag, seed);
    for (int i = 0; i < 1000; ++i)
        stepper.dragStepInPlace(i % 2 ? 1 : 0);
    QCoreApplication::processEvents();
    const std::int64_t before = ResidentBytes();
    clock.restart();
    for (int i = 0; i < 100000; ++i) {
        stepper.dragStepInPlace(i % 2 ? 1 : 0);
        if (i % 64 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const std::int64_t after = ResidentBytes();
    std::printf("100000 drag steps: %.1f s, resident memory %+.3f MB\n", clock.nsecsElapsed() / 1e9,
                (after - before) / 1048576.0);
    return 0;
}
