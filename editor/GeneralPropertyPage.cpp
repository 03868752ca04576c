/*
 * Moves the page's options between its member values and the controls. Check boxes go through the
 * data exchange both ways; for the paste choices the exchange only reads the combo boxes, and
 * OnInitDialog fills and selects them. A choice's index in its list is the value kept.
 */
#include "editor/GeneralPropertyPage.h"

#include "editor/RegistrySettings.h"
#include "editor/res/Resource.h"
#include "framework/dialogs/DataExchange.h"

namespace {

// In the order of their stored values.
constexpr const char* kPasteTaskChoices[registry::kPasteTasksChoices] = {
    "Paste before the currently selected Task",
    "Paste after the currently selected Task",
    "Paste as a child of the currently selected Task",
};
constexpr const char* kPasteCommandChoices[registry::kPasteCommandsChoices] = {
    "Paste before the currently focused Command",
    "Paste after the currently focused Command",
};

// 0 and 1 choose themselves; any other stored value chooses the last choice.
int ChoiceOf(int value, int choices)
{
    // With three choices, 1 stays 1, while 7 and -1 both give 2.
    return value >= 0 && value < choices ? value : choices - 1;
}

void FillChoices(CComboBox& combo, const char* const* choices, int count, int selected)
{
    // Emptied first, so that filling again leaves no duplicates.
    combo.ResetContent();
    for (int i = 0; i < count; ++i)
        combo.AddString(choices[i]);
    // Selecting from code sends no CBN_SELCHANGE, so filling does not reach OnChange.
    combo.SetCurSel(selected);
}

} // namespace

BEGIN_MESSAGE_MAP(CGeneralPropertyPage, CPropertyPage)
ON_BN_CLICKED(IDC_CREATE_BLANK_SHOW, OnChange)
ON_BN_CLICKED(IDC_SYNTAX_DETAIL, OnChange)
ON_BN_CLICKED(IDC_INSERT_AFTER_EDIT, OnChange)
ON_CBN_SELCHANGE(IDC_PASTE_TASKS, OnChange)
ON_CBN_SELCHANGE(IDC_PASTE_COMMANDS, OnChange)
END_MESSAGE_MAP()

CGeneralPropertyPage::CGeneralPropertyPage() : CPropertyPage(IDD_GENERAL_PAGE) {}

void CGeneralPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PASTE_TASKS, m_PasteTasksCombo);
    DDX_Control(pDX, IDC_PASTE_COMMANDS, m_PasteCommandsCombo);
    DDX_Check(pDX, IDC_CREATE_BLANK_SHOW, m_CreateBlankShow);
    DDX_Check(pDX, IDC_SYNTAX_DETAIL, m_SyntaxDetail);
    DDX_Check(pDX, IDC_INSERT_AFTER_EDIT, m_InsertAfterEdit);
    // Only when saving: on loading, the lists are still empty at the first exchange. Without a
    // selection GetCurSel gives -1, which ChoiceOf turns into the last choice.
    if (pDX->m_bSaveAndValidate) {
        m_PasteTasks = ChoiceOf(m_PasteTasksCombo.GetCurSel(), registry::kPasteTasksChoices);
        m_PasteCommands =
            ChoiceOf(m_PasteCommandsCombo.GetCurSel(), registry::kPasteCommandsChoices);
    }
}

BOOL CGeneralPropertyPage::OnInitDialog()
{
    // The controls exist only now: attach the combo boxes before filling them.
    UpdateData(FALSE);
    FillChoices(m_PasteTasksCombo, kPasteTaskChoices, registry::kPasteTasksChoices,
                ChoiceOf(m_PasteTasks, registry::kPasteTasksChoices));
    FillChoices(m_PasteCommandsCombo, kPasteCommandChoices, registry::kPasteCommandsChoices,
                m_PasteCommands == 0 ? 0 : 1);
    return TRUE;
}

// The members keep their old values here; they change at the next saving exchange.
void CGeneralPropertyPage::OnChange()
{
    SetModified(TRUE);
}
