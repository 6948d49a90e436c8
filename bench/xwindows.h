#pragma once

// What the real-program benchmarks need of an X server's windows.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/types.h>

// The mapped window under w (w itself included) whose _NET_WM_PID is pid, or 0.
inline Window FindWindowOf(Display *dpy, Window w, pid_t pid, Atom pidAtom)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data)
            == Success
        && data) {
        const bool match
            = count == 1 && *reinterpret_cast<unsigned long *>(data) == (unsigned long)pid;
        XFree(data);
        XWindowAttributes attrs;
        if (match && XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable)
            return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = FindWindowOf(dpy, children[i], pid, pidAtom);
    if (children)
        XFree(children);
    return found;
}
