// The registry profile of CWinApp: HKEY_CURRENT_USER\Software\<key>\<profile>.
// Values read back are checked for their type and size before use.
#include "framework/app/WinApp.h"

#include <memory>

namespace {

constexpr char kSoftwareKey[] = "Software";
// A binary value larger than this is taken as damage, not as settings.
constexpr DWORD kMaxBinaryProfileValue = 16 * 1024 * 1024;

// Opens the key, or creates it when it is missing, so a null result means failure and not absence.
// The caller owns the returned key.
HKEY CreateSubKey(HKEY parent, LPCTSTR name)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (::RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                          nullptr, &key, &disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Closes a key at the end of a scope.
struct KeyCloser
{
    // HKEY is itself a pointer type, so a unique_ptr over the type it points at holds a plain
    // HKEY. This closes the key on every early return below.
    void operator()(HKEY key) const
    {
        if (key != nullptr)
            ::RegCloseKey(key);
    }
};
using ScopedKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// The size and type of a value, or false when it does not exist.
bool QueryValue(HKEY key, LPCTSTR entry, DWORD* type, DWORD* size)
{
    // With no data buffer the registry reports just the type and the byte count, which for text
    // normally includes the closing zero.
    return ::RegQueryValueExA(key, entry, nullptr, type, nullptr, size) == ERROR_SUCCESS;
}

} // namespace

// The two public pointers refer into the member strings, so each string is assigned before its
// pointer is taken. An empty key or application name gives null, which makes GetAppRegistryKey
// fail. The profile name is copied from the application name at this moment; a later change of
// that name does not reach it.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey != nullptr ? CString(lpszRegistryKey) : CString();
    m_pszRegistryKey = m_strRegistryKey.IsEmpty() ? nullptr : m_strRegistryKey.GetString();
    m_strProfileName = m_pszAppName != nullptr ? CString(m_pszAppName) : CString();
    m_pszProfileName = m_strProfileName.IsEmpty() ? nullptr : m_strProfileName.GetString();
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    // When the string resource cannot be loaded, the former key stays in force.
    if (key.LoadString(nIDRegistryKey))
        SetRegistryKey(key.GetString());
}

// With the key "Demo" and the application "Edit" this opens Software\Demo\Edit level by level. The
// two upper keys close on return, which leaves the last one usable.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    ScopedKey software(CreateSubKey(HKEY_CURRENT_USER, kSoftwareKey));
    if (!software)
        return nullptr;
    ScopedKey company(CreateSubKey(software.get(), m_pszRegistryKey));
    if (!company)
        return nullptr;
    return CreateSubKey(company.get(), m_pszProfileName);
}

// The reading methods come through here too, so asking for a value creates a missing section.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    ScopedKey app(GetAppRegistryKey());
    if (!app || lpszSection == nullptr)
        return nullptr;
    return CreateSubKey(app.get(), lpszSection);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    ScopedKey section(GetSectionKey(lpszSection));
    if (!section)
        return static_cast<UINT>(nDefault);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    // Size goes in as the room available and comes back as the bytes stored, so a longer value
    // fails the call and a shorter one fails the size check. A stored -1 returns as 0xFFFFFFFF,
    // and casting it to int gives -1 again.
    if (::RegQueryValueExA(section.get(), lpszEntry, nullptr, &type,
                           reinterpret_cast<LPBYTE>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return static_cast<UINT>(nDefault);
    return value;
}

// Asks for the size first, then reads. For "abc" stored with its zero, size is 4, the buffer takes
// 5 and buffer[4] is set to zero; stored without it, size is 3 and buffer[3] ends the text.
// REG_EXPAND_SZ text is returned with its variables unexpanded.
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const CString fallback(lpszDefault != nullptr ? lpszDefault : "");
    ScopedKey section(GetSectionKey(lpszSection));
    DWORD type = 0;
    DWORD size = 0;
    if (!section || !QueryValue(section.get(), lpszEntry, &type, &size) ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    // One more byte than stored, so the text ends even when the value has no zero.
    CString text;
    LPTSTR buffer = text.GetBufferSetLength(static_cast<int>(size) + 1);
    DWORD read = size;
    // Fails when the value has grown since its size was asked, because the room offered is still
    // the old size.
    if (::RegQueryValueExA(section.get(), lpszEntry, nullptr, &type,
                           reinterpret_cast<LPBYTE>(buffer), &read) != ERROR_SUCCESS ||
        read > size) {
        text.ReleaseBuffer(0);
        return fallback;
    }
    buffer[read] = '\0';
    // -1 makes the string measure itself up to the first zero, giving length 3 for "abc" in either
    // case.
    text.ReleaseBuffer(-1);
    return text;
}

// Both outputs are cleared first and filled only after a complete read, so a FALSE result leaves
// null and 0 and nothing to delete.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    ScopedKey section(GetSectionKey(lpszSection));
    DWORD type = 0;
    DWORD size = 0;
    if (!section || !QueryValue(section.get(), lpszEntry, &type, &size) || type != REG_BINARY ||
        size > kMaxBinaryProfileValue)
        return FALSE;
    // An empty value still gets one byte of storage, so success yields a pointer that is not null,
    // with a count of 0.
    std::unique_ptr<BYTE[]> data(new BYTE[size > 0 ? size : 1]);
    DWORD read = size;
    if (::RegQueryValueExA(section.get(), lpszEntry, nullptr, &type, data.get(), &read) !=
            ERROR_SUCCESS ||
        read != size)
        return FALSE;
    *ppData = data.release();
    *pBytes = size;
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    ScopedKey section(GetSectionKey(lpszSection));
    if (!section)
        return FALSE;
    const DWORD value = static_cast<DWORD>(nValue);
    return ::RegSetValueExA(section.get(), lpszEntry, 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&value), sizeof(value)) == ERROR_SUCCESS;
}

// Three uses in one: a null entry deletes the section, a null value deletes the entry, and
// anything else stores text. Deleting something that does not exist returns FALSE.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (lpszSection == nullptr)
        return FALSE;
    if (lpszEntry == nullptr) {
        // No entry: the whole section goes.
        ScopedKey app(GetAppRegistryKey());
        // RegDeleteKey refuses a key that has subkeys, so this works for sections that hold only
        // values.
        return app && ::RegDeleteKeyA(app.get(), lpszSection) == ERROR_SUCCESS;
    }
    ScopedKey section(GetSectionKey(lpszSection));
    if (!section)
        return FALSE;
    if (lpszValue == nullptr)
        return ::RegDeleteValueA(section.get(), lpszEntry) == ERROR_SUCCESS;
    // The closing zero is counted, as REG_SZ expects: "abc" is stored as 4 bytes.
    const DWORD size = static_cast<DWORD>(::lstrlenA(lpszValue) + 1);
    return ::RegSetValueExA(section.get(), lpszEntry, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(lpszValue), size) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    ScopedKey section(GetSectionKey(lpszSection));
    if (!section)
        return FALSE;
    // With nBytes 0 an empty value is stored, which GetProfileBinary reads back as a success of 0
    // bytes.
    return ::RegSetValueExA(section.get(), lpszEntry, 0, REG_BINARY, pData, nBytes) ==
           ERROR_SUCCESS;
}
