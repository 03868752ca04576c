#include "editor/ViewHeader.h"

#include "editor/MemoryDC.h"

IMPLEMENT_DYNAMIC(CViewHeader, CWnd)

BEGIN_MESSAGE_MAP(CViewHeader, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr int kInitialFontHeight = -13;
// The label's character height leaves this much of the strip free above the
// letters; the font's descent and internal leading are its own.
constexpr int kFontHeightMargin = 4;
constexpr int kLabelMarginLeft = 3;
constexpr COLORREF kActiveBackground = RGB(255, 255, 255);
constexpr COLORREF kInactiveBackground = RGB(230, 230, 230);

void CreateHeaderFont(CFont& font, int nHeight, int nWeight)
{
    font.DeleteObject();
    font.CreateFont(nHeight, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, kEditorTextFace);
}

} // namespace

BOOL CViewHeader::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    CreateFonts(kInitialFontHeight);
    return CWnd::Create(nullptr, "View Header", WS_CHILD | WS_VISIBLE, rect, pParent, nID);
}

void CViewHeader::CreateFonts(int nHeight)
{
    CreateHeaderFont(m_ActiveFont, nHeight, kEditorBoldWeight);
    CreateHeaderFont(m_InactiveFont, nHeight, kEditorNormalWeight);
}

void CViewHeader::SetLabel(LPCTSTR pszLabel)
{
    m_strLabel = pszLabel;
    Redraw();
}

void CViewHeader::SetActive(BOOL bActive)
{
    if (m_bActive == bActive)
        return;
    m_bActive = bActive;
    Redraw();
}

void CViewHeader::Redraw()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CViewHeader::OnEraseBkgnd(CDC*)
{
    // The paint covers every pixel.
    return TRUE;
}

void CViewHeader::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemoryDC dc(&paint, &client);
    dc.FillSolidRect(&client, m_bActive ? kActiveBackground : kInactiveBackground);
    CFont* pOldFont = dc.SelectObject(&GetCurrentFont());
    dc.SetBkMode(TRANSPARENT);
    // The label sits on the strip's bottom edge: its character height is the
    // strip's less the top margin, so the letters start that margin down and
    // the descenders stay inside (a rectangle moved down would cut them off).
    CRect text = client;
    text.left += kLabelMarginLeft;
    // A task name is shown as typed: an "&" is no mnemonic here.
    dc.DrawText(m_strLabel, &text, DT_SINGLELINE | DT_BOTTOM | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    dc.SelectObject(pOldFont);
}

void CViewHeader::OnSize(UINT nType, int cx, int cy)
{
    CreateFonts(kFontHeightMargin - cy);
    CWnd::OnSize(nType, cx, cy);
}
