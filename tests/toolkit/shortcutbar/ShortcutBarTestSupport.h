// Fixtures of the shortcut-bar tests: a parent window that records the
// notifications it gets and can answer chosen codes, a skin whose
// shortcut-bar part records what it is asked to draw, and a bar of 200 x 300
// client pixels in that parent.
#pragma once

#include "toolkit/shortcutbar/OXSHBListCtrl.h"
#include "toolkit/shortcutbar/OXShortcutBar.h"
#include "toolkit/skins/OXShortcutBarSkin.h"
#include "toolkit/skins/OXSkin.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Dispatches every waiting message.
void Pump();

struct Notification
{
    UINT nCode;
    HWND hwndFrom;
    HSHBGROUP hGroup;
    int nItem;
    // The text that the editing notifications carry.
    std::string text;
};

class CNotifyParent : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The codes in order, without the drawing notifications of each paint.
    std::vector<UINT> Codes() const;
    int Count(UINT nCode) const;
    std::vector<Notification> m_notes;
    // Codes answered with a non-zero result.
    std::map<UINT, LRESULT> m_answers;
    // Tooltip texts: a pointer the receiver hands back, else bytes it writes
    // into the record's buffer (all 80 of them, without a terminator, when
    // the text is that long).
    const char* m_pszTipPointer = nullptr;
    std::string m_tipBuffer;
};

struct PartCall
{
    BOOL bHot;
    BOOL bPressed;
    CRect rect;
};

// Records the item frames; fills and colours are fixed so pixels are known.
class CRecordingShortcutBarSkin : public COXShortcutBarSkin
{
public:
    static constexpr COLORREF kBackground = RGB(10, 200, 30);
    static constexpr COLORREF kText = RGB(0, 0, 128);
    COLORREF GetBackgroundColor(CWnd*) override { return kBackground; }
    COLORREF GetTextColor(CWnd*) override { return kText; }
    void DrawItemBorder(CDC*, const CRect& rect, BOOL bHot, BOOL bPressed, CWnd*) override
    {
        m_frames.push_back({bHot, bPressed, rect});
    }
    void FillItemBackground(CDC* pDC, const CRect& rect, CWnd* pWnd) override
    {
        m_nFills++;
        FillWithBackgroundColor(pDC, rect, pWnd);
    }
    std::vector<PartCall> m_frames;
    int m_nFills = 0;
};

class CRecordingSkin : public COXSkin
{
public:
    CRecordingSkin();
    CRecordingShortcutBarSkin* Part()
    {
        return static_cast<CRecordingShortcutBarSkin*>(m_pShortcutBarSkin);
    }
};

// The application of the test program; the recording skin is current.
COXSkinnedApp& TestApp();
CRecordingShortcutBarSkin* RecordingPart();

class ShortcutBarTest : public ::testing::Test
{
protected:
    static constexpr int kBarWidth = 200;
    static constexpr int kBarHeight = 300;

    void SetUp() override;
    void TearDown() override;

    // A group with a caption, inserted at the given order (last by default).
    HSHBGROUP AddGroup(const char* pszText, int nOrder = SHBI_LAST);
    COXSHBListCtrl* List(HSHBGROUP hGroup) { return m_bar.GetGroupListCtrl(hGroup); }
    CRect HeaderRect(HSHBGROUP hGroup) const;
    // The window rectangle in the bar's client coordinates.
    CRect RectInBar(CWnd* pWnd) const;
    void Click(CWnd* pWnd, CPoint point);

    CNotifyParent m_parent;
    COXShortcutBar m_bar;
};
