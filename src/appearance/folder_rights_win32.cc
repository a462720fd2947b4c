// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The access list is read entry by entry: only entries that allow something count (an entry that
// denies can only make a folder safer, and a folder refused or repaired for one that a deny entry
// would have stopped is no loss); an entry for what is made inside only (inherit-only) does not
// apply to the folder.

#include "appearance/folder_rights_win32.h"

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <array>

namespace chengyu {

namespace {

std::vector<BYTE> tokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS which) {
    DWORD size = 0;
    ::GetTokenInformation(token, which, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !::GetTokenInformation(token, which, buffer.data(), size, &size)) {
        buffer.clear();
    }
    return buffer;
}

std::vector<BYTE> copySid(PSID sid) {
    if (sid == nullptr || !::IsValidSid(sid)) {
        return {};
    }
    const auto* bytes = static_cast<const BYTE*>(sid);
    return {bytes, bytes + ::GetLengthSid(sid)};
}

// The rights that change what a folder holds, or who may: writing, adding, deleting, renaming
// (delete on the folder or on what is in it), the attributes, the access list and the owner.
constexpr ACCESS_MASK kChangingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                                        FILE_WRITE_ATTRIBUTES | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                        WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// SYSTEM, the Administrators group, and OWNER RIGHTS (which stands for the owner).
constexpr std::array<const wchar_t*, 3> kTrustedSids = {L"S-1-5-18", L"S-1-5-32-544", L"S-1-3-4"};

}  // namespace

TokenSids tokenSids() {
    TokenSids sids;
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return sids;
    }
    const std::vector<BYTE> user = tokenInformation(token, TokenUser);
    if (!user.empty()) {
        sids.user = copySid(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
    }
    const std::vector<BYTE> owner = tokenInformation(token, TokenOwner);
    if (!owner.empty()) {
        sids.owner = copySid(reinterpret_cast<const TOKEN_OWNER*>(owner.data())->Owner);
    }
    ::CloseHandle(token);
    return sids;
}

std::wstring sidText(PSID sid) {
    wchar_t* text = nullptr;
    if (sid == nullptr || !::ConvertSidToStringSidW(sid, &text)) {
        return {};
    }
    std::wstring result(text);
    ::LocalFree(text);
    return result;
}

std::wstring accountOf(PSID sid) {
    std::array<wchar_t, 256> name{};
    std::array<wchar_t, 256> domain{};
    auto nameSize = static_cast<DWORD>(name.size());
    auto domainSize = static_cast<DWORD>(domain.size());
    SID_NAME_USE use{};
    if (::LookupAccountSidW(nullptr, sid, name.data(), &nameSize, domain.data(), &domainSize, &use)) {
        return domain[0] != L'\0' ? std::wstring(domain.data()) + L"\\" + name.data()
                                  : std::wstring(name.data());
    }
    return sidText(sid);
}

std::vector<std::wstring> currentOwners() {
    const TokenSids sids = tokenSids();
    std::vector<std::wstring> owners;
    for (const std::vector<BYTE>* sid : {&sids.user, &sids.owner}) {
        if (!sid->empty()) {
            std::wstring text = sidText(const_cast<BYTE*>(sid->data()));
            if (!text.empty() && std::find(owners.begin(), owners.end(), text) == owners.end()) {
                owners.push_back(std::move(text));
            }
        }
    }
    return owners;
}

PrivateSecurity::PrivateSecurity(bool nameOwner) {
    m_sid = tokenSids().user;
    if (m_sid.empty()) {
        return;
    }
    const DWORD aclSize =
        sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + ::GetLengthSid(m_sid.data());
    m_acl.resize(aclSize);
    auto* acl = reinterpret_cast<PACL>(m_acl.data());
    m_ready = ::InitializeAcl(acl, aclSize, ACL_REVISION) &&
              ::AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE,
                                      FILE_ALL_ACCESS, m_sid.data()) &&
              ::InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) &&
              ::SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE) &&
              ::SetSecurityDescriptorControl(&m_descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED) &&
              (!nameOwner || ::SetSecurityDescriptorOwner(&m_descriptor, m_sid.data(), FALSE));
    m_attributes = {sizeof(SECURITY_ATTRIBUTES), &m_descriptor, FALSE};
}

bool othersMayWrite(const ACL* dacl, const std::vector<std::wstring>& owners) {
    if (dacl == nullptr) {
        return true;
    }
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        if (!::GetAce(const_cast<ACL*>(dacl), i, &entry)) {
            return true;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if ((header->AceFlags & INHERIT_ONLY_ACE) != 0) {
            continue;
        }
        if (header->AceType == ACCESS_ALLOWED_COMPOUND_ACE_TYPE ||
            header->AceType == ACCESS_ALLOWED_OBJECT_ACE_TYPE ||
            header->AceType == ACCESS_ALLOWED_CALLBACK_ACE_TYPE ||
            header->AceType == ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE) {
            return true;  // an entry that allows on conditions not read here: taken as allowing anyone
        }
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            continue;  // denying or auditing
        }
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        if ((allowed->Mask & kChangingRights) == 0) {
            continue;
        }
        const std::wstring sid = sidText(const_cast<DWORD*>(&allowed->SidStart));
        const bool trusted = std::find(owners.begin(), owners.end(), sid) != owners.end() ||
                             std::find(kTrustedSids.begin(), kTrustedSids.end(), sid) != kTrustedSids.end();
        if (!trusted) {
            return true;
        }
    }
    return false;
}

DWORD makeFolderPrivate(HANDLE folder) {
    PrivateSecurity security;
    if (security.acl() == nullptr) {
        return ERROR_INVALID_SID;
    }
    const HANDLE writable = ::ReOpenFile(folder, READ_CONTROL | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    if (writable == INVALID_HANDLE_VALUE) {
        return ::GetLastError();
    }
    const DWORD error = ::SetSecurityInfo(writable, SE_FILE_OBJECT,
                                          DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, security.acl(), nullptr);
    ::CloseHandle(writable);
    return error;
}

}  // namespace chengyu
