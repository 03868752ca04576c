// The byte layout in which menu layouts and the hidden submenus are kept in
// the registry: little-endian DWORDs and texts with the archive's length
// prefix (one byte below 255; else 0xFF and a WORD below 0xFFFE; else 0xFF,
// the WORD 0xFFFF and a DWORD). The reader never reads past the bytes it was
// given and reports a short or malformed value instead of throwing.
#pragma once

#include "framework/Framework.h"

#include <cstddef>
#include <vector>

class COXMenuLayoutWriter
{
public:
    void WriteDword(DWORD dwValue);
    // The text's ANSI characters without terminator, after the length prefix.
    void WriteString(const CString& strText);
    const std::vector<BYTE>& GetBytes() const { return m_bytes; }

private:
    void WriteWord(WORD wValue);
    std::vector<BYTE> m_bytes;
};

class COXMenuLayoutReader
{
public:
    COXMenuLayoutReader(const BYTE* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    // FALSE when fewer bytes are left than the value needs.
    BOOL ReadDword(DWORD& dwValue);
    BOOL ReadString(CString& strText);
    size_t GetRemaining() const { return m_nSize - m_nOffset; }
    BOOL AtEnd() const { return m_nOffset == m_nSize; }

private:
    BOOL ReadWord(WORD& wValue);
    BOOL ReadByte(BYTE& nValue);
    const BYTE* m_pData;
    size_t m_nSize;
    size_t m_nOffset = 0;
};

// One item of a menu layout: a command, a separator or a submenu with its items.
struct COXMenuLayoutItem
{
    // The submenu flag and the id of an item that opens a submenu.
    static constexpr DWORD kSubmenuId = 0xFFFFFFFF;

    DWORD dwType = 0;
    BOOL bSubmenu = FALSE;
    DWORD dwID = 0;
    CString strText;
    std::vector<COXMenuLayoutItem> children;
};

// Reads a whole menu (count, then the items, submenus in place) and requires
// the value to end with it; FALSE on any short, oversized or malformed part,
// the tree then being of no use.
BOOL OXReadMenuLayout(COXMenuLayoutReader& reader, std::vector<COXMenuLayoutItem>& items);

// A layout is stored in the application's profile as a binary value and its
// byte count as a second value.
void OXWriteProfileLayout(CWinApp* pApp, LPCTSTR lpszSection, LPCTSTR lpszDataValue,
                          LPCTSTR lpszSizeValue, const COXMenuLayoutWriter& writer);
enum class OXStoredLayout
{
    NotStored, // no byte count is stored
    Damaged,   // the value is missing or its length is not the stored count
    Read,
};
// The stored bytes, read with the length the registry reports.
OXStoredLayout OXReadProfileLayout(CWinApp* pApp, LPCTSTR lpszSection, LPCTSTR lpszDataValue,
                                   LPCTSTR lpszSizeValue, std::vector<BYTE>& bytes);
