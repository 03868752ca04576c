// The "UTB_Command_Button" data that carries one command, or a menu command
// with its whole submenu tree, while commands are dragged between customized
// menus and toolbars. Each item record is: u32 command id (0 separator,
// 0xFFFFFFFF an item with a submenu), the text with a terminating zero, u32
// image index, one style byte, u32 continuation (1 more of this level, 2 last
// of its level or the first item's submenu follows, 0 end of the data).
//
// Writing: PackCommandData builds the whole block into a growable buffer and
// copies it into a global block of exactly that size, so the bytes written
// always equal the block's size. Reading: OXReadCommandData checks every
// length against the block and reads the whole tree before a caller inserts
// anything; malformed data is refused as a whole.
#pragma once

#include "framework/Framework.h"
#include "toolkit/menus/OXDragDropSource.h"
#include "toolkit/menus/OXDragDropTarget.h"

#include <functional>
#include <vector>

// One item record of the data.
struct COXCommandRecord
{
    static constexpr UINT kPopupId = 0xFFFFFFFF;
    static constexpr UINT kNoImage = 0xFFFFFFFF;
    static constexpr UINT kContinueLevel = 1;
    static constexpr UINT kEndLevel = 2;
    static constexpr UINT kEndData = 0;
    // Bytes of a record besides its text: id, terminating zero, image, style,
    // continuation.
    static constexpr size_t kFixedBytes = 14;

    UINT nId = 0;
    CString strText;
    UINT nImage = kNoImage;
    BYTE nStyle = 0;
    UINT nContinuation = kEndData;
};

// A record read back, with the records of its submenu.
struct COXCommandItem
{
    COXCommandRecord record;
    std::vector<COXCommandItem> children;
};

// The registered clipboard format "UTB_Command_Button"; registered by a
// static initialiser at start-up, so every process knows it before any drag.
CLIPFORMAT OXGetCommandDragFormat();

// ---- Writing ------------------------------------------------------------------

// The text of a menu item by position, the one source of item texts for both
// measuring and writing: a bitmap menu's own item record when the menu is one,
// else the menu string, whole.
CString OXGetMenuItemText(HMENU hMenu, int nPosition);
// Appends one record with continuation 1.
void WriteCommandRecord(std::vector<BYTE>& data, LPCTSTR lpszText, UINT nImage, UINT nID,
                        BYTE nStyle);
// Bytes of all item records of a submenu tree (14 + text length per item).
int GetSubmenuDataSize(HMENU hMenu);
// Appends the item records of a submenu tree in menu order; an item that
// opens a submenu is followed by that submenu's records.
void WriteSubmenuRecords(std::vector<BYTE>& data, HMENU hMenu);
// The whole data of a dragged command, with its submenu tree when it has one.
std::vector<BYTE> OXBuildCommandData(LPCTSTR lpszText, UINT nImage, UINT nID, BYTE nStyle,
                                     HMENU hSubMenu);
// A zero-filled global block of exactly the data's size holding the data;
// null when memory runs out.
HGLOBAL OXCommandDataToGlobal(const std::vector<BYTE>& data);
// A new data source offering the command's data; the caller deletes it after
// the drag. An image of -1 for a command is looked up in the main window's
// menu organizer. Null when memory runs out.
COleDataSource* PackCommandData(LPCTSTR lpszText, int nImage, UINT nID, BYTE nStyle,
                                HMENU hSubMenu);
// Runs the drag with copy and move allowed, once the drop source's owner (a
// COXDragDropSource's) saw the mouse move away with the button held; the
// effect the target chose, DROPEFFECT_NONE when no drag started.
DROPEFFECT DoDragCommand(COleDataSource* pDataSource, COleDropSource* pDropSource);

// ---- Reading ------------------------------------------------------------------

// Reads the records of the data one by one, never past its end.
class CCommandRecordReader
{
public:
    CCommandRecordReader(const BYTE* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    explicit CCommandRecordReader(const std::vector<BYTE>& data)
        : m_pData(data.data()), m_nSize(data.size())
    {
    }
    // The next record; FALSE at the end of the bytes or on a truncated record
    // (a text without its zero inside the data, fewer than 14 + n bytes).
    BOOL Next(COXCommandRecord& record);
    BOOL AtEnd() const { return m_nOffset >= m_nSize; }

private:
    BOOL ReadDword(UINT& nValue);
    const BYTE* m_pData;
    size_t m_nSize;
    size_t m_nOffset = 0;
};

// Deepest submenu nesting that a reader accepts.
constexpr int kMaxCommandDataDepth = 32;
// Largest "UTB_Command_Button" block that a reader takes.
constexpr SIZE_T kMaxCommandDataBytes = 1024 * 1024;

// Reads the whole data: the first record (the dragged command) and, when its
// continuation is 2, its submenu tree. FALSE on any fault (truncated record,
// unknown continuation, nesting too deep, no end of data); the items are
// then empty.
BOOL OXReadCommandData(const BYTE* pData, size_t nSize, COXCommandItem& command);
// The same for the data of a drag, bounded by the global block's size.
BOOL OXReadCommandData(COleDataObject* pDataObject, COXCommandItem& command);
