// CViewHeader: the caption strip above the task tree ("Tasks") and above the
// command pages ("Commands", or the current task's name). The view that has
// the focus marks its header active (bold on white), the other inactive.
#pragma once

#include "framework/Framework.h"

// The editor's drawn texts use this face, 500 for normal and 700 for bold.
inline constexpr char kEditorTextFace[] = "Verdana";
inline constexpr int kEditorNormalWeight = 500;
inline constexpr int kEditorBoldWeight = 700;

class CViewHeader : public CWnd
{
    DECLARE_DYNAMIC(CViewHeader)
public:
    CViewHeader() = default;

    BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);
    using CWnd::Create;
    // Stores the text and repaints at once.
    void SetLabel(LPCTSTR pszLabel);
    const CString& GetLabel() const { return m_strLabel; }
    // Repaints when the state changes.
    void SetActive(BOOL bActive);
    BOOL IsActive() const { return m_bActive; }
    // The font the label is drawn with now.
    CFont& GetCurrentFont() { return m_bActive ? m_ActiveFont : m_InactiveFont; }

protected:
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void CreateFonts(int nHeight);
    void Redraw();

    CString m_strLabel = "Init Label";
    CFont m_ActiveFont;
    CFont m_InactiveFont;
    BOOL m_bActive = FALSE;

    DECLARE_MESSAGE_MAP()
};
