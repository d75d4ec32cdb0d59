// What the X tools of the README check share: the title of a top-level
// window, and an error handler for windows that go away while looked at.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace x_windows {

// The window's title: _NET_WM_NAME (UTF-8), else WM_NAME; empty without one.
inline std::string WindowTitle(Display* display, Window window) {
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        const Atom name = XInternAtom(display, property, False);
        if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &items,
                               &remaining, &data) == Success &&
            data != nullptr) {
            std::string title(reinterpret_cast<const char*>(data), format == 8 ? items : 0);
            XFree(data);
            if (!title.empty()) return title;
        }
    }
    return {};
}

// A window that goes away while it is looked at is no error here.
inline int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace x_windows
