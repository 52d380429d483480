// What a save keeps on Windows besides the text: a link and its target, another hard link, the
// owner and access list, and a folder clear of leftovers and of stale locks.
#include "settings/felvora_settings.h"
#include "settings/ini_file.h"
#include "tests/settings/windows/windows_settings_test_support.h"

#include <aclapi.h>
#include <algorithm>
#include <sddl.h>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using settings::TIniFile;

namespace {

using namespace windows_settings_test;

std::string lengthIn(const fs::path &path) {
    return TIniFile(path).ReadString(felvora::section, felvora::lengthKey, "");
}

void saveLength(const fs::path &path, const std::string &length) {
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, length);
}

// The file's owner and access list in Windows' text form, as Windows (or Wine) shows them.
std::wstring securityOf(const fs::path &path) {
    constexpr SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, parts, nullptr, nullptr, nullptr,
                                nullptr, &descriptor) != ERROR_SUCCESS)
        return L"<none>";
    wchar_t *text = nullptr;
    ::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, parts,
                                                           &text, nullptr);
    std::wstring result = text ? text : L"<unreadable>";
    ::LocalFree(text);
    ::LocalFree(descriptor);
    return result;
}

class WindowsSave : public testing::Test {
protected:
    TemporaryFolder folder;
    fs::path dir = folder.path();
    fs::path path = felvora::filePath(dir);
};

