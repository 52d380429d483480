// Saves that a hostile user or a hostile file system cannot turn into lost data, a write outside
// the settings file, a leak of its content or a needless refusal.
#include "settings/felvora_settings.h"
#include "settings/ini_file.h"
#include "tests/settings/posix/posix_settings_test_support.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using settings::TIniFile;
using settings::WriteRefused;
using namespace settings_test;

namespace {

// Child process exit codes.
constexpr int saved = 0, refused = 1;

// Gives a status that can also serve as a child's exit code. Exceptions other than WriteRefused
// pass through.
int save(const fs::path &path, const std::string &length) {
    try {
        TIniFile(path).WriteString(felvora::section, felvora::lengthKey, length);
        return saved;
    } catch (const WriteRefused &) {
        return refused;
    }
}

std::string lengthIn(const fs::path &path) {
    return TIniFile(path).ReadString(felvora::section, felvora::lengthKey, "default");
}

class SaveSafety : public testing::Test {
protected:
    // The order of these members matters: `dir` is initialised from `folder`, and `path` from
    // `dir`.
    TemporaryFolder folder;
    fs::path dir = folder.path();
    fs::path path = felvora::filePath(dir);
};

TEST_F(SaveSafety, FullDiskDuringAnInPlaceSaveLeavesEveryByte) {
    const passwd *user = nobody();
    if (!user)
        GTEST_SKIP() << "needs root and the user nobody: an in-place save on a mounted small disk";
    const auto disk = Mounted::smallDisk(dir / "disk", "16k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    // The directory takes no new file from "nobody", the file is theirs: saved in place.
    const fs::path file = felvora::filePath(dir / "disk");
    // Each added line is 11 + 1 + 2 = 14 bytes, `i % 10` keeping the number to one digit. Growth
    // stops between 4067 and 4080 bytes, so the file still fits in one page of 4096 while a value
    // of 1000 characters pushes it past the end.
    std::string before = windowsEditionFile();
    for (int i = 0; before.size() + 14 < 4081; ++i)
        before += "; poznamka " + std::to_string(i % 10) + "\r\n";
    writeBytes(file, before);
    ASSERT_EQ(chown(file.c_str(), user->pw_uid, user->pw_gid), 0);
    // The rest of the disk taken, so that a file longer than its one page finds no room.
    {
        // Flushing after every block brings the full disk to light at once: the failed flush marks
        // the stream bad and the next write ends the loop.
        std::ofstream filler(dir / "disk" / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    const std::string longer(1000, '9');
    EXPECT_EQ(inChildProcess(true, [&] { return save(file, longer); }), refused);
    // The refusal has to come before the old content is touched, as there is no second copy to
    // restore it from.
    EXPECT_EQ(bytesOf(file), before);
    // Where the new text fits, the same save goes through.
    EXPECT_EQ(inChildProcess(true, [&] { return save(file, "1"); }), saved);
    EXPECT_EQ(lengthIn(file), "1");
}

// One arrangement of owners and directory mode. `followed` is the expected outcome, for reading
// and saving alike.
struct LinkCase {
    const char *name;
    fs::perms directory;
    bool directoryOwnedByNobody;
    bool linkOwnedByNobody;
    bool followed;
};

class PlantedLink : public testing::TestWithParam<LinkCase> {};

// Root saving in a directory where another user may have planted the settings file's link.
TEST_P(PlantedLink, IsFollowedOnlyWhereTheKernelsRuleAllows) {
    const passwd *user = nobody();
    if (!user)
        GTEST_SKIP() << "needs root and the user nobody to plant a link";
    const LinkCase &c = GetParam();
    // The link and its target lie in separate folders, so the directory's mode and owner bear on
    // the link alone.
    const TemporaryFolder folder, private_;
    const fs::path rootsFile = private_.path() / "root.ini";
    const std::string before = windowsEditionFile();
    writeBytes(rootsFile, before);
    fs::permissions(folder.path(), c.directory);
    if (c.directoryOwnedByNobody) {
        ASSERT_EQ(chown(folder.path().c_str(), user->pw_uid, user->pw_gid), 0);
    }
    const fs::path link = felvora::filePath(folder.path());
    fs::create_symlink(rootsFile, link);
    if (c.linkOwnedByNobody) {
        // lchown changes the link itself. chown would follow it and give away root's file instead.
        ASSERT_EQ(lchown(link.c_str(), user->pw_uid, user->pw_gid), 0);
    }

    // A link that is not followed reads as if there were no settings, and the save through it is
    // refused with the target left at "98,5".
    EXPECT_EQ(lengthIn(link), c.followed ? "98,5" : "default");
    EXPECT_EQ(save(link, "66"), c.followed ? saved : refused);
    EXPECT_EQ(lengthIn(rootsFile), c.followed ? "66" : "98,5");
    // Even a followed link must still be a link: the save changes the target, not the name that
    // leads to it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
}

constexpr fs::perms stickyWorldWritable = fs::perms::all | fs::perms::sticky_bit;

// The kernel's rule holds back a link only in a directory both sticky and world-writable, and only
// when the link's owner is neither the follower nor the directory's owner. The first case meets
// all of this. Each other case changes one condition, which is enough for the link to be followed;
// the last directory is 1755, sticky but not writable by all.
INSTANTIATE_TEST_SUITE_P(
    Owners, PlantedLink,
    testing::Values(
        LinkCase{"OtherUsersLinkInStickyWorldWritableDirectory", stickyWorldWritable, false, true,
                 false},
        LinkCase{"OwnLinkInStickyDirectory", stickyWorldWritable, false, false, true},
        LinkCase{"LinkOfTheStickyDirectorysOwner", stickyWorldWritable, true, true, true},
        LinkCase{"OtherUsersLinkInWorldWritableDirectory", fs::perms::all, false, true, true},
        LinkCase{"OtherUsersLinkInStickyDirectoryOnlyTheOwnerWrites",
                 fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                     fs::perms::others_read | fs::perms::others_exec | fs::perms::sticky_bit,
                 false, true, true}),
    [](const testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

TEST_F(SaveSafety, NoOtherUserCanOpenTheContentOfAPrivateFile) {
    if (!nobody())
        GTEST_SKIP() << "needs root and the user nobody as the other user";
    writeBytes(path, "[nastaven\xED]\r\nkritick\xFD bod=tajn\xE9\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    // The other user opens every name that appears in the folder, as fast as it can.
    const pid_t spy = fork();
    if (spy == 0) {
        // The child must drop its copy of the writing end, or the pipe would never count as closed
        // and the loop below would not end.
        close(done[1]);
        becomeNobodyWhenRoot();
        int opened = 0;
        pollfd finished{done[0], POLLIN, 0};
        // With no waiting time, poll gives 0 while the pipe is open and empty. Once the parent
        // closes the writing end it reports the hang-up, and the loop stops.
        while (poll(&finished, 1, 0) == 0) {
            std::error_code error;
            for (const auto &entry : fs::directory_iterator(dir, error)) {
                // O_NONBLOCK keeps the open from waiting on an entry such as a named pipe.
                const int fd = open(entry.path().c_str(), O_RDONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++opened;
                    close(fd);
                }
            }
        }
        // _exit skips destructors, so the child does not delete the temporary folder that the
        // parent is still using.
        _exit(opened > 0 ? 1 : 0);
    }
    close(done[0]);
    TIniFile ini(path);
    // The value differs in every round, so each of the 300 saves has something new to write while
    // the other process looks.
    for (int i = 0; i < 300; ++i)
        ini.WriteString(felvora::section, felvora::lengthKey, std::to_string(i));
    // This is the signal to stop, so it must come before waitpid; the other way round both
    // processes would wait for each other.
    close(done[1]);
    int status = 0;
    waitpid(spy, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user opened a file in the folder";
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SaveSafety, LeftoversOfInterruptedSavesAreRemoved) {
    writeBytes(path, windowsEditionFile());
    // A process that is gone: its temporary file can only be a leftover.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    // The child must be collected first: until then it still holds its process number as a zombie.
    waitpid(gone, nullptr, 0);
    // The process number is part of the name: for process 4321 it is ".Felvora.ini.4321.123456".
    // The ".bak" file below starts the same way but has no such number, so it must survive.
    const fs::path leftover = dir / (".Felvora.ini." + std::to_string(gone) + ".123456");
    writeBytes(leftover, "[nastaven\xED]\r\nd\xE9");
    writeBytes(dir / ".Felvora.ini.bak", "kept");
    writeBytes(dir / "notes.txt", "kept");
    EXPECT_EQ(save(path, "5"), saved);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(dir / ".Felvora.ini.bak"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    // The settings file and the two files to keep.
    EXPECT_EQ(entriesIn(dir), 3);
}

TEST_F(SaveSafety, AnotherUsersWritableFileInAStickyDirectoryIsSaved) {
    if (!nobody())
        GTEST_SKIP() << "needs root and the user nobody: the file must belong to another user";
    writeBytes(path, windowsEditionFile());
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read |
                              fs::perms::others_write);
    fs::permissions(dir, stickyWorldWritable);
    // "nobody" may write to the file, but the sticky bit forbids replacing an entry that belongs
    // to another user. The save can succeed only by writing into the existing file.
    EXPECT_EQ(inChildProcess(true, [&] { return save(path, "44"); }), saved);
    EXPECT_EQ(lengthIn(path), "44");
    EXPECT_EQ(entriesIn(dir), 1);
}

TEST_F(SaveSafety, LinkToATargetWithALongNameIsSaved) {
    // A name may have 255 bytes on the usual file systems. A temporary name of the form used for
    // leftovers adds 9 bytes and the process number, so 244 goes over the limit from three digits
    // on.
    const fs::path target = dir / std::string(244, 't');
    writeBytes(target, windowsEditionFile());
    // The link holds the bare file name, which is resolved from the link's own folder.
    fs::create_symlink(target.filename(), path);
    EXPECT_EQ(save(path, "33"), saved);
    EXPECT_EQ(lengthIn(target), "33");
    EXPECT_EQ(entriesIn(dir), 2);
}

TEST_F(SaveSafety, HugeSparseFileReadsAsDefaultsAndIsNeverWritten) {
    std::ofstream(path, std::ios::binary) << "[nastaven\xED]\r\nd\xE9lka=5\r\n";
    // Extends the file to 64 GiB without storing the zeros. The wide type is needed because the
    // shift would overflow an int.
    fs::resize_file(path, std::uintmax_t{64} << 30);
    const int status = inChildProcess(false, [&] {
        // The file begins with a valid length of 5, so "default" shows that the content was turned
        // down as a whole. Status 2 tells a wrong read from either outcome of the save.
        if (lengthIn(path) != "default")
            return 2;
        return save(path, "6");
    });
    EXPECT_EQ(status, refused);
    EXPECT_EQ(fs::file_size(path), std::uintmax_t{64} << 30);
}

TEST_F(SaveSafety, ConcurrentSaversDropNoKeys) {
    constexpr int keysEach = 60;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    const auto saver = [&](char name) {
        const pid_t child = fork();
        if (child == 0) {
            char go;
            // Each child waits here for one byte. The parent writes two after both forks, so the
            // savers start close together and their saves overlap.
            if (read(start[0], &go, 1) != 1)
                _exit(99);
            TIniFile ini(path);
            // The keys are "a0" to "a59" and "b0" to "b59", so the savers share no key. One can go
            // missing only if a saver writes back content read before the other's change.
            for (int i = 0; i < keysEach; ++i)
                ini.WriteInteger("s", name + std::to_string(i), i);
            _exit(0);
        }
        return child;
    };
    const pid_t first = saver('a'), second = saver('b');
    ASSERT_EQ(write(start[1], "gg", 2), 2);
    for (const pid_t child : {first, second}) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    close(start[0]);
    close(start[1]);
    const TIniFile ini(path);
    int missing = 0;
    // -1 lies outside the stored values 0 to 59, so a lost key cannot look like a kept one.
    for (const char name : {'a', 'b'})
        for (int i = 0; i < keysEach; ++i)
            missing += ini.ReadInteger("s", name + std::to_string(i), -1) == i ? 0 : 1;
    EXPECT_EQ(missing, 0);
}

} // namespace

namespace {

struct LimitCase {
    const char *name;
    bool inPlace; // the folder takes no new file from the saver
};

void PrintTo(const LimitCase &c, std::ostream *out) {
    *out << c.name;
}

class FileSizeLimit : public testing::TestWithParam<LimitCase> {};

// `ulimit -f 64` below the file's size: the save is refused and the file is as it was, rather
// than the process dying of SIGXFSZ halfway through a write.
TEST_P(FileSizeLimit, RefusesTheSaveAndLeavesEveryByte) {
    const passwd *user = nobody();
    // Without root the tests' own user does the saving, so a missing "nobody" matters only to
    // root.
    if (GetParam().inPlace && geteuid() == 0 && !user)
        GTEST_SKIP() << "no unprivileged user to run as";
    const TemporaryFolder folder;
    const fs::path path = felvora::filePath(folder.path());
    std::string before = windowsEditionFile();
    // Lines of 104 bytes bring the file to at least 100000 bytes, well above the limit of 65536
    // set below.
    while (before.size() < 100000)
        before += "; " + std::string(100, 'x') + "\r\n";
    writeBytes(path, before);
    if (GetParam().inPlace) {
        if (user) {
            ASSERT_EQ(chown(path.c_str(), user->pw_uid, user->pw_gid), 0);
        }
        // When root runs the test the folder stays root's with mode 0755, and "nobody" cannot add
        // to it. Otherwise the saver owns the folder, so the owner's write permission has to go as
        // well.
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec |
                                           (user ? fs::perms::owner_write : fs::perms::none));
    }
    const int status = inChildProcess(GetParam().inPlace, [&] {
        // Set inside the child, since a lowered hard limit would stay with the test process.
        // Status 97 keeps a failure to set it apart from a refusal.
        const rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 97;
        return save(path, std::string(1000, '7'));
    });
    EXPECT_EQ(status, refused);
    EXPECT_EQ(bytesOf(path), before);
    // A temporary file begun before the limit was met must be gone as well.
    EXPECT_EQ(entriesIn(folder.path()), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileSizeLimit,
                         testing::Values(LimitCase{"NewFile", false}, LimitCase{"InPlace", true}),
                         [](const testing::TestParamInfo<LimitCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
