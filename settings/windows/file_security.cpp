#include "settings/windows/file_security.h"

#include <aclapi.h>
#include <sddl.h>
#include <string>

namespace settings::windows {

namespace {

constexpr DWORD settableAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;
constexpr SECURITY_INFORMATION described =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// A file's security descriptor and its parts, freed when it goes.
struct Security {
    explicit Security(const Handle &file) {
        ok = ::GetSecurityInfo(file.get(), SE_FILE_OBJECT, described, &owner, &group, &dacl,
                               nullptr, &descriptor) == ERROR_SUCCESS;
    }
    ~Security() { ::LocalFree(descriptor); }
    Security(const Security &) = delete;
    Security &operator=(const Security &) = delete;

    // The access list in Windows' text form, with its flags (protected, inherited...).
    std::wstring accessList() const {
        wchar_t *text = nullptr;
        if (!descriptor ||
            !::ConvertSecurityDescriptorToStringSecurityDescriptorW(
                descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr))
            return L"?";
        std::wstring result = text;
        ::LocalFree(text);
        return result;
    }
    bool protectedList() const {
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        return descriptor && ::GetSecurityDescriptorControl(descriptor, &control, &revision) &&
               (control & SE_DACL_PROTECTED);
    }

    bool ok = false;
    PSID owner = nullptr, group = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
};

bool sameSid(PSID a, PSID b) {
    return (!a && !b) || (a && b && ::EqualSid(a, b));
}

bool copyAttributes(const Handle &from, const Handle &to) {
    BY_HANDLE_FILE_INFORMATION old{};
    if (!::GetFileInformationByHandle(from.get(), &old))
        return false;
    FILE_BASIC_INFO basic{}; // times of zero stay as they are
    const DWORD kept = old.dwFileAttributes & settableAttributes;
    basic.FileAttributes = kept ? kept : FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(to.get(), FileBasicInfo, &basic, sizeof basic) != 0;
}

} // namespace

bool copyAccess(const Handle &from, const Handle &to) {
    if (!copyAttributes(from, to))
        return false;
    const Security old(from);
    if (!old.ok)
        return false;
    {
        const Security made(to);
        if (!made.ok)
            return false;
        // Only what differs is set: Wine maps an access list to the Unix mode, which an
        // unchanged list then leaves as it was.
        if (old.accessList() != made.accessList())
            ::SetSecurityInfo(to.get(), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION |
                                  (old.protectedList() ? PROTECTED_DACL_SECURITY_INFORMATION
                                                       : UNPROTECTED_DACL_SECURITY_INFORMATION),
                              nullptr, nullptr, old.dacl, nullptr);
        if (!sameSid(old.owner, made.owner))
            ::SetSecurityInfo(to.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, old.owner,
                              nullptr, nullptr, nullptr);
        if (!sameSid(old.group, made.group))
            ::SetSecurityInfo(to.get(), SE_FILE_OBJECT, GROUP_SECURITY_INFORMATION, nullptr,
                              old.group, nullptr, nullptr);
    }
    // What the new file has now, read back: a system may accept an owner and keep its own.
    const Security result(to);
    return result.ok && sameSid(old.owner, result.owner) && old.accessList() == result.accessList();
}

} // namespace settings::windows
