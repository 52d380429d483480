// Several processes at the same file: savers drop none of each other's keys and never mix their
// values, and another user holding a lock cannot hold up a start or a close.
#include "settings/felvora_settings.h"
#include "settings/ini_file.h"
#include "tests/settings/posix/posix_settings_test_support.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using namespace settings_test;

namespace {

constexpr int saved = 0, refused = 1;

std::string valueIn(const fs::path &path, std::string_view key) {
    return settings::TIniFile(path).ReadString(felvora::section, key, "default");
}

// A close: the four keys in one save, each holding `value`.
int close(const fs::path &path, const std::string &value) {
    try {
        settings::TIniFile(path).WriteStrings(felvora::section, {{felvora::leftKey, value},
                                                                 {felvora::topKey, value},
                                                                 {felvora::kpointKey, value},
                                                                 {felvora::lengthKey, value}});
        return saved;
    } catch (const settings::WriteRefused &) {
        return refused;
    }
}

int exitStatus(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SaveContention, TwoWindowsClosedTogetherSaveOneWindowsValues) {
    const TemporaryFolder folder;
    const fs::path path = felvora::filePath(folder.path());
    int mixed = 0;
    for (int round = 0; round < 100; ++round) {
        writeBytes(path, windowsEditionFile());
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t windows[2];
        for (const int window : {0, 1}) {
            windows[window] = fork();
            if (windows[window] == 0) {
                char go;
                if (read(start[0], &go, 1) != 1)
                    _exit(99);
                _exit(close(path, std::to_string(window + 1) + std::string(3000, '0')));
            }
        }
        ASSERT_EQ(write(start[1], "gg", 2), 2);
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t window : windows)
            EXPECT_EQ(exitStatus(window), saved);
        const std::string left = valueIn(path, felvora::leftKey);
        for (const auto key : {felvora::topKey, felvora::kpointKey, felvora::lengthKey})
            mixed += valueIn(path, key) == left ? 0 : 1;
    }
    EXPECT_EQ(mixed, 0);
}

// A saver stopped in the middle of a save (a slow disk, a huge file, a debugger) for longer
// than any wait: another saver that meanwhile saves its key must never see it lost; it may
// refuse instead.
TEST(SaveContention, ASaverStoppedMidSaveLosesNoOtherSaversKey) {
    const TemporaryFolder folder;
    const fs::path path = felvora::filePath(folder.path());
    std::string big = windowsEditionFile();
    while (big.size() < (std::size_t{50} << 20))
        big += "; " + std::string(1000, 'x') + "\r\n";
    writeBytes(path, big);
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t slow = fork();
    if (slow == 0) {
        settings::TIniFile ini(path);
        for (int i = 0;; ++i) {
            ini.WriteString("a", "a", std::to_string(i));
            if (write(done[1], "s", 1) != 1)
                _exit(99);
        }
    }
    char byte;
    ASSERT_EQ(read(done[0], &byte, 1), 1);
    usleep(20000); // well inside the next save of 50 MB
    kill(slow, SIGSTOP);
    const pid_t other = fork();
    if (other == 0) {
        try {
            settings::TIniFile(path).WriteString("b", "b", "1");
            _exit(saved);
        } catch (const settings::WriteRefused &) {
            _exit(refused);
        }
    }
    sleep(11); // longer than any wait for another saver
    kill(slow, SIGCONT);
    ASSERT_EQ(read(done[0], &byte, 1), 1); // the stopped save done
    kill(slow, SIGKILL);
    waitpid(slow, nullptr, 0);
    ::close(done[0]);
    ::close(done[1]);
    const int status = exitStatus(other);
    ASSERT_TRUE(status == saved || status == refused) << status;
    if (status == saved) {
        EXPECT_EQ(settings::TIniFile(path).ReadString("b", "b", "lost"), "1");
    }
}

enum class Hold { folderFlock, fileFlock, fileReadLock };

struct HoldCase {
    const char *name;
    Hold hold;
};

void PrintTo(const HoldCase &c, std::ostream *out) {
    *out << c.name;
}

class LockedByAnotherUser : public testing::TestWithParam<HoldCase> {};

// The other user may open the folder and read the file, and holds a lock on one of them for
// as long as it likes.
TEST_P(LockedByAnotherUser, DelaysNeitherStartNorCloseBeyondAMoment) {
    if (!nobody())
        GTEST_SKIP() << "needs root and the user nobody as the other user";
    const TemporaryFolder folder;
    const fs::path path = felvora::filePath(folder.path());
    writeBytes(path, windowsEditionFile());
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        becomeNobodyWhenRoot();
        const bool onFolder = GetParam().hold == Hold::folderFlock;
        const int fd = open(onFolder ? folder.path().c_str() : path.c_str(), O_RDONLY);
        struct flock range = {};
        range.l_type = F_RDLCK;
        range.l_whence = SEEK_SET;
        const bool locked = GetParam().hold == Hold::fileReadLock
                                ? fcntl(fd, F_OFD_SETLK, &range) == 0
                                : flock(fd, onFolder ? LOCK_EX : LOCK_SH) == 0;
        if (!locked || write(held[1], "h", 1) != 1)
            _exit(99);
        pause();
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(held[0], &byte, 1), 1);
    const int status = inChildProcess(false, [&] {
        alarm(5); // far longer than a moment
        if (valueIn(path, felvora::lengthKey) != "98,5")
            return 2;
        return close(path, "55");
    });
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ::close(held[0]);
    ::close(held[1]);
    EXPECT_EQ(status, saved) << (status == 128 + SIGALRM ? "held up" : "");
    EXPECT_EQ(valueIn(path, felvora::lengthKey), "55");
}

INSTANTIATE_TEST_SUITE_P(Locks, LockedByAnotherUser,
                         testing::Values(HoldCase{"FolderFlock", Hold::folderFlock},
                                         HoldCase{"FileFlock", Hold::fileFlock},
                                         HoldCase{"FileReadLock", Hold::fileReadLock}),
                         [](const testing::TestParamInfo<HoldCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
