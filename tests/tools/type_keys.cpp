// Types keys into a program on the X display as a user at the keyboard does,
// through the XTEST extension: it waits up to SECONDS for a shown top-level
// window of a given title, gives it the keyboard focus, then plays each step
// in turn, half a second apart.
//
//   type_keys TITLE SECONDS STEP...
//
// A step is a key with its modifiers ("alt+i", "Return", "ctrl+s"), "text:"
// and the characters to type ("text:/tmp/farm2/my_farm2.frm"), "window:"
// and a title, which waits up to SECONDS for a window of that title and gives
// it the focus (a dialog the keys before opened), or "dialog:" and a title,
// which does the same for a window of that title that stands over another
// (its WM_TRANSIENT_FOR names one): a message box titled as the main window
// it belongs to, which "window:" could take the main window for.
//
// Exit status: 0 when every step was played, 1 when a window was not shown in
// time or a key or character has no key on the keyboard, 2 on bad arguments
// or without a display or XTEST. scripts/test.sh --readme saves a farm with
// it through the application's Save Farm File.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "x_windows.h"

namespace {

using x_windows::IgnoreError;
using x_windows::WindowTitle;

// The first shown top-level window called `title`, or 0; with `overAnother`
// only one that stands over another window.
Window ShownWindow(Display* display, const std::string& title, bool overAnother) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    // The last child is the topmost: a dialog opened later wins.
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && WindowTitle(display, children[i]) == title) {
            Window owner = 0;
            if (overAnother && (XGetTransientForHint(display, children[i], &owner) == 0 || owner == 0))
                continue;
            found = children[i];
            break;
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Waits up to `seconds` for the window called `title` (with `overAnother`,
// one standing over another window) and gives it the focus.
bool FocusWindow(Display* display, const std::string& title, long seconds, bool overAnother) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        if (const Window window = ShownWindow(display, title, overAnother)) {
            XRaiseWindow(display, window);
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::fprintf(stderr, "type_keys: no %s called %s was shown\n", overAnother ? "dialog" : "window",
                 title.c_str());
    return false;
}

void Press(Display* display, KeyCode code, bool down) {
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
}

// Presses and releases `symbol`, with shift when the keyboard gives the symbol
// only shifted, and the modifiers held around it.
bool PlayKey(Display* display, KeySym symbol, const std::vector<KeySym>& modifiers) {
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0) return false;
    std::vector<KeyCode> held;
    for (KeySym modifier : modifiers) held.push_back(XKeysymToKeycode(display, modifier));
    if (XkbKeycodeToKeysym(display, code, 0, 0) != symbol && XkbKeycodeToKeysym(display, code, 0, 1) == symbol)
        held.push_back(XKeysymToKeycode(display, XK_Shift_L));
    for (KeyCode modifier : held) Press(display, modifier, true);
    Press(display, code, true);
    Press(display, code, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it) Press(display, *it, false);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}

// "alt+i", "Return": the modifiers before the last '+', then the key.
bool PlayChord(Display* display, std::string_view chord) {
    std::vector<KeySym> modifiers;
    std::size_t plus;
    while ((plus = chord.find('+')) != std::string_view::npos && plus + 1 < chord.size()) {
        const std::string_view name = chord.substr(0, plus);
        if (name == "alt") modifiers.push_back(XK_Alt_L);
        else if (name == "ctrl") modifiers.push_back(XK_Control_L);
        else if (name == "shift") modifiers.push_back(XK_Shift_L);
        else return false;
        chord.remove_prefix(plus + 1);
    }
    const KeySym symbol = XStringToKeysym(std::string(chord).c_str());
    return symbol != NoSymbol && PlayKey(display, symbol, modifiers);
}

// Printable ASCII characters are their own Latin-1 key symbols.
bool PlayText(Display* display, std::string_view text) {
    for (char c : text) {
        if (c < 0x20 || c > 0x7e || !PlayKey(display, static_cast<KeySym>(c), {})) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: type_keys TITLE SECONDS STEP...\n");
        return 2;
    }
    char* end = nullptr;
    const long seconds = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || seconds <= 0) {
        std::fprintf(stderr, "type_keys: %s is no number of seconds\n", argv[2]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "type_keys: no X display\n");
        return 2;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "type_keys: the X display has no XTEST extension\n");
        XCloseDisplay(display);
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    int status = FocusWindow(display, argv[1], seconds, false) ? 0 : 1;
    for (int i = 3; i < argc && status == 0; ++i) {
        const std::string_view step = argv[i];
        bool played = false;
        if (step.starts_with("window:")) {
            played = FocusWindow(display, std::string(step.substr(7)), seconds, false);
        } else if (step.starts_with("dialog:")) {
            played = FocusWindow(display, std::string(step.substr(7)), seconds, true);
        } else if (step.starts_with("text:")) {
            played = PlayText(display, step.substr(5));
        } else {
            played = PlayChord(display, step);
        }
        if (!played) {
            std::fprintf(stderr, "type_keys: step %s could not be played\n", argv[i]);
            status = 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    XCloseDisplay(display);
    return status;
}
