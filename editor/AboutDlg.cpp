/*
 * Composes the version and maker text in the constructor, before the dialog has a window; the data
 * exchange then carries it into the text control.
 */
#include "editor/AboutDlg.h"

#include "editor/res/Resource.h"

namespace {

constexpr char kVersionPrefix[] = "Quivane Version ";
constexpr char kVersionFormat[] = "%s.%s.%s.%s\n";
constexpr const char* kVersionParts[] = {"2", "0", "17", "1"};
// The leading line break follows the one that ends the version line, so an empty line separates
// the two.
constexpr char kMakerLines[] = "\nMorvath Inc.\n"
                               "Show control authoring for HVX show servers.\n\n"
                               "Dedicated to the crews who make the show go on.";

} // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX), m_strText(ComposeText()) {}

CString CAboutDlg::ComposeText()
{
    CString version;
    version.Format(kVersionFormat, kVersionParts[0], kVersionParts[1], kVersionParts[2],
                   kVersionParts[3]);
    return CString(kVersionPrefix) + version + kMakerLines;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ABOUT_TEXT, m_strText);
}
