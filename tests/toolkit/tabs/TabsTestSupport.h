// Fixtures of the tab tests: the skinned application of the test program, a
// skin whose tab part records what it is asked, a frame to hold the
// controls, and a view class for view pages.
#pragma once

#include "framework/Framework.h"
#include "toolkit/skins/OXSkin.h"
#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXTabSkin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Dispatches every waiting message.
void Pump();

// The application of the test program: a skinned one with the three skins
// and the recording skin "Recording"; "Office XP" is current between tests.
COXSkinnedApp& TestApp();

struct PartCall
{
    std::string strName;
    CWnd* pWnd;
    int nMargin;
};

// The tab part that writes down what it is asked; it paints nothing but lets
// the control's own painting validate the window.
class CRecordingTabSkin : public COXTabSkin
{
public:
    void DrawTabControl(CWnd* pTabCtrl) override;
    void DrawSpinButton(CWnd* pSpinCtrl) override;
    void AdjustPageRect(CRect& rectPage, int nMargin, CWnd* pTabCtrl) override;

    int Count(const std::string& strName, CWnd* pWnd) const;
    std::vector<PartCall> m_calls;
};

class CRecordingSkin : public COXSkin
{
public:
    CRecordingSkin();
    CRecordingTabSkin* Part() { return static_cast<CRecordingTabSkin*>(m_pTabSkin); }
};

CRecordingTabSkin* RecordingPart();

// Selects a skin by name for one test and "Office XP" again afterwards.
class CSkinSelection
{
public:
    explicit CSkinSelection(LPCTSTR lpszName);
    ~CSkinSelection();
    CSkinSelection(const CSkinSelection&) = delete;
    CSkinSelection& operator=(const CSkinSelection&) = delete;
};

// A view that counts its first updates.
class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { ++m_nInitialUpdates; }
    int m_nInitialUpdates = 0;
};

// A frame of 600 x 400 client pixels that deletes itself with its window.
class TabsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible child window of the frame, to be used as a page.
    CWnd* NewStaticPage(LPCTSTR lpszText);
    CWnd* NewEditPage();

    CFrameWnd* m_pFrame = nullptr;
    std::vector<CWnd*> m_pages;
};

// The window rectangle in the coordinates of its parent.
CRect RectInParent(CWnd* pWnd);
void PrintTo(const CRect& rect, std::ostream* pStream);
