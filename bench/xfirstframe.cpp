// The desktop program's first frame on a real X server: the time from exec of the program
// (a new process each launch, its libraries, fonts and X connection paid as a user pays them)
// to the moment its whole window on the server shows the start picture, pixel for pixel. The
// window's pixels are read back (MIT-SHM where the server has it) every millisecond from the
// moment the window is mapped until they equal the start picture.
//
//   lesson-xfirstframe PROGRAM START_PICTURE [launches]
//
// START_PICTURE is the window's committed start picture (doc/screenshot.png). A first launch,
// not counted, waits until the window has been still for a second and compares that with
// START_PICTURE: the launches wait for the settled picture, which should be that one (the
// program prints whether it is). Then the median and spread of the launches (7 unless told).
// No window manager runs: the window maps where the program asks, undecorated.

// Qt before Xlib, whose macros (Status, None, Bool) break Qt's headers.
#include <QImage>

#include "xwindows.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int g_xErrors = 0;
int countError(Display *, XErrorEvent *)
{
    ++g_xErrors; // a window gone or not yet viewable while it is read: read it again later
    return 0;
}

// The pixels of a window, 0x00RRGGBB, rows top to bottom.
using Pixels = std::vector<std::uint32_t>;

class Grabber
{
public:
    explicit Grabber(Display *dpy) : m_dpy(dpy) { m_shm = XShmQueryExtension(dpy); }
    ~Grabber() { release(); }

    // The window's whole area now; false while it cannot be read.
    bool grab(Window w, int width, int height, Pixels &out)
    {
        const int before = g_xErrors;
        XImage *image = nullptr;
        if (m_shm) {
            if (!m_image || m_image->width != width || m_image->height != height)
                allocate(width, height);
            if (m_image && XShmGetImage(m_dpy, w, m_image, 0, 0, AllPlanes))
                image = m_image;
            XSync(m_dpy, False);
        } else {
            image = XGetImage(m_dpy, w, 0, 0, width, height, AllPlanes, ZPixmap);
        }
        if (!image || g_xErrors != before || image->bits_per_pixel != 32) {
            if (image && image != m_image)
                XDestroyImage(image);
            return false;
        }
        out.resize(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto *row
                = reinterpret_cast<const std::uint32_t *>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < width; ++x)
                out[std::size_t(y) * width + x] = row[x] & 0xffffff;
        }
        if (image != m_image)
            XDestroyImage(image);
        return true;
    }

private:
    void allocate(int width, int height)
    {
        release();
        const int screen = DefaultScreen(m_dpy);
        m_image = XShmCreateImage(m_dpy, DefaultVisual(m_dpy, screen), DefaultDepth(m_dpy, screen),
                                  ZPixmap, nullptr, &m_info, width, height);
        if (!m_image)
            return;
        m_info.shmid
            = shmget(IPC_PRIVATE, std::size_t(m_image->bytes_per_line) * height, IPC_CREAT | 0600);
        m_info.shmaddr = m_image->data = static_cast<char *>(shmat(m_info.shmid, nullptr, 0));
        m_info.readOnly = False;
        XShmAttach(m_dpy, &m_info);
        XSync(m_dpy, False);
        shmctl(m_info.shmid, IPC_RMID, nullptr); // gone once both sides detach
    }
    void release()
    {
        if (!m_image)
            return;
        XShmDetach(m_dpy, &m_info);
        XSync(m_dpy, False);
        shmdt(m_info.shmaddr);
        m_image->data = nullptr;
        XDestroyImage(m_image);
        m_image = nullptr;
    }

    Display *m_dpy;
    bool m_shm = false;
    XImage *m_image = nullptr;
    XShmSegmentInfo m_info {};
};

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

