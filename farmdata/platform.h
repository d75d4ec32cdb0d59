// The platform seam of the simulation: what the farm data, the model and the
// reports need of the application around them, without any user-interface
// library. The desktop application fills the seams in at start-up; tests
// install their own.
//
// - Message boxes: `ShowMessage` hands a text to the installed handler (the
//   application shows a modal box owned by its main window; the default
//   writes the text to stderr; tests record it). The call returns when the
//   user has closed the box.
// - `CUserException`: thrown after a fatal message has been shown; it unwinds
//   the current command (a run) into the handler that started it.
// - The program folder (message file, help, sound, fallback weather file),
//   always ending in "/".
// - The clock that reports print their dates and times from.
#pragma once

#include <ctime>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class CUserException : public std::exception {
public:
    const char* what() const noexcept override { return "user exception"; }
};

namespace platform {

using MessageHandler = std::function<void(const std::string& text)>;

// Shows a message to the user: the text alone, an OK button.
void ShowMessage(std::string_view text);

// Installs a handler and returns the previous one. An empty handler restores
// the default (stderr).
MessageHandler SetMessageHandler(MessageHandler handler);

// The program folder, ending in "/". Empty until set; the application sets
// it from its profile or from the executable's folder.
const std::string& ProgDir();
void SetProgDir(std::string folder);

// The current local time. Tests can fix it.
using Clock = std::function<std::time_t()>;
std::time_t Now();
Clock SetClock(Clock clock);

}  // namespace platform
