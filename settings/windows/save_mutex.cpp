/*
 * Hashes a file's final path into the name of a system-wide mutex and holds that mutex for the
 * object's lifetime. The constructor creates or opens it, drops one that another user owns, then
 * waits for a time computed from the file's size. After construction mutex_ is non-null only when
 * state_ is held. Windows ties ownership to the thread that waited, so the object must be
 * destroyed on that thread.
 */
#include "settings/windows/save_mutex.h"

#include "settings/windows/file_lock.h"

#include <aclapi.h>
#include <memory>
#include <string>

namespace settings::windows {

namespace {

// The path as Windows compares names (without regard to case), hashed into the mutex's name.
std::wstring mutexName(const std::filesystem::path &finalPath) {
    std::wstring name = finalPath.wstring();
    ::CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    for (const wchar_t unit : name) {
        hash = (hash ^ static_cast<std::uint16_t>(unit)) * 1099511628211u;
    }
    constexpr wchar_t digits[] = L"0123456789abcdef";
    std::wstring result = L"Global\\Felvora-settings-";
    // Highest four bits first with leading zeros kept, so the name has 16 digits: a hash of 0x1f
    // ends in fourteen zeros and "1f".
    for (int shift = 60; shift >= 0; shift -= 4)
        result += digits[(hash >> shift) & 15];
    return result;
}

// Whether another user owns the object (Wine names no owner of a kernel object: nobody else's).
bool anotherUsers(HANDLE object) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return true;
    if (!owner) {
        ::LocalFree(descriptor);
        return false;
    }
    HANDLE token = nullptr;
    // Stays false when the token cannot be read, so an unconfirmed owner counts as another user.
    bool same = false;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        // The first call, without a buffer, only reports the size needed.
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        const auto user = std::make_unique<unsigned char[]>(size);
        if (::GetTokenInformation(token, TokenUser, user.get(), size, &size))
            same = ::EqualSid(reinterpret_cast<TOKEN_USER *>(user.get())->User.Sid, owner) != 0;
        ::CloseHandle(token);
    }
    ::LocalFree(descriptor);
    return !same;
}

} // namespace

SaveMutex::SaveMutex(const std::filesystem::path &finalPath, std::uint64_t size) {
    mutex_ = ::CreateMutexW(nullptr, FALSE, mutexName(finalPath).c_str());
    if (!mutex_)
        return;
    // Only a mutex that existed already needs the owner check.
    if (::GetLastError() == ERROR_ALREADY_EXISTS && anotherUsers(mutex_)) {
        ::CloseHandle(std::exchange(mutex_, nullptr));
        return;
    }
    switch (::WaitForSingleObject(mutex_, file_lock::saveMilliseconds(size))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: // its saver died: the file is its old self or its new one
        state_ = State::held;
        return;
    case WAIT_TIMEOUT:
        state_ = State::busy;
        break;
    default:
        break;
    }
    ::CloseHandle(std::exchange(mutex_, nullptr));
}

SaveMutex::~SaveMutex() {
    if (!mutex_)
        return;
    if (state_ == State::held)
        ::ReleaseMutex(mutex_);
    ::CloseHandle(mutex_);
}

} // namespace settings::windows
