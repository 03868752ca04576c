// CView: a window that shows a document. It is the first stop of a command's
// route and passes on what it does not handle to its document.
#pragma once

#include "framework/ole/DropEffect.h"
#include "framework/windows/Wnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame that shows the view for its document: the frame whose pane
    // a window on the way up holds (a docked child's), else the parent frame.
    CFrameWnd* GetDocumentFrame() const;

    virtual void OnDraw(CDC* pDC) = 0;
    // The first update, when the frame is shown: OnUpdate with no hint.
    virtual void OnInitialUpdate();
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // A drag rests over the view (point in client coordinates): the
    // effect to show, or DROPEFFECT_SCROLL (the default) to let the drop
    // target scroll the view through OnScroll near its edges.
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
    // Scrolls by the SB_ codes in nScrollCode (horizontal in the low byte,
    // vertical in the high byte, 0xFF for none) to nPos where the code needs a
    // position; with bDoScroll FALSE only tells whether the view can scroll
    // that way. A plain view has nothing to scroll.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    CView() = default;

    // The document changed: by default the whole view is repainted.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    void FollowInFramesAround(CFrameWnd* pDocumentFrame);

    friend class CDocument;
};
