// A save ended at any moment (TerminateProcess, as a crash or the task manager ends a program)
// leaves the settings file whole: the version before the write or the one after it, never a
// missing, truncated or mixed file; and the next save leaves nothing else in the folder.
#include "settings/felvora_settings.h"
#include "settings/ini_file.h"
#include "tests/settings/windows/windows_settings_test_support.h"

#include <cstdlib>
#include <random>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using settings::TIniFile;

namespace {

using namespace windows_settings_test;

// Length values of many sizes, so that a torn write would show.
std::string lengthValue(unsigned i) {
    return std::string(1 + (i * 37) % 900, static_cast<char>('a' + i % 26));
}

// A file of about 1 MB: other sections before and after the program's own.
std::string fileWith(const std::string &left, const std::string &length) {
    const std::string filler(500000, 'x');
    return "[P\xF8"
           "ed]\r\nv=" +
           filler + "\r\n\r\n[nastaven\xED]\r\nlev\xFD okraj okna=" + left +
           "\r\nd\xE9lka=" + length + "\r\n\r\n[Po]\r\nw=" + filler + "\r\n";
}

// A whole file holds exactly the text written for its own values, and a length that one save
// wrote.
bool isWhole(const std::string &content, const fs::path &path) {
    const TIniFile ini(path);
    const std::string left =
        std::to_string(ini.ReadInteger(felvora::section, felvora::leftKey, -1));
    const std::string length = ini.ReadString(felvora::section, felvora::lengthKey, "");
    return !length.empty() && content == fileWith(left, length) &&
           (length == "100" || length == std::string(length.size(), length[0]));
}

// The saving process of KilledMidSaveLeavesAWholeFile: saves the file FELVORA_TEST_FILE without
// end, from the value FELVORA_TEST_FIRST on, and sets the event FELVORA_TEST_EVENT once its first
// save is done.
TEST(DISABLED_KilledSaver, SavesWithoutEnd) {
    const wchar_t *file = ::_wgetenv(L"FELVORA_TEST_FILE");
    const wchar_t *event = ::_wgetenv(L"FELVORA_TEST_EVENT");
    const char *first = std::getenv("FELVORA_TEST_FIRST");
    ASSERT_TRUE(file && event && first);
    const HANDLE saved = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, event);
    TIniFile ini{fs::path(file)};
    for (auto i = static_cast<unsigned>(std::strtoul(first, nullptr, 10));; ++i) {
        ini.WriteStrings(felvora::section, {{felvora::lengthKey, lengthValue(i)},
                                            {felvora::leftKey, std::to_string(i % 100000)}});
        ::SetEvent(saved);
    }
}

// Starts a process that saves without end and ends it at a random moment, 0 to 50 ms after its
// first save is done, however slowly the machine starts a process; false when it never saved.
bool killedMidSave(std::mt19937 &random) {
    const std::wstring event = L"Local\\felvora-kill-test-" +
                               std::to_wstring(::GetCurrentProcessId()) + L"-" +
                               std::to_wstring(random());
    const HANDLE saved = ::CreateEventW(nullptr, TRUE, FALSE, event.c_str());
    ::SetEnvironmentVariableW(L"FELVORA_TEST_EVENT", event.c_str());
    ::SetEnvironmentVariableW(L"FELVORA_TEST_FIRST", std::to_wstring(random() % 100000).c_str());
    SecondProcess saver(L"--gtest_also_run_disabled_tests --gtest_filter=DISABLED_KilledSaver.*");
    const HANDLE either[] = {saved, saver.handle()};
    const bool started =
        saver.handle() && ::WaitForMultipleObjects(2, either, FALSE, 60000) == WAIT_OBJECT_0;
    ::Sleep(random() % 51);
    saver.terminate();
    ::CloseHandle(saved);
    return started;
}

TEST(SaveCrash, KilledMidSaveLeavesAWholeFileAndNothingElse) {
    const TemporaryFolder folder;
    const fs::path path = felvora::filePath(folder.path());
    const std::string original = fileWith("150", "100");
    writeBytes(path, original);
    ::SetEnvironmentVariableW(L"FELVORA_TEST_FILE", path.c_str());
    std::mt19937 random(20261215);
    constexpr int rounds = 200;
    int changed = 0;
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(killedMidSave(random)) << "round " << round << ": the saver never saved";
        const std::string content = bytesOf(path);
        if (content == original)
            continue;
        ++changed;
        ASSERT_TRUE(isWhole(content, path))
            << "round " << round << ": " << content.size() << " bytes: " << content.substr(0, 60);
    }
    std::cout << changed << " of " << rounds << " killed saves left a new file\n";
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "100");
    EXPECT_EQ(entriesIn(folder.path()), std::vector<std::wstring>{L"Felvora.ini"});
}

} // namespace
