/*
 * Converts menu layouts to and from a flat byte sequence, low byte first, and keeps such sequences
 * in the application's profile. The writer appends numbers and length-prefixed texts to a byte
 * vector, and the reader takes them back in the same order, checking the bytes left before each
 * read. A menu is read by two functions that call each other, one for a level and one for an item,
 * and the first failure ends the whole read. The profile functions store the bytes and their count
 * as two values, so that reading can compare them.
 */
#include "toolkit/menus/OXMenuLayoutStream.h"

#include <memory>

namespace {

// Length prefixes of a text.
constexpr BYTE kWordLengthFollows = 0xFF;
constexpr WORD kDwordLengthFollows = 0xFFFF;
// A WORD length of 0xFFFE introduces a wide text, which menu layouts never hold.
constexpr WORD kWideTextMark = 0xFFFE;
// The fewest bytes an item takes: type, submenu flag, id and an empty text.
constexpr size_t kSmallestItem = 3 * sizeof(DWORD) + 1;
// The item types a layout may hold: text items and separators with their
// breaks and alignment; bitmaps and owner-drawn items would take the text for
// a handle or a record.
constexpr DWORD kLayoutTypes = MFT_SEPARATOR | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_RADIOCHECK |
                               MFT_RIGHTJUSTIFY | MFT_RIGHTORDER;
// Submenus nest no deeper than this in a layout we read back.
constexpr int kMaxMenuDepth = 32;

BOOL ReadMenuLevel(COXMenuLayoutReader& reader, std::vector<COXMenuLayoutItem>& items, int nDepth);

// item = type, submenu flag, id, text [menu]
BOOL ReadMenuItem(COXMenuLayoutReader& reader, COXMenuLayoutItem& item, int nDepth)
{
    DWORD dwSubmenu = 0;
    // The four reads must keep this order, since it is the stored format; the values are judged
    // only once the whole item is in.
    if (!reader.ReadDword(item.dwType) || !reader.ReadDword(dwSubmenu) ||
        !reader.ReadDword(item.dwID) || !reader.ReadString(item.strText) || dwSubmenu > 1 ||
        (item.dwType & ~kLayoutTypes) != 0)
        return FALSE;
    item.bSubmenu = dwSubmenu == 1;
    if (!item.bSubmenu)
        return TRUE;
    // The stored id of a submenu is read but dropped in favour of the fixed marker.
    item.dwID = COXMenuLayoutItem::kSubmenuId;
    return ReadMenuLevel(reader, item.children, nDepth + 1);
}

// menu = count, count * item
BOOL ReadMenuLevel(COXMenuLayoutReader& reader, std::vector<COXMenuLayoutItem>& items, int nDepth)
{
    DWORD dwCount = 0;
    // The count is checked before the resize, so damaged data cannot demand a huge allocation: an
    // item takes at least 13 bytes, so 40 bytes left allow a count of 3 at most. The root is depth
    // 0, so depth 32 still passes and 33 fails.
    if (nDepth > kMaxMenuDepth || !reader.ReadDword(dwCount) ||
        dwCount > reader.GetRemaining() / kSmallestItem)
        return FALSE;
    items.resize(dwCount);
    for (COXMenuLayoutItem& item : items) {
        if (!ReadMenuItem(reader, item, nDepth))
            return FALSE;
    }
    return TRUE;
}

} // namespace

void COXMenuLayoutWriter::WriteDword(DWORD dwValue)
{
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<BYTE>(dwValue >> (8 * i)));
}

void COXMenuLayoutWriter::WriteWord(WORD wValue)
{
    m_bytes.push_back(static_cast<BYTE>(wValue));
    m_bytes.push_back(static_cast<BYTE>(wValue >> 8));
}

void COXMenuLayoutWriter::WriteString(const CString& strText)
{
    const auto nLength = static_cast<DWORD>(strText.GetLength());
    // A length of 254 fits in one byte, and 255 becomes FF FF 00. 65534 already takes the DWORD
    // form, because as a WORD it would read back as the wide text mark.
    if (nLength < kWordLengthFollows) {
        m_bytes.push_back(static_cast<BYTE>(nLength));
    } else if (nLength < kWideTextMark) {
        m_bytes.push_back(kWordLengthFollows);
        WriteWord(static_cast<WORD>(nLength));
    } else {
        m_bytes.push_back(kWordLengthFollows);
        WriteWord(kDwordLengthFollows);
        WriteDword(nLength);
    }
    const auto* pText = reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strText));
    // The character count serves as the byte count, which relies on one-byte characters. No
    // terminator is written.
    m_bytes.insert(m_bytes.end(), pText, pText + nLength);
}

