// The sample's document: one line of text and a colour, stored as text.
#pragma once

#include "framework/docview/Document.h"

class CSampleDoc : public CDocument
{
    DECLARE_DYNCREATE(CSampleDoc)
public:
    // Changes the text, marks the document modified and tells the views.
    void SetText(LPCTSTR lpszText, LPARAM lHint = 0, CObject* pHint = nullptr);
    const CString& GetText() const { return m_strText; }

    void Serialize(CArchive& ar) override;
    void DeleteContents() override;

    COLORREF m_color = RGB(0, 128, 255);
    BOOL m_bFailWhileStoring = FALSE; // a write that breaks half-way

protected:
    BOOL OnRoute(UINT nID);
    void OnUpdateRoute(CCmdUI* pCmdUI);

    CString m_strText;

    DECLARE_MESSAGE_MAP()
};
