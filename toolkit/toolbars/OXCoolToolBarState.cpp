// Registry state of the cool toolbar: its 24 properties as integer values,
// its buttons and hosted-window positions as binary values, the common
// control's own saved state, and once per process the hosted-window
// templates' settings. Everything read back is checked first: a value out of
// its range is ignored, and binary data that does not parse whole changes no
// button at all.
#include "toolkit/toolbars/OXCoolToolBar.h"

#include <functional>
#include <memory>

namespace {

// GetProfileInt is asked with -1 as its default, which comes back unsigned as this value. It fails
// the flag and range tests in ReadProperties, so a missing entry leaves the setting alone.
constexpr UINT kAbsent = 0xFFFFFFFF;
// Growth of the memory file and buffer of the archive behind binary values.
constexpr UINT kMemFileGrowth = 1024;
constexpr int kArchiveBuffer = 4096;
// Bounds of what a stored property may say.
constexpr int kMaxIndent = 1000;
constexpr int kMaxTextRows = 16;
constexpr int kMaxButtonWidth = 4096;
constexpr int kMaxImageIndex = 0xFFFF;
constexpr UINT kMaxStoredButtons = 4096;
// The smallest stored button: id, image, style, has-text flag, empty text.
constexpr UINT kMinButtonRecord = 14;
constexpr UINT kCustomButtonRecord = 8;
// A template: id, width, height, orientation, image.
constexpr UINT kTemplateRecord = 20;
// The button size around the image when texts take no rows.
constexpr int kButtonMarginX = 7;
constexpr int kButtonMarginY = 6;

constexpr int kColorCount = OXTBC_CHECKED_BORDER + 1;
constexpr char kTemplatesValue[] = "Toolbars_CustomButtonsSettings";

// The position of a name is the index into m_colors, so the list has to keep the order of the
// colour constants and as many entries as kColorCount. The names are registry entries: a renamed
// one no longer finds the value stored under the old name.
const char* const kColorValues[] = {
    "DefaultTextColor",   "HotTextColor",   "SelectedTextColor",   "CheckedTextColor",
    "DefaultBkColor",     "HotBkColor",     "SelectedBkColor",     "CheckedBkColor",
    "DefaultBorderColor", "HotBorderColor", "SelectedBorderColor", "CheckedBorderColor",
};

// Both flags hold for the whole process, not for one bar: the first bar to save or load handles
// the templates under its own subkey, and later bars leave them alone.
BOOL s_bTemplatesWritten = FALSE;
BOOL s_bTemplatesRead = FALSE;

BOOL HasRegistry(CWinApp* pApp)
{
    return pApp != nullptr && pApp->m_pszRegistryKey != nullptr &&
           pApp->m_pszProfileName != nullptr;
}

// A binary value written through an archive, with its "_Size" value.
void WriteBinary(LPCTSTR lpszSection, const CString& strValue,
                 const std::function<void(CArchive&)>& write)
{
    CMemFile file(kMemFileGrowth);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        write(ar);
        // The archive has to flush its buffer before the length is taken below; bytes still held
        // in it would be missing from the value.
        ar.Close();
    }
    const auto nLength = static_cast<UINT>(file.GetLength());
    // Detach hands the memory over to the caller, and CMemFile allocates it with malloc, so free
    // is the deleter.
    std::unique_ptr<BYTE, decltype(&std::free)> pData(file.Detach(), &std::free);
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileBinary(lpszSection, strValue, pData.get(), nLength);
    pApp->WriteProfileInt(lpszSection, strValue + "_Size", static_cast<int>(nLength));
}

// Reads a binary value whose "_Size" value is present and agrees with it;
// FALSE (and nothing kept from read) when it is missing, damaged or short.
BOOL ReadBinary(LPCTSTR lpszSection, const CString& strValue,
                const std::function<void(CArchive&, UINT)>& read)
{
    CWinApp* pApp = AfxGetApp();
    const UINT nSize = pApp->GetProfileInt(lpszSection, strValue + "_Size", -1);
    BYTE* pRaw = nullptr;
    UINT nBytes = 0;
    if (nSize == kAbsent || !pApp->GetProfileBinary(lpszSection, strValue, &pRaw, &nBytes))
        return FALSE;
    // GetProfileBinary allocates the buffer with new[] and leaves it to the caller. It is declared
    // before the file that reads from it, so it outlives that file.
    std::unique_ptr<BYTE[]> pData(pRaw);
    if (nBytes != nSize)
        return FALSE;
    CMemFile file(pData.get(), nBytes);
    // A read past the end and a failed check arrive here alike as an MFC exception thrown by
    // pointer, which has to be deleted. What read had stored by then stays with the caller, who
    // must discard it on FALSE.
    try {
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        read(ar, nBytes);
        ar.Close();
    } catch (CException* pError) {
        pError->Delete();
        return FALSE;
    }
    return TRUE;
}

