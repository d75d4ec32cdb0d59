#include "test_support.h"

#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "farmdata/model_messages.h"
#include "farmdata/warning_file.h"

namespace testing_support {

MessageRecorder::MessageRecorder() {
    previous_ = platform::SetMessageHandler([this](const std::string& text) { messages_.push_back(text); });
}

MessageRecorder::~MessageRecorder() {
    platform::SetMessageHandler(previous_);
}

ScratchFolder::ScratchFolder(bool makeCurrent) : current_(makeCurrent) {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("farm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(path_)) break;
    }
    if (current_) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (current_) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

ScopedLocale::ScopedLocale(const char* name) {
    available_ = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedLocale::~ScopedLocale() {
    std::setlocale(LC_ALL, "C");
}

ShippedMessages::ShippedMessages() : savedProgDir_(platform::ProgDir()) {
    platform::SetProgDir(FARM_EXAMPLES_DIR);
    ResetModelMessageState();
    WarningFile = std::fopen(kWarningFileName, "w");
    if (WarningFile == nullptr) throw std::runtime_error("cannot open the warning file");
    WarningFileState = kWarningFileOpened;
}

ShippedMessages::~ShippedMessages() {
    std::fclose(WarningFile);
    WarningFile = nullptr;
    WarningFileState = 0;
    ResetModelMessageState();
    platform::SetProgDir(savedProgDir_);
}

std::string ShippedMessages::Warnings() const {
    std::fflush(WarningFile);
    return ReadFile(kWarningFileName);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    out << text;
}

}  // namespace testing_support
