// Opening an input file only when it is a regular file.
// Called by: the farm file reader, the weather file and the message lookup.
#include "farmdata/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::FILE* OpenRegularFile(const std::string& name, const char* mode, bool& notRegular) {
    notRegular = false;
    // Something other than a regular file is not even opened: opening some
    // devices does something of its own.
    if (!IsRegularFile(name) && AnythingThere(name)) {
        notRegular = true;
        return nullptr;
    }
    // Without waiting: a FIFO put in the file's place since is not waited for.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        notRegular = true;
        return nullptr;
    }
    // Reads of a regular file never wait; the flag is cleared all the same.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, mode);
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}
