// The settings file on POSIX systems: permissions, links, named pipes, file-size limits and
// names that are not UTF-8.
#include "settings/felvora_settings.h"
#include "settings/file_system.h"
#include "settings/ini_file.h"
#include "tests/settings/posix/posix_settings_test_support.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using settings::TIniFile;
using settings::WriteRefused;
using namespace settings_test;

namespace {

// A plain open of a pipe for reading waits until a writer comes, so a blocking read would hang the
// test here. The last check shows that the refused save did not put a regular file in the pipe's
// place either.
TEST_F(IniFile, NamedPipeInPlaceOfTheFileNeitherBlocksNorIsWritten) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    TIniFile ini(path);
    // No writer ever opens the pipe: reading must not wait for one.
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "100");
    expectRefused(ini);
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(IniFile, KeepsPermissions) {
    writeBytes(path, "[nastavení]\r\n");
    // Mode 0640 differs from both 0600 and 0644, so a new file made with either of those modes
    // would be noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "1");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFile, SymbolicLinkStaysALink) {
    fs::create_directory(dir / "real");
    writeBytes(dir / "real" / "target.ini", windowsEditionFile());
    // The target is relative and is resolved from the folder that holds the link, not from the
    // working directory.
    fs::create_symlink("real/target.ini", path);
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "77");
    // symlink_status looks at the link itself; status would follow it and report the target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_EQ(
        TIniFile(dir / "real" / "target.ini").ReadString(felvora::section, felvora::lengthKey, ""),
        "77");
}

TEST_F(IniFile, WriteThatRunsOutOfSpaceLeavesTheOldFile) {
    const std::string before = windowsEditionFile();
    writeBytes(path, before);
    // The size limit and the ignored signal last as long as the process, so they are confined to a
    // child.
    const int status = inChildProcess(false, [&] {
        // Left at its default, the signal would kill the child. Once it is ignored, the write
        // fails with EFBIG and the save can report the failure.
        std::signal(SIGXFSZ, SIG_IGN); // a full disk: writes past 256 bytes fail
        const rlimit limit{256, 256};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            // The value alone has 1000 bytes, so the new content exceeds the limit of 256 whatever
            // else the file holds.
            TIniFile(path).WriteString(felvora::section, felvora::lengthKey,
                                       std::string(1000, '9'));
        } catch (const WriteRefused &) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(entriesIn(dir), 1) << "a temporary file was left behind";
}

TEST_F(IniFile, FileWithoutPermissionsReadsAsDefaultsAndIsRefused) {
    writeBytes(path, windowsEditionFile());
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Status 1 means that the file's value was read after all, 2 that the save was not refused,
    // and 0 that both went as expected.
    const int status = inChildProcess(true, [&] {
        TIniFile ini(path);
        if (ini.ReadString(felvora::section, felvora::lengthKey, "100") != "100")
            return 1;
        try {
            ini.WriteString(felvora::section, felvora::lengthKey, "1");
        } catch (const WriteRefused &) {
            return 0;
        }
        return 2;
    });
    // Without root the child stays the file's owner and may read it, so its status says nothing
    // and is dropped.
    if (geteuid() != 0)
        GTEST_SKIP() << "the file belongs to this user, so it stays readable";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytesOf(path), windowsEditionFile());
}

TEST_F(IniFile, WorkingDirectoryWhoseNameIsNotUtf8) {
    const fs::path latin2 = dir / "d\xE9lka"; // "délka" in Windows-1250: not UTF-8
    fs::create_directory(latin2);
    writeBytes(felvora::filePath(latin2), windowsEditionFile());
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process. It is put back before the first
    // expectation, so a failed check cannot leave later tests in this folder.
    fs::current_path(latin2);
    const fs::path working = settings::file_system::workingDirectory();
    fs::current_path(before);
    EXPECT_EQ(working, latin2);
    TIniFile ini(felvora::filePath(working));
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "98,5");
    ini.WriteString(felvora::section, felvora::lengthKey, "101");
    // Reading through the original path, not the reported one, shows that the save reached the
    // same file and that no byte of the name was changed on the way.
    EXPECT_EQ(
        TIniFile(felvora::filePath(latin2)).ReadString(felvora::section, felvora::lengthKey, ""),
        "101");
}

} // namespace
