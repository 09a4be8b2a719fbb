// The group lock between two processes: the second waits, gives up when the
// first keeps the group, and gets it as soon as the first ends or dies.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "common/test_support.h"
#include "store/group_lock.h"

namespace zqt {
namespace {

using namespace std::chrono_literals;
using test::ScratchDir;

// A child process that holds the group of the current directory until it is
// told to end (a byte on its pipe) or killed.
class LockHolder {
public:
    LockHolder() {
        int ready[2], stop[2];
        if (::pipe(ready) != 0 || ::pipe(stop) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            GroupLock lock = lock_group(0ms);
            char c = lock.held() ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(stop[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stop[0]);
        stop_ = stop[1];
        char c = 0;
        held_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { end(); }
    bool held() const { return held_; }
    void end() {
        if (pid_ <= 0) return;
        (void)!::write(stop_, "x", 1);
        reap();
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        reap();
    }

private:
    void reap() {
        ::waitpid(pid_, nullptr, 0);
        ::close(stop_);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int stop_ = -1;
    bool held_ = false;
};

TEST(GroupLock, SecondProcessIsRefusedWhileTheFirstHoldsTheGroup) {
    ScratchDir dir;
    LockHolder first;
    ASSERT_TRUE(first.held());
    const auto start = std::chrono::steady_clock::now();
    GroupLock second = lock_group(300ms);
    EXPECT_TRUE(second.busy());
    EXPECT_FALSE(second.held());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);  // it did wait
    first.end();
    GroupLock third = lock_group(0ms);
    EXPECT_TRUE(third.held());
    EXPECT_FALSE(third.busy());
    EXPECT_TRUE(dir.exists("LOCK.ZQT"));
}

TEST(GroupLock, KilledHolderReleasesTheGroup) {
    ScratchDir dir;
    LockHolder first;
    ASSERT_TRUE(first.held());
    first.kill();
    EXPECT_TRUE(lock_group(0ms).held());
}

TEST(GroupLock, AWaitingProcessGetsTheGroupWhenTheHolderEnds) {
    ScratchDir dir;
    LockHolder first;
    ASSERT_TRUE(first.held());
    pid_t waiter = ::fork();
    if (waiter == 0) ::_exit(lock_group(5s).held() ? 0 : 1);
    ::usleep(200000);
    first.end();
    int status = 0;
    ::waitpid(waiter, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(GroupLock, OtherGroupsAreNotBlocked) {
    ScratchDir dir;
    LockHolder first;
    ASSERT_TRUE(first.held());
    std::filesystem::create_directory(dir / "OTHER");
    std::filesystem::current_path(dir / "OTHER");
    EXPECT_TRUE(lock_group(0ms).held());
    std::filesystem::current_path(dir.path());
}

}  // namespace
}  // namespace zqt
