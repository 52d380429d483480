// The POSIX side of the settings tests' helpers: permissions, and the save run as "nobody" where
// the tests run as root.
#include "tests/settings/posix/posix_settings_test_support.h"

namespace settings_test {

void makeReadOnly(const fs::path &file) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

FolderWithoutNewFiles::FolderWithoutNewFiles(const fs::path &folder, std::string_view content)
    : folder_(folder) {
    const passwd *user = nobody();
    if (geteuid() == 0 && !user) {
        whyNot_ = "no unprivileged user to run the save as";
        return;
    }
    writeBytes(file(), content);
    // The file is the saving user's own, the folder is not open to it.
    if (user && chown(file().c_str(), user->pw_uid, user->pw_gid) != 0) {
        whyNot_ = "the file cannot be given to nobody";
        return;
    }
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
}

FolderWithoutNewFiles::~FolderWithoutNewFiles() {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::all, ignored);
}

int FolderWithoutNewFiles::save(const std::function<int()> &save) const {
    return inChildProcess(true, save);
}

} // namespace settings_test