BOOL COXMenuLayoutReader::ReadByte(BYTE& nValue)
{
    if (GetRemaining() < 1)
        return FALSE;
    nValue = m_pData[m_nOffset++];
    return TRUE;
}

BOOL COXMenuLayoutReader::ReadWord(WORD& wValue)
{
    if (GetRemaining() < sizeof(WORD))
        return FALSE;
    wValue = static_cast<WORD>(m_pData[m_nOffset] | (m_pData[m_nOffset + 1] << 8));
    m_nOffset += sizeof(WORD);
    return TRUE;
}

BOOL COXMenuLayoutReader::ReadDword(DWORD& dwValue)
{
    if (GetRemaining() < sizeof(DWORD))
        return FALSE;
    dwValue = 0;
    // Starts at the highest byte, stored last: 02 01 00 00 gives 0x102.
    for (int i = 3; i >= 0; --i)
        dwValue = (dwValue << 8) | m_pData[m_nOffset + static_cast<size_t>(i)];
    m_nOffset += sizeof(DWORD);
    return TRUE;
}

BOOL COXMenuLayoutReader::ReadString(CString& strText)
{
    BYTE nShort = 0;
    if (!ReadByte(nShort))
        return FALSE;
    DWORD dwLength = nShort;
    if (nShort == kWordLengthFollows) {
        WORD wLength = 0;
        if (!ReadWord(wLength) || wLength == kWideTextMark)
            return FALSE;
        dwLength = wLength;
        if (wLength == kDwordLengthFollows && !ReadDword(dwLength))
            return FALSE;
    }
    // Checked before the copy, as the length comes from the data. On failure the prefix stays
    // consumed.
    if (dwLength > GetRemaining())
        return FALSE;
    const auto* pText = reinterpret_cast<const char*>(m_pData + m_nOffset);
    strText = CString(pText, static_cast<int>(dwLength));
    m_nOffset += dwLength;
    return TRUE;
}

BOOL OXReadMenuLayout(COXMenuLayoutReader& reader, std::vector<COXMenuLayoutItem>& items)
{
    items.clear();
    // Bytes left over after the root menu also fail the read. After a failure the items may be
    // partly filled.
    return ReadMenuLevel(reader, items, 0) && reader.AtEnd();
}

void OXWriteProfileLayout(CWinApp* pApp, LPCTSTR lpszSection, LPCTSTR lpszDataValue,
                          LPCTSTR lpszSizeValue, const COXMenuLayoutWriter& writer)
{
    const std::vector<BYTE>& bytes = writer.GetBytes();
    pApp->WriteProfileBinary(lpszSection, lpszDataValue, const_cast<BYTE*>(bytes.data()),
                             static_cast<UINT>(bytes.size()));
    pApp->WriteProfileInt(lpszSection, lpszSizeValue, static_cast<int>(bytes.size()));
}

OXStoredLayout OXReadProfileLayout(CWinApp* pApp, LPCTSTR lpszSection, LPCTSTR lpszDataValue,
                                   LPCTSTR lpszSizeValue, std::vector<BYTE>& bytes)
{
    bytes.clear();
    // The default of -1 marks a missing value, which is told apart from damaged data.
    const UINT nSize = pApp->GetProfileInt(lpszSection, lpszSizeValue, -1);
    if (nSize == static_cast<UINT>(-1))
        return OXStoredLayout::NotStored;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    const BOOL bRead = pApp->GetProfileBinary(lpszSection, lpszDataValue, &pData, &nBytes);
    // GetProfileBinary allocates the buffer with new[] and leaves it to the caller, so it is owned
    // before the checks that may return early.
    std::unique_ptr<BYTE[]> data(pData);
    if (!bRead || nBytes != nSize)
        return OXStoredLayout::Damaged;
    bytes.assign(data.get(), data.get() + nBytes);
    return OXStoredLayout::Read;
}
