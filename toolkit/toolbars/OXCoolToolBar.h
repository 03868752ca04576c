// COXCoolToolBar: the toolkit's flat toolbar. A docking bar on the
// common-controls toolbar that lays out and wraps its own buttons (autosize
// buttons, drop-down arrows, an indent, a bar icon), keeps per-state button
// colours and paints through the current skin's toolbar part. It is the base
// of the menu bar, which extends the layout through the virtual operations.
#pragma once

#include "framework/Framework.h"
#include "toolkit/menus/OXBitmapMenu.h"
#include "toolkit/menus/OXCommandDragData.h"
#include "toolkit/skins/OXToolbarSkin.h"
#include "toolkit/toolbars/MFCToolBar.h"
#include "toolkit/toolbars/OXCustomTBButton.h"

#include <map>
#include <memory>
#include <vector>

class COXToolbarSkinClassic;

// WM_NOTIFY code of the bar's events to its notify window.
constexpr UINT OXCTBN_NOTIFY = 0x8083;

// Events of OXCTBN_NOTIFY; a non-zero reply to a command event vetoes it.
enum OXCoolToolBarEvent : DWORD
{
    OXCTBE_CUSTOMIZESELCHANGED = 0x807C,
    OXCTBE_DELETE = 0x807D,
    OXCTBE_APPEARANCE = 0x807E,
    OXCTBE_IMAGEONLY = 0x807F,
    OXCTBE_IMAGEANDTEXT = 0x8080,
    OXCTBE_SEPARATORBEFORE = 0x8081,
    OXCTBE_SEPARATORAFTER = 0x8082,
};

struct NMCOOLTOOLBAR
{
    NMHDR hdr;
    DWORD dwEvent;
    DWORD dwValue;
};

// Commands of the customize context menu; their menu texts are the string
// resources of the same order from ID_OXCUSTTB_STRING_FIRST.
constexpr UINT ID_OXCUSTTB_DELETE = 32893;
constexpr UINT ID_OXCUSTTB_APPEARANCE = 32894;
constexpr UINT ID_OXCUSTTB_IMAGEONLY = 32895;
constexpr UINT ID_OXCUSTTB_IMAGEANDTEXT = 32896;
constexpr UINT ID_OXCUSTTB_SEPARATOR_BEFORE = 32897;
constexpr UINT ID_OXCUSTTB_SEPARATOR_AFTER = 32898;
constexpr UINT ID_OXCUSTTB_STRING_FIRST = 26585;

// How button texts are derived from their command ids.
enum OXTextType
{
    OXTT_PROMPT = 0, // the string resource up to its first '\n'
    OXTT_TIP = 1,    // the part after the first '\n'
    OXTT_MENU = 2,   // the main window's menu item text up to its first tab
    OXTT_NONE = 3,   // texts are left alone
    OXTT_NOTEXT = 4, // empty texts
};

// Updates one button of a cool toolbar by index, touching the control only
// when the state byte changes.
class COXCoolToolBarCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR) override {}

private:
    void ApplyState(BYTE fsClear, BYTE fsSet);
};

