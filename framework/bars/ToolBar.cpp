/*
 * Drives a common-controls toolbar window as a docking bar. Buttons come in through LoadToolBar or
 * SetButtons and then live in the control itself, so the index-based getters and setters read a
 * TBBUTTON back with GetButton and write changes through SetButton. At idle time OnUpdateCmdUI
 * walks the buttons and lets command handlers enable or check them through CToolCmdUI. Layout sets
 * the wrap bits first and then measures the buttons. The window must exist before buttons or
 * bitmaps are loaded, and m_ctrl is a second view of the same handle.
 */
#include "framework/bars/ToolBar.h"

#include "framework/app/CmdUI.h"
#include "framework/app/MessageMap.h"
#include "framework/bars/DockBar.h"
#include "framework/gdi/DC.h"
#include "framework/windows/FrameWnd.h"

#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_CREATE()
ON_WM_NCDESTROY()
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

// Type and layout of a toolbar resource.
constexpr WORD kToolBarResourceType = 241;
constexpr WORD kToolBarVersion = 1;
// The words are version, image width, image height and count; the command ids follow directly.
constexpr std::size_t kToolBarHeaderWords = 4;
// Width of a separator between button groups.
constexpr int kSeparatorWidth = 8;
// A button is its image plus this much room.
constexpr int kButtonPadX = 7;
constexpr int kButtonPadY = 7;
// Bars docked horizontally keep a little room above and below their buttons.
constexpr UINT kToolBarControlStyle =
    CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;

// Updates one button, found by its index, from an update handler.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT style = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        // A button disabled while held down also loses its pressed look; its check state stays.
        if (!bOn)
            style = (style | TBBS_DISABLED) & ~TBBS_PRESSED;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT style =
            pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        // 1 checks and 2 gives the mixed state; other values leave both bits cleared. The checkbox
        // style is added even for 0, so a command that reports a check state turns its button into
        // a toggle.
        if (nCheck == 1)
            style |= TBBS_CHECKED;
        else if (nCheck == 2)
            style |= TBBS_INDETERMINATE;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
    }
    void SetText(LPCTSTR) override {}
};

} // namespace

CToolBar::CToolBar()
{
    m_cxLeftBorder = m_cxRightBorder = 2;
    m_cyTopBorder = m_cyBottomBorder = 2;
}

