/*
 * Takes an exclusive flock on the group's lock file and keeps the open descriptor in a move-only
 * GroupLock, whose destructor closes it and so lets go of the lock. lock_group polls until its
 * deadline, and its result tells three outcomes apart: held, busy, or neither when the file could
 * not be opened or locked.
 */
#include "store/group_lock.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "store/dos_path.h"

namespace zqt {

namespace {

constexpr std::chrono::milliseconds kRetryPause{50};

int open_lock_file() {
    const std::filesystem::path path = resolve_existing(kGroupLockFile);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file that this user may only read still takes the lock.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd;
}

}  // namespace

GroupLock::GroupLock(GroupLock&& other) noexcept
    : fd_(other.fd_), busy_(other.busy_), taken_at_(other.taken_at_) {
    // Otherwise the moved-from object's destructor would close the descriptor that the new owner
    // relies on.
    other.fd_ = -1;
}

GroupLock& GroupLock::operator=(GroupLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        busy_ = other.busy_;
        taken_at_ = other.taken_at_;
        other.fd_ = -1;
    }
    return *this;
}

GroupLock::~GroupLock() {
    if (fd_ >= 0) ::close(fd_);
}

GroupLock lock_group(std::chrono::milliseconds wait) {
    GroupLock lock;
    lock.taken_at_ = std::filesystem::file_time_type::clock::now();
    const int fd = open_lock_file();
    if (fd < 0) return lock;
    const auto give_up = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock.fd_ = fd;
            // Stamped again because the wait may have lasted seconds: files the previous holder
            // wrote meanwhile must count as older than this lock.
            lock.taken_at_ = std::filesystem::file_time_type::clock::now();
            return lock;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return lock;
        }
        // Tested after the try, so a wait of zero still tries once.
        if (std::chrono::steady_clock::now() >= give_up) break;
        std::this_thread::sleep_for(kRetryPause);
    }
    ::close(fd);
    lock.busy_ = true;
    return lock;
}

GroupLock lock_group_for_console() {
    GroupLock lock = lock_group(kConsoleLockWait);
    if (lock.busy()) std::fprintf(stderr, "%s\n", kGroupBusyMessage);
    return lock;
}

}  // namespace zqt
