// The "UTB_Command_Button" data that carries one command, or a menu command
// with its whole submenu tree, while commands are dragged between customized
// menus and toolbars, and the record a drop target hands to the window under
// the cursor. Each item record is: u32 command id (0 separator, 0xFFFFFFFF an
// item with a submenu), the text with a terminating zero, u32 image index,
// one style byte, u32 continuation (1 more of this level, 2 last of its level
// or the first item's submenu follows, 0 end of the data).
#pragma once

#include "framework/Framework.h"

#include <functional>
#include <vector>

// What a drop target passes, by address in lParam, to its window's handler.
struct COXDragDropTargetRecord
{
    CWnd* pWnd = nullptr;                    // window the target is registered for
    COleDataObject* pDataObject = nullptr;   // the drag's data (null for leave)
    DWORD dwKeyState = 0;                    // MK_ flags
    CPoint point{0, 0};                      // cursor in client coordinates
    DROPEFFECT dropEffect = DROPEFFECT_NONE; // the effect OLE chose, for a drop
    DROPEFFECT dropList = DROPEFFECT_NONE;   // allowed effects, for drop-ex
    LRESULT result = 0;                      // the window's answer
};

// One item record of the data.
struct COXCommandRecord
{
    static constexpr UINT kPopupId = 0xFFFFFFFF;
    static constexpr UINT kNoImage = 0xFFFFFFFF;
    static constexpr UINT kContinueLevel = 1;
    static constexpr UINT kEndLevel = 2;
    static constexpr UINT kEndData = 0;

    UINT nId = 0;
    CString strText;
    UINT nImage = kNoImage;
    BYTE nStyle = 0;
    UINT nContinuation = kEndData;
};

// The registered clipboard format "UTB_Command_Button".
CLIPFORMAT OXGetCommandDragFormat();

// Reads the records of the data one by one, never past its end.
class CCommandRecordReader
{
public:
    explicit CCommandRecordReader(const std::vector<BYTE>& data) : m_data(data) {}
    // The next record; FALSE at the end of the bytes or on a truncated record.
    BOOL Next(COXCommandRecord& record);
    BOOL AtEnd() const { return m_nOffset >= m_data.size(); }

private:
    BOOL ReadDword(UINT& nValue);
    const std::vector<BYTE>& m_data;
    size_t m_nOffset = 0;
};

// Packs a dragged command; with a submenu its item records follow, their
// texts given by pfnItemText (menu, position).
std::vector<BYTE> OXPackCommandData(const COXCommandRecord& command, HMENU hSubMenu,
                                    const std::function<CString(HMENU, int)>& pfnItemText);