CToolBar::~CToolBar()
{
    // The window goes first, while this is still a CToolBar and before the bitmap that the control
    // draws from is deleted.
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_ctrl.m_hWnd = nullptr;
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle,
                    CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

// rcBorders is not a rectangle on screen: its four members are the border widths. The window
// starts with zero size and gets its real one from the layout.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                        UINT nID)
{
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // The CBRS bits stay in m_dwStyle and are masked out of the window style, where the control
    // would read them as styles of its own. The CCS styles added there stop the control from
    // placing and sizing itself against the parent.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | dwCtrlStyle | kToolBarControlStyle;
    // A static initializer runs once, so later bars skip the registration of the control classes.
    static const BOOL bInit = [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
        return ::InitCommonControlsEx(&icc);
    }();
    (void)bInit;
    return CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, windowStyle, 0, 0, 0, 0,
                          pParentWnd->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

int CToolBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CControlBar::OnCreate(lpcs) == -1)
        return -1;
    m_ctrl.m_hWnd = m_hWnd;
    // The control must know the size of TBBUTTON before buttons are added.
    DefWindowProc(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Applies sizes that were set before the window existed, or else the defaults.
    SetSizes(m_sizeButton, m_sizeImage);
    return 0;
}

// m_ctrl shares this handle, so it has to forget it as soon as the window is gone.
void CToolBar::OnNcDestroy()
{
    m_ctrl.m_hWnd = nullptr;
    CControlBar::OnNcDestroy();
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    return m_ctrl;
}

// Without a window the sizes are just stored; OnCreate sends them later.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == nullptr)
        return;
    DefWindowProc(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    DefWindowProc(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
    Invalidate();
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    return LoadToolBar(MAKEINTRESOURCEA(nIDResource));
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = ::GetModuleHandleA(nullptr);
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(kToolBarResourceType));
    if (hRsrc == nullptr)
        return FALSE;
    const DWORD bytes = ::SizeofResource(hInst, hRsrc);
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const auto* pWords =
        hGlobal != nullptr ? static_cast<const WORD*>(::LockResource(hGlobal)) : nullptr;
    // The resource comes from outside the code: check its header and length.
    if (pWords == nullptr || bytes < kToolBarHeaderWords * sizeof(WORD) ||
        pWords[0] != kToolBarVersion)
        return FALSE;
    const WORD cx = pWords[1];
    const WORD cy = pWords[2];
    const std::size_t count = pWords[3];
    // The length must cover the ids that the header announces: for 5 ids that is (4 + 5) * 2 = 18
    // bytes. The check comes before the ids are read, so a wrong count can't lead past the end of
    // the resource.
    if (cx == 0 || cy == 0 || bytes < (kToolBarHeaderWords + count) * sizeof(WORD))
        return FALSE;
    // The resource holds 16-bit ids, which are widened here to the UINTs SetButtons takes.
    std::vector<UINT> ids(pWords + kToolBarHeaderWords, pWords + kToolBarHeaderWords + count);
    if (!LoadBitmap(lpszResourceName))
        return FALSE;
    // Images of 16 by 15 give buttons of 23 by 22, the same as the defaults in the class.
    SetSizes(CSize(cx + kButtonPadX, cy + kButtonPadY), CSize(cx, cy));
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HBITMAP hbm = static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), lpszResourceName,
                                                    IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (hbm == nullptr)
        return FALSE;
    BITMAP info = {};
    ::GetObjectA(hbm, sizeof(info), &info);
    // The bitmap is one strip of images side by side: 80 pixels at an image width of 16 make 5
    // images. A zero image width gives 0 instead of a division by zero.
    const int images = m_sizeImage.cx > 0 ? info.bmWidth / m_sizeImage.cx : 0;
    TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(hbm)};
    // A second bitmap replaces the first instead of being added behind it, so image numbers still
    // count from 0.
    if (m_hbmImageWell != nullptr) {
        TBREPLACEBITMAP replace = {nullptr, reinterpret_cast<UINT_PTR>(m_hbmImageWell), nullptr,
                                   reinterpret_cast<UINT_PTR>(hbm), images};
        DefWindowProc(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace));
        ::DeleteObject(m_hbmImageWell);
    } else {
        DefWindowProc(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&add));
    }
    // The control goes on using this handle without owning it, so the bar keeps it until the next
    // LoadBitmap or the destructor.
    m_hbmImageWell = hbm;
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    // Deletes the first button again and again until the control reports that none is left.
    while (DefWindowProc(TB_DELETEBUTTON, 0, 0) != 0) {
    }
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button = {};
        // A null array makes nIDCount separators, to be filled in later with SetButtonInfo.
        const UINT id = lpIDArray != nullptr ? lpIDArray[i] : 0;
        button.idCommand = static_cast<int>(id);
        if (id == 0) {
            button.fsStyle = TBSTYLE_SEP;
            // For a separator the control takes iBitmap as the width in pixels, not as an image
            // number.
            button.iBitmap = kSeparatorWidth;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.fsState = TBSTATE_ENABLED;
            // Separators use up no image: ids 101, 0, 102 get image 0, a gap, and image 1.
            button.iBitmap = image++;
        }
        if (!DefWindowProc(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
    }
    m_bDelayedButtonLayout = TRUE;
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0));
}

// The range check is what ends the loops that run until GetButton fails. Without a window GetCount
// gives 0, so each index is refused.
BOOL CToolBar::GetButton(int nIndex, TBBUTTON* pButton) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    return static_cast<BOOL>(::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(pButton)));
}

