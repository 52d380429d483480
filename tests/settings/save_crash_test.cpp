// A save killed at any moment leaves the settings file whole: the version before the write or the
// one after it, never a mix, a truncated file or an empty one.
#include "settings/felvora_settings.h"
#include "settings/ini_file.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;

namespace {

// A file that cannot be opened gives an empty string, which the comparison with the rebuilt file
// then reports as a failure.
std::string bytesOf(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Length values of many sizes, so that a torn write would show.
std::string lengthValue(unsigned i) {
    // Gives 1 to 900 copies of one letter: i = 25 makes 26 times 'z', i = 26 makes 63 times 'a'.
    return std::string(1 + (i * 37) % 900, static_cast<char>('a' + i % 26));
}

std::string fileWith(const std::string &left, const std::string &length) {
    return "[Jin\xE9]\r\nx=1\r\n\r\n[nastaven\xED]\r\nlev\xFD okraj okna=" + left +
           "\r\nd\xE9lka=" + length + "\r\n\r\n; konec\r\n";
}

TEST(SaveCrash, KilledMidSaveLeavesAWholeFile) {
    std::string pattern = (fs::temp_directory_path() / "felvora-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path path = felvora::filePath(dir);
    const std::string original = fileWith("150", "100");
    std::ofstream(path, std::ios::binary) << original;

    std::mt19937 random(20261215);
    int interrupted = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            settings::TIniFile ini(path);
            // fork copied the generator, so the draw here does not advance the parent's. The
            // parent draws the same number for its delay, and the next round starts from a new
            // one.
            for (unsigned i = random();; ++i) {
                ini.WriteString(felvora::section, felvora::lengthKey, lengthValue(i));
                ini.WriteInteger(felvora::section, felvora::leftKey, static_cast<int>(i % 100000));
            }
        }
        usleep(random() % 15000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        interrupted += WIFSIGNALED(status) ? 1 : 0;

        const std::string content = bytesOf(path);
        if (content == original)
            continue;
        const settings::TIniFile ini(path);
        const std::string left =
            std::to_string(ini.ReadInteger(felvora::section, felvora::leftKey, -1));
        const std::string length = ini.ReadString(felvora::section, felvora::lengthKey, "");
        // The kill can fall between the two writes, so left and length may come from different
        // steps. Rebuilding the whole file from the two values and comparing every byte shows a
        // part lost, cut or doubled anywhere.
        ASSERT_EQ(content, fileWith(left, length)) << "round " << round;
        // Neighbouring steps use different letters, so a value mixed from two of them would not be
        // one letter repeated.
        ASSERT_TRUE(length == "100" || length == std::string(length.size(), length[0]))
            << "round " << round;
    }
    EXPECT_EQ(interrupted, 150);
    fs::remove_all(dir);
}

} // namespace