struct StoredButton
{
    UINT nID = 0;
    UINT nImage = 0;
    BYTE nStyle = 0;
    // 1 when strText is the text shown on the button; 0 when it is a text kept hidden, or empty.
    UINT nHasText = 0;
    CString strText;
};

struct StoredCustomButton
{
    UINT nIndex = 0;
    UINT nID = 0;
};

// A stored count that the bytes cannot hold is damage, not a count.
UINT ReadCount(CArchive& ar, UINT nBytes, UINT nRecordBytes, UINT nMax)
{
    UINT nCount = 0;
    ar >> nCount;
    // A value of 100 bytes with records of at least 14 holds no more than 7. Dividing avoids the
    // overflow that multiplying a huge count could cause, and the check comes before the loops
    // that add records, so a false count costs no memory.
    if (nCount > nMax || nCount > nBytes / nRecordBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nCount;
}

BOOL IsFlag(UINT nValue)
{
    return nValue == 0 || nValue == 1;
}

// CLR_NONE has the same bits as kAbsent, so the caller has to rule out a missing entry before
// asking here.
BOOL IsColor(UINT nValue)
{
    return nValue <= 0x00FFFFFF || nValue == CLR_DEFAULT || nValue == CLR_NONE;
}

} // namespace

// ---- Saving ------------------------------------------------------------------------------