// Writes a changed button back by index. Callers start from a TBBUTTON filled by GetButton, so
// fields they don't touch keep their values.
void CToolBar::SetButton(int nIndex, const TBBUTTON& button)
{
    TBBUTTON old = {};
    if (!GetButton(nIndex, &old))
        return;
    // The idle-time updates come through here again and again; leaving when nothing differs spares
    // the control needless repaints.
    if (old.idCommand == button.idCommand && old.fsStyle == button.fsStyle &&
        old.fsState == button.fsState && old.iBitmap == button.iBitmap)
        return;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_IMAGE | TBIF_SIZE;
    info.idCommand = button.idCommand;
    info.fsStyle = button.fsStyle;
    info.fsState = button.fsState;
    info.iImage = button.iBitmap;
    // A separator's width travels in iBitmap and is sent as its size. For a real button the size
    // flag is dropped, so the control keeps the width it has.
    if ((button.fsStyle & TBSTYLE_SEP) != 0)
        info.cx = static_cast<WORD>(button.iBitmap);
    else
        info.dwMask &= ~static_cast<DWORD>(TBIF_SIZE);
    ::SendMessageA(m_hWnd, TB_SETBUTTONINFOA, static_cast<WPARAM>(nIndex),
                   reinterpret_cast<LPARAM>(&info));
    // Only a switch to or from a separator, or a changed wrap bit, asks for a new layout here; a
    // new check or enabled state doesn't move buttons.
    if ((old.fsStyle ^ button.fsStyle) & TBSTYLE_SEP ||
        (old.fsState ^ button.fsState) & TBSTATE_WRAP)
        m_bDelayedButtonLayout = TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    TBBUTTON button = {};
    // Separators are skipped, so looking for id 0 doesn't find one.
    for (int i = 0; GetButton(i, &button); ++i)
        if (static_cast<UINT>(button.idCommand) == nIDFind && (button.fsStyle & TBSTYLE_SEP) == 0)
            return i;
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button = {};
    if (!GetButton(nIndex, &button))
        return 0;
    return (button.fsStyle & TBSTYLE_SEP) != 0 ? 0 : static_cast<UINT>(button.idCommand);
}

// An index out of range gives an empty rectangle, not an error.
void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (nIndex >= 0 && nIndex < GetCount())
        ::SendMessageA(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                       reinterpret_cast<LPARAM>(lpRect));
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button = {};
    if (!GetButton(nIndex, &button))
        return 0;
    // The enabled bit is flipped so that a plain enabled button reads as 0. An enabled, checked
    // check box has style 2 and state 5 (enabled 4, checked 1), which gives 0x00010002.
    return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button = {};
    if (!GetButton(nIndex, &button))
        return;
    button.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    // The wrap bit belongs to the layout, not to the caller.
    const BYTE wrap = button.fsState & TBSTATE_WRAP;
    // Undoes the flip of GetButtonStyle: a high word without the disabled bit sets
    // TBSTATE_ENABLED. The button's present wrap bit replaces whatever nStyle holds there.
    button.fsState = static_cast<BYTE>((HIWORD(nStyle) ^ TBSTATE_ENABLED) & ~TBSTATE_WRAP) | wrap;
    SetButton(nIndex, button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button = {};
    if (!GetButton(nIndex, &button)) {
        nID = nStyle = 0;
        iImage = 0;
        return;
    }
    nID = static_cast<UINT>(button.idCommand);
    nStyle = MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button = {};
    if (!GetButton(nIndex, &button))
        return;
    button.idCommand = static_cast<int>(nID);
    button.iBitmap = iImage;
    button.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    // As in SetButtonStyle, the wrap bit is kept from the button and not taken from nStyle.
    const BYTE wrap = button.fsState & TBSTATE_WRAP;
    button.fsState = static_cast<BYTE>((HIWORD(nStyle) ^ TBSTATE_ENABLED) & ~TBSTATE_WRAP) | wrap;
    SetButton(nIndex, button);
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    TBBUTTON button = {};
    if (!GetButton(nIndex, &button))
        return FALSE;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = const_cast<LPSTR>(lpszText);
    // New text can change the button's width, so the bar must be laid out again.
    m_bDelayedButtonLayout = TRUE;
    return ::SendMessageA(m_hWnd, TB_SETBUTTONINFOA, static_cast<WPARAM>(nIndex),
                          reinterpret_cast<LPARAM>(&info)) != 0;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    TBBUTTON button = {};
    if (!GetButton(nIndex, &button))
        return CString();
    char text[MAX_PATH] = {};
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = text;
    // The buffer takes up to 259 characters and the terminator. It starts zeroed, so a button
    // without text gives an empty string.
    info.cchText = static_cast<int>(sizeof(text));
    ::SendMessageA(m_hWnd, TB_GETBUTTONINFOA, static_cast<WPARAM>(nIndex),
                   reinterpret_cast<LPARAM>(&info));
    text[sizeof(text) - 1] = '\0';
    return CString(text);
}

