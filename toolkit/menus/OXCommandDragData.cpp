/*
 * Turns a dragged command and its submenu tree into a flat run of records, and such a run back
 * into a tree. Writing walks the menu depth first, then patches the first and last continuation
 * once it is known whether submenu records followed; the bytes go into a global block that a data
 * source offers. Reading takes the records one at a time through a bounds-checked cursor and
 * rebuilds the nesting from the popup ids and continuations.
 */
#include "toolkit/menus/OXCommandDragData.h"

#include "toolkit/menus/OXBitmapMenu.h"
#include "toolkit/menus/OXFrameMenuOrganizer.h"

#include <cstring>

namespace {

constexpr char kCommandFormatName[] = "UTB_Command_Button";

// Registered before WinMain, as the format must be known to every window
// that may take part in a drag.
[[maybe_unused]] const CLIPFORMAT kRegisteredAtStartUp = OXGetCommandDragFormat();

void AppendDword(std::vector<BYTE>& data, UINT nValue)
{
    // Low byte first, as ReadDword expects: 0x12345678 is stored as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<BYTE>(nValue >> shift));
}

void AppendRecord(std::vector<BYTE>& data, LPCTSTR lpszText, UINT nImage, UINT nID, BYTE nStyle,
                  UINT nContinuation)
{
    const char* text = lpszText != nullptr ? lpszText : "";
    AppendDword(data, nID);
    // The + 1 copies the terminating zero that the reader searches for. The text "Open" makes a
    // record of 4 + 5 + 4 + 1 + 4 = 18 bytes.
    data.insert(data.end(), text, text + std::strlen(text) + 1);
    AppendDword(data, nImage);
    data.push_back(nStyle);
    AppendDword(data, nContinuation);
}

// Rewrites the continuation of the record that ends at the data's end.
void SetLastContinuation(std::vector<BYTE>& data, UINT nValue)
{
    // The continuation is the final field of a record, hence the last four bytes. The data must
    // already hold a record, or the subtraction wraps.
    const size_t offset = data.size() - 4;
    for (int i = 0; i < 4; ++i)
        data[offset + i] = static_cast<BYTE>(nValue >> (8 * i));
}

void AppendSubmenu(std::vector<BYTE>& data, HMENU hMenu, int nDepth)
{
    // Menus cannot nest endlessly, but a corrupt handle graph must not recurse forever.
    const int count = ::GetMenuItemCount(hMenu);
    if (nDepth > kMaxCommandDataDepth || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        // Windows returns 0xFFFFFFFF, the value of kPopupId, for an item that opens a submenu.
        const UINT nID = ::GetMenuItemID(hMenu, i);
        const UINT nContinuation =
            i + 1 == count ? COXCommandRecord::kEndLevel : COXCommandRecord::kContinueLevel;
        AppendRecord(data, OXGetMenuItemText(hMenu, i), COXCommandRecord::kNoImage, nID, 0,
                     nContinuation);
        // The submenu's records go directly behind its item and before the next sibling, the order
        // ReadLevel relies on.
        if (nID == COXCommandRecord::kPopupId)
            AppendSubmenu(data, ::GetSubMenu(hMenu, i), nDepth + 1);
    }
}

UINT OrganizerImage(UINT nID)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    COXFrameMenuOrganizer* pOrganizer =
        pMainWnd != nullptr ? COXFrameMenuOrganizer::FindOrganizer(pMainWnd->m_hWnd) : nullptr;
    COXImageInfo* pImage = pOrganizer != nullptr ? pOrganizer->GetCommandImage(nID) : nullptr;
    return pImage != nullptr ? static_cast<UINT>(pImage->GetIndex()) : COXCommandRecord::kNoImage;
}

// Tells the level above how to go on: after kLevel it continues with its own records, while kData
// and kError unwind the whole recursion.
enum class LevelEnd
{
    kLevel,
    kData,
    kError
};

BOOL IsKnownContinuation(UINT nContinuation)
{
    return nContinuation == COXCommandRecord::kEndData ||
           nContinuation == COXCommandRecord::kContinueLevel ||
           nContinuation == COXCommandRecord::kEndLevel;
}

