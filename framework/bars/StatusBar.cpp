/*
 * Drives the system status bar control from a list of panes that holds the master copy of every
 * id, style, width and text. Changes go into the list first and mark the pane with SBPF_UPDATE;
 * SetControlText then sends the text to the control and clears the mark. UpdateAllPanes turns the
 * widths into part edges and runs after new indicators, a resize or a change of width or
 * stretching. Window text messages are redirected to the first separator pane, and OnUpdateCmdUI
 * lets command handlers set the other panes through CStatusCmdUI.
 */
#include "framework/bars/StatusBar.h"

#include "framework/app/CmdUI.h"
#include "framework/app/MessageMap.h"
#include "framework/gdi/DC.h"
#include "framework/windows/FrameWnd.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {

// Room around a pane's text inside its border.
constexpr int kPaneTextMargin = 6;
// A pane's style bits that the control draws itself.
constexpr UINT kControlStyleMask = SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW;

// Updates one pane from an update handler.
class CStatusCmdUI : public CCmdUI
{
public:
    // m_pOther and m_nIndex must name the bar and the pane, which OnUpdateCmdUI sets before any
    // handler runs. SetPaneStyle ignores an unchanged style, so repeated updates do not redraw the
    // pane.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        const int index = static_cast<int>(m_nIndex);
        const UINT style = pBar->GetPaneStyle(index) & ~SBPS_DISABLED;
        pBar->SetPaneStyle(index, bOn ? style : (style | SBPS_DISABLED));
    }
    // A checked pane is shown popped out; any nonzero nCheck counts as checked.
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        const int index = static_cast<int>(m_nIndex);
        const UINT style = pBar->GetPaneStyle(index) & ~SBPS_POPOUT;
        pBar->SetPaneStyle(index, nCheck != 0 ? (style | SBPS_POPOUT) : style);
    }
    void SetText(LPCTSTR lpszText) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

} // namespace

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The CBRS bits are kept in m_dwStyle and taken out of the window style, because they share
    // the low bits in which the control expects its own CCS and SBARS styles. The CCS flags added
    // here stop the control from placing and sizing itself, which is left to the bar layout.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | dwCtrlStyle | CCS_NOPARENTALIGN |
                              CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // Runs once, for the first bar created, and must come before CreateEx because it registers the
    // control's window class.
    static const BOOL bInit = [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
        return ::InitCommonControlsEx(&icc);
    }();
    (void)bInit;
    // pParentWnd must not be null, since its handle is read here.
    return CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, windowStyle, 0, 0, 0, 0, pParentWnd->m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

int CStatusBar::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base handler runs first, and its -1 is passed on to cancel the creation. The font set
    // afterwards is the one TextWidth and CalcFixedLayout ask for with WM_GETFONT, so measured and
    // drawn text agree.
    if (CControlBar::OnCreate(lpcs) == -1)
        return -1;
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                   FALSE);
    return 0;
}

