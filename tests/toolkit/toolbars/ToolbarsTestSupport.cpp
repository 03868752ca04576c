/*
 * Gives the toolbar tests a shared skinned application, a real frame window and bars that record
 * what happens to them. SetUp builds the frame and resets the skin, AddBar fills it with bars
 * described by picture strings, and TearDown takes both down again. The application and the
 * Recording skin outlive a single test. The recording classes note a call first and mostly hand it
 * on, so the real behaviour still runs.
 */
#include "tests/toolkit/toolbars/ToolbarsTestSupport.h"
#include "tests/support/gui/GuiTestSupport.h"

#include "toolkit/docking/OXDockingMessages.h"

#include <algorithm>

namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 500;

} // namespace

COXSkinnedApp& TestApp()
{
    static COXSkinnedApp app;
    return app;
}

// ---- Recording parts ----------------------------------------------------------

void CRecordingToolbarSkin::DrawGripper(CDC* pDC, const CRect& rect, CToolBar* pBar)
{
    // SetUp and TearDown do not empty m_calls, so a test that counts calls must clear it or
    // compare with an earlier count.
    m_calls.emplace_back("DrawGripper");
    m_pLastBar = pBar;
    COXToolbarSkinClassic::DrawGripper(pDC, rect, pBar);
}

void CRecordingToolbarSkin::DrawNonClientArea(CDC* pDC, const CRect& rect, CToolBar* pBar)
{
    m_calls.emplace_back("DrawNonClientArea");
    m_pLastBar = pBar;
    COXToolbarSkinClassic::DrawNonClientArea(pDC, rect, pBar);
}

void CRecordingToolbarSkin::OnCustomDraw(NMHDR*& pNotify, LRESULT*& pResult, CToolBar* pBar)
{
    m_calls.emplace_back("OnCustomDraw");
    m_pLastBar = pBar;
    COXToolbarSkinClassic::OnCustomDraw(pNotify, pResult, pBar);
}

BOOL CRecordingToolbarSkin::CanEraseBackground()
{
    m_calls.emplace_back("CanEraseBackground");
    // Unlike the drawing overrides, this one does not ask the classic part; the test decides
    // through m_bCanErase.
    return m_bCanErase;
}

int CRecordingToolbarSkin::Count(const std::string& name) const
{
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), name));
}

void CRecordingStatusbarSkin::OnPaint(CStatusBar* pBar)
{
    ++m_nPaints;
    m_pLastBar = pBar;
    COXStatusbarSkinClassic::OnPaint(pBar);
}

CRecordingSkin::CRecordingSkin()
{
    m_strName = "Recording";
    // Toolbar() and Statusbar() cast these pointers back without a check, so the parts must stay
    // recording types.
    m_pToolbarSkin = new CRecordingToolbarSkin;
    m_pStatusbarSkin = new CRecordingStatusbarSkin;
}

// ---- Frame -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRecordingFrame, CFrameWnd)
ON_NOTIFY(TBN_DROPDOWN, kBarID, OnBarDropDown)
ON_COMMAND(kFirstButton, OnFirstButton)
ON_COMMAND(kFirstButton + 1, OnFirstButton)
ON_UPDATE_COMMAND_UI(kFirstButton, OnUpdateFirstButton)
END_MESSAGE_MAP()

void CRecordingFrame::OnUpdateFirstButton(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nFirstButtonCheck);
}

void CRecordingFrame::OnBarDropDown(NMHDR* pNotify, LRESULT* pResult)
{
    // iItem is the button's command id. The message map names kBarID alone, so this handler sees
    // drop-downs of the first bar AddBar made, not of later ones.
    const int nItem = reinterpret_cast<const NMTOOLBARA*>(pNotify)->iItem;
    m_dropDowns.push_back(nItem);
    *pResult = TBDDRET_DEFAULT;
    if (m_onDropDown)
        m_onDropDown(nItem);
}

// Runs ahead of the message map. The three toolkit messages are answered here and go no further,
// while other WM_NOTIFY codes such as TBN_DROPDOWN fall through to the map.
LRESULT CRecordingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_OXQUERYTABDOCKING)
        return m_lTabDocking;
    if (message == WM_OXSTATUSBARDBLCLK) {
        m_doubleClicks.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    if (message == WM_NOTIFY) {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader->code == OXCTBN_NOTIFY) {
            m_events.push_back(reinterpret_cast<const NMCOOLTOOLBAR*>(lParam)->dwEvent);
            return m_lEventReply;
        }
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// ---- Cool toolbar ------------------------------------------------------------------

DWORD CTestCoolBar::GetComCtlVersion() const
{
    return m_dwComCtlVersion != 0 ? m_dwComCtlVersion : COXCoolToolBar::GetComCtlVersion();
}

LRESULT CTestCoolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TB_SETBUTTONINFOA)
        ++m_nStateWrites;
    if (message == WM_OXBEGINDRAG && !m_dragPath.empty()) {
        reinterpret_cast<COXDragDropSourceRecord*>(lParam)->result = TRUE;
        return 1;
    }
    if (message == WM_OXQUERYCONTINUEDRAG && !m_dragPath.empty()) {
        auto* pRecord = reinterpret_cast<COXDragDropSourceRecord*>(lParam);
        // A path of two points answers three questions: the first two move the cursor and reply
        // S_OK, the third replies DRAGDROP_S_DROP. m_nDragStep is not reset here, so a second drag
        // from the same bar needs it set back to 0.
        if (m_nDragStep < m_dragPath.size()) {
            ::SetCursorPos(m_dragPath[m_nDragStep].x, m_dragPath[m_nDragStep].y);
            ++m_nDragStep;
            pRecord->result = S_OK;
        } else {
            pRecord->result = DRAGDROP_S_DROP;
        }
        return 1;
    }
    return COXCoolToolBar::WindowProc(message, wParam, lParam);
}

