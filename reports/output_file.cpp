// Opening, checked closing and removing of the run's output files.
// Called by: the output file writers. Calls: platform::ShowMessage.
#include "reports/output_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "farmdata/platform.h"

namespace {

// "<what> <kind> file!", then the file and, when known, the reason.
std::string FailureText(const char* what, std::string_view kind, const std::string& name, int error) {
    std::string text = std::string(what) + " " + std::string(kind) + " file!\n" + name;
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text;
}

}  // namespace

std::FILE* OpenOutputFile(const std::string& name, const char* mode, std::string_view kind) {
    errno = 0;
    std::FILE* file = std::fopen(name.c_str(), mode);
    if (file != nullptr) return file;
    platform::ShowMessage(FailureText("Could not open", kind, name, errno));
    throw CUserException();
}

bool CloseOutputFile(std::FILE*& file, const std::string& name, std::string_view kind) {
    if (file == nullptr) return true;
    std::FILE* closing = std::exchange(file, nullptr);
    // A write that failed earlier left the error flag set; the flush writes
    // what the buffer still holds.
    bool written = std::ferror(closing) == 0;
    int reason = 0;
    errno = 0;
    if (std::fflush(closing) != 0) {
        written = false;
        reason = errno;
    }
    errno = 0;
    if (std::fclose(closing) != 0) {
        written = false;
        if (reason == 0) reason = errno;
    }
    if (written) return true;
    platform::ShowMessage(FailureText("Could not write", kind, name, reason));
    return false;
}

void FinishOutputFile(std::FILE*& file, const std::string& name, std::string_view kind) {
    if (!CloseOutputFile(file, name, kind)) throw CUserException();
}

void RemoveOldOutputFile(const std::string& name, std::string_view kind) {
    errno = 0;
    if (std::remove(name.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return;
    platform::ShowMessage(FailureText("Could not delete the old", kind, name, errno));
    throw CUserException();
}

void FailOutputFile(const std::string& name, std::string_view kind, int error) {
    platform::ShowMessage(FailureText("Could not write", kind, name, error));
    throw CUserException();
}
