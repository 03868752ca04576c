// CPrintProgressDlg: what File/Print shows while it prints, "Printing page n
// of N" and Cancel, modeless over the main window, which it disables for as
// long as it lives. The listing asks it before every line whether to go on;
// it pumps the program's messages at most every few tens of milliseconds,
// so the windows are repainted and Cancel is seen, and drops the input of
// every other window, so the show cannot change under the print. It is also
// the printer's abort procedure, which the device asks while it spools.
#pragma once

#include "document/ListingPrinter.h"
#include "framework/dialogs/Dialog.h"

#include <cstdint>
#include <functional>

inline constexpr char kPrintProgressFormat[] = "Printing page %d of %d";
inline constexpr char kPrintCountingFormat[] = "Preparing page %d...";
inline constexpr char kPrintCancellingText[] = "Cancelling...";

class CPrintProgressDlg : public CDialog, public ListingProgress
{
public:
    // Shows the window over owner (may be null) and installs the abort
    // procedure on the printer's context.
    CPrintProgressDlg(CWnd* owner, HDC printer);
    ~CPrintProgressDlg() override;
    CPrintProgressDlg(const CPrintProgressDlg&) = delete;
    CPrintProgressDlg& operator=(const CPrintProgressDlg&) = delete;

    BOOL ContinuePrinting(int page, int pageCount) override;
    BOOL IsCancelled() const { return m_cancelled; }

    // The status bar: the page text while printing, then what was there.
    std::function<void(const CString&)> ShowStatus;
    std::function<void()> RestoreStatus;

protected:
    void OnCancel() override;

private:
    static BOOL CALLBACK AbortProcedure(HDC printer, int error);
    void ShowPage(int page, int pageCount);
    void PumpMessages();
    BOOL IsOwnWindow(HWND window) const;
    void ShowCursorForPoint() const;

    CWnd* m_owner = nullptr;
    BOOL m_ownerWasEnabled = FALSE;
    BOOL m_cancelled = FALSE;
    int m_shownPage = -1;
    int m_shownPageCount = -1;
    std::uint64_t m_lastPump = 0;
};
