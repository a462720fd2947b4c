// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Who a folder of the engine's places belongs to and who may change what is in it, on Windows: the
/// current user's SIDs, the private rights a new folder is made with, and the judgement of an
/// existing folder's access list.
///
/// A folder is private when only the user (or the token's default owner, the Administrators group of
/// an elevated start), SYSTEM and the Administrators group may write in it, rename or delete what is
/// in it, or change its rights: those can change anything on the machine in any case. An entry that
/// applies only to what is made inside (inherit-only) does not count for the folder itself.
///
/// Example:
///   const PrivateSecurity security;                       // user alone, full control, inherited
///   ::CreateDirectoryW(path, security.attributes());
///   othersMayWrite(daclOf(folder), currentOwners()) == false
///   makeFolderPrivate(folder) == ERROR_SUCCESS            // a folder of ours that others could write

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

namespace chengyu {

/// The token's user and its default owner, as binary SIDs (empty when the system does not say).
struct TokenSids {
    std::vector<BYTE> user;
    std::vector<BYTE> owner;
};
TokenSids tokenSids();

/// A SID as text, "S-1-5-21-1-2-3-1001"; empty for none.
std::wstring sidText(PSID sid);

/// "DOMAIN\name" of a SID, or its text when the account is unknown.
std::wstring accountOf(PSID sid);

/// The SIDs, as text, that a place's folder may be owned by: the token's user, and its default
/// owner when that differs. E.g. {"S-1-5-21-1-2-3-1001"}.
std::vector<std::wstring> currentOwners();

/// A security descriptor that gives the user alone full control of a new folder and what is made in
/// it (a protected DACL), with the user as owner, or with no owner named (the token's default owner
/// then) when `nameOwner` is false.
class PrivateSecurity {
public:
    explicit PrivateSecurity(bool nameOwner = true);
    PrivateSecurity(const PrivateSecurity&) = delete;
    PrivateSecurity& operator=(const PrivateSecurity&) = delete;

    /// Null when the descriptor could not be built (the user's SID is unknown).
    SECURITY_ATTRIBUTES* attributes() { return m_ready ? &m_attributes : nullptr; }
    /// The private DACL, or null.
    PACL acl() { return m_ready ? reinterpret_cast<PACL>(m_acl.data()) : nullptr; }

private:
    std::vector<BYTE> m_sid;
    std::vector<BYTE> m_acl;
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{};
    bool m_ready = false;
};

/// Whether `dacl` lets anyone but `owners` (SIDs as text), SYSTEM and the Administrators group write
/// in the folder, delete or rename what is in it, or change its rights or owner. A null DACL lets
/// everyone do everything.
///   othersMayWrite(<user: full control>, {user}) == false
///   othersMayWrite(<user: full control; Everyone: write>, {user}) == true
///   othersMayWrite(<user: full control; Everyone: write, inherit-only>, {user}) == false
bool othersMayWrite(const ACL* dacl, const std::vector<std::wstring>& owners);

/// Gives the folder held by `folder` the private DACL (see PrivateSecurity), through a handle reopened
/// from it for changing its rights. ERROR_SUCCESS or the system's error.
DWORD makeFolderPrivate(HANDLE folder);

}  // namespace chengyu