class COXCoolToolBar : public CMFCToolBar, public COXToolbarSkinHost, public COXMenuDropDownBar
{
    DECLARE_DYNAMIC(COXCoolToolBar)
public:
    COXCoolToolBar();
    ~COXCoolToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR) override;
    // The docking option has no effect on the bar.
    void EnableDocking(DWORD dwDockStyle, DWORD dwDockOption = 0);

    // Settings ------------------------------------------------------------
    BOOL SetButtonsMinMaxWidth(int nMinWidth, int nMaxWidth);
    int GetMinButtonsWidth() const { return m_nMinButtonsWidth; }
    int GetMaxButtonsWidth() const { return m_nMaxButtonsWidth; }
    // Takes the control's button size after texts or widths changed.
    void UpdateSizes();
    void SetButtonTextFromID(UINT nFirstID, UINT nLastID, int nTextType);
    int GetTextType() const { return m_nTextType; }
    void SetDropDownArrow(BOOL bDropDownArrow);
    void SetIndent(int nIndent);
    int GetIndent() const { return m_nIndent; }
    void SetCool(BOOL bCool) { m_bCool = bCool; }
    void SetSeparator(BOOL bSeparator) { m_bSeparator = bSeparator; }
    void SetButtonColor(OXToolbarColor nColor, COLORREF clr)
    {
        if (IsColorIndex(nColor))
            m_colors[nColor] = clr;
    }
    // The icon drawn before the first button; the bar does not own it.
    void SetBarIcon(HICON hIcon);
    HICON GetBarIcon() const { return m_hBarIcon; }
    CRect GetBarIconRect() const { return m_rectBarIcon; }
    void SetClicksOffButtons(BOOL bHandle) { m_bClicksOffButtons = bHandle; }
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }

    // The skin part, asked anew at every drawing step.
    COXToolbarSkin* GetToolbarSkin();
    LRESULT NotifyParent(DWORD dwEvent, DWORD dwValue);
    void SetDragOffset(int x, int y);
    UINT GetLastDropDownIDForMenu() const override { return m_nLastDropDownIDMenu; }

    // Customization ---------------------------------------------------------
    // bOwn TRUE: the toolkit's own customization is allowed; FALSE: the
    // control's (CCS_ADJUSTABLE).
    virtual BOOL IsCustomizable(BOOL bOwn = TRUE);
    // The command ids offered for customization; the bar is customizable
    // only with a list. The array must outlive the bar.
    void SetCustomizeCommands(const UINT* pCommands, int nCount);
    void SetCustomizeMode(BOOL bOn, CWnd* pNotifyWnd = nullptr);
    BOOL IsInCustomizeMode() const { return m_bCustomizeMode; }
    int SetCustomizeSelection(int nIndex);
    void RedrawButton(int nIndex);
    virtual BOOL ShowCustomizeMenu(int nIndex, int x, int y);
    // The context menu of a button, as ShowCustomizeMenu shows it.
    BOOL BuildCustomizeMenu(int nIndex, CMenu& menu);
    // The text a button keeps while it shows its image only.
    CString GetHiddenText(UINT nID) const;
    BOOL IsInsideOwnEdit() const { return m_bInsideOwnEdit; }

    // Registry state (sub-key, value name); FALSE without the application's
    // registry key and profile name.
    virtual BOOL SaveBarState(LPCTSTR lpszSubKey, LPCTSTR lpszValueName, BOOL bProperties = TRUE);
    virtual BOOL LoadBarState(LPCTSTR lpszSubKey, LPCTSTR lpszValueName, BOOL bProperties = TRUE);

    // Command drag and drop ---------------------------------------------------
    virtual COXDragDropSource* GetDropSource();
    virtual COXDragDropTarget* GetDropTarget() { return &m_dropTarget; }
    int GetDraggedButton() const { return m_nDraggedButton; }
    BOOL IsDragEntered() const { return m_bDragEntered; }
    // The drop target's messages (target record in lParam); 1 when the bar
    // took part, 0 when it is not customizable.
    virtual LRESULT OnDragEnter(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDragOver(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDragLeave(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDrop(WPARAM wParam, LPARAM lParam);
    // Starts the drag of a button (command id or hosted window id); the
    // effect of the drag, DROPEFFECT_NONE when none started.
    DROPEFFECT DragButton(UINT nID);

    // Custom buttons ------------------------------------------------------------
    BOOL InsertCustomButton(int nIndex, int nTemplateIndex, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                            DWORD dwExStyle = 0, LPCTSTR lpszClassName = nullptr,
                            LPCTSTR lpszTitle = "");
    BOOL CreateCustomButton(int nTemplateIndex, OXCUSTOMBUTTONDESCRIPTOR* pDescriptor,
                            DWORD dwStyle, DWORD dwExStyle, LPCTSTR lpszClassName,
                            LPCTSTR lpszTitle);
    OXCUSTOMBUTTONDESCRIPTOR* SetCustomButton(int nIndex,
                                              const OXCUSTOMBUTTONDESCRIPTOR& descriptor);
    CWnd* GetCustomButtonWindow(int nIndex) const;
    BOOL HasCustomButtonWithID(UINT nID) const { return FindCustomButtonByID(nID) != -1; }
    int FindCustomButtonByID(UINT nID) const;
    BOOL PositionCustomButton(int nIndex);
    void PositionCustomButtons(int nFirst = 0, int nLast = -1);
    void RecalcCustomButtons(BOOL bRecalcFrame, BOOL bFrameChanged);
    BOOL MoveCustomButton(int nFrom, int nTo);
    // The window class that hosted windows are created with (CS_DBLCLKS).
    static LPCTSTR GetCustomButtonClass();

    // COXToolbarSkinHost
    BOOL IsCustomButton(int nIndex) const override { return m_customButtons.count(nIndex) != 0; }
    BOOL IsCool() const override { return m_bCool; }
    BOOL IsSeparatorDrawn() const override { return m_bSeparator; }
    COLORREF GetButtonColor(OXToolbarColor nColor) const override
    {
        return IsColorIndex(nColor) ? m_colors[nColor] : CLR_DEFAULT;
    }
    int GetCustomizeSelection() const override { return m_nCustomizeSelection; }
    UINT GetLastDropDownID() const override { return m_nLastDropDownID; }
    void ResetLastDropDownID() override { m_nLastDropDownID = OX_NO_DROPDOWN_ID; }
    BOOL IsDropDownArrow() const override;
    // Measures the arrow anew and keeps the result.
    int GetDropDownArrowWidth() override;

    // Layout ----------------------------------------------------------------
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DrawBorders(CDC* pDC, CRect& rect) override;
    // A change of side or of floating lays the buttons out again.
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    virtual CSize CalcSize(TBBUTTON* pData, int nCount);
    virtual int WrapToolBar(TBBUTTON* pData, int nCount, int nWidth);
    virtual void SizeToolBar(TBBUTTON* pData, int nCount, int nLength, BOOL bVert = FALSE);
    void DrawGripper(CDC* pDC, const CRect& rect) override;
    virtual void DrawSeparator(CDC* pDC, CRect& rect);
    virtual void DrawBarIcon(CDC* pDC, CRect& rect);
    virtual void DrawCustomizeFrame(CDC* pDC, CRect& rect);
    // Room at the ends of the bar; empty here.
    virtual void CalcLeadingArea(CRect* pRect, DWORD dwMode);
    virtual void DrawTrailingArea(CDC* pDC, CRect* pRect);
    virtual void OnPositionChanged(BOOL bFloating);
    virtual void OnSizeChanged(DWORD dwDockSide);
    virtual void EraseNonClient();
    virtual void CalcInsideRectEx(CRect& rect, BOOL bHorz);
    virtual void DeleteButton(int nIndex);

    // Writes a laid-out button back, replacing it only when it changed.
    void SetButton(int nIndex, TBBUTTON* pButton);

protected:
    // The common-controls version (major << 16 | minor), read once per
    // process; a test can stand for older controls.
    virtual DWORD GetComCtlVersion() const;
    BOOL IsNewComCtl() const;
    static BOOL IsColorIndex(int nColor) { return nColor >= 0 && nColor <= OXTBC_CHECKED_BORDER; }
    BOOL IsFlat() const { return (GetStyle() & TBSTYLE_FLAT) != 0; }
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // A button's width in the layout (separators: their width field).
    int GetButtonWidth(const TBBUTTON& button, int nIndex);
    // The text of type nType for a command id.
    CString TextFromID(UINT nID, int nType) const;
    void ApplyNonClientRoom(CRect& rect, BOOL bHorz);
    // Writes the wrapped buttons back and moves the windows of control buttons
    // with them.
    void CommitLayout(TBBUTTON* pData, int nCount, const CSize& size);
    DWORD LayoutOrientation(DWORD dwMode) const;
    // Turns the records of hosted windows hidden in the mode's orientation
    // into image buttons; their true records by index.
    std::map<int, TBBUTTON> SetAsideHiddenWindows(std::vector<TBBUTTON>& buttons,
                                                  DWORD dwMode) const;
    // Lays the buttons out for the bar's side and writes them back.
    void Layout();

    // A hosted window's record is kept with the clone the bar owns, if any.
    struct CustomButton
    {
        OXCUSTOMBUTTONDESCRIPTOR descriptor;
        std::unique_ptr<COXCustomTBButton> pClone;
    };

    // Customization helpers.
    BOOL IsCustomizing() { return m_bCustomizeMode && IsCustomizable(TRUE); }
    int HitTestCustomize(CPoint point);
    void SelectAt(CPoint point);
    BOOL IsPlainSeparator(int nIndex);
    BOOL ShowsText(int nIndex);
    void InsertSeparator(int nIndex);
    void SetButtonTextKeepingLayout(int nIndex, LPCTSTR lpszText);
    // Bookkeeping after the control inserted, deleted or moved a button.
    void AfterInsert(int nIndex);
    void AfterDelete(int nIndex, int nCountBefore);
    void AfterMove(int nFrom, int nTo);
    void DropSeparatorAt(int nIndex);
    BOOL ShowsCustomButton(const OXCUSTOMBUTTONDESCRIPTOR& descriptor) const;
    void TellCustomButtonsMode();
    void UpdateHostedWindow(int nIndex, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    BOOL InsertCustomButtonRecord(int nIndex, CustomButton&& button);
    BOOL InsertPlainSeparator(int nIndex);
    // Drag and drop helpers.
    BOOL AcceptsDrag(COXDragDropTargetRecord* pRecord, COXCommandItem& command);
    int DropIndexAt(CPoint point);
    BOOL GetItemRectSafe(int nIndex, CRect& rect);
    BOOL QueryInsert(int nIndex);
    void SetInsertMarkAt(int nIndex, CPoint point);
    BOOL TrySeparatorGestures(int nMark, BOOL bAfter);
    void InsertDroppedCommand(const COXCommandRecord& record, int nIndex);
    // Registry helpers.
    void WriteButtonsSettings(LPCTSTR lpszSubKey, LPCTSTR lpszValueName);
    void WriteProperties(LPCTSTR lpszSubKey, LPCTSTR lpszValueName);
    BOOL ReadProperties(LPCTSTR lpszSubKey, LPCTSTR lpszValueName);
    void RestoreButtons(LPCTSTR lpszSubKey, LPCTSTR lpszValueName);
    void ReadTemplates(LPCTSTR lpszSubKey);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    BOOL OnDropDown(NMHDR* pNotify, LRESULT* pResult);
    BOOL OnToolbarChange(NMHDR* pNotify, LRESULT* pResult);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteButtonMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragEnterMessage(WPARAM wParam, LPARAM lParam) { return OnDragEnter(wParam, lParam); }
    LRESULT OnDragOverMessage(WPARAM wParam, LPARAM lParam) { return OnDragOver(wParam, lParam); }
    LRESULT OnDragLeaveMessage(WPARAM wParam, LPARAM lParam) { return OnDragLeave(wParam, lParam); }
    LRESULT OnDropMessage(WPARAM wParam, LPARAM lParam) { return OnDrop(wParam, lParam); }
    BOOL OnBeginDragNotify(NMHDR* pNotify, LRESULT* pResult);
    BOOL OnGetButtonInfo(NMHDR* pNotify, LRESULT* pResult);
    BOOL OnQueryInsertOrDelete(NMHDR* pNotify, LRESULT* pResult);
    BOOL OnEndDragNotify(NMHDR* pNotify, LRESULT* pResult);
    void OnDeleteButton();
    void OnButtonAppearance();
    void OnImageOnly();
    void OnImageAndText();
    void OnSeparatorBefore();
    void OnSeparatorAfter();
    // Ends the bar's own docking drag.
    void EndMove();
    // One step of the bar's own drag: into the tab target under the screen
    // point (unless Ctrl is held, MK_CONTROL in nFlags), else floating there.
    void MoveBarTo(CPoint ptScreen, UINT nFlags = 0);

    int m_nDropDownArrowWidth = 0;
    int m_nTextType = OXTT_NONE;
    BOOL m_bCool = FALSE;
    BOOL m_bSeparator = TRUE;
    BOOL m_bDropDownArrow = FALSE;
    int m_nIndent = 0;
    int m_nMinButtonsWidth = -1;
    int m_nMaxButtonsWidth = -1;
    COLORREF m_colors[OXTBC_CHECKED_BORDER + 1];
    int m_nLastFloating = 3; // not yet seen
    DWORD m_dwLastDockSide = 0xFFFFFFFF;
    HICON m_hBarIcon = nullptr;
    CRect m_rectBarIcon{0, 0, 0, 0};
    int m_nCustomizeSelection = -1;
    CWnd* m_pNotifyWnd = nullptr;
    BOOL m_bMoving = FALSE;
    BOOL m_bClicksOffButtons = TRUE;
    UINT m_nLastDropDownID = OX_NO_DROPDOWN_ID;
    UINT m_nLastDropDownIDMenu = OX_NO_DROPDOWN_ID;
    CPoint m_ptDragOffset{0, 0};
    COXToolbarSkinClassic* m_pClassicSkin = nullptr;

    // Customization and drag and drop.
    BOOL m_bCustomizable = FALSE;
    BOOL m_bCustomizeMode = FALSE;
    const UINT* m_pCustomizeCommands = nullptr;
    int m_nCustomizeCommands = 0;
    std::map<UINT, CString> m_hiddenTexts;
    BOOL m_bInsideOwnEdit = FALSE;
    BOOL m_bDragging = FALSE;
    BOOL m_bDragEntered = FALSE;
    int m_nDraggedButton = -1;
    // Pending relayout of hosted windows: bit 0 in full, bit 1 positions only.
    DWORD m_dwPendingRelayout = 0;
    std::map<int, CustomButton> m_customButtons;
    // Destroyed before the bar's window goes (members are destroyed first).
    COXDragDropSource m_dropSource;
    COXDragDropTarget m_dropTarget;

    DECLARE_MESSAGE_MAP()
};
