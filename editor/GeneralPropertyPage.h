// CGeneralPropertyPage: the "General" page of the Options sheet: blank show
// at start-up, the editor's insert-after-edit, the build's detailed status
// and where pasted tasks and commands go. The main frame fills the values
// from the profile before the sheet opens and writes them back on Apply.
#pragma once

#include "framework/controls/ComboBox.h"
#include "framework/dialogs/PropertyPage.h"

class CGeneralPropertyPage : public CPropertyPage
{
public:
    CGeneralPropertyPage();

    // Fills the paste combo boxes and selects the choices of the values.
    BOOL OnInitDialog() override;

    CComboBox m_PasteTasksCombo;
    CComboBox m_PasteCommandsCombo;
    int m_CreateBlankShow = 0;
    // 0 before, 1 after, 2 as a child of the selected task.
    int m_PasteTasks = 0;
    // 0 before, 1 after the focused command.
    int m_PasteCommands = 0;
    int m_SyntaxDetail = 0;
    int m_InsertAfterEdit = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A check box clicked or a paste choice changed: Apply becomes enabled.
    void OnChange();

    DECLARE_MESSAGE_MAP()
};