pid_t start(const char *program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execl(program, program, static_cast<char *>(nullptr));
        std::perror(program);
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

struct Launch
{
    bool ok = false;
    double mapped = 0; // ms from exec to the window mapped
    double painted = 0; // ms from exec to the start picture on the server
    int width = 0, height = 0;
    Pixels settled; // only when asked to wait for stillness
};

// Starts the program and waits for its window; then either for `want` on it, or (want empty)
// for the window to stay the same for a second.
Launch launch(Display *dpy, Grabber &grabber, const char *program, const Pixels &want,
              int wantWidth, int wantHeight)
{
    Launch result;
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    const auto t0 = Clock::now();
    const pid_t pid = start(program);
    const auto deadline = t0 + 20s;
    Window w = 0;
    Pixels now, last;
    auto stillSince = Clock::now();
    while (Clock::now() < deadline) {
        if (!w) {
            w = FindWindowOf(dpy, DefaultRootWindow(dpy), pid, pidAtom);
            if (w)
                result.mapped = msSince(t0);
        }
        XWindowAttributes attrs;
        if (w && XGetWindowAttributes(dpy, w, &attrs)
            && grabber.grab(w, attrs.width, attrs.height, now)) {
            if (!want.empty()) {
                if (attrs.width == wantWidth && attrs.height == wantHeight && now == want) {
                    result.painted = msSince(t0);
                    result.ok = true;
                    break;
                }
            } else if (now != last || attrs.width != result.width
                       || attrs.height != result.height) {
                last.swap(now);
                result.width = attrs.width;
                result.height = attrs.height;
                stillSince = Clock::now();
            } else if (Clock::now() - stillSince > 1s) {
                result.settled = last;
                result.ok = true;
                break;
            }
        }
        std::this_thread::sleep_for(want.empty() ? 20ms : 1ms);
    }
    stop(pid);
    return result;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string list(const std::vector<double> &v)
{
    std::string out;
    for (double x : v)
        out += (out.empty() ? "" : ", ") + std::to_string(int(x + 0.5));
    return out;
}

// How many pixels of the settled window differ from the committed start picture.
long long differences(const Launch &settled, const char *startPicture)
{
    const QImage picture
        = QImage(QString::fromLocal8Bit(startPicture)).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull() || picture.width() != settled.width || picture.height() != settled.height)
        return -1;
    long long n = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            n += (row[x] & 0xffffff) != settled.settled[std::size_t(y) * settled.width + x];
    }
    return n;
}

// The settled picture first, then the launches waiting for it; 0 when all showed it.
int measure(Display *dpy, const char *program, const char *startPicture, int launches)
{
    Grabber grabber(dpy);
    const Launch settled = launch(dpy, grabber, program, {}, 0, 0);
    if (!settled.ok) {
        std::fprintf(stderr, "%s: no window, or it never stood still\n", program);
        return 1;
    }
    const long long off = differences(settled, startPicture);
    if (off == 0)
        std::printf("the settled window is the start picture (%dx%d)\n", settled.width,
                    settled.height);
    else if (off < 0)
        std::printf("the settled window (%dx%d) is not the start picture's size\n", settled.width,
                    settled.height);
    else
        std::printf("the settled window differs from the start picture in %lld pixels: waiting "
                    "for the settled window instead\n",
                    off);

    std::vector<double> mapped, painted;
    for (int i = 0; i < launches; ++i) {
        std::this_thread::sleep_for(300ms); // the last launch's process gone
        const Launch l
            = launch(dpy, grabber, program, settled.settled, settled.width, settled.height);
        if (!l.ok) {
            std::fprintf(stderr, "launch %d: the start picture did not show in 20 s\n", i + 1);
            return 1;
        }
        mapped.push_back(l.mapped);
        painted.push_back(l.painted);
    }
    std::printf("desktop window mapped: median %.1f ms (of %s)\n", median(mapped),
                list(mapped).c_str());
    std::printf("desktop first frame: median %.1f ms (of %s)\n", median(painted),
                list(painted).c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM START_PICTURE [launches]\n", argv[0]);
        return 2;
    }
    const int launches = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(countError);
    // The pointer out of every window, so no hover changes what the window shows.
    const Screen *screen = DefaultScreenOfDisplay(dpy);
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, screen->width - 1,
                 screen->height - 1);
    XSync(dpy, False);

    const int status = measure(dpy, argv[1], argv[2], launches);
    XCloseDisplay(dpy);
    return status;
}