std::vector<TBBUTTON> MakeButtons(const char* pszPicture)
{
    constexpr int kSeparatorWidth = 8;
    constexpr int kControlWidth = 40;
    std::vector<TBBUTTON> buttons;
    for (int i = 0; pszPicture[i] != '\0'; ++i) {
        TBBUTTON button = {};
        // The id follows the position, whatever characters come before it: "B|H" gives 41001, 0
        // and 41003.
        button.idCommand = static_cast<int>(kFirstButton) + i;
        button.fsState = TBSTATE_ENABLED;
        button.iBitmap = i;
        button.iString = -1;
        switch (pszPicture[i]) {
        case '|':
            button.fsStyle = TBSTYLE_SEP;
            button.idCommand = 0;
            // For a separator iBitmap is its width in pixels, not an image index.
            button.iBitmap = kSeparatorWidth;
            break;
        case 'C':
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = kControlWidth;
            break;
        case 'H':
            button.fsState |= TBSTATE_HIDDEN;
            break;
        case 'D':
            button.fsStyle = TBSTYLE_DROPDOWN;
            break;
        case 'A':
            button.fsStyle = TBSTYLE_AUTOSIZE;
            break;
        default:
            break;
        }
        buttons.push_back(button);
    }
    return buttons;
}

std::vector<int> Wraps(const std::vector<TBBUTTON>& buttons)
{
    std::vector<int> wraps;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].fsState & TBSTATE_WRAP)
            wraps.push_back(static_cast<int>(i));
    return wraps;
}

// ---- Fixture -------------------------------------------------------------------------

void ToolbarsTest::SetUp()
{
    // The static initialiser runs once per process, so the skin is added a single time however
    // many tests call SetUp.
    static const bool bSkinAdded = [] {
        TestApp().AddSkin(new CRecordingSkin);
        return true;
    }();
    (void)bSkinAdded;
    // The application keeps the skin the previous test chose, so the start state is set again
    // here.
    UseSkin("Classic");
    m_pFrame = new CRecordingFrame; // deletes itself with its window
    ASSERT_TRUE(
        m_pFrame->Create(nullptr, "Toolbars", WS_OVERLAPPEDWINDOW, CRect(30, 30, 600, 400)));
    quivane::test::SetClientSize(m_pFrame->m_hWnd, kClientWidth, kClientHeight);
    // Creates the dock bars on the four sides; AddBar needs them before it can dock anything.
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    TestApp().m_pMainWnd = m_pFrame;
    m_pFrame->ShowWindow(SW_SHOWNA);
    m_pFrame->RecalcLayout();
}

void ToolbarsTest::TearDown()
{
    m_bars.clear();
    // Destroying the main window would post a quit message that every later
    // modal loop (a drag, a menu) would take as its end.
    TestApp().m_pMainWnd = nullptr;
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    quivane::test::PumpPending();
}

CTestCoolBar* ToolbarsTest::AddBar(const char* pszPicture, UINT nDockID, DWORD dwBarStyle)
{
    auto pBar = std::make_unique<CTestCoolBar>();
    CTestCoolBar* p = pBar.get();
    m_bars.push_back(std::move(pBar));
    // The bar is already in m_bars, so the first one gets kBarID and the second kBarID + 1.
    EXPECT_TRUE(p->CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | dwBarStyle,
                            CRect(0, 0, 0, 0), kBarID + static_cast<UINT>(m_bars.size() - 1)));
    std::vector<TBBUTTON> buttons = MakeButtons(pszPicture);
    p->SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    // The buttons went in by raw message, past the toolbar class, so its layout has to be marked
    // as out of date.
    p->m_bDelayedButtonLayout = TRUE;
    p->EnableDocking(CBRS_ALIGN_ANY);
    if (nDockID != 0)
        m_pFrame->DockControlBar(p, nDockID);
    m_pFrame->RecalcLayout();
    return p;
}

CSize ToolbarsTest::WindowSize(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect.Size();
}

void ToolbarsTest::UseSkin(LPCTSTR lpszName)
{
    TestApp().SetCurrentSkin(lpszName);
}

CRecordingSkin& ToolbarsTest::Recording()
{
    return *static_cast<CRecordingSkin*>(TestApp().FindSkin("Recording"));
}

void ToolbarsTest::Repaint(CWnd* pWnd)
{
    // RDW_UPDATENOW paints before the call returns, and the flush pushes out batched drawing, so a
    // following ClientPixel reads the new picture.
    pWnd->RedrawWindow(nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::GdiFlush();
}

COLORREF ToolbarsTest::ClientPixel(CWnd* pWnd, CPoint point)
{
    HDC hWindowDC = ::GetDC(pWnd->m_hWnd);
    HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
    // Made from the window DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colour.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, 1, 1);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, 1, 1, hWindowDC, point.x, point.y, SRCCOPY);
    const COLORREF clr = ::GetPixel(hMemDC, 0, 0);
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(pWnd->m_hWnd, hWindowDC);
    return clr;
}