// Felvora.ini a symbolic link into another folder: the save goes to the target, which stays
// whole, and the link stays a link. Under Wine the link is a Unix one (Wine shows it as a plain
// file and makes none itself).
TEST_F(WindowsSave, SymbolicLinksTargetIsSavedAndTheLinkKept) {
    const fs::path shared = dir / L"shared", mine = dir / L"mine";
    ASSERT_TRUE(::CreateDirectoryW(shared.c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW(mine.c_str(), nullptr));
    const fs::path target = shared / L"settings.ini", link = felvora::filePath(mine);
    writeBytes(target, windowsEditionFile());
    if (!runUnix(L"/bin/ln -s ../shared/settings.ini " + widen(unixPath(link))))
        ::CreateSymbolicLinkW(link.c_str(), L"..\\shared\\settings.ini",
                              SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    if (!eventually([&] { return bytesOf(link) == windowsEditionFile(); }))
        GTEST_SKIP() << "no symbolic link can be made here";
    saveLength(link, "77");
    EXPECT_EQ(lengthIn(target), "77");
    EXPECT_EQ(lengthIn(link), "77");
    // Still one file under two names: what the target gets, the link shows.
    writeBytes(target, "[nastaven\xED]\r\nd\xE9lka=66\r\n");
    EXPECT_EQ(lengthIn(link), "66");
    EXPECT_EQ(entriesIn(shared), std::vector<std::wstring>{L"settings.ini"});
    EXPECT_EQ(entriesIn(mine), std::vector<std::wstring>{L"Felvora.ini"});
}

// Another name of the same file (a hard link) sees the save: the file is rewritten in place.
TEST_F(WindowsSave, OtherHardLinkSeesTheSave) {
    writeBytes(path, windowsEditionFile());
    const fs::path other = dir / L"other.ini";
    ASSERT_TRUE(::CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
    saveLength(path, "91");
    EXPECT_EQ(lengthIn(other), "91");
    EXPECT_EQ(bytesOf(other), bytesOf(path));
    saveLength(other, "92");
    EXPECT_EQ(lengthIn(path), "92");
    auto names = entriesIn(dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Felvora.ini", L"other.ini"}));
}

// An access list that lets everyone change the file is kept as it was.
TEST_F(WindowsSave, AccessListIsKept) {
    writeBytes(path, windowsEditionFile());
    PSECURITY_DESCRIPTOR wanted = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"D:(A;;FA;;;SY)(A;;FA;;;OW)(A;;0x1301bf;;;WD)", SDDL_REVISION_1, &wanted, nullptr));
    BOOL present = FALSE, defaulted = FALSE;
    PACL list = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(wanted, &present, &list, &defaulted));
    ASSERT_EQ(::SetNamedSecurityInfoW(const_cast<wchar_t *>(path.c_str()), SE_FILE_OBJECT,
                                      DACL_SECURITY_INFORMATION, nullptr, nullptr, list, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    ::LocalFree(wanted);
    const std::wstring before = securityOf(path);
    ASSERT_NE(before.find(L";;;WD)"), std::wstring::npos) << before;
    saveLength(path, "93");
    EXPECT_EQ(securityOf(path), before);
    EXPECT_EQ(lengthIn(path), "93");
    EXPECT_EQ(entriesIn(dir), std::vector<std::wstring>{L"Felvora.ini"});
}

// A file of another user that everyone may write keeps its owner and access list: a new file
// could not have that owner, so the file is rewritten in place. Made under Wine run as root,
// where the owner is the Unix one.
TEST_F(WindowsSave, AnotherUsersFileKeepsItsOwner) {
    writeBytes(path, windowsEditionFile());
    const std::wstring before = securityOf(path);
    const std::wstring unixName = widen(unixPath(path));
    if (!runUnix(L"/bin/sh -c \"chown nobody '" + unixName + L"' && chmod 666 '" + unixName +
                 L"' && touch '" + unixName + L".done'\"") ||
        !eventually([&] { return fs::exists(path.native() + L".done"); }) ||
        securityOf(path) == before)
        GTEST_SKIP() << "no file of another owner can be made here (needs Wine run as root)";
    ::DeleteFileW((path.native() + L".done").c_str());
    const std::wstring others = securityOf(path);
    saveLength(path, "94");
    EXPECT_EQ(securityOf(path), others);
    EXPECT_EQ(lengthIn(path), "94");
    EXPECT_EQ(entriesIn(dir), std::vector<std::wstring>{L"Felvora.ini"});
}

// What a stale lock of earlier versions leaves costs nothing: a read-only lock file or a folder
// of that name neither holds up nor refuses a save, and an empty one is removed.
struct StaleLock {
    const char *name;
    bool folder;
    DWORD attributes;
    bool removed;
};

void PrintTo(const StaleLock &stale, std::ostream *out) {
    *out << stale.name;
}

class StaleLockFile : public WindowsSave, public testing::WithParamInterface<StaleLock> {};

TEST_P(StaleLockFile, CostsNothing) {
    writeBytes(path, windowsEditionFile());
    const fs::path lock = dir / L".Felvora.ini.lock";
    if (GetParam().folder) {
        ASSERT_TRUE(::CreateDirectoryW(lock.c_str(), nullptr));
    } else {
        writeBytes(lock, "");
    }
    ASSERT_TRUE(::SetFileAttributesW(lock.c_str(), GetParam().attributes));
    EXPECT_EQ(lengthIn(path), "98,5");
    saveLength(path, "95");
    EXPECT_EQ(lengthIn(path), "95");
    EXPECT_EQ(::GetFileAttributesW(lock.c_str()) == INVALID_FILE_ATTRIBUTES, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StaleLockFile,
    testing::Values(StaleLock{"EmptyFile", false, FILE_ATTRIBUTE_HIDDEN, true},
                    StaleLock{"ReadOnlyFile", false, FILE_ATTRIBUTE_READONLY, false},
                    StaleLock{"Folder", true, FILE_ATTRIBUTE_DIRECTORY, false}),
    [](const testing::TestParamInfo<StaleLock> &info) { return std::string(info.param.name); });

// Leftovers are told by whether a process still holds them, never by a process id (which comes
// again after a restart): a new file named after this very process but held by nobody goes, one
// held open stays; ReplaceFileW's empty "rfXXXX.tmp" files go, other files stay.
TEST_F(WindowsSave, LeftoversNoProcessHoldsAreRemoved) {
    writeBytes(path, windowsEditionFile());
    const std::wstring self = std::to_wstring(::GetCurrentProcessId());
    const fs::path orphan = dir / (L".Felvora.ini." + self + L".123");
    const fs::path inUse = dir / (L".Felvora.ini." + self + L".456");
    for (const fs::path &file : {orphan, inUse})
        writeBytes(file, "half a file");
    for (const wchar_t *name : {L"rf1a2b.tmp", L"rfF.tmp", L"RF00C1.tmp"})
        writeBytes(dir / name, "");
    const std::vector<std::pair<const wchar_t *, const char *>> kept = {
        {L"rf12.tmp", "not empty"}, {L"rfzz.tmp", ""}, {L"rf12345.tmp", ""}, {L"xrf1.tmp", ""}};
    for (const auto &[name, content] : kept)
        writeBytes(dir / name, content);
    const HANDLE holder = ::CreateFileW(inUse.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    saveLength(path, "96");
    ::CloseHandle(holder);
    auto names = entriesIn(dir);
    std::sort(names.begin(), names.end());
    std::vector<std::wstring> expected = {L"Felvora.ini", inUse.filename().wstring()};
    for (const auto &[name, content] : kept)
        expected.emplace_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(lengthIn(path), "96");
}

// A disk without room for a second copy: the file is rewritten in place, as on Linux, rather
// than the save refused. Run as root, tools/run-windows-tests names a small file system of its
// own in FELVORA_TEST_SMALL_FOLDER.
TEST(WindowsFullDisk, FileIsRewrittenInPlace) {
    const wchar_t *small = ::_wgetenv(L"FELVORA_TEST_SMALL_FOLDER");
    if (!small)
        GTEST_SKIP() << "no small file system prepared (tools/run-windows-tests as root)";
    const fs::path path = felvora::filePath(small);
    // Over half of the file system, so that no second copy fits.
    const std::string other = "[Jin\xE9]\r\n" + std::string(700000, 'x') + "\r\n";
    const std::string before = other + "[nastaven\xED]\r\nd\xE9lka=98,5\r\n";
    writeBytes(path, before);
    saveLength(path, "97,5");
    EXPECT_EQ(bytesOf(path), other + "[nastaven\xED]\r\nd\xE9lka=97,5\r\n");
    EXPECT_EQ(entriesIn(small), std::vector<std::wstring>{L"Felvora.ini"});
    ::DeleteFileW(path.c_str());
}

} // namespace
