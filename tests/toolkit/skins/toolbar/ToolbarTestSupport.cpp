/*
 * Builds a real frame window holding a five-slot toolbar and a four-image list, so that skin
 * drawing can be tested against known colours. The frame and the toolbar subclass answer skin
 * queries from values stored in their members beforehand, and the frame also records the
 * notifications it gets. SetUp creates the frame, then the images, then the bar, because CreateBar
 * needs the first two. CustomDraw passes one draw stage straight to a skin, without waiting for
 * the control to paint.
 */
#include "tests/toolkit/skins/toolbar/ToolbarTestSupport.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(COXMenuBar, CToolBar)

namespace {

// MFC expects one application object, and its constructor registers it with the framework.
CWinApp theApp;

constexpr int kImageSize = 16;
constexpr COLORREF kMaskColor = RGB(255, 0, 255);
constexpr UINT kBarId = AFX_IDW_TOOLBAR;

} // namespace

// COLORREF keeps red in the low byte, so the text reads blue, green, red: RGB(200, 20, 20) gives
// "1414C8".
std::string Hex(COLORREF c)
{
    char text[16];
    wsprintfA(text, "%06lX", static_cast<unsigned long>(c));
    return text;
}

BOOL CTestToolBar::GetSkinButtonText(int nIndex, CString& strText) const
{
    if (nIndex != m_nItemTextIndex)
        return FALSE;
    strText = m_strItemText;
    return TRUE;
}

void CTestToolBar::GetMDIButtonRects(CRect& rectClose, CRect& rectRestore,
                                     CRect& rectMinimize) const
{
    rectClose = m_rectClose;
    rectRestore = m_rectRestore;
    rectMinimize = m_rectMinimize;
}

LRESULT CToolbarFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        ++m_nNotifications;
        m_nLastNotifyCode = pHeader->code;
        m_hLastNotifyFrom = pHeader->hwndFrom;
        if (pHeader->code == OXTBN_SKINCUSTOMDRAW && m_bAnswer) {
            auto* pNotify = reinterpret_cast<NMOXSKINCUSTOMDRAW*>(lParam);
            pNotify->bProceed = FALSE;
            pNotify->lResult = m_lAnswer;
        }
        // Notifications stop here, so MFC neither routes nor reflects them.
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

COLORREF ToolbarPartTest::ImageColor(int nImage)
{
    static const COLORREF kColors[] = {RGB(200, 20, 20), RGB(20, 160, 20), RGB(20, 20, 200),
                                       RGB(180, 180, 0)};
    // nImage must be 0 to 3, as it indexes the table directly.
    return kColors[nImage];
}

void ToolbarPartTest::SetUp()
{
    m_pFrame = new CToolbarFrame; // deletes itself with its window
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    m_hImages = ::ImageList_Create(kImageSize, kImageSize, ILC_COLOR32 | ILC_MASK, 4, 0);
    // Each image: a square of its colour inside a transparent border of 2.
    HDC hScreen = ::GetDC(nullptr);
    CDC memDC;
    memDC.CreateCompatibleDC(nullptr);
    for (int i = 0; i < 4; ++i) {
        // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would yield
        // another.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kImageSize, kImageSize);
        HGDIOBJ hOld = memDC.SelectObject(hBitmap);
        memDC.FillSolidRect(0, 0, kImageSize, kImageSize, kMaskColor);
        memDC.FillSolidRect(2, 2, kImageSize - 4, kImageSize - 4, ImageColor(i));
        // The bitmap must be out of the DC before the image list can read it.
        memDC.SelectObject(hOld);
        ::ImageList_AddMasked(m_hImages, hBitmap, kMaskColor);
        ::DeleteObject(hBitmap);
    }
    ::ReleaseDC(nullptr, hScreen);
    CreateBar(m_bar, CBRS_TOP);
}

void ToolbarPartTest::TearDown()
{
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    // Destroyed after the window, because the toolbar uses the list without owning it.
    if (m_hImages != nullptr)
        ::ImageList_Destroy(m_hImages);
}

void ToolbarPartTest::CreateBar(CTestToolBar& bar, DWORD dwBarStyle, DWORD dwCtrlStyle)
{
    ASSERT_TRUE(bar.CreateEx(m_pFrame, dwCtrlStyle, WS_CHILD | WS_VISIBLE | dwBarStyle,
                             CRect(0, 0, 0, 0), kBarId));
    // An ID of 0 makes a separator, here at index 2.
    const UINT ids[] = {kFirstCommand, kFirstCommand + 1, 0, kFirstCommand + 2, kFirstCommand + 3};
    ASSERT_TRUE(bar.SetButtons(ids, 5));
    bar.SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImages));
    bar.SetSizes(CSize(24, 22), CSize(kImageSize, kImageSize));
    // Images in button order; the separator takes none.
    for (int i = 0, image = 0; i < 5; ++i) {
        // Images 0, 1, 2, 3 land on button indexes 0, 1, 3, 4.
        if (ids[i] != 0)
            bar.SetButtonInfo(i, ids[i], TBBS_BUTTON, image++);
    }
    bar.SetWindowPos(nullptr, 0, 0, 200, 26, SWP_NOZORDER | SWP_NOACTIVATE);
}

CRect ToolbarPartTest::ItemRect(CTestToolBar& bar, int nIndex)
{
    CRect rect;
    bar.GetItemRect(nIndex, &rect);
    return rect;
}

void ToolbarPartTest::SetButtonState(CTestToolBar& bar, int nIndex, BYTE fsState)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    // TBIF_BYINDEX makes the message take a position instead of a command ID. The state is
    // replaced whole, so fsState must include TBSTATE_ENABLED for an enabled button.
    info.dwMask = TBIF_BYINDEX | TBIF_STATE;
    info.fsState = fsState;
    bar.SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(nIndex),
                    reinterpret_cast<LPARAM>(&info));
}

LRESULT ToolbarPartTest::CustomDraw(COXToolbarSkin* pPart, CTestToolBar& bar, CPixelCanvas& canvas,
                                    DWORD dwStage, NMTBCUSTOMDRAW* pDraw)
{
    NMTBCUSTOMDRAW draw = {};
    // A caller that passes its own struct can preset item fields and read back what the skin
    // changed; only the header, stage and DC are overwritten.
    if (pDraw == nullptr)
        pDraw = &draw;
    pDraw->nmcd.hdr.hwndFrom = bar.m_hWnd;
    pDraw->nmcd.hdr.idFrom = kBarId;
    pDraw->nmcd.hdr.code = NM_CUSTOMDRAW;
    pDraw->nmcd.dwDrawStage = dwStage;
    pDraw->nmcd.hdc = canvas.GetDC()->GetSafeHdc();
    // Stays -1 if the skin writes no result.
    LRESULT result = -1;
    NMHDR* pNotify = &pDraw->nmcd.hdr;
    LRESULT* pResult = &result;
    pPart->OnCustomDraw(pNotify, pResult, &bar);
    return result;
}