void CToolBar::SetWrapped(BOOL bVertical)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        GetButton(i, &button);
        // The last button is left unwrapped, as no row follows it: of 4 buttons in a column, 0 to
        // 2 wrap.
        const BOOL wrap = bVertical && i + 1 < count;
        button.fsState = static_cast<BYTE>(wrap ? (button.fsState | TBSTATE_WRAP)
                                                : (button.fsState & ~TBSTATE_WRAP));
        // Goes to SetButton directly because SetButtonStyle would discard the new wrap bit.
        SetButton(i, button);
    }
}

// Adds up the visible buttons along the bar and takes the largest extent across it. With 23 by 22
// buttons, none of them wider, three buttons and a separator of 8 need 77 by 22 in a row and 23 by
// 74 in a column.
CSize CToolBar::MeasureButtons(BOOL bHorz) const
{
    // Buttons in one row for a horizontal bar, one column for a vertical one.
    CSize total(0, 0);
    TBBUTTON button = {};
    for (int i = 0; GetButton(i, &button); ++i) {
        if (button.fsState & TBSTATE_HIDDEN)
            continue;
        const BOOL sep = (button.fsStyle & TBSTYLE_SEP) != 0;
        CRect item;
        GetItemRect(i, &item);
        // A button with a label can be wider than m_sizeButton, so the control's own rectangle
        // counts when it is larger.
        const int w =
            sep ? button.iBitmap
                : (std::max)(static_cast<int>(item.Width()), static_cast<int>(m_sizeButton.cx));
        const int h = sep ? button.iBitmap : static_cast<int>(m_sizeButton.cy);
        if (bHorz) {
            total.cx += w;
            total.cy = (std::max)(total.cy, static_cast<LONG>(m_sizeButton.cy));
        } else {
            total.cy += sep ? h : m_sizeButton.cy;
            total.cx = (std::max)(total.cx, static_cast<LONG>(sep ? 0 : w));
        }
    }
    return total;
}

void CToolBar::SetHeight(int cyHeight)
{
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, TRUE);
    // Starting from an empty rectangle, the inset leaves a negative height, whose negation is the
    // room the borders take. With just 2 above and 2 below, the others come to 2, and a height of
    // 30 sets the bottom border to 30 - 22 - 2 = 6. A height too small for the buttons gives 0.
    const int nOtherBorders = -rectInside.Height() - m_cyBottomBorder;
    m_cyBottomBorder = (std::max)(0, cyHeight - static_cast<int>(m_sizeButton.cy) - nOtherBorders);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (m_hWnd != nullptr) {
        // Wrapping comes before measuring, since item rectangles depend on it. The flag is cleared
        // afterwards because SetButton sets it when a wrap bit changes.
        SetWrapped(!bHorz);
        m_bDelayedButtonLayout = FALSE;
    }
    CSize size = m_hWnd != nullptr ? MeasureButtons(bHorz) : CSize(0, 0);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    // The inset rectangle has negative extents, so subtracting them adds the borders to the size.
    size.cx -= inside.Width();
    size.cy -= inside.Height();
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CToolBar::CalcDynamicLayout(int, DWORD nMode)
{
    // Vertical docking wins over the other flags. Otherwise a horizontal flag or a floating bar
    // gives a row, and what remains gives a column. The length is not used.
    const BOOL bHorz =
        (nMode & LM_VERTDOCK) == 0 && ((nMode & (LM_HORZ | LM_HORZDOCK)) != 0 || IsFloating());
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, bHorz);
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The control answers with a negative number when the point is on no button or on a separator.
    const int index =
        static_cast<int>(::SendMessageA(m_hWnd, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
    if (index < 0 || index >= GetCount())
        return -1;
    const UINT id = GetItemID(index);
    if (id == 0)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = id;
        GetItemRect(index, &pTI->rect);
        // The tooltip asks for its text when it is about to show, so none is looked up here.
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return static_cast<INT_PTR>(id);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    // CToolCmdUI reaches the bar through m_pOther, so this must be set before a handler runs. One
    // object serves the whole loop, with index and id renewed for each button.
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        TBBUTTON button = {};
        GetButton(static_cast<int>(state.m_nIndex), &button);
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        state.m_nID = static_cast<UINT>(button.idCommand);
        // The bar's own handlers come first, then the frame's route.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Other controls placed on the bar are updated after its buttons.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
