// CDocument: the data of one open file, shown by one or more views. The
// document is the second stop of a command's route, after the active view.
#pragma once

#include "framework/app/CmdTarget.h"
#include "framework/core/List.h"
#include "framework/core/String.h"

#include <windows.h>

class CDocTemplate;
class CException;
class CFile;
class CFileException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Takes the full path, names the document after the file and, with
    // bAddToMRU, puts it first in the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // Views.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& rPosition) const;
    // Tells every view but the sender that the document changed.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    // Numbers the frames showing the document (":1", ":2") and updates their titles.
    virtual void UpdateFrameCounts();

    // Life cycle.
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes a temporary file beside the target and puts it in place in one
    // step, so a failed save leaves the old file as it was.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void OnChangedViewList();
    // Asks whether to save a modified document: Yes saves, No drops the
    // changes, Cancel (FALSE) stops the close.
    virtual BOOL SaveModified();
    // Asks to save (SaveModified) when pFrame is the last frame that shows
    // the document; FALSE keeps the frame.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // A frame other than pFrame shows one of the views, wherever the views
    // sit (a docked child frame's views sit in a bar of another frame).
    BOOL IsShownByAnotherFrame(CFrameWnd* pFrame) const;
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Saves under the path, or asks for one when it is null (Save As).
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                                         LPCTSTR lpszDefault);
    virtual HMENU GetDefaultMenu();
    virtual HACCEL GetDefaultAccelerator();

    // Routes a command to the document, then to its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Standard commands.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE; // deleted when its last view goes
    BOOL m_bEmbedded = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};
