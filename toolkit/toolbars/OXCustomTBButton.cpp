/*
 * Keeps a process-wide list of button templates and implements an edit field that can be hosted on
 * a toolbar. Templates are found by id or by position, and a position stays the same until the
 * list is reset. The edit field outlives its window: its text moves into m_strText when the window
 * goes or the state is saved, and back into the next window.
 */
#include "toolkit/toolbars/OXCustomTBButton.h"

#include <map>
#include <vector>

namespace {

// The process-wide templates: ids in registration order, records by id.
struct Templates
{
    std::vector<UINT> ids;
    std::map<UINT, OXCUSTOMBUTTONDESCRIPTOR> records;
};

Templates& TheTemplates()
{
    // Built on the first call, so templates can be registered even from the constructors of other
    // static objects.
    static Templates templates;
    return templates;
}

} // namespace

int OXRegisterCustomButtonTemplate(const OXCUSTOMBUTTONDESCRIPTOR& descriptor)
{
    Templates& templates = TheTemplates();
    if (descriptor.nID == 0 || descriptor.pObject == nullptr ||
        templates.records.count(descriptor.nID) != 0)
        return -1;
    // Both containers grow together, so each listed id has a record. The first template gets index
    // 0, the second 1.
    templates.ids.push_back(descriptor.nID);
    templates.records[descriptor.nID] = descriptor;
    return static_cast<int>(templates.ids.size()) - 1;
}

int FindCustomButtonTemplate(UINT nTemplateID)
{
    const std::vector<UINT>& ids = TheTemplates().ids;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == nTemplateID)
            return static_cast<int>(i);
    }
    return -1;
}

OXCUSTOMBUTTONDESCRIPTOR* OXGetCustomButtonTemplate(int nTemplateIndex)
{
    Templates& templates = TheTemplates();
    if (nTemplateIndex < 0 || nTemplateIndex >= static_cast<int>(templates.ids.size()))
        return nullptr;
    // Map nodes do not move, so the pointer survives later registrations, but not
    // OXResetCustomButtonTemplates.
    return &templates.records[templates.ids[static_cast<size_t>(nTemplateIndex)]];
}

int OXGetCustomButtonTemplateCount()
{
    return static_cast<int>(TheTemplates().ids.size());
}

void OXResetCustomButtonTemplates()
{
    TheTemplates() = Templates();
}

// ---- The edit field template ---------------------------------------------------------

BOOL COXCustomTBEdit::CreateButtonWindow(UINT nID, CWnd* pParent, DWORD dwStyle, DWORD dwExStyle,
                                         LPCTSTR /*lpszClassName*/, LPCTSTR /*lpszTitle*/)
{
    // An edit field is always of the system's edit class, whatever class the
    // bar offers for windows in general.
    if (pParent == nullptr ||
        !m_edit.CreateEx(dwExStyle | WS_EX_CLIENTEDGE, "EDIT", m_strText, dwStyle | ES_AUTOHSCROLL,
                         CRect(0, 0, 0, 0), pParent, nID))
        return FALSE;
    m_edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                       FALSE);
    return TRUE;
}

COXCustomTBButton* COXCustomTBEdit::CloneForToolBar(CToolBar* /*pBar*/)
{
    auto* pClone = new COXCustomTBEdit;
    // The clone starts with the stored text; what is typed in an open window reaches m_strText
    // only through DeleteButton or SaveState.
    pClone->m_strText = m_strText;
    return pClone;
}

void COXCustomTBEdit::DeleteButton()
{
    if (m_edit.m_hWnd == nullptr)
        return;
    // The text has to be read before the window that holds it is destroyed.
    m_edit.GetWindowText(m_strText);
    m_edit.DestroyWindow();
}

void COXCustomTBEdit::SaveState(CArchive& ar)
{
    if (m_edit.m_hWnd != nullptr)
        m_edit.GetWindowText(m_strText);
    ar << m_strText;
}

void COXCustomTBEdit::LoadState(CArchive& ar)
{
    ar >> m_strText;
    if (m_edit.m_hWnd != nullptr)
        m_edit.SetWindowText(m_strText);
}
