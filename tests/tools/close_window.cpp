// Closes the shown top-level windows of a given title on the X display, as
// their close boxes do: each gets the window manager's WM_DELETE_WINDOW
// message, so that the program ends as when a user closes it (and saves what
// it saves then). It waits up to SECONDS for a first such window, and sends
// the message again every half second until no window of that title is left
// (a message box that holds the main window back is closed first).
//
//   close_window TITLE SECONDS
//
// Exit status: 0 when every window of the title was closed, 1 when none was
// shown in time or one was still there at the end, 2 on bad arguments or
// without a display. scripts/test.sh --readme closes the application that
// scripts/run.sh started with it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "x_windows.h"

namespace {

using x_windows::IgnoreError;
using x_windows::WindowTitle;

// The shown top-level windows called `title`.
std::vector<Window> ShownWindows(Display* display, const std::string& title) {
    std::vector<Window> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && WindowTitle(display, children[i]) == title)
            found.push_back(children[i]);
    }
    if (children != nullptr) XFree(children);
    return found;
}

void SendClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: close_window TITLE SECONDS\n");
        return 2;
    }
    const std::string title = argv[1];
    char* end = nullptr;
    const long seconds = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || seconds <= 0) {
        std::fprintf(stderr, "close_window: %s is no number of seconds\n", argv[2]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "close_window: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    bool closed = false;
    int status = 1;
    while (Clock::now() < deadline) {
        const std::vector<Window> windows = ShownWindows(display, title);
        if (windows.empty() && closed) {
            status = 0;
            break;
        }
        for (Window window : windows) SendClose(display, window);
        closed = closed || !windows.empty();
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    if (status != 0)
        std::fprintf(stderr,
                     closed ? "close_window: a window called %s did not close\n"
                            : "close_window: no window called %s was shown\n",
                     title.c_str());
    XCloseDisplay(display);
    return status;
}
