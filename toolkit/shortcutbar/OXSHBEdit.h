// COXSHBEdit: the in-place editor of header captions and item labels. It is
// re-created for every edit from the caller's edit-info record, holds the
// mouse while it edits, ends on Enter, Escape, a click outside or loss of
// focus, and tells its parent how the edit ended (SHBN_ENDEDIT).
#pragma once

#include "framework/controls/Edit.h"
#include "framework/gdi/Brush.h"
#include "framework/gdi/Font.h"

#include <memory>
#include <string>

// Which fields of an SHBEditInfo are valid.
constexpr UINT SHBEIF_TEXT = 0x001;
constexpr UINT SHBEIF_RECTDISPLAY = 0x002;
constexpr UINT SHBEIF_RECTMAX = 0x004;
constexpr UINT SHBEIF_STYLE = 0x008;
constexpr UINT SHBEIF_ENLARGE = 0x010;
constexpr UINT SHBEIF_SELRANGE = 0x020;
constexpr UINT SHBEIF_FONT = 0x040;
constexpr UINT SHBEIF_RECTMIN = 0x080;
constexpr UINT SHBEIF_CLRTEXT = 0x100;
constexpr UINT SHBEIF_CLRBACK = 0x200;
constexpr UINT SHBEIF_ALL = 0x3FF;

// The editor tells its parent that editing ended.
constexpr UINT SHBEN_FINISHEDIT = 0x80CF;
// The control id of the editor windows of the bar and its lists.
constexpr UINT kSHBEditId = 0xFFFF;

struct SHBEditInfo
{
    LPCTSTR lpszText = nullptr;
    RECT rectDisplay{};
    RECT rectMax{};
    DWORD dwStyle = 0;
    BOOL bEnlargeAsTyping = FALSE;
    int nSelectionStart = 0;
    int nSelectionEnd = -1;
    CFont* pFont = nullptr;
    RECT rectMin{};
    COLORREF clrText = 0;
    COLORREF clrBack = 0;
    UINT nMask = 0;
};

// What the editor sends with SHBEN_FINISHEDIT: TRUE when the text is taken.
struct NMSHBEDIT
{
    NMHDR hdr;
    BOOL bOK;
};

class COXSHBEdit : public CEdit
{
public:
    COXSHBEdit();
    ~COXSHBEdit() override;

    virtual BOOL StartEdit(const SHBEditInfo* pInfo);
    virtual void FinishEdit(BOOL bOK);

    BOOL IsEditing() const { return m_bIsEditing; }
    const SHBEditInfo* GetEditInfo() const { return m_pEditInfo.get(); }
    // FALSE for a record the editor cannot honour (see StartEdit).
    BOOL IsValidEditInfo(const SHBEditInfo* pInfo) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void PassMouseOn(UINT message, WPARAM wParam, CPoint ptScreen);
    void GrowWithText();
    CRect GetBaseRect() const;
    void SetFormattingRect();

    std::unique_ptr<SHBEditInfo> m_pEditInfo;
    std::string m_text;
    CFont m_font;
    CBrush m_brushBack;
    BOOL m_bIsEditing = FALSE;
};