// Reads one level of records: it ends after a continuation of 2 (last of the
// level) or 0 (end of the data); a submenu item not at the data's end is
// followed by its own level.
LevelEnd ReadLevel(CCommandRecordReader& reader, std::vector<COXCommandItem>& items, int nDepth)
{
    if (nDepth > kMaxCommandDataDepth)
        return LevelEnd::kError;
    // For a menu of A, a submenu B holding C, and D, the continuations run A 1, B 1, C 2, D 0. B
    // reads C as its child and gets kLevel back, B's own 1 then leads on to D, and D's 0 returns
    // kData.
    for (;;) {
        COXCommandItem item;
        if (!reader.Next(item.record) || !IsKnownContinuation(item.record.nContinuation))
            return LevelEnd::kError;
        const UINT nContinuation = item.record.nContinuation;
        // A popup item that ends the data has no records behind it, so it is kept without
        // children.
        if (item.record.nId == COXCommandRecord::kPopupId &&
            nContinuation != COXCommandRecord::kEndData) {
            const LevelEnd end = ReadLevel(reader, item.children, nDepth + 1);
            items.push_back(std::move(item));
            if (end != LevelEnd::kLevel)
                return end;
        } else {
            items.push_back(std::move(item));
            if (nContinuation == COXCommandRecord::kEndData)
                return LevelEnd::kData;
        }
        // Tested after the children, because the records of a submenu that is last in its level
        // still follow its item.
        if (nContinuation == COXCommandRecord::kEndLevel)
            return LevelEnd::kLevel;
    }
}

} // namespace

CLIPFORMAT OXGetCommandDragFormat()
{
    // The local static registers on the first call, so callers need not care about the order of
    // static initialisation.
    static const CLIPFORMAT s_format =
        static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(kCommandFormatName));
    return s_format;
}

// ---- Writing --------------------------------------------------------------------

CString OXGetMenuItemText(HMENU hMenu, int nPosition)
{
    if (auto* pMenu = dynamic_cast<COXBitmapMenu*>(CMenu::FromHandlePermanent(hMenu)))
        return pMenu->ItemText(nPosition);
    // This call only measures; the text is then fetched into a buffer with room for its zero, so
    // long texts are not cut.
    const int nLength =
        ::GetMenuStringA(hMenu, static_cast<UINT>(nPosition), nullptr, 0, MF_BYPOSITION);
    if (nLength <= 0)
        return CString();
    std::vector<char> text(static_cast<size_t>(nLength) + 1, '\0');
    ::GetMenuStringA(hMenu, static_cast<UINT>(nPosition), text.data(), nLength + 1, MF_BYPOSITION);
    return CString(text.data());
}

void WriteCommandRecord(std::vector<BYTE>& data, LPCTSTR lpszText, UINT nImage, UINT nID,
                        BYTE nStyle)
{
    AppendRecord(data, lpszText, nImage, nID, nStyle, COXCommandRecord::kContinueLevel);
}

int GetSubmenuDataSize(HMENU hMenu)
{
    // Measured by writing: the size can never differ from what is written.
    std::vector<BYTE> data;
    WriteSubmenuRecords(data, hMenu);
    return static_cast<int>(data.size());
}

void WriteSubmenuRecords(std::vector<BYTE>& data, HMENU hMenu)
{
    // A null or dead handle adds nothing, which OXBuildCommandData recognises by the unchanged
    // size.
    if (hMenu != nullptr && ::IsMenu(hMenu))
        AppendSubmenu(data, hMenu, 0);
}

std::vector<BYTE> OXBuildCommandData(LPCTSTR lpszText, UINT nImage, UINT nID, BYTE nStyle,
                                     HMENU hSubMenu)
{
    std::vector<BYTE> data;
    // Written as a complete one-record block, so a command without submenu records can be returned
    // as it is.
    AppendRecord(data, lpszText, nImage, nID, nStyle, COXCommandRecord::kEndData);
    const size_t nFirstRecord = data.size();
    WriteSubmenuRecords(data, hSubMenu);
    if (data.size() == nFirstRecord)
        return data;
    // The first record announces the submenu; the last one ends the data.
    std::vector<BYTE> first(data.begin(), data.begin() + static_cast<long>(nFirstRecord));
    // SetLastContinuation reaches only the end of a buffer, so the first record is patched in a
    // copy and laid back over the front. With "File" holding the single item "Open", 18 bytes
    // each, the value at offset 14 becomes 2 and the one at offset 32 becomes 0.
    SetLastContinuation(first, COXCommandRecord::kEndLevel);
    std::copy(first.begin(), first.end(), data.begin());
    SetLastContinuation(data, COXCommandRecord::kEndData);
    return data;
}

HGLOBAL OXCommandDataToGlobal(const std::vector<BYTE>& data)
{
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, data.size());
    void* pData = hData != nullptr ? ::GlobalLock(hData) : nullptr;
    if (pData == nullptr) {
        // When only the lock failed, the block exists and must be freed here.
        if (hData != nullptr)
            ::GlobalFree(hData);
        return nullptr;
    }
    std::memcpy(pData, data.data(), data.size());
    ::GlobalUnlock(hData);
    return hData;
}

