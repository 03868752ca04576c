// CDocManager: the application's document templates and the standard file
// commands that act on all of them (New, Open, save all, close all).
#pragma once

#include "framework/core/List.h"
#include "framework/core/String.h"

class CDocTemplate;
class CDocument;

class CDocManager
{
public:
    CDocManager() = default;
    virtual ~CDocManager(); // deletes the templates
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount() const;

    // A file already open is brought forward; otherwise the template that
    // suits it best opens it.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    // The file dialog with a filter for every template and "All Files".
    virtual BOOL DoPromptFileName(CString& fileName, LPCTSTR lpszTitle, DWORD lFlags,
                                  BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    // A new document of the first template.
    virtual void OnFileNew();
    virtual void OnFileOpen();

protected:
    CPtrList m_templateList;
};
