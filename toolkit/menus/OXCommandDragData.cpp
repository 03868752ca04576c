#include "toolkit/menus/OXCommandDragData.h"

#include <cstring>

namespace {

constexpr char kCommandFormatName[] = "UTB_Command_Button";
// Bytes of a record besides its text: id, zero, image, style, continuation.
constexpr size_t kRecordFixedBytes = 14;

void AppendDword(std::vector<BYTE>& data, UINT nValue)
{
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<BYTE>(nValue >> shift));
}

void AppendRecord(std::vector<BYTE>& data, const COXCommandRecord& record)
{
    AppendDword(data, record.nId);
    const char* text = record.strText;
    data.insert(data.end(), text, text + std::strlen(text) + 1);
    AppendDword(data, record.nImage);
    data.push_back(record.nStyle);
    AppendDword(data, record.nContinuation);
}

// Rewrites the continuation of the record that ends at the data's end.
void SetLastContinuation(std::vector<BYTE>& data, UINT nValue)
{
    const size_t offset = data.size() - 4;
    for (int i = 0; i < 4; ++i)
        data[offset + i] = static_cast<BYTE>(nValue >> (8 * i));
}

void AppendSubmenu(std::vector<BYTE>& data, HMENU hMenu,
                   const std::function<CString(HMENU, int)>& pfnItemText, int nDepth)
{
    // Menus cannot nest endlessly, but a corrupt handle graph must not recurse forever.
    constexpr int kMaxDepth = 32;
    const int count = ::GetMenuItemCount(hMenu);
    if (nDepth > kMaxDepth || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        COXCommandRecord record;
        record.nId = ::GetMenuItemID(hMenu, i);
        record.strText = pfnItemText(hMenu, i);
        record.nContinuation =
            i + 1 == count ? COXCommandRecord::kEndLevel : COXCommandRecord::kContinueLevel;
        AppendRecord(data, record);
        if (record.nId == COXCommandRecord::kPopupId)
            AppendSubmenu(data, ::GetSubMenu(hMenu, i), pfnItemText, nDepth + 1);
    }
}

} // namespace

CLIPFORMAT OXGetCommandDragFormat()
{
    static const CLIPFORMAT s_format =
        static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(kCommandFormatName));
    return s_format;
}

BOOL CCommandRecordReader::ReadDword(UINT& nValue)
{
    if (m_data.size() - m_nOffset < 4)
        return FALSE;
    nValue = 0;
    for (int i = 0; i < 4; ++i)
        nValue |= static_cast<UINT>(m_data[m_nOffset + i]) << (8 * i);
    m_nOffset += 4;
    return TRUE;
}

BOOL CCommandRecordReader::Next(COXCommandRecord& record)
{
    if (AtEnd() || !ReadDword(record.nId))
        return FALSE;
    const void* pEnd = std::memchr(m_data.data() + m_nOffset, 0, m_data.size() - m_nOffset);
    if (pEnd == nullptr)
        return FALSE; // a text without its terminating zero
    const size_t length = static_cast<const BYTE*>(pEnd) - (m_data.data() + m_nOffset);
    record.strText =
        CString(reinterpret_cast<const char*>(m_data.data() + m_nOffset), static_cast<int>(length));
    m_nOffset += length + 1;
    if (!ReadDword(record.nImage) || m_nOffset >= m_data.size())
        return FALSE;
    record.nStyle = m_data[m_nOffset++];
    return ReadDword(record.nContinuation);
}

std::vector<BYTE> OXPackCommandData(const COXCommandRecord& command, HMENU hSubMenu,
                                    const std::function<CString(HMENU, int)>& pfnItemText)
{
    std::vector<BYTE> data;
    data.reserve(kRecordFixedBytes + command.strText.GetLength());
    COXCommandRecord first = command;
    const BOOL bWithItems = hSubMenu != nullptr && ::GetMenuItemCount(hSubMenu) > 0;
    first.nContinuation = bWithItems ? COXCommandRecord::kEndLevel : COXCommandRecord::kEndData;
    AppendRecord(data, first);
    if (bWithItems) {
        AppendSubmenu(data, hSubMenu, pfnItemText, 0);
        SetLastContinuation(data, COXCommandRecord::kEndData);
    }
    return data;
}
