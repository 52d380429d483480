// The settings folder of --config-folder is used only where it is the user's own.
#include "settings/file_system.h"
#include "tests/settings/posix/posix_settings_test_support.h"

#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace settings_test;

namespace {

// Makes the configuration home `config` as a case has it; why the case cannot be set up here,
// or nothing.
using Setup = std::function<std::string(const fs::path &config)>;

// The string that setup returns decides between running and skipping: empty means the case stands
// ready, anything else becomes the skip message. The entered field is the expected result.
struct FolderCase {
    const char *name;
    Setup setup;
    bool entered;
};

void PrintTo(const FolderCase &c, std::ostream *out) {
    *out << c.name;
}

// lchown changes a link itself and not its target. Since nobody() is null unless the tests run as
// root, an ordinary user gets the skip reason here.
std::string giveToNobody(const fs::path &path) {
    const passwd *user = nobody();
    if (!user)
        return "needs root and the user nobody as the other user";
    return lchown(path.c_str(), user->pw_uid, user->pw_gid) == 0 ? "" : "cannot give it away";
}

// create_directory leaves the mode to the umask, so the permissions are set again to exactly 0700.
void makePrivate(const fs::path &path) {
    fs::create_directory(path);
    fs::permissions(path, fs::perms::owner_all);
}

// Each refused case spoils one thing, the owner, the kind or the mode of one of the two folders,
// so that a refusal can be traced to it.
const FolderCase folderCases[] = {
    {"Missing", [](const fs::path &) { return std::string(); }, true},
    {"UsersOwn",
     [](const fs::path &config) {
         makePrivate(config);
         makePrivate(config / "felvora");
         return std::string();
     },
     true},
    {"MadeByAnotherUser",
     [](const fs::path &config) {
         makePrivate(config);
         makePrivate(config / "felvora");
         return giveToNobody(config / "felvora");
     },
     false},
    {"HomeMadeByAnotherUser",
     [](const fs::path &config) {
         makePrivate(config);
         // The program's folder is not made here, so only the owner of the configuration home can
         // cause the refusal.
         return giveToNobody(config);
     },
     false},
    {"LinkToAnotherFolder",
     [](const fs::path &config) {
         makePrivate(config);
         // The link's target is private and the user's own, which leaves the link itself as the
         // only ground for refusal.
         makePrivate(config.parent_path() / "elsewhere");
         fs::create_directory_symlink(config.parent_path() / "elsewhere", config / "felvora");
         return std::string();
     },
     false},
    {"WritableByOthers",
     [](const fs::path &config) {
         makePrivate(config);
         fs::create_directory(config / "felvora");
         fs::permissions(config / "felvora", fs::perms::all);
         return std::string();
     },
     false},
    {"HomeWritableByOthers",
     [](const fs::path &config) {
         fs::create_directory(config);
         fs::permissions(config, fs::perms::all | fs::perms::sticky_bit);
         return std::string();
     },
     false},
};

class ConfigFolder : public testing::TestWithParam<FolderCase> {};

// The configuration home lies in a world-writable sticky folder, where any user could have made
// it or the program's folder in it first.
TEST_P(ConfigFolder, IsEnteredOnlyWhereItIsTheUsersOwn) {
    const TemporaryFolder folder;
    fs::permissions(folder.path(), fs::perms::all | fs::perms::sticky_bit);
    const fs::path config = folder.path() / "config";
    const std::string why = GetParam().setup(config);
    if (!why.empty())
        GTEST_SKIP() << why;
    const fs::path start = fs::current_path();
    // A child process keeps the changed environment and working directory away from the other
    // tests. It stays root (false), because as nobody it would own the very folders that were
    // given away.
    const int status = inChildProcess(false, [&] {
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        const auto reason = settings::file_system::enterConfigFolder();
        // Status 1 is a proper refusal: a reason is given and the working directory has not moved.
        // Status 2 is a refusal that breaks either rule, and 3 is an entry into a folder with the
        // wrong path, mode or owner.
        if (reason)
            return !reason->empty() && fs::current_path() == start ? 1 : 2;
        struct stat info = {};
        // The mask 07777 takes in the setuid, setgid and sticky bits, so only a plain 0700 passes.
        return fs::current_path() == config / "felvora" && stat(".", &info) == 0 &&
                       (info.st_mode & 07777) == 0700 && info.st_uid == geteuid()
                   ? 0
                   : 3;
    });
    EXPECT_EQ(status, GetParam().entered ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Owners, ConfigFolder, testing::ValuesIn(folderCases),
                         [](const testing::TestParamInfo<FolderCase> &info) {
                             return std::string(info.param.name);
                         });

// The XDG specification has relative paths ignored, so the folder must come from HOME.
TEST(ConfigFolderHome, RelativeXdgConfigHomeMeansTheHomesConfigFolder) {
    const TemporaryFolder folder;
    const int status = inChildProcess(false, [&] {
        setenv("HOME", folder.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", "relative", 1);
        return !settings::file_system::enterConfigFolder() &&
                       fs::current_path() == folder.path() / ".config" / "felvora"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
}

} // namespace