COleDataSource* PackCommandData(LPCTSTR lpszText, int nImage, UINT nID, BYTE nStyle, HMENU hSubMenu)
{
    auto nImageIndex = static_cast<UINT>(nImage);
    // An nImage of -1 casts to kNoImage. Submenu items are not looked up, as they share kPopupId
    // and so name no single command.
    if (nImageIndex == COXCommandRecord::kNoImage && nID != COXCommandRecord::kPopupId) {
        const UINT nFound = OrganizerImage(nID);
        if (nFound != COXCommandRecord::kNoImage)
            nImageIndex = nFound;
    }
    HGLOBAL hData =
        OXCommandDataToGlobal(OXBuildCommandData(lpszText, nImageIndex, nID, nStyle, hSubMenu));
    if (hData == nullptr)
        return nullptr;
    auto* pSource = new COleDataSource;
    pSource->CacheGlobalData(OXGetCommandDragFormat(), hData);
    return pSource;
}

DROPEFFECT DoDragCommand(COleDataSource* pDataSource, COleDropSource* pDropSource)
{
    if (pDataSource == nullptr)
        return DROPEFFECT_NONE;
    // A click is no drag: the drag starts once the mouse leaves the system's
    // drag rectangle with the button held (or when the owner says so).
    auto* pOwned = dynamic_cast<COXDragDropSource*>(pDropSource);
    // A drop source of another class, or one without an owner, leaves pOwner null and goes
    // straight to DoDragDrop.
    CWnd* pOwner = pOwned != nullptr ? pOwned->GetOwner() : nullptr;
    if (pOwner != nullptr && !pDropSource->OnBeginDrag(pOwner))
        return DROPEFFECT_NONE;
    return pDataSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, pDropSource);
}

// ---- Reading --------------------------------------------------------------------

BOOL CCommandRecordReader::ReadDword(UINT& nValue)
{
    // Comparing the offset first keeps the unsigned subtraction from wrapping; on failure the
    // offset stays where it was.
    if (m_nOffset > m_nSize || m_nSize - m_nOffset < 4)
        return FALSE;
    nValue = 0;
    for (int i = 0; i < 4; ++i)
        nValue |= static_cast<UINT>(m_pData[m_nOffset + i]) << (8 * i);
    m_nOffset += 4;
    return TRUE;
}

// After FALSE the record may be half filled and the offset already moved, so a caller must stop
// reading.
BOOL CCommandRecordReader::Next(COXCommandRecord& record)
{
    if (AtEnd() || !ReadDword(record.nId) || AtEnd())
        return FALSE;
    const void* pEnd = std::memchr(m_pData + m_nOffset, 0, m_nSize - m_nOffset);
    if (pEnd == nullptr)
        return FALSE; // a text without its terminating zero
    const size_t length = static_cast<const BYTE*>(pEnd) - (m_pData + m_nOffset);
    // The rest of the record must fit too: zero, image, style, continuation.
    if (m_nSize - m_nOffset < length + 1 + 9)
        return FALSE;
    record.strText =
        CString(reinterpret_cast<const char*>(m_pData + m_nOffset), static_cast<int>(length));
    m_nOffset += length + 1;
    // The length check leaves at least nine bytes here, 4 + 1 + 4, so this read cannot fail and
    // the style byte lies inside the data.
    ReadDword(record.nImage);
    record.nStyle = m_pData[m_nOffset++];
    return ReadDword(record.nContinuation);
}

BOOL OXReadCommandData(const BYTE* pData, size_t nSize, COXCommandItem& command)
{
    command = COXCommandItem();
    CCommandRecordReader reader(pData, nSize);
    // Filled apart from the caller's item, so a fault found deep in the tree leaves that item
    // empty.
    COXCommandItem first;
    if (pData == nullptr || !reader.Next(first.record))
        return FALSE;
    switch (first.record.nContinuation) {
    // Bytes behind the end mark are not examined, so a block larger than its records still reads.
    case COXCommandRecord::kEndData:
        break;
    case COXCommandRecord::kEndLevel:
        // Only a level that reaches the end of the data is complete.
        if (ReadLevel(reader, first.children, 1) != LevelEnd::kData)
            return FALSE;
        break;
    // This includes a first record marked 1: a dragged command has no siblings.
    default:
        return FALSE;
    }
    command = std::move(first);
    return TRUE;
}

BOOL OXReadCommandData(COleDataObject* pDataObject, COXCommandItem& command)
{
    command = COXCommandItem();
    std::vector<BYTE> data;
    if (pDataObject == nullptr ||
        !pDataObject->GetGlobalDataBytes(OXGetCommandDragFormat(), data, kMaxCommandDataBytes))
        return FALSE;
    return OXReadCommandData(data.data(), data.size(), command);
}
