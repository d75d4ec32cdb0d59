// Writing a file through a temporary file renamed over it.
// Called by: the farm-file writer, the report documents' save, the output
// files of a run, the chart images. Calls: POSIX open, flock, rename, unlink.
#include "farmdata/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr const char* kTemporarySuffix = ".tmp";
// Names tried before Begin gives up: each one taken already by a file that
// is no temporary of ours, or removed under us by a sweeper.
constexpr int kNameAttempts = 100;
// Links followed before LinkTarget gives up (the system's own limit).
constexpr int kMostLinks = 40;

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Whether `name` (a folder entry) is a temporary file of the target named
// `targetName`: "<targetName>.<digits>-<digits>.tmp".
bool IsTemporaryOf(std::string_view name, std::string_view targetName) {
    const std::string_view suffix = kTemporarySuffix;
    if (name.size() <= targetName.size() + 1 + suffix.size()) return false;
    if (name.substr(0, targetName.size()) != targetName || name[targetName.size()] != '.') return false;
    if (name.substr(name.size() - suffix.size()) != suffix) return false;
    const std::string_view middle =
        name.substr(targetName.size() + 1, name.size() - targetName.size() - 1 - suffix.size());
    const std::size_t dash = middle.find('-');
    return dash != std::string_view::npos && AllDigits(middle.substr(0, dash)) &&
           AllDigits(middle.substr(dash + 1));
}

// Removes `path` when it is a regular file whose lock nobody holds. The
// lock is taken without waiting: a live writer keeps its file.
void RemoveIfUnlocked(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    struct stat opened;
    struct stat named;
    // The name must still lead to the file locked: another sweeper may have
    // removed it meanwhile.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

// The set of renames held back now, if any.
HeldRenames*& ActiveHold() {
    static HeldRenames* active = nullptr;
    return active;
}

// The replacements under way, whose streams a failed write may be noted for.
std::vector<FileReplacement*>& UnderWay() {
    static std::vector<FileReplacement*> underWay;
    return underWay;
}

}  // namespace

FileReplacement::~FileReplacement() {
    Abandon();
}

