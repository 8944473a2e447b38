#include "session/room_set_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string describe(const std::string& path, const std::string& why) {
    return path + '\n' + why;
}

std::string systemError(int error) {
    return std::strerror(error);
}

// Closes a file descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads up to `limit` bytes; false with errno set when reading fails.
bool readUpTo(int fd, unsigned char* buffer, std::size_t limit, std::size_t& got) {
    got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, buffer + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool decodeRoomSet(const unsigned char* bytes, std::size_t size, RoomSet& set, std::string& why) {
    if (size == 0) {
        why = "The file is empty: it holds no rooms.";
        return false;
    }
    const std::size_t used = std::min<std::size_t>(size, RoomSetBytes);
    for (std::size_t i = 0; i < used; ++i) {
        if (bytes[i] < CodeCount) continue;
        // Rooms, rows and columns are counted from 1, as a designer counts them.
        const std::size_t cellIndex = i % RoomBytes;
        why = "Room " + std::to_string(i / RoomBytes + 1) + ", row " +
              std::to_string(cellIndex / RoomColumns + 1) + ", column " +
              std::to_string(cellIndex % RoomColumns + 1) + " holds the code " +
              std::to_string(bytes[i]) + ", which is not a room code (0 to 10).";
        return false;
    }
    std::copy(bytes, bytes + used, set.begin());
    return true;
}

bool readRoomSet(const std::string& path, RoomSet& set, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = describe(path, why);
        return false;
    };
    FileDescriptor file;
    // Non-blocking, so that a FIFO with no writer refuses at once instead of
    // waiting forever; reading a plain file is unaffected.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) return fail(systemError(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) == 0 && S_ISDIR(info.st_mode)) return fail(systemError(EISDIR));
    unsigned char bytes[RoomSetBytes];
    std::size_t got = 0;
    if (!readUpTo(file.fd, bytes, sizeof bytes, got)) return fail(systemError(errno));
    std::string why;
    if (!decodeRoomSet(bytes, got, set, why)) return fail(why);
    return true;
}

bool writeRoomSet(const std::string& path, const RoomSet& set, std::string& error) {
    auto fail = [&](int code) {
        error = describe(path, systemError(code));
        return false;
    };
    // A link is followed: the file it points to gets the new rooms and the
    // link stays a link.
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    // The new file is written beside the old one and renamed over it, so
    // that a failure at any point (a full disk) leaves the old file whole.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return fail(EISDIR);
    std::string temporary;
    FileDescriptor file;
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporary = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (file.fd < 0) return fail(EEXIST);
    auto abandon = [&](int code) {
        ::close(file.fd);
        file.fd = -1;
        ::unlink(temporary.c_str());
        return fail(code);
    };
    if (replacing && ::fchmod(file.fd, old.st_mode & 07777) != 0) return abandon(errno);
    if (!writeAll(file.fd, set.data(), set.size())) return abandon(errno);
    if (::fsync(file.fd) != 0) return abandon(errno);
    if (::close(file.fd) != 0) {
        file.fd = -1;
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(code);
    }
    file.fd = -1;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(code);
    }
    return true;
}
