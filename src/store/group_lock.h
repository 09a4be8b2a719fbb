#pragma once
// One writer per group directory. Every program that writes in a group (its
// current directory) holds an exclusive lock on the group's lock file from
// before its start-up to its end; the system drops the lock when the process
// dies, so a crash never leaves the group locked.
#include <chrono>
#include <filesystem>

namespace zqt {

inline constexpr const char* kGroupLockFile = "LOCK.ZQT";
inline constexpr const char* kGroupBusyMessage = "Another ZQT/2 Program Is Using This Group";
inline constexpr int kGroupBusyStatus = 5;
// How long a console tool waits for the program before it.
inline constexpr std::chrono::milliseconds kConsoleLockWait{10000};

class GroupLock {
public:
    GroupLock() = default;
    GroupLock(GroupLock&& other) noexcept;
    GroupLock& operator=(GroupLock&& other) noexcept;
    GroupLock(const GroupLock&) = delete;
    GroupLock& operator=(const GroupLock&) = delete;
    ~GroupLock();

    // Another program holds the group. A group whose lock file cannot be
    // made (a directory nobody may write to) is not busy: nothing can be
    // written there to collide.
    bool busy() const { return busy_; }
    bool held() const { return fd_ >= 0; }
    // When the lock was taken: a temporary file older than this was left by
    // a program that died.
    std::filesystem::file_time_type taken_at() const { return taken_at_; }

private:
    friend GroupLock lock_group(std::chrono::milliseconds wait);
    int fd_ = -1;
    bool busy_ = false;
    std::filesystem::file_time_type taken_at_{};
};

// Locks the group in the current directory, trying again until `wait` has
// passed.
GroupLock lock_group(std::chrono::milliseconds wait);

// The console tools' rule: wait up to kConsoleLockWait; when the group stays
// busy, say kGroupBusyMessage on standard error (the caller then exits with
// kGroupBusyStatus).
GroupLock lock_group_for_console();

}  // namespace zqt
