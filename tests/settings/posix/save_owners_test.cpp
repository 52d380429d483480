// A save on every kind of file system and for every owner keeps who may read and write the file,
// saves where the file can be written at all, and leaves nothing else behind.
#include "settings/felvora_settings.h"
#include "settings/ini_file.h"
#include "tests/settings/posix/posix_settings_test_support.h"

#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using namespace settings_test;

namespace {

// The save may run in a child process, so its outcome has to fit in an exit status: these two
// numbers are what comes back.
constexpr int saved = 0, refused = 1;

// Turns a refused write into a status. An exception of another type is not caught here, so it
// cannot pass for a refusal.
int save(const fs::path &path, const std::string &length) {
    try {
        settings::TIniFile(path).WriteString(felvora::section, felvora::lengthKey, length);
        return saved;
    } catch (const settings::WriteRefused &) {
        return refused;
    }
}

// Reads through a new TIniFile rather than the one that saved. A result of "default" means that
// the length was not found.
std::string lengthIn(const fs::path &path) {
    return settings::TIniFile(path).ReadString(felvora::section, felvora::lengthKey, "default");
}

// What decides who may read and write a file.
struct Access {
    uid_t owner;
    gid_t group;
    mode_t mode;
    nlink_t links;
    std::map<std::string, std::string> attributes; // the ACL among them
    // Compares every field. The link count matters as much as the mode: a file with two names that
    // was replaced by a new one would show 1 link instead of 2.
    bool operator==(const Access &) const = default;
};

Access accessOf(const fs::path &path) {
    struct stat info = {};
    // lstat looks at the name itself, so a symbolic link put in the file's place would show as a
    // different mode.
    if (lstat(path.c_str(), &info) != 0)
        return {};
    Access access{info.st_uid, info.st_gid, info.st_mode, info.st_nlink, {}};
    std::string names(4096, '\0');
    const ssize_t size = llistxattr(path.c_str(), names.data(), names.size());
    // The names come back in one buffer, each ended by a NUL. For "user.a\0user.b\0" the size is
    // 14 and `at` goes 0, 7, 14, where the loop ends. A failed call gives -1 and the loop is not
    // entered.
    for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size);
         at = names.find('\0', at) + 1) {
        std::string value(4096, '\0');
        const ssize_t length = lgetxattr(path.c_str(), &names[at], value.data(), value.size());
        // Cuts the buffer to the bytes really received, so that the padding does not count in
        // comparisons. An attribute that cannot be read is kept with an empty value.
        value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        access.attributes[&names[at]] = value;
    }
    return access;
}

std::ostream &operator<<(std::ostream &out, const Access &access) {
    // Octal is for the mode alone. The stream keeps its number base, so it is set back before the
    // link count.
    out << access.owner << ":" << access.group << " " << std::oct << access.mode << std::dec
        << " links " << access.links;
    for (const auto &[name, value] : access.attributes)
        out << " " << name << "(" << value.size() << " bytes)";
    return out;
}

// A POSIX ACL as the kernel stores it: user::rw-, user:<uid>:rw-, group::---, mask::rw-,
// other::---.
std::string aclGranting(uid_t user) {
    std::string acl;
    // Appends the lowest byte first, as the stored form is little-endian: add(6, 2) gives 06 00.
    const auto add = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    add(2, 4); // version
    const std::uint32_t none = 0xFFFFFFFF;
    // The kernel takes the entries in this order of tags, and wants a mask once a named user is
    // present. Entries that name nobody carry the id `none`. The whole is 4 + 5 * 8 = 44 bytes.
    for (const auto &[tag, permissions, id] : {std::tuple{0x01u, 6u, none},
                                               {0x02u, 6u, static_cast<std::uint32_t>(user)},
                                               {0x04u, 0u, none},
                                               {0x10u, 6u, none},
                                               {0x20u, 0u, none}}) {
        add(tag, 2);
        add(permissions, 2);
        add(id, 4);
    }
    return acl;
}

// The place a case saves in: the folder (made afresh for each case) and the file's path; the
// setting up says why it cannot be had here, or nothing.
struct Place {
    fs::path dir;
    fs::path file;
    // Kept here so that the mount outlives the setup function that made it. Empty for cases that
    // mount nothing.
    std::optional<Mounted> mount;
};
using Setup = std::function<std::string(Place &)>;

struct OwnerCase {
    const char *name;
    Setup setup;
    bool byNobody; // saved by "nobody" rather than root
};

// An empty answer means the case can run, as with the setups themselves.
std::string needsRoot() {
    return nobody() ? "" : "needs root and the user nobody";
}

