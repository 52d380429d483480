/*
 * Runs real saves on Windows and checks what they leave behind: the file's bytes and attributes,
 * the names in its folder, the refusal while another saver holds the file, and what the system's
 * own profile reader sees. The fixtures work in a fresh temporary folder and save through
 * TIniFile; a Save object held directly plays the rival saver. A disabled test is the body of the
 * second processes, which get their file and key from environment variables. The working directory
 * and APPDATA belong to the whole process, so the tests that change them put them back.
 */
#include "settings/felvora_settings.h"
#include "settings/file_system.h"
#include "settings/ini_file.h"
#include "tests/settings/windows/windows_settings_test_support.h"

#include <cstdlib>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
namespace file_system = settings::file_system;
using settings::TIniFile;
using settings::WriteRefused;

namespace {

using namespace windows_settings_test;

class WindowsFile : public testing::Test {
protected:
    void expectRefused(TIniFile &ini) {
        EXPECT_THROW(ini.WriteString(felvora::section, felvora::lengthKey, "1"), WriteRefused);
    }

    // Initialised in this order, each from the one before; the folder is removed after the test
    // with whatever is still in it.
    TemporaryFolder folder;
    fs::path dir = folder.path();
    fs::path path = felvora::filePath(dir);
};

TEST_F(WindowsFile, ReplacingKeepsTheFilesAttributes) {
    writeBytes(path, windowsEditionFile());
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), kept));
    // Reads the attributes back because a file system may accept the call and still not store
    // them. The mask leaves out other bits that the system may set.
    if ((::GetFileAttributesW(path.c_str()) & kept) != kept)
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "106");
    EXPECT_EQ(::GetFileAttributesW(path.c_str()) & kept, kept);
    EXPECT_EQ(TIniFile(path).ReadString(felvora::section, felvora::lengthKey, ""), "106");
}

TEST_F(WindowsFile, LeftoversOfAnInterruptedSaveAreRemoved) {
    writeBytes(path, windowsEditionFile());
    // A process id that no process has: Windows gives ids in multiples of four.
    const fs::path leftover = dir / L".Felvora.ini.4294967295.12345";
    // Has the leftover's prefix but no process id and number after it, so it must survive with its
    // content.
    const fs::path unrelated = dir / L".Felvora.ini.notes";
    writeBytes(leftover, "half");
    writeBytes(unrelated, "mine");
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "1");
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(bytesOf(unrelated), "mine");
}

TEST_F(WindowsFile, LockFileLeftByAPowerFailureIsTakenAndRemoved) {
    writeBytes(path, windowsEditionFile());
    // No process has this file open, so its mere presence must not stop the save. The exact list
    // of names at the end shows that it is gone afterwards.
    writeBytes(dir / L".Felvora.ini.lock", "");
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "2");
    EXPECT_EQ(TIniFile(path).ReadString(felvora::section, felvora::lengthKey, ""), "2");
    EXPECT_EQ(entriesIn(dir), std::vector<std::wstring>{L"Felvora.ini"});
}

// The second process of TwoSavingProcessesDropNoneOfEachOthersKeys: writes the key named in
// FELVORA_TEST_KEY many times into the file FELVORA_TEST_FILE.
TEST(DISABLED_SavingProcess, WritesItsKeyManyTimes) {
    // The DISABLED_ prefix keeps this test out of a normal run, where the two variables are not
    // set.
    const wchar_t *file = ::_wgetenv(L"FELVORA_TEST_FILE");
    const char *key = std::getenv("FELVORA_TEST_KEY");
    ASSERT_TRUE(file && key);
    for (int round = 1; round <= 40; ++round)
        TIniFile(fs::path(file)).WriteString(felvora::section, key, std::to_string(round));
}

TEST_F(WindowsFile, TwoSavingProcessesDropNoneOfEachOthersKeys) {
    writeBytes(path, windowsEditionFile());
    ::SetEnvironmentVariableW(L"FELVORA_TEST_FILE", path.c_str());
    const std::wstring child =
        L"--gtest_also_run_disabled_tests --gtest_filter=DISABLED_SavingProcess.*";
    ::SetEnvironmentVariableW(L"FELVORA_TEST_KEY", L"a");
    // A process receives a copy of the environment when it is created, so switching the key to "b"
    // afterwards leaves the first child writing "a".
    SecondProcess first(child);
    ::SetEnvironmentVariableW(L"FELVORA_TEST_KEY", L"b");
    SecondProcess second(child);
    EXPECT_EQ(first.exitStatus(), 0u);
    EXPECT_EQ(second.exitStatus(), 0u);
    const TIniFile ini(path);
    // Both keys must show the last of the 40 rounds, and the length that neither child writes must
    // keep the fixture's value.
    EXPECT_EQ(ini.ReadString(felvora::section, "a", ""), "40");
    EXPECT_EQ(ini.ReadString(felvora::section, "b", ""), "40");
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, ""), "98,5");
    EXPECT_EQ(entriesIn(dir), std::vector<std::wstring>{L"Felvora.ini"});
}

