// Opening, checked closing and removing of the run's output files.
// Called by: the output file writers. Calls: FileReplacement,
// RemoveDeadTemporaries, platform::ShowMessage.
#include "reports/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "farmdata/platform.h"
#include "farmdata/run_settings.h"

namespace {

// "<what> <kind> file!", then the file and, when known, the reason.
std::string FailureText(const char* what, std::string_view kind, const std::string& name, int error) {
    std::string text = std::string(what) + " " + std::string(kind) + " file!\n" + name;
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text;
}

// Creating or removing a file fails with these when the folder that holds
// it cannot be written: no permission, or a file system mounted read-only.
bool FolderNotWritable(int error) {
    return error == EACCES || error == EROFS;
}

// The folder that holds output file `name`, as the user knows it.
std::string FolderOf(const std::string& name) {
    std::error_code ignored;
    const std::filesystem::path file = std::filesystem::absolute(name, ignored);
    return file.has_parent_path() ? file.parent_path().string() : name;
}

[[noreturn]] void Fail(const char* what, std::string_view kind, const std::string& name, int error) {
    if (FolderNotWritable(error)) {
        platform::ShowMessage("The folder " + FolderOf(name) + " cannot be written (" + std::strerror(error) +
                              "); the run writes its output files there.");
    } else {
        platform::ShowMessage(FailureText(what, kind, name, error));
    }
    throw CUserException();
}

// Copies the earlier file `name` to the end of `file`. True when there is
// none, or it is no regular file (a link is not read through), or it was
// copied whole; false with errno set otherwise.
bool CopyEarlierFile(const std::string& name, std::FILE* file) {
    struct stat status;
    if (::lstat(name.c_str(), &status) != 0) return errno == ENOENT;
    if (!S_ISREG(status.st_mode)) return true;
    std::FILE* earlier = std::fopen(name.c_str(), "rb");
    if (earlier == nullptr) return false;
    char buffer[1 << 16];
    std::size_t n;
    bool copied = true;
    while (copied && (n = std::fread(buffer, 1, sizeof buffer, earlier)) > 0)
        copied = std::fwrite(buffer, 1, n, file) == n;
    const int error = errno;
    copied = copied && std::ferror(earlier) == 0;
    std::fclose(earlier);
    errno = error;
    return copied;
}

}  // namespace

std::FILE* OpenOutputFile(const std::string& name, bool append, std::string_view kind,
                          FileReplacement& replacement) {
    errno = 0;
    std::FILE* file = replacement.Begin(name);
    if (file == nullptr) Fail("Could not open", kind, name, errno);
    if (append && !CopyEarlierFile(name, file)) {
        const int error = errno;
        DiscardOutputFile(file, replacement);
        Fail("Could not open", kind, name, error);
    }
    return file;
}

bool CloseOutputFile(std::FILE*& file, FileReplacement& replacement, const std::string& name,
                     std::string_view kind) {
    if (file == nullptr) return true;
    if (replacement.CloseAndCommit(std::exchange(file, nullptr))) return true;
    platform::ShowMessage(FailureText("Could not write", kind, name, errno));
    return false;
}

void FinishOutputFile(std::FILE*& file, FileReplacement& replacement, const std::string& name,
                      std::string_view kind) {
    if (!CloseOutputFile(file, replacement, name, kind)) throw CUserException();
}

void DiscardOutputFile(std::FILE*& file, FileReplacement& replacement) {
    if (file != nullptr) std::fclose(std::exchange(file, nullptr));
    replacement.Abandon();
}

void RemoveOldOutputFile(const std::string& name, std::string_view kind) {
    RemoveDeadTemporaries(name);
    // Only a file that is there is removed: removing a missing file from a
    // folder that cannot be written fails, and would tell of an old file
    // that never was.
    struct stat status;
    if (::lstat(name.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return;
    errno = 0;
    if (::unlink(name.c_str()) == 0 || errno == ENOENT) return;
    Fail("Could not delete the old", kind, name, errno);
}

void FailOutputFile(const std::string& name, std::string_view kind, int error) {
    platform::ShowMessage(FailureText("Could not write", kind, name, error));
    throw CUserException();
}

std::string RunOutputFile::FileName(const std::string& outputBase) const {
    return outputBase.substr(0, kRunNameLength) + std::string(ending);
}

void RunOutputFile::Open(const std::string& outputBase, bool wanted, bool append) {
    Discard();  // a file left open by a failed run is no result
    const std::string fileName = FileName(outputBase);
    if (!wanted) {
        RemoveOldOutputFile(fileName, kind);
        return;
    }
    stream = OpenOutputFile(fileName, append, kind, replacement);
    name = fileName;
}

bool RunOutputFile::Close() {
    return CloseOutputFile(stream, replacement, name, kind);
}

void RunOutputFile::Discard() {
    DiscardOutputFile(stream, replacement);
}