const OwnerCase ownerCases[] = {
    {"PrivateFileWithAclAndAttribute",
     [](Place &p) {
         if (auto why = needsRoot(); !why.empty())
             return why;
         // Setting the ACL afterwards shows its mask in the group bits, so 0600 becomes 0660
         // although the group's own entry grants nothing. A save that kept the mode but lost the
         // ACL would open the file to the group.
         fs::permissions(p.file, fs::perms::owner_read | fs::perms::owner_write);
         const std::string acl = aclGranting(nobody()->pw_uid);
         if (setxattr(p.file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
             setxattr(p.file.c_str(), "user.felvora", "kept", 4, 0) != 0)
             return std::string("the file system takes no ACL or user attribute");
         return std::string();
     },
     false},
    {"GroupMembersSaveInASharedFolder",
     [](Place &p) {
         if (auto why = needsRoot(); !why.empty())
             return why;
         const gid_t shared = nobody()->pw_gid;
         const passwd *daemon = getpwnam("daemon"); // overwrites what nobody() gave
         if (!daemon)
             return std::string("needs the user daemon as the file's owner");
         const uid_t owner = daemon->pw_uid;
         // The saver belongs to the file's group but does not own the file. A replacement made by
         // "nobody" would belong to "nobody", who cannot give it back to the old owner, so the
         // comparison of owners would fail.
         if (chown(p.dir.c_str(), owner, shared) != 0 || chown(p.file.c_str(), owner, shared) != 0)
             return std::string("cannot give the folder away");
         fs::permissions(p.dir, fs::perms::owner_all | fs::perms::group_all |
                                    fs::perms::others_read | fs::perms::others_exec);
         fs::permissions(p.file, fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::group_write);
         return std::string();
     },
     true},
    {"FileWithASecondName",
     [](Place &p) {
         fs::create_hard_link(p.file, p.dir / "second.ini");
         return std::string();
     },
     false},
    {"AppendOnlyFolder",
     [](Place &p) {
         const int dir = open(p.dir.c_str(), O_RDONLY | O_DIRECTORY);
         int flags = 0;
         // Reads the flags, adds the append flag and writes them back, stopping at the first
         // failure. Such a folder accepts new names but lets none be renamed or removed, so a
         // temporary file made there would stay behind.
         const bool set = dir >= 0 && ioctl(dir, FS_IOC_GETFLAGS, &flags) == 0 &&
                          (flags |= FS_APPEND_FL, ioctl(dir, FS_IOC_SETFLAGS, &flags) == 0);
         if (dir >= 0)
             close(dir);
         return set ? std::string() : std::string("needs root and a file system with chattr +a");
     },
     false},
    {"FatStick",
     [](Place &p) {
         const fs::path stick = p.dir / "stick";
         if (!p.mount.emplace(Mounted::fatStick(p.dir / "stick.img", stick)).mounted())
             return std::string("needs root, FUSE, fusefat and mkfs.vfat (dosfstools)");
         // The settings file now lies on the mounted stick, which is why the test counts entries
         // in the file's parent folder and not in `dir`.
         p.file = felvora::filePath(stick);
         writeBytes(p.file, windowsEditionFile());
         return std::string();
     },
     false},
    {"FileMountedOnItsOwn",
     [](Place &p) {
         const fs::path source = p.dir / "source.ini";
         writeBytes(source, windowsEditionFile());
         // The settings file becomes a mount point, and the kernel does not let another file be
         // renamed over one.
         return p.mount.emplace(Mounted::boundFile(source, p.file)).mounted()
                    ? std::string()
                    : std::string("needs root to mount");
     },
     false},
};

void PrintTo(const OwnerCase &c, std::ostream *out) {
    *out << c.name;
}

class SaveOwners : public testing::TestWithParam<OwnerCase> {};

TEST_P(SaveOwners, KeepWhoMayReadAndWriteAndLeaveNothingBehind) {
    const TemporaryFolder folder;
    // Declared after the folder, so a mount held here is destroyed before the folder's own
    // clean-up starts.
    Place place{folder.path(), felvora::filePath(folder.path()), {}};
    writeBytes(place.file, windowsEditionFile());
    const std::string why = GetParam().setup(place);
    if (!why.empty())
        GTEST_SKIP() << why;
    // Taken after the setup, which changes owners, modes and names, so the comparison shows what
    // the save alone did.
    const Access before = accessOf(place.file);
    const long entries = entriesIn(place.file.parent_path());

    EXPECT_EQ(inChildProcess(GetParam().byNobody, [&] { return save(place.file, "77"); }), saved);
    EXPECT_EQ(lengthIn(place.file), "77") << bytesOf(place.file);
    EXPECT_EQ(accessOf(place.file), before);
    EXPECT_EQ(entriesIn(place.file.parent_path()), entries);
    // A second name shows the same file.
    if (fs::exists(place.dir / "second.ini")) {
        EXPECT_EQ(bytesOf(place.dir / "second.ini"), bytesOf(place.file));
    }
    // The folder may be emptied again.
    const int dir = open(place.dir.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    // The checks above do not end the test when they fail, so this is reached after a failed save
    // too. With the flag still set, the temporary folder could not remove its entries.
    if (dir >= 0 && ioctl(dir, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL)) {
        flags &= ~FS_APPEND_FL;
        ioctl(dir, FS_IOC_SETFLAGS, &flags);
    }
    if (dir >= 0)
        close(dir);
}

INSTANTIATE_TEST_SUITE_P(FileSystemsAndOwners, SaveOwners, testing::ValuesIn(ownerCases),
                         [](const testing::TestParamInfo<OwnerCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