std::FILE* FileReplacement::Begin(const std::string& target) {
    Abandon();
    // No file is ever renamed over a folder.
    struct stat existing;
    if (::lstat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    RemoveDeadTemporaries(target);
    // One process never runs out of names: the serial number goes on from
    // one replacement to the next.
    static unsigned long serial = 0;
    const std::string prefix = target + "." + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = prefix + std::to_string(serial++) + kTemporarySuffix;
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        // A file system without locks leaves the file unlocked; no sweeper
        // can lock it there either, so none removes it.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // A sweeper that locked the file between its creation and the lock
        // above has removed it: start again under another name.
        struct stat status;
        if (::fstat(fd, &status) != 0 || status.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        // The lock belongs to the open file, which this second descriptor
        // keeps open after the caller has closed the stream.
        const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        std::FILE* stream = lock >= 0 ? ::fdopen(fd, "w+") : nullptr;
        if (stream == nullptr) {
            const int error = errno;
            if (lock >= 0) ::close(lock);
            ::close(fd);
            ::unlink(name.c_str());
            errno = error;
            return nullptr;
        }
        m_target = target;
        m_temporary = std::move(name);
        m_lock = lock;
        m_stream = stream;
        m_writeError = 0;
        m_held = ActiveHold();
        UnderWay().push_back(this);
        return stream;
    }
    errno = EEXIST;
    return nullptr;
}

bool FileReplacement::Commit() {
    if (!Active()) {
        errno = EBADF;
        return false;
    }
    if (m_held != nullptr) {
        // The set keeps the lock until the file is renamed or removed.
        m_held->m_held.push_back({m_target, m_temporary, std::exchange(m_lock, -1)});
        Finish();
        return true;
    }
    const bool renamed = std::rename(m_temporary.c_str(), m_target.c_str()) == 0;
    const int error = errno;
    if (!renamed) ::unlink(m_temporary.c_str());
    Finish();
    errno = error;
    return renamed;
}

bool FileReplacement::CloseAndCommit(std::FILE* stream) {
    // The flush writes what the buffer still holds; the first failure gives
    // the reason.
    errno = 0;
    bool written = std::fflush(stream) == 0;
    int reason = written ? 0 : errno;
    written = std::ferror(stream) == 0 && written;
    errno = 0;
    if (std::fclose(stream) != 0) {
        written = false;
        if (reason == 0) reason = errno;
    }
    if (!Active()) {
        errno = reason;
        return written;
    }
    if (!written) {
        if (reason == 0) reason = m_writeError;
        Abandon();
        errno = reason;
        return false;
    }
    errno = 0;
    return Commit();
}

void FileReplacement::Abandon() {
    if (!Active()) return;
    const int error = errno;
    ::unlink(m_temporary.c_str());
    Finish();
    errno = error;
}

void FileReplacement::NoteFailedWrite(std::FILE* stream, int error) {
    if (error == 0) return;
    for (FileReplacement* replacement : UnderWay()) {
        if (replacement->m_stream == stream && replacement->m_writeError == 0)
            replacement->m_writeError = error;
    }
}

void FileReplacement::Finish() {
    if (m_lock >= 0) ::close(m_lock);
    m_lock = -1;
    m_held = nullptr;
    m_target.clear();
    m_temporary.clear();
    m_stream = nullptr;
    m_writeError = 0;
    std::erase(UnderWay(), this);
}

HeldRenames::HeldRenames() : m_previous(ActiveHold()) {
    ActiveHold() = this;
}

HeldRenames::~HeldRenames() {
    Drop();
    ActiveHold() = m_previous;
    // A replacement begun in this set and still under way renames on its own.
    for (FileReplacement* replacement : UnderWay())
        if (replacement->m_held == this) replacement->m_held = nullptr;
}

bool HeldRenames::Release() {
    std::size_t next = 0;
    for (; next < m_held.size(); ++next) {
        const Held& file = m_held[next];
        if (std::rename(file.temporary.c_str(), file.target.c_str()) != 0) break;
        ::close(file.lock);
    }
    if (next == m_held.size()) {
        m_held.clear();
        return true;
    }
    const int error = errno;
    m_failedTarget = m_held[next].target;
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(next));
    Drop();
    errno = error;
    return false;
}

void HeldRenames::Drop() {
    const int error = errno;
    for (const Held& file : m_held) {
        ::unlink(file.temporary.c_str());
        ::close(file.lock);
    }
    m_held.clear();
    errno = error;
}

void RemoveDeadTemporaries(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path path(target);
    const std::string targetName = path.filename().string();
    if (targetName.empty()) return;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (IsTemporaryOf(name, targetName)) RemoveIfUnlocked((folder / name).string());
    }
}

std::string LinkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current(path);
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current.string();
        const fs::path next = fs::read_symlink(current, error);
        if (error) return {};
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return {};
}

std::FILE* BeginSavingOver(const std::string& path, FileReplacement& replacement) {
    namespace fs = std::filesystem;
    const std::string target = LinkTarget(path);
    auto refused = [](int reason) -> std::FILE* {
        errno = reason;
        return nullptr;
    };
    if (target.empty()) return refused(ELOOP);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) return refused(EISDIR);
        if (!fs::is_regular_file(status)) return refused(0);
        // Without a write permission the file is read-only for everyone;
        // the rename would replace it regardless, so it is checked here.
        constexpr fs::perms anyWrite =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((status.permissions() & anyWrite) == fs::perms::none) return refused(EACCES);
        // Opening for update creates and changes nothing.
        std::FILE* probe = std::fopen(target.c_str(), "r+b");
        if (probe == nullptr) return nullptr;
        std::fclose(probe);
    }
    return replacement.Begin(target);
}

bool FinishSavingOver(std::FILE* stream, FileReplacement& replacement) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status target = fs::status(replacement.Target(), error);
    if (fs::exists(target)) fs::permissions(replacement.TemporaryName(), target.permissions(), error);
    return replacement.CloseAndCommit(stream);
}

bool SaveOver(const std::string& path, std::string_view bytes) {
    FileReplacement replacement;
    std::FILE* stream = BeginSavingOver(path, replacement);
    if (stream == nullptr) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
        FileReplacement::NoteFailedWrite(stream, errno);
    return FinishSavingOver(stream, replacement);
}
