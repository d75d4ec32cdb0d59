/*
 * Holds three process-wide seams: the message handler, the program folder and the clock. Each
 * lives in a function-local static, so it is set up on first use. Each setter swaps its new value
 * in and returns the old one, and an empty handler or clock puts the default back.
 */
#include "farmdata/platform.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

void DefaultMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

MessageHandler& Handler() {
    static MessageHandler handler = DefaultMessage;
    return handler;
}

std::string& ProgramFolder() {
    static std::string folder;
    return folder;
}

Clock& CurrentClock() {
    static Clock clock = [] { return std::time(nullptr); };
    return clock;
}

}  // namespace

void ShowMessage(std::string_view text) {
    Handler()(std::string(text));
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    if (!handler) handler = DefaultMessage;
    return std::exchange(Handler(), std::move(handler));
}

const std::string& ProgDir() {
    return ProgramFolder();
}

void SetProgDir(std::string folder) {
    // A non-empty folder gains a trailing '/', so "data" becomes "data/". An empty folder stays
    // empty, so ProgDir() + name is then the name alone.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    ProgramFolder() = std::move(folder);
}

std::time_t Now() {
    return CurrentClock()();
}

Clock SetClock(Clock clock) {
    if (!clock) clock = [] { return std::time(nullptr); };
    return std::exchange(CurrentClock(), std::move(clock));
}

}  // namespace platform
