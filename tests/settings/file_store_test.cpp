// The desktop's store: "Felvora.ini" in the working directory at start, for the whole run.
#include "settings/file_store.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace settings_test;

// A fresh folder as the working directory while the object lives.
class InFolder : public testing::Test {
protected:
    InFolder() : previous_(fs::current_path()) { fs::current_path(folder.path()); }
    ~InFolder() override {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    fs::path settingsPath() const { return settings::felvora::filePath(folder.path()); }

    TemporaryFolder folder;

private:
    fs::path previous_;
};

TEST_F(InFolder, TheFileInTheWorkingDirectoryAtStartWhereverItGoesLater) {
    settings::FileStore store;
    EXPECT_EQ(store.adresar, folder.path());
    EXPECT_EQ(store.soubor.FileName(), settingsPath());
    const TemporaryFolder elsewhere;
    fs::current_path(elsewhere.path());
    store.save({1, 2, "90", "98,5"});
    EXPECT_EQ(bytesOf(settingsPath()),
              "[nastaven\xED]\r\nlev\xFD okraj okna=1\r\nhorn\xED okraj okna=2\r\n"
              "kritick\xFD bod=90\r\nd\xE9lka=98,5\r\n");
    EXPECT_FALSE(fs::exists(settings::felvora::filePath(elsewhere.path())));
}

TEST_F(InFolder, LoadsWhatTheWindowsEditionWrote) {
    writeBytes(settingsPath(), windowsEditionFile());
    settings::FileStore store;
    EXPECT_EQ(store.load(), (settings::Remembered{312, -40, "116", "98,5"}));
}

TEST_F(InFolder, ARefusedSaveNamesTheFileAndLeavesItAsItWas) {
    fs::create_directory(settingsPath()); // a folder where the file should be: refused even to root
    settings::FileStore store;
    try {
        store.save({1, 2, "3", "4"});
        FAIL() << "the save was not refused";
    } catch (const settings::WriteRefused &refused) {
        EXPECT_EQ(std::string(refused.what()), "Unable to write to " + utf8(settingsPath()));
    }
    EXPECT_TRUE(fs::is_directory(settingsPath()));
}

} // namespace
