// A save killed at any moment leaves the settings file whole: the version before the write or the
// one after it, never a mix, a truncated file or an empty one.
#include "settings/felvora_settings.h"
#include "settings/ini_file.h"
#include "tests/settings/posix/posix_settings_test_support.h"

#include <csignal>
#include <iostream>
#include <optional>
#include <random>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using namespace settings_test;

namespace {

// Length values of many sizes, so that a torn write would show.
std::string lengthValue(unsigned i) {
    return std::string(1 + (i * 37) % 900, static_cast<char>('a' + i % 26));
}

std::string fileWith(const std::string &left, const std::string &length) {
    return "[Jin\xE9]\r\nx=1\r\n\r\n[nastaven\xED]\r\nlev\xFD okraj okna=" + left +
           "\r\nd\xE9lka=" + length + "\r\n\r\n; konec\r\n";
}

// Starts a process that saves without end, as "nobody" when asked and the tests run as root, and
// kills it at a random moment once its first save is done, however slowly the machine (or an
// emulator) starts a process; true when the kill is what ended it.
bool killedMidSave(const fs::path &path, std::mt19937 &random, bool unprivileged) {
    const unsigned first = random();
    int saving[2];
    if (pipe(saving) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(saving[0]);
        if (unprivileged)
            becomeNobodyWhenRoot();
        settings::TIniFile ini(path);
        for (unsigned i = first;; ++i) {
            ini.WriteString(felvora::section, felvora::lengthKey, lengthValue(i));
            ini.WriteInteger(felvora::section, felvora::leftKey, static_cast<int>(i % 100000));
            if (i == first) {
                [[maybe_unused]] const ssize_t told = write(saving[1], "s", 1);
                close(saving[1]);
            }
        }
    }
    close(saving[1]);
    char started;
    [[maybe_unused]] const ssize_t heard = read(saving[0], &started, 1);
    close(saving[0]);
    usleep(random() % 15000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A whole file holds exactly the text written for its own values, and a length that one save
// wrote.
bool isWhole(const std::string &content, const fs::path &path) {
    const settings::TIniFile ini(path);
    const std::string left =
        std::to_string(ini.ReadInteger(felvora::section, felvora::leftKey, -1));
    const std::string length = ini.ReadString(felvora::section, felvora::lengthKey, "");
    return content == fileWith(left, length) &&
           (length == "100" || length == std::string(length.size(), length[0]));
}

TEST(SaveCrash, KilledMidSaveLeavesAWholeFile) {
    const TemporaryFolder folder;
    const fs::path path = felvora::filePath(folder.path());
    const std::string original = fileWith("150", "100");
    writeBytes(path, original);

    std::mt19937 random(20261215);
    int interrupted = 0;
    for (int round = 0; round < 150; ++round) {
        interrupted += killedMidSave(path, random, false) ? 1 : 0;
        const std::string content = bytesOf(path);
        if (content == original)
            continue;
        ASSERT_TRUE(isWhole(content, path)) << "round " << round << ":\n" << content;
    }
    EXPECT_EQ(interrupted, 150);
}

// Interrupted saves leave no temporary file behind, or the next save removes it.
TEST(SaveCrash, KilledSavesLeaveNothingElseInTheFolder) {
    const TemporaryFolder folder;
    const fs::path path = felvora::filePath(folder.path());
    writeBytes(path, fileWith("150", "100"));
    std::mt19937 random(20261216);
    for (int round = 0; round < 200; ++round)
        killedMidSave(path, random, false);
    settings::TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "100");
    EXPECT_EQ(entriesIn(folder.path()), 1);
}

// In a folder that its user may write but not list (0300), the leftovers of killed saves cannot
// be found by listing it; the next save removes them all the same.
TEST(SaveCrash, KilledSavesInAFolderThatCannotBeListedLeaveNothingBehind) {
    const passwd *user = nobody();
    if (geteuid() == 0 && !user)
        GTEST_SKIP() << "no unprivileged user to run as (root lists every folder)";
    const TemporaryFolder folder;
    const fs::path dir = folder.path() / "write-only";
    fs::create_directory(dir);
    const fs::path path = felvora::filePath(dir);
    writeBytes(path, fileWith("150", "100"));
    if (user) {
        ASSERT_EQ(chown(dir.c_str(), user->pw_uid, user->pw_gid), 0);
        ASSERT_EQ(chown(path.c_str(), user->pw_uid, user->pw_gid), 0);
    }
    fs::permissions(dir, fs::perms::owner_write | fs::perms::owner_exec);
    std::mt19937 random(20261218);
    for (int round = 0; round < 200; ++round)
        killedMidSave(path, random, true);
    EXPECT_EQ(inChildProcess(true,
                             [&] {
                                 settings::TIniFile(path).WriteString(felvora::section,
                                                                      felvora::lengthKey, "100");
                                 return 0;
                             }),
              0);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(entriesIn(dir), 1);
}

// Where the folder takes no new file, the file is rewritten in place. That cannot be atomic; this
// counts the files that a kill left torn and keeps the count low, on a local file system and
// through FUSE (where each call is a round trip to another process, and no space is reserved).
struct InPlaceCase {
    const char *name;
    bool throughFuse;
};

void PrintTo(const InPlaceCase &c, std::ostream *out) {
    *out << c.name;
}

class KilledInPlace : public testing::TestWithParam<InPlaceCase> {};

TEST_P(KilledInPlace, SavesRarelyTearTheFile) {
    const passwd *user = nobody();
    if (geteuid() == 0 && !user)
        GTEST_SKIP() << "no unprivileged user to run as";
    const TemporaryFolder local, mirror;
    std::optional<Mounted> fuse;
    if (GetParam().throughFuse &&
        !fuse.emplace(Mounted::fuseMirror(local.path(), mirror.path())).mounted())
        GTEST_SKIP() << "needs root, FUSE and bindfs";
    const fs::path dir = GetParam().throughFuse ? mirror.path() : local.path();
    const fs::path path = felvora::filePath(dir);
    const std::string original = fileWith("150", "100");
    writeBytes(path, original);
    if (user) {
        ASSERT_EQ(chown(path.c_str(), user->pw_uid, user->pw_gid), 0);
    }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec |
                             (user ? fs::perms::owner_write : fs::perms::none));
    std::mt19937 random(20261217);
    constexpr int rounds = 1000;
    int torn = 0, changed = 0;
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(killedMidSave(path, random, true)) << "the saver stopped by itself";
        const std::string content = bytesOf(path);
        changed += content == original ? 0 : 1;
        if (content == original || isWhole(content, path))
            continue;
        ++torn;
        writeBytes(path, original); // the next round starts from a whole file again
    }
    std::cout << torn << " of " << rounds << " kills tore the file (" << changed
              << " changed it)\n";
    EXPECT_GT(changed, rounds / 2);
    // Measured on ext4: 1 to 4 in 1000, the kills that land between the write and the cut of a
    // shorter file; a flush between the two would tear most.
    EXPECT_LE(torn, rounds / 100);
    EXPECT_EQ(entriesIn(dir), 1);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, KilledInPlace,
                         testing::Values(InPlaceCase{"Local", false},
                                         InPlaceCase{"ThroughFuse", true}),
                         [](const testing::TestParamInfo<InPlaceCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
