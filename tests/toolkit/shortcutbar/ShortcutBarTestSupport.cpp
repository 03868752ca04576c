/*
 * Drives the shortcut bar through real windows and keeps what it reports. Notifications that the
 * bar sends to its parent are copied into a list, which tests then read as a sequence of codes or
 * as counts, while answers and tooltip texts set beforehand flow back to the sender. SetUp
 * installs the recording skin before any window exists, and that skin lives on across tests, so
 * its recorded frames are cleared each time.
 */
#include "tests/toolkit/shortcutbar/ShortcutBarTestSupport.h"

#include <algorithm>
#include <cstring>

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

LRESULT CNotifyParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NOTIFY stops here and never reaches the base class, so MFC neither routes nor reflects
    // it.
    if (message != WM_NOTIFY)
        return CWnd::WindowProc(message, wParam, lParam);
    const auto* pRecord = reinterpret_cast<const NMSHORTCUTBAR*>(lParam);
    std::string text;
    switch (pRecord->hdr.code) {
    case SHBN_BEGINHEADEREDIT:
    case SHBN_ENDHEADEREDIT:
    case SHBN_BEGINITEMEDIT:
    case SHBN_ENDITEMEDIT:
        // Copied into a std::string, so the note stays readable after the sender's buffer is gone.
        text = reinterpret_cast<const char*>(pRecord->lParam);
        break;
    default:
        break;
    }
    m_notes.push_back(
        {pRecord->hdr.code, pRecord->hdr.hwndFrom, pRecord->hGroup, pRecord->nItem, text});
    if (pRecord->hdr.code == SHBN_GETHEADERINFOTIP || pRecord->hdr.code == SHBN_GETITEMINFOTIP) {
        auto* pTip = reinterpret_cast<SHBInfoTip*>(pRecord->lParam);
        pTip->pszText = const_cast<LPSTR>(m_pszTipPointer);
        // The smaller of the two sizes bounds the copy, and no terminator is added; an empty
        // m_tipBuffer leaves szText as the sender filled it.
        std::memcpy(pTip->szText, m_tipBuffer.data(),
                    std::min(m_tipBuffer.size(), sizeof(pTip->szText)));
    }
    auto it = m_answers.find(pRecord->hdr.code);
    return it == m_answers.end() ? 0 : it->second;
}

std::vector<UINT> CNotifyParent::Codes() const
{
    std::vector<UINT> codes;
    for (const Notification& note : m_notes) {
        if (note.nCode != SHBN_DRAWHEADER && note.nCode != SHBN_DRAWITEM)
            codes.push_back(note.nCode);
    }
    return codes;
}

int CNotifyParent::Count(UINT nCode) const
{
    return static_cast<int>(
        std::count_if(m_notes.begin(), m_notes.end(),
                      [nCode](const Notification& n) { return n.nCode == nCode; }));
}

CRecordingSkin::CRecordingSkin()
{
    m_strName = "Recording";
    m_pShortcutBarSkin = new CRecordingShortcutBarSkin;
}

COXSkinnedApp& TestApp()
{
    static COXSkinnedApp app;
    static BOOL bInstalled = FALSE;
    // The flag limits installation to the first call; later calls return the same application.
    if (!bInstalled) {
        bInstalled = TRUE;
        app.AddSkin(new CRecordingSkin);
        app.SetCurrentSkin("Recording");
    }
    return app;
}

CRecordingShortcutBarSkin* RecordingPart()
{
    return static_cast<CRecordingShortcutBarSkin*>(OXGetCurrentSkin()->GetShortcutBarSkin());
}

void ShortcutBarTest::SetUp()
{
    TestApp();
    RecordingPart()->m_frames.clear();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                                  nullptr, nullptr));
    ASSERT_TRUE(m_bar.Create(&m_parent, CRect(10, 10, 10 + kBarWidth, 10 + kBarHeight), 0, 77));
}

void ShortcutBarTest::TearDown()
{
    // A test may have destroyed the bar already. Otherwise it goes before the parent, whose
    // destruction would take its child windows along.
    if (::IsWindow(m_bar.GetSafeHwnd()))
        m_bar.DestroyWindow();
    m_parent.DestroyWindow();
    Pump();
}

HSHBGROUP ShortcutBarTest::AddGroup(const char* pszText, int nOrder)
{
    SHBGroupInfo info;
    info.nMask = SHBIF_TEXT | SHBIF_ORDER;
    info.pszText = const_cast<LPSTR>(pszText);
    info.nOrder = nOrder;
    return m_bar.InsertGroup(&info);
}

CRect ShortcutBarTest::HeaderRect(HSHBGROUP hGroup) const
{
    CRect rect;
    m_bar.GetGroupHeaderRect(hGroup, &rect);
    return rect;
}

CRect ShortcutBarTest::RectInBar(CWnd* pWnd) const
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    m_bar.ScreenToClient(&rect);
    return rect;
}

void ShortcutBarTest::Click(CWnd* pWnd, CPoint point)
{
    // The point is in client coordinates of pWnd. SendMessage returns only after the handler has
    // run, so effects can be checked right after Click.
    const LPARAM lParam = MAKELPARAM(point.x, point.y);
    pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    pWnd->SendMessage(WM_LBUTTONUP, 0, lParam);
}