// Another saver that holds the file for longer than a save can take (a stopped process): the
// save is refused rather than made over it, and the file is as it was. Held on this thread, only
// the lock on the file itself stands in the way; held on another, the saves' mutex does too.
TEST_F(WindowsFile, SaveHeldUpByAnotherIsRefused) {
    const std::string before = windowsEditionFile();
    writeBytes(path, before);
    for (const bool otherThread : {false, true}) {
        // An optional, so that the hold can be released before the folder is listed.
        std::optional<file_system::Save> held;
        std::thread holder;
        if (otherThread) {
            // Two manual-reset events order the threads: `taken` holds this one back until the
            // other has its Save, and `done` keeps that Save alive until the refusal has been
            // checked.
            const HANDLE taken = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
            const HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
            holder = std::thread([&] {
                file_system::Save other(path);
                ::SetEvent(taken);
                ::WaitForSingleObject(done, INFINITE);
            });
            ::WaitForSingleObject(taken, INFINITE);
            TIniFile ini(path);
            expectRefused(ini);
            ::SetEvent(done);
            // The holder's Save is destroyed when its function ends, so joining also makes sure
            // that the file is released before the checks below.
            holder.join();
            ::CloseHandle(taken);
            ::CloseHandle(done);
        } else {
            held.emplace(path);
            TIniFile ini(path);
            expectRefused(ini);
            held.reset();
        }
        EXPECT_EQ(bytesOf(path), before) << otherThread;
        EXPECT_EQ(entriesIn(dir), std::vector<std::wstring>{L"Felvora.ini"}) << otherThread;
    }
}

// Restores the working directory when the test ends.
class WorkingDirectory : public WindowsFile {
protected:
    // Runs before the base class removes the temporary folder; Windows does not delete a directory
    // that is a process's current one.
    ~WorkingDirectory() override { ::SetCurrentDirectoryW(before.c_str()); }
    fs::path before = fs::current_path();
};

TEST_F(WorkingDirectory, NameOutsideTheCodePageSurvives) {
    // Windows-1250 has the Czech letters but not the last two characters, so a path that went
    // through that code page on the way would no longer match.
    const fs::path named = dir / L"Skoky \u010Cu\u010Dice \u65E5\u672C";
    ASSERT_TRUE(::CreateDirectoryW(named.c_str(), nullptr));
    writeBytes(felvora::filePath(named), windowsEditionFile());
    ASSERT_TRUE(::SetCurrentDirectoryW(named.c_str()));
    const fs::path working = file_system::workingDirectory();
    EXPECT_EQ(working.wstring(), named.wstring());
    TIniFile ini(felvora::filePath(working));
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "98,5");
    ini.WriteString(felvora::section, felvora::lengthKey, "101");
    EXPECT_EQ(
        TIniFile(felvora::filePath(named)).ReadString(felvora::section, felvora::lengthKey, ""),
        "101");
}

TEST_F(WorkingDirectory, ConfigFolderIsMadeInTheApplicationData) {
    const fs::path appData = dir / L"Roaming \u65E5";
    ASSERT_TRUE(::CreateDirectoryW(appData.c_str(), nullptr));
    wchar_t old[MAX_PATH] = {};
    // A result of 0 means that APPDATA was not set; passing nullptr later then deletes the
    // variable instead of leaving it empty.
    const bool hadOne = ::GetEnvironmentVariableW(L"APPDATA", old, MAX_PATH) > 0;
    ::SetEnvironmentVariableW(L"APPDATA", appData.c_str());
    const auto failure = file_system::enterConfigFolder();
    const fs::path working = file_system::workingDirectory();
    ::SetEnvironmentVariableW(L"APPDATA", hadOne ? old : nullptr);
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(working.wstring(), (appData / L"Felvora").wstring());
    // Again, now that the folder is there.
    ::SetEnvironmentVariableW(L"APPDATA", appData.c_str());
    // The first call made the folder and entered it; a folder that already exists must not count
    // as a failure.
    EXPECT_EQ(file_system::enterConfigFolder(), std::nullopt);
    ::SetEnvironmentVariableW(L"APPDATA", hadOne ? old : nullptr);
}

TEST_F(WorkingDirectory, ConfigFolderThatCannotBeMadeIsExplained) {
    writeBytes(dir / L"Felvora", "a file where the folder belongs");
    wchar_t old[MAX_PATH] = {};
    const bool hadOne = ::GetEnvironmentVariableW(L"APPDATA", old, MAX_PATH) > 0;
    ::SetEnvironmentVariableW(L"APPDATA", dir.c_str());
    // APPDATA is restored right after this call, before the ASSERT_TRUE that can leave the test
    // early.
    const auto failure = file_system::enterConfigFolder();
    ::SetEnvironmentVariableW(L"APPDATA", hadOne ? old : nullptr);
    ASSERT_TRUE(failure);
    // The explanation has to name the folder and stay on one line, and the failed call must leave
    // the working directory as it was.
    EXPECT_NE(failure->find("Felvora"), std::string::npos) << *failure;
    EXPECT_EQ(failure->find('\n'), std::string::npos);
    EXPECT_EQ(file_system::workingDirectory().wstring(), before.wstring());
}

// Windows' own reader of private-profile files finds what we wrote, in the system's code page.
TEST_F(WindowsFile, WindowsOwnProfileReaderReadsOurFile) {
    TIniFile ini(path);
    ini.WriteStrings(felvora::section, {{felvora::lengthKey, "98,5"}, {felvora::kpointKey, "ů"}});
    wchar_t value[64] = {};
    ::GetPrivateProfileStringW(L"nastaven\u00ED", L"d\u00E9lka", L"none", value, 64, path.c_str());
    EXPECT_STREQ(value, L"98,5");
    // The accented letters read so far have the same bytes in Windows-1250 and Windows-1252, but
    // "ů" does not: its byte 0xF9 is "ù" in 1252. The last check therefore holds only where the
    // system's code page is 1250.
    if (::GetACP() != 1250)
        GTEST_SKIP() << "the system code page is " << ::GetACP() << ", not Windows-1250";
    ::GetPrivateProfileStringW(L"nastaven\u00ED", L"kritick\u00FD bod", L"none", value, 64,
                               path.c_str());
    EXPECT_STREQ(value, L"\u016F");
}

} // namespace