void COXCoolToolBar::WriteButtonsSettings(LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
{
    CString strButtons;
    strButtons.Format("%s_ButtonsSettings", lpszValueName);
    WriteBinary(lpszSubKey, strButtons, [this](CArchive& ar) {
        const int nCount = GetCount();
        ar << static_cast<UINT>(nCount);
        for (int i = 0; i < nCount; ++i) {
            TBBUTTON button = {};
            GetButton(i, &button);
            CString strText = GetButtonText(i);
            const UINT nHasText = strText.IsEmpty() ? 0 : 1;
            // A button without visible text still saves its hidden one under flag 0, so
            // RestoreButtons can put it back in m_hiddenTexts without showing it.
            if (nHasText == 0)
                strText = GetHiddenText(static_cast<UINT>(button.idCommand));
            // Order and widths are the stored format: 4, 4, 1 and 4 bytes, then the string.
            // RestoreButtons has to read the same sequence, and kMinButtonRecord is its smallest
            // size.
            ar << static_cast<UINT>(button.idCommand) << static_cast<UINT>(button.iBitmap)
               << static_cast<BYTE>(button.fsStyle) << nHasText << strText;
        }
    });
    CString strPositions;
    strPositions.Format("%s_CustomButtonsPositions", lpszValueName);
    WriteBinary(lpszSubKey, strPositions, [this](CArchive& ar) {
        ar << static_cast<UINT>(m_customButtons.size());
        // The map runs in rising index order, so on loading each window goes in after those in
        // front of it and can land at its stored index.
        for (const auto& [nIndex, button] : m_customButtons) {
            CWnd* pWnd = button.descriptor.pObject != nullptr
                             ? button.descriptor.pObject->GetWindow()
                             : nullptr;
            const UINT nID = pWnd != nullptr ? static_cast<UINT>(::GetDlgCtrlID(pWnd->m_hWnd))
                                             : button.descriptor.nID;
            ar << static_cast<UINT>(nIndex) << nID;
        }
    });
}

void COXCoolToolBar::WriteProperties(LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
{
    CString strSection;
    strSection.Format("%s_%s", lpszSubKey, lpszValueName);
    CWinApp* pApp = AfxGetApp();
    auto put = [&](LPCTSTR lpszEntry, UINT nValue) {
        pApp->WriteProfileInt(strSection, lpszEntry, static_cast<int>(nValue));
    };
    const DWORD dwStyle = GetStyle();
    put("Cool", m_bCool ? 1 : 0);
    put("Gripper", (m_dwStyle & CBRS_GRIPPER) != 0 ? 1 : 0);
    put("Separator", m_bSeparator ? 1 : 0);
    put("Flat", (dwStyle & TBSTYLE_FLAT) != 0 ? 1 : 0);
    put("List", (dwStyle & TBSTYLE_LIST) != 0 ? 1 : 0);
    put("DropDownArrow", IsDropDownArrow() ? 1 : 0);
    put("Indent", static_cast<UINT>(m_nIndent));
    for (int i = 0; i < kColorCount; ++i)
        put(kColorValues[i], m_colors[i]);
    put("TextType", static_cast<UINT>(m_nTextType));
    put("TextRows", static_cast<UINT>(DefWindowProc(TB_GETTEXTROWS, 0, 0)));
    put("MinButtonsWidth", static_cast<UINT>(m_nMinButtonsWidth));
    put("MaxButtonsWidth", static_cast<UINT>(m_nMaxButtonsWidth));
    put("Customizable", IsCustomizable(TRUE) ? 1 : 0);
}

BOOL COXCoolToolBar::SaveBarState(LPCTSTR lpszSubKey, LPCTSTR lpszValueName, BOOL bProperties)
{
    CWinApp* pApp = AfxGetApp();
    if (!HasRegistry(pApp) || m_hWnd == nullptr || lpszSubKey == nullptr ||
        lpszValueName == nullptr)
        return FALSE;
    if (IsCustomizable(TRUE) || IsCustomizable(FALSE)) {
        WriteButtonsSettings(lpszSubKey, lpszValueName);
        TBSAVEPARAMSA save = {pApp->GetAppRegistryKey(), lpszSubKey, lpszValueName};
        // GetAppRegistryKey returns an open key, null on failure, which has to be closed here once
        // the control has saved its own state beside the binary values.
        if (save.hkr != nullptr) {
            DefWindowProc(TB_SAVERESTOREA, TRUE, reinterpret_cast<LPARAM>(&save));
            ::RegCloseKey(save.hkr);
        }
    }
    if (!s_bTemplatesWritten) {
        s_bTemplatesWritten = TRUE;
        WriteBinary(lpszSubKey, kTemplatesValue, [](CArchive& ar) {
            const int nCount = OXGetCustomButtonTemplateCount();
            ar << static_cast<UINT>(nCount);
            for (int i = 0; i < nCount; ++i) {
                OXCUSTOMBUTTONDESCRIPTOR* pTemplate = OXGetCustomButtonTemplate(i);
                // The -1 of an unset size or image is written as 0xFFFFFFFF and becomes -1 again
                // in ReadBounded. The object's own state follows the five numbers with no length
                // before it, so writer and reader must take the records in step.
                ar << pTemplate->nID << static_cast<UINT>(pTemplate->nWidth)
                   << static_cast<UINT>(pTemplate->nHeight)
                   << static_cast<UINT>(pTemplate->dwOrientation)
                   << static_cast<UINT>(pTemplate->nImageIndex);
                pTemplate->pObject->SaveState(ar);
            }
        });
    }
    if (bProperties)
        WriteProperties(lpszSubKey, lpszValueName);
    return TRUE;
}

// ---- Loading -------------------------------------------------------------------------------

// Applies the stored properties that are present and in range; TRUE when the
// button sizes must be computed again.
BOOL COXCoolToolBar::ReadProperties(LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
{
    CString strSection;
    strSection.Format("%s_%s", lpszSubKey, lpszValueName);
    CWinApp* pApp = AfxGetApp();
    auto get = [&](LPCTSTR lpszEntry) { return pApp->GetProfileInt(strSection, lpszEntry, -1); };
    BOOL bSizes = FALSE;
    if (const UINT n = get("Cool"); IsFlag(n))
        m_bCool = n;
    if (const UINT n = get("Gripper"); IsFlag(n))
        SetBarStyle(n != 0 ? (m_dwStyle | CBRS_GRIPPER) : (m_dwStyle & ~CBRS_GRIPPER));
    if (const UINT n = get("Separator"); IsFlag(n))
        m_bSeparator = n;
    if (const UINT n = get("Flat"); IsFlag(n))
        ModifyStyle(n != 0 ? 0 : TBSTYLE_FLAT, n != 0 ? TBSTYLE_FLAT : 0);
    if (const UINT n = get("List"); IsFlag(n)) {
        ModifyStyle(n != 0 ? 0 : TBSTYLE_LIST, n != 0 ? TBSTYLE_LIST : 0);
        bSizes = TRUE;
    }
    if (const UINT n = get("DropDownArrow"); IsFlag(n))
        SetDropDownArrow(n);
    // m_nIndent changes only when the control accepts the indent, because CalcSize adds the member
    // to the width and must agree with the control.
    if (const UINT n = get("Indent");
        n <= static_cast<UINT>(kMaxIndent) && DefWindowProc(TB_SETINDENT, n, 0) != 0)
        m_nIndent = static_cast<int>(n);
    for (int i = 0; i < kColorCount; ++i) {
        if (const UINT n = get(kColorValues[i]); n != kAbsent && IsColor(n))
            m_colors[i] = n;
    }
    if (const UINT n = get("TextType"); n <= OXTT_NOTEXT && static_cast<int>(n) != m_nTextType) {
        if (n == OXTT_NONE) {
            // Texts left alone: the bar starts from no texts at all.
            m_nTextType = OXTT_NOTEXT;
            for (int i = 0; i < GetCount(); ++i) {
                if (GetItemID(i) < 0x10000)
                    SetButtonText(i, "");
            }
        }
        SetButtonTextFromID(0, 0xFFFF, static_cast<int>(n));
        bSizes = TRUE;
    }
    if (const UINT n = get("TextRows"); n <= static_cast<UINT>(kMaxTextRows)) {
        if (n != static_cast<UINT>(DefWindowProc(TB_GETTEXTROWS, 0, 0)))
            DefWindowProc(TB_SETMAXTEXTROWS, n, 0);
        bSizes = TRUE;
    }
    if (const UINT n = get("MinButtonsWidth"); n <= static_cast<UINT>(kMaxButtonWidth)) {
        m_nMinButtonsWidth = static_cast<int>(n);
        SetButtonsMinMaxWidth(m_nMinButtonsWidth, m_nMaxButtonsWidth);
    }
    // The limits are set again with both stored values in place; the call above still paired the
    // new minimum with the bar's former maximum.
    if (const UINT n = get("MaxButtonsWidth"); n <= static_cast<UINT>(kMaxButtonWidth)) {
        m_nMaxButtonsWidth = static_cast<int>(n);
        SetButtonsMinMaxWidth(m_nMinButtonsWidth, m_nMaxButtonsWidth);
        bSizes = TRUE;
    }
    return bSizes;
}

// Rebuilds the buttons in a fixed order: hosted windows are taken out, the control restores its
// own state, stored images and texts are applied by command id, and the windows go back in by
// index. The stored indexes count the whole bar, so the windows come after the other buttons.
void COXCoolToolBar::RestoreButtons(LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
{
    CString strButtons;
    strButtons.Format("%s_ButtonsSettings", lpszValueName);
    CString strPositions;
    strPositions.Format("%s_CustomButtonsPositions", lpszValueName);
    // Both binary values are read whole before the bar changes.
    std::vector<StoredButton> buttons;
    const BOOL bButtons = ReadBinary(lpszSubKey, strButtons, [&](CArchive& ar, UINT nBytes) {
        const UINT nCount = ReadCount(ar, nBytes, kMinButtonRecord, kMaxStoredButtons);
        for (UINT i = 0; i < nCount; ++i) {
            StoredButton stored;
            ar >> stored.nID >> stored.nImage >> stored.nStyle >> stored.nHasText >> stored.strText;
            buttons.push_back(stored);
        }
    });
    std::vector<StoredCustomButton> positions;
    const BOOL bPositions = ReadBinary(lpszSubKey, strPositions, [&](CArchive& ar, UINT nBytes) {
        const UINT nCount = ReadCount(ar, nBytes, kCustomButtonRecord, kMaxStoredButtons);
        for (UINT i = 0; i < nCount; ++i) {
            StoredCustomButton stored;
            ar >> stored.nIndex >> stored.nID;
            positions.push_back(stored);
        }
    });
    if (!bButtons)
        buttons.clear();
    if (!bPositions)
        positions.clear();

    std::map<UINT, CustomButton> held;
    if (bPositions) {
        m_bInsideOwnEdit = TRUE;
        // Removal runs from the highest index down, so the indexes still to come stay right: with
        // windows at 2 and 5, deleting 2 first would move the other to 4.
        while (!m_customButtons.empty()) {
            auto last = std::prev(m_customButtons.end());
            const int nIndex = last->first;
            CustomButton button = std::move(last->second);
            m_customButtons.erase(last);
            CWnd* pWnd = button.descriptor.pObject != nullptr
                             ? button.descriptor.pObject->GetWindow()
                             : nullptr;
            // A window that is not temporary is kept alive, filed under its control id, for reuse
            // below. An object that is temporary or has no window is deleted.
            if (pWnd != nullptr && !button.descriptor.pObject->IsTemporary())
                held.emplace(static_cast<UINT>(::GetDlgCtrlID(pWnd->m_hWnd)), std::move(button));
            else if (button.descriptor.pObject != nullptr)
                button.descriptor.pObject->DeleteButton();
            SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex), 0);
        }
    }
    CWinApp* pApp = AfxGetApp();
    TBSAVEPARAMSA restore = {pApp->GetAppRegistryKey(), lpszSubKey, lpszValueName};
    // The flag goes up here also when no positions were read, and it is still up on return;
    // LoadBarState lowers it after the sizes are set.
    m_bInsideOwnEdit = TRUE;
    if (restore.hkr != nullptr) {
        DefWindowProc(TB_SAVERESTOREA, FALSE, reinterpret_cast<LPARAM>(&restore));
        ::RegCloseKey(restore.hkr);
    }
    for (const StoredButton& stored : buttons) {
        if ((stored.nStyle & TBSTYLE_SEP) != 0)
            continue;
        // Looked up by command because the restore may have changed the order or dropped buttons;
        // a stored button the bar no longer has is skipped.
        const int nIndex = CommandToIndex(stored.nID);
        if (nIndex < 0)
            continue;
        SetButtonInfo(nIndex, stored.nID, stored.nStyle, static_cast<int>(stored.nImage));
        if (stored.nHasText != 0)
            SetButtonText(nIndex, stored.strText);
        else if (!stored.strText.IsEmpty())
            m_hiddenTexts[stored.nID] = stored.strText;
    }
    for (const StoredCustomButton& stored : positions) {
        // An index past the end is cut to the count and so appends: 9 on a bar of 6 buttons
        // becomes 6.
        const int nIndex =
            static_cast<int>(std::min<UINT>(stored.nIndex, static_cast<UINT>(GetCount())));
        auto found = held.find(stored.nID);
        if (found != held.end() && found->second.descriptor.pObject->GetWindow() != nullptr) {
            InsertCustomButtonRecord(nIndex, std::move(found->second));
            // Taking the entry out keeps the window from the deletion below, and a second position
            // with the same id then falls to the template.
            held.erase(found);
        } else if (const int nTemplate = FindCustomButtonTemplate(stored.nID); nTemplate != -1) {
            m_bInsideOwnEdit = FALSE;
            InsertCustomButton(nIndex, nTemplate);
            m_bInsideOwnEdit = TRUE;
        }
    }
    // Windows no stored position names any more go with their buttons.
    for (auto& [nID, button] : held) {
        if (button.descriptor.pObject != nullptr)
            button.descriptor.pObject->DeleteButton();
    }
    // Last of all, so that buttons restored or inserted above follow the current text type too.
    SetButtonTextFromID(0, 0xFFFF, m_nTextType);
}

// The order carries the result: properties first, since the text type and row count steer later
// steps; then templates, which RestoreButtons inserts from; then the buttons, and the sizes last.
// A bar that is not customizable returns FALSE, yet has any requested properties applied by then.
BOOL COXCoolToolBar::LoadBarState(LPCTSTR lpszSubKey, LPCTSTR lpszValueName, BOOL bProperties)
{
    if (m_hWnd == nullptr || lpszSubKey == nullptr || lpszValueName == nullptr)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    BOOL bSizes = FALSE;
    if (bProperties && pApp != nullptr) {
        CString strSection;
        strSection.Format("%s_%s", lpszSubKey, lpszValueName);
        // A stored 1 switches customizing on only if m_pCustomizeCommands is set; the control's
        // own adjustable style is taken off for 0 and 1 alike.
        if (const UINT n = pApp->GetProfileInt(strSection, "Customizable", -1); IsFlag(n)) {
            ModifyStyle(CCS_ADJUSTABLE, 0);
            m_bCustomizable = n != 0 && m_pCustomizeCommands != nullptr;
        }
        bSizes = ReadProperties(lpszSubKey, lpszValueName);
    }
    if (!s_bTemplatesRead && pApp != nullptr) {
        s_bTemplatesRead = TRUE;
        ReadTemplates(lpszSubKey);
    }
    if (!HasRegistry(pApp) || !(IsCustomizable(TRUE) || IsCustomizable(FALSE)))
        return FALSE;
    RestoreButtons(lpszSubKey, lpszValueName);
    if (bSizes) {
        // With no text rows the button is the image plus fixed margins: 16 by 15 gives 23 by 21.
        if (DefWindowProc(TB_GETTEXTROWS, 0, 0) == 0) {
            SetSizes(CSize(m_sizeImage.cx + kButtonMarginX, m_sizeImage.cy + kButtonMarginY),
                     m_sizeImage);
            DefWindowProc(TB_AUTOSIZE, 0, 0);
        } else {
            UpdateSizes();
        }
    }
    m_bInsideOwnEdit = FALSE;
    RecalcCustomButtons(TRUE, TRUE);
    return TRUE;
}

namespace {

// One template's stored settings, read and checked but not yet applied; the
// object's own state waits in a clone of it.
struct StoredTemplate
{
    OXCUSTOMBUTTONDESCRIPTOR* pTemplate = nullptr;
    int nWidth = -1;
    int nHeight = -1;
    DWORD dwOrientation = OXCBO_ALWAYS;
    int nImage = -1;
    std::unique_ptr<COXCustomTBButton> pState;
};

// -1 is "not set" for a template's sizes and image; anything past the bound
// would overflow the layout's sums.
int ReadBounded(CArchive& ar, int nMin, int nMax)
{
    UINT nValue = 0;
    ar >> nValue;
    // The cast brings 0xFFFFFFFF back as -1; other values above 0x7FFFFFFF turn into lower
    // negative numbers, which a minimum of -1 rejects.
    const int nSigned = static_cast<int>(nValue);
    if (nSigned < nMin || nSigned > nMax)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nSigned;
}

// Hands the state read into a clone to the template's own object.
void ApplyObjectState(COXCustomTBButton& from, COXCustomTBButton& to)
{
    CMemFile file(kMemFileGrowth);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        from.SaveState(ar);
        ar.Close();
    }
    // Writing left the position at the end; loading from there would find no data.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    to.LoadState(ar);
    ar.Close();
}

} // namespace

// Each registered template's stored settings; reading stops at the first id
// that names no registered template, whose own data has no length to skip.
// Every record is read and checked before any template changes, so damage
// anywhere leaves them all as they were.
void COXCoolToolBar::ReadTemplates(LPCTSTR lpszSubKey)
{
    std::vector<StoredTemplate> stored;
    const BOOL bRead = ReadBinary(lpszSubKey, kTemplatesValue, [&](CArchive& ar, UINT nBytes) {
        const UINT nCount = ReadCount(ar, nBytes, kTemplateRecord, kMaxStoredButtons);
        for (UINT i = 0; i < nCount; ++i) {
            UINT nID = 0;
            // The numbers are taken before the id is looked up, in the order SaveBarState wrote
            // them, so a value out of bounds rejects the whole set even for an unknown template.
            ar >> nID;
            StoredTemplate record;
            record.nWidth = ReadBounded(ar, -1, kMaxButtonWidth);
            record.nHeight = ReadBounded(ar, -1, kMaxButtonWidth);
            UINT nOrientation = 0;
            ar >> nOrientation;
            record.dwOrientation = nOrientation & OXCBO_ALWAYS;
            record.nImage = ReadBounded(ar, -1, kMaxImageIndex);
            record.pTemplate = OXGetCustomButtonTemplate(FindCustomButtonTemplate(nID));
            // Returning here is not a failure: ReadBinary still answers TRUE, and the records
            // gathered so far are applied. An exception, in contrast, discards them.
            if (record.pTemplate == nullptr)
                return;
            record.pState.reset(record.pTemplate->pObject->CloneForToolBar(this));
            if (record.pState == nullptr)
                return;
            // The state goes into a clone because LoadState may throw midway, which would leave
            // the registered object half changed.
            record.pState->LoadState(ar);
            stored.push_back(std::move(record));
        }
    });
    if (!bRead)
        return;
    for (StoredTemplate& record : stored) {
        record.pTemplate->nWidth = record.nWidth;
        record.pTemplate->nHeight = record.nHeight;
        record.pTemplate->dwOrientation = record.dwOrientation;
        record.pTemplate->nImageIndex = record.nImage;
        ApplyObjectState(*record.pState, *record.pTemplate->pObject);
    }
}
