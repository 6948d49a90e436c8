// The drag step as it costs in the real program on a real X server: starts a program, waits
// for its window, presses the left button on a point of it and sends 500 pointer motions of
// (-1, +0.5) px 5 ms apart through XTest, and reads the program's CPU time (all its threads,
// from /proc/PID/task/*/schedstat) before and after. Does the same for a bare Qt window that
// repaints all of itself on each motion, in the same run, and prints CPU per motion for both
// and their ratio.
//
//   lesson-xdragbench PROGRAM X,Y BARE_WINDOW [motions]
//
// X,Y is the pressed point in the program's window (corner D of the start figure for the
// lesson). Linux only: it needs /proc and an X server with the XTEST extension.
//
// With XDRAGBENCH_PERF=FILE set, `perf record` follows the program (not the bare window) over
// just the motions, with call stacks, into FILE: where a motion's time goes, start-up left out.
// Sampling slows the program, so the figures of such a run are not comparable with others.

#include "xwindows.h"

#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Nanoseconds on a CPU of every thread of the process so far.
long long cpuNanoseconds(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *d = opendir(dir.c_str());
    if (!d)
        return -1;
    long long total = 0;
    while (dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream in(dir + "/" + e->d_name + "/schedstat");
        long long running = 0;
        if (in >> running)
            total += running;
    }
    closedir(d);
    return total;
}

// `perf record` attached to pid, writing to out; 0 without out.
pid_t startProfiler(pid_t pid, const char *out)
{
    if (!out || !*out)
        return 0;
    const pid_t profiler = fork();
    if (profiler == 0) {
        const std::string target = std::to_string(pid);
        execlp("perf", "perf", "record", "-q", "-F", "5000", "--call-graph", "dwarf,32768", "-o",
               out, "-p", target.c_str(), static_cast<char *>(nullptr));
        std::perror("perf");
        _exit(127);
    }
    std::this_thread::sleep_for(1000ms); // attached before the first motion
    return profiler;
}

struct Result
{
    bool ok = false;
    double msPerMotion = 0;
};

Result drive(Display *dpy, const char *program, int px, int py, int motions,
             const char *profile = nullptr)
{
    Result result;
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        std::perror(program);
        _exit(127);
    }
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Window w = 0;
    for (int i = 0; i < 200 && !w; ++i) {
        std::this_thread::sleep_for(50ms);
        w = FindWindowOf(dpy, DefaultRootWindow(dpy), pid, pidAtom);
    }
    if (!w) {
        std::fprintf(stderr, "%s: no window mapped\n", program);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return result;
    }
    std::this_thread::sleep_for(1000ms); // start-up painting done
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), px, py, &rx, &ry, &child);

    XTestFakeMotionEvent(dpy, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XSync(dpy, False);
    std::this_thread::sleep_for(200ms);

    const pid_t profiler = startProfiler(pid, profile);
    const long long before = cpuNanoseconds(pid);
    auto next = std::chrono::steady_clock::now();
    for (int i = 1; i <= motions; ++i) {
        // (-1, +0.5) px per motion: whole pixels on the screen, half pixels accumulated.
        XTestFakeMotionEvent(dpy, -1, rx - i, ry + int(std::floor(i * 0.5)), CurrentTime);
        XFlush(dpy);
        next += 5ms;
        std::this_thread::sleep_until(next);
    }
    XSync(dpy, False);
    std::this_thread::sleep_for(300ms); // the last motions handled and painted
    const long long after = cpuNanoseconds(pid);
    if (profiler > 0) {
        kill(profiler, SIGINT); // perf writes its file on SIGINT
        waitpid(profiler, nullptr, 0);
    }

    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (before < 0 || after < 0)
        return result;
    result.ok = true;
    result.msPerMotion = (after - before) / 1e6 / motions;
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROGRAM X,Y BARE_WINDOW [motions]\n", argv[0]);
        return 2;
    }
    int px = 0, py = 0;
    if (std::sscanf(argv[2], "%d,%d", &px, &py) != 2) {
        std::fprintf(stderr, "point must be X,Y\n");
        return 2;
    }
    const int motions = argc > 4 ? std::atoi(argv[4]) : 500;
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "the X server has no XTEST extension\n");
        return 2;
    }
    const Result program = drive(dpy, argv[1], px, py, motions, std::getenv("XDRAGBENCH_PERF"));
    // The bare window is pressed in the same place relative to its corner.
    const Result bare = drive(dpy, argv[3], px, py, motions);
    XCloseDisplay(dpy);
    if (!program.ok || !bare.ok)
        return 1;
    std::printf("motions: %d at 5 ms\n", motions);
    std::printf("program CPU per motion:           %.3f ms\n", program.msPerMotion);
    std::printf("bare full-repaint window per motion: %.3f ms\n", bare.msPerMotion);
    std::printf("ratio program / bare window:      %.2f\n", program.msPerMotion / bare.msPerMotion);
    return 0;
}