int CStatusBar::TextWidth(const CString& text) const
{
    // A fresh DC does not hold the control's font, so it is selected for measuring and the old one
    // put back before the DC is released. Without a window, GetDC(nullptr) gives the screen's DC
    // and the stock font is used.
    HDC hDC = ::GetDC(m_hWnd);
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ hOld =
        ::SelectObject(hDC, hFont != nullptr ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, text, text.GetLength(), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr))
        return FALSE;
    // Built aside, so that bad arguments leave the present panes untouched.
    std::vector<Pane> panes(static_cast<std::size_t>(nIDCount));
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = panes[static_cast<std::size_t>(i)];
        pane.nID = lpIDArray[i];
        pane.nFlags = SBPF_UPDATE;
        // A separator in first place becomes the stretching message pane. A later one is a narrow
        // spacer of 1 + kPaneTextMargin, that is 7 pixels.
        if (pane.nID == ID_SEPARATOR) {
            pane.nStyle = i == 0 ? (SBPS_STRETCH | SBPS_NOBORDERS) : SBPS_NORMAL;
            pane.cxText = 1;
            continue;
        }
        // A missing string does not stop the loop: the pane keeps its id, the others still load,
        // and the new list is installed although the result is FALSE.
        if (!pane.strText.LoadString(pane.nID)) {
            bResult = FALSE;
            continue;
        }
        pane.cxText = TextWidth(pane.strText);
    }
    m_panes = std::move(panes);
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins, so with several separators ID_SEPARATOR finds the leftmost.
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<std::size_t>(i)].nID == nIDFind)
            return i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_panes[static_cast<std::size_t>(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (IsValidIndex(nIndex))
        ::SendMessageA(m_hWnd, SB_GETRECT, static_cast<WPARAM>(nIndex),
                       reinterpret_cast<LPARAM>(lpRect));
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (!IsValidIndex(nIndex)) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (!IsValidIndex(nIndex))
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    // The XOR leaves only the bits that differ. Switching SBPS_POPOUT alone leaves the
    // SBPS_STRETCH bit 0 and needs no layout, while a new width or stretch bit moves the edges of
    // other panes too.
    const BOOL bLayout = pane.cxText != cxWidth || ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pane.nID = nID;
    pane.cxText = (std::max)(cxWidth, 0);
    if (pane.nStyle != nStyle) {
        pane.nStyle = nStyle;
        pane.nFlags |= SBPF_UPDATE;
    }
    if (bLayout)
        UpdateAllPanes(TRUE, FALSE);
    // A layout has already sent the text of marked panes and cleared the mark, so this sends it
    // only when no layout did.
    if (pane.nFlags & SBPF_UPDATE)
        SetControlText(nIndex);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_panes[static_cast<std::size_t>(nIndex)].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    // Leaving early on an equal style matters because update handlers set the style again on each
    // pass.
    if (!IsValidIndex(nIndex) || m_panes[static_cast<std::size_t>(nIndex)].nStyle == nStyle)
        return;
    const Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    SetPaneInfo(nIndex, pane.nID, nStyle, pane.cxText);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_panes[static_cast<std::size_t>(nIndex)].strText : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = GetPaneText(nIndex);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (!IsValidIndex(nIndex))
        return FALSE;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    // Null counts as empty text. The pane's width is not adjusted to the new text; that takes
    // SetPaneInfo.
    const CString text(lpszNewText != nullptr ? lpszNewText : "");
    if (pane.strText == text && (pane.nFlags & SBPF_UPDATE) == 0)
        return TRUE;
    pane.strText = text;
    // With bUpdate FALSE the mark stays, and the next UpdateAllPanes, for instance after a resize,
    // sends the text.
    pane.nFlags |= SBPF_UPDATE;
    if (bUpdate)
        SetControlText(nIndex);
    return TRUE;
}

void CStatusBar::SetControlText(int nIndex)
{
    // nIndex must be valid; the callers check it. The text of a disabled pane stays in strText and
    // shows again once the pane is enabled.
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    pane.nFlags &= ~SBPF_UPDATE;
    if (m_hWnd == nullptr)
        return;
    // A disabled pane shows no text.
    LPCTSTR text = (pane.nStyle & SBPS_DISABLED) != 0 ? "" : static_cast<LPCTSTR>(pane.strText);
    // SB_SETTEXT takes the part index in the low byte and the drawing style in the bits above, so
    // the two can be combined. The mask keeps SBPS_STRETCH and SBPS_DISABLED, which concern only
    // this class, out of the message.
    const WPARAM type = static_cast<WPARAM>(nIndex) | (pane.nStyle & kControlStyleMask);
    DefWindowProc(SB_SETTEXTA, type, reinterpret_cast<LPARAM>(text));
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == nullptr)
        return;
    const int count = GetCount();
    if (bUpdateRects && count > 0) {
        CRect client;
        GetClientRect(&client);
        // SB_GETBORDERS fills in the width of the side borders, the height of the top and bottom
        // borders, and the gap between parts, in that order.
        int borders[3] = {};
        DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        const int between = borders[2];
        int fixed = 0;
        int stretchers = 0;
        for (const Pane& pane : m_panes) {
            if (pane.nStyle & SBPS_STRETCH)
                ++stretchers;
            else
                fixed += pane.cxText + kPaneTextMargin + between;
        }
        // With a client width of 400, no side border, a gap of 2 and two fixed panes of text width
        // 30, fixed is 2 * (30 + 6 + 2) = 76 and a stretching pane gets 324. The edges are then
        // 324, 362 and 400.
        int free = (std::max)(0, static_cast<int>(client.Width()) - borders[0] * 2 - fixed);
        std::vector<int> edges(static_cast<std::size_t>(count));
        int right = borders[0];
        for (int i = 0; i < count; ++i) {
            const Pane& pane = m_panes[static_cast<std::size_t>(i)];
            if (pane.nStyle & SBPS_STRETCH) {
                // Dividing what is left by the stretchers still to come spends every pixel: 101
                // over two gives 50, then 51. The divisor cannot be 0, as this pane was itself
                // counted above.
                const int share = free / stretchers;
                free -= share;
                --stretchers;
                right += share;
            } else {
                right += pane.cxText + kPaneTextMargin;
            }
            edges[static_cast<std::size_t>(i)] = right;
            right += between;
        }
        // The control expects the right edge of each part, not its width.
        DefWindowProc(SB_SETPARTS, static_cast<WPARAM>(count),
                      reinterpret_cast<LPARAM>(edges.data()));
    }
    // Comes after SB_SETPARTS because a text can only go to a part that exists.
    for (int i = 0; i < count; ++i)
        if (bUpdateText || (m_panes[static_cast<std::size_t>(i)].nFlags & SBPF_UPDATE))
            SetControlText(i);
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // As high as the font's text with the control's borders, and never less
    // than the minimum height.
    HDC hDC = ::GetDC(m_hWnd);
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ hOld =
        ::SelectObject(hDC, hFont != nullptr ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    int borders[3] = {};
    ::SendMessageA(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    CSize size;
    // The rect starts out empty, so room taken off by CalcInsideRect makes its height negative,
    // and subtracting that adds the room. A text height of 13, a border of 2 and nothing taken off
    // give 13 + 4 + 2 = 19, if the minimum is not larger.
    size.cy = (std::max)(static_cast<int>(tm.tmHeight) + 2 * borders[1] + 2 -
                             static_cast<int>(inside.Height()),
                         m_nMinHeight);
    size.cx = 0;
    if (bStretch) {
        size.cx = 32767;
    } else {
        for (const Pane& pane : m_panes)
            size.cx += pane.cxText + kPaneTextMargin + borders[2];
    }
    return size;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // Only the edges depend on the window's size; the control still has the texts, so just marked
    // panes are sent again.
    UpdateAllPanes(TRUE, FALSE);
}

// Calls CWnd's handler directly and so passes over the one of CControlBar.
BOOL CStatusBar::OnEraseBkgnd(CDC* pDC)
{
    // The control paints its own background.
    return CWnd::OnEraseBkgnd(pDC);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The frame's message text is pane 0's text.
    const int index = CommandToIndex(ID_SEPARATOR);
    // Without a separator pane there is nowhere to put the text, and the message reports failure.
    if (index < 0)
        return FALSE;
    return SetPaneText(index, reinterpret_cast<LPCTSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const CString text = GetPaneText(CommandToIndex(ID_SEPARATOR));
    if (wParam == 0 || lParam == 0)
        return 0;
    // wParam counts the terminator, so a buffer of 5 takes at most 4 characters. The test for 0
    // above must come first, because wParam is unsigned and 0 - 1 would wrap to a huge length.
    const std::size_t n = (std::min)(static_cast<std::size_t>(text.GetLength()),
                                     static_cast<std::size_t>(wParam - 1));
    std::memcpy(reinterpret_cast<char*>(lParam), static_cast<LPCTSTR>(text), n);
    reinterpret_cast<char*>(lParam)[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaneText(CommandToIndex(ID_SEPARATOR)).GetLength();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        // The message pane has no command; indicator panes are never disabled
        // only because nobody handles their id.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // The bar's own handlers are asked first; pTarget is asked only when none of them took the
        // update.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, FALSE);
    }
    // Controls placed on the bar are updated separately, and only they follow bDisableIfNoHndler.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
