// CDockState: where a frame's control bars are (which dock bar and row,
// floating and where, shown or hidden), taken with CFrameWnd::GetDockState,
// applied with SetDockState, and kept through an archive or the profile. A
// stored state that does not read back whole is refused and leaves the
// object as it was.
#pragma once

#include "framework/core/Array.h"
#include "framework/core/Object.h"
#include "framework/core/String.h"
#include "framework/gdi/Point.h"
#include "framework/gdi/Rect.h"

class CArchive;
class CControlBar;

// The place of one bar, or the contents of one dock bar.
class CControlBarInfo
{
public:
    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos; // a floating bar's frame position (screen)
    int m_nMRUWidth = 32767;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;
    CDWordArray m_arrBarID;        // a dock bar's bars in order, 0 between rows
    CControlBar* m_pBar = nullptr; // the bar while the state is applied

    void Serialize(CArchive& ar);
};

class CDockState : public CObject
{
    DECLARE_SERIAL(CDockState)
public:
    CDockState() = default;
    ~CDockState() override;
    CDockState(const CDockState&) = delete;
    CDockState& operator=(const CDockState&) = delete;

    // Reading checks every count and id; a damaged state throws a
    // CArchiveException and this object keeps what it held.
    void Serialize(CArchive& ar) override;
    // The profile keeps the state as one binary value under lpszProfileName.
    void SaveState(LPCTSTR lpszProfileName);
    BOOL LoadState(LPCTSTR lpszProfileName);
    void Clear();

    int GetCount() const { return static_cast<int>(m_arrBarInfo.GetSize()); }
    CControlBarInfo* GetInfo(int nIndex) const
    {
        return static_cast<CControlBarInfo*>(m_arrBarInfo[nIndex]);
    }
    CControlBarInfo* Add();

    CPtrArray m_arrBarInfo; // owned CControlBarInfo objects
};
