#pragma once

#include <QString>

class QProcessEnvironment;

// Opening the window system without Qt's abort. With no display a QApplication ends the
// process with SIGABRT and advice to reinstall the program, which is neither true nor of help
// in a classroom; the program says instead in one line, in Japanese and English, why it does
// not start, and exits with 1.

// True on X11 and Wayland systems when nothing names a display the window could open on:
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are empty, the command line names no platform
// and no display, and no graphical session (XDG_SESSION_TYPE x11 or wayland) lets Qt find one
// by itself.
bool NoDisplayToOpen(bool commandLineNamesPlatform, const QProcessEnvironment &environment);

// The line said then.
QString NoDisplayMessage();

// The line said when Qt could not open the window system after all; Qt's reasons follow it.
QString NoWindowSystemMessage();

// Held while the QApplication is created: Qt's messages are kept back meanwhile. When Qt gives
// up (a fatal message), the program's own line and Qt's reasons are written to standard error
// and the process exits with 1; otherwise release() (or the end of the guard) hands the kept
// messages on to the message handler that was there before.
class PlatformStartGuard
{
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;
    void release();

private:
    bool held_ = true;
};
