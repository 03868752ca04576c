// CCreateContext: what a frame needs to create its views for a document.
#pragma once

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;
struct CRuntimeClass;

class CCreateContext
{
public:
    CRuntimeClass* m_pNewViewClass = nullptr;  // the view to create
    CDocument* m_pCurrentDoc = nullptr;        // the document it shows
    CDocTemplate* m_pNewDocTemplate = nullptr; // the template that made the frame
    CView* m_pLastView = nullptr;              // a view the new one follows
    CFrameWnd* m_pCurrentFrame = nullptr;      // the frame the new one copies
};
