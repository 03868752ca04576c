// COXCustomTBButton: a window that a cool toolbar hosts in place of a button
// (an edit field, a combo box). The bar keeps a separator of the window's
// width under it and moves it with the buttons; templates are registered once
// per process and cloned for every further bar that shows one. COXCustomTBEdit
// is the toolkit's own template of an edit field.
#pragma once

#include "framework/Framework.h"

class COXCustomTBButton
{
public:
    virtual ~COXCustomTBButton() = default;

    // The hosted window (null before it is created).
    virtual CWnd* GetWindow() = 0;
    virtual BOOL CreateButtonWindow(UINT nID, CWnd* pParent, DWORD dwStyle, DWORD dwExStyle,
                                    LPCTSTR lpszClassName, LPCTSTR lpszTitle) = 0;
    // A new object of the same kind for another bar (the caller owns it), or null.
    virtual COXCustomTBButton* CloneForToolBar(CToolBar* pBar) = 0;
    // Destroys the window when its button is deleted.
    virtual void DeleteButton() = 0;
    virtual void OnCustomizeMode(BOOL /*bOn*/) {}
    // TRUE: the object is not reused when a bar's buttons are restored.
    virtual BOOL IsTemporary() const { return FALSE; }
    virtual void SaveState(CArchive& /*ar*/) {}
    virtual void LoadState(CArchive& /*ar*/) {}
};

// Orientation bits of a custom button: where its window is shown.
enum OXCustomButtonOrientation : DWORD
{
    OXCBO_VERTICAL = 1,
    OXCBO_HORIZONTAL = 2,
    OXCBO_FLOATING = 4,
    OXCBO_ALWAYS = 7,
};

// The record of a template, and of a custom button on a bar.
struct OXCUSTOMBUTTONDESCRIPTOR
{
    COXCustomTBButton* pObject = nullptr;
    UINT nID = 0;                       // the window's control id, and the template's id
    int nWidth = -1;                    // width of the separator under the window
    int nHeight = -1;                   // window height; 0 or less: the item's height
    DWORD dwOrientation = OXCBO_ALWAYS; // OXCustomButtonOrientation bits
    int nImageIndex = -1;               // image shown where the window is hidden
};

// Registers a template for the whole process; the object stays the caller's
// and must outlive every bar. The template's index, or -1 when its id is
// taken or 0.
int OXRegisterCustomButtonTemplate(const OXCUSTOMBUTTONDESCRIPTOR& descriptor);
// Position of a template id in the template list, or -1.
int FindCustomButtonTemplate(UINT nTemplateID);
// The template at a position of the list; null outside it.
OXCUSTOMBUTTONDESCRIPTOR* OXGetCustomButtonTemplate(int nTemplateIndex);
int OXGetCustomButtonTemplateCount();
// Forgets every template (for tests that register their own).
void OXResetCustomButtonTemplates();

// A template of an edit field.
class COXCustomTBEdit : public COXCustomTBButton
{
public:
    CWnd* GetWindow() override { return m_edit.m_hWnd != nullptr ? &m_edit : nullptr; }
    BOOL CreateButtonWindow(UINT nID, CWnd* pParent, DWORD dwStyle, DWORD dwExStyle,
                            LPCTSTR lpszClassName, LPCTSTR lpszTitle) override;
    COXCustomTBButton* CloneForToolBar(CToolBar* pBar) override;
    void DeleteButton() override;
    void OnCustomizeMode(BOOL bOn) override { m_bCustomizeMode = bOn; }
    BOOL IsInCustomizeMode() const { return m_bCustomizeMode; }
    void SaveState(CArchive& ar) override;
    void LoadState(CArchive& ar) override;

private:
    CEdit m_edit;
    CString m_strText; // the text kept between its windows
    BOOL m_bCustomizeMode = FALSE;
};
