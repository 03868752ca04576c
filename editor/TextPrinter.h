// CTextPrinter: prints lines of text on a printer device context page by
// page, with half-inch margins, three fonts, a page header with the title and
// the page number, rules and automatic page breaks. File/Print's task listing
// prints through it (document/ListingPrinter.h).
#pragma once

#include "document/ListingPrinter.h"
#include "framework/core/String.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Font.h"

#include <memory>

inline constexpr char kPrinterFontFace[] = "Verdana";
inline constexpr int kPrinterFontHeight = -36;
inline constexpr int kPrinterHeadingFontHeight = -48;
inline constexpr int kPrinterNormalWeight = 500;
inline constexpr int kPrinterBoldWeight = 700;
// Margins are the device's pixels per inch divided by this (half an inch).
inline constexpr int kPrinterMarginDivisor = 2;
// Pen widths: the page header's rule and the separator, as fractions of an inch.
inline constexpr int kPrinterHeaderPenDivisor = 100;
inline constexpr int kPrinterSeparatorPenDivisor = 200;

class CTextPrinter : public ListingPrinter
{
public:
    // Creates the fonts and selects the normal one into printer (not owned).
    CTextPrinter(CDC* printer, const CString& title);
    // Ends the page and the document when they are still open.
    ~CTextPrinter() override;
    CTextPrinter(const CTextPrinter&) = delete;
    CTextPrinter& operator=(const CTextPrinter&) = delete;

    // A printer over a device context handle that stays the caller's.
    static std::unique_ptr<CTextPrinter> OverHandle(HDC printer, const CString& title);
    // Makes File/Print of every show print through a CTextPrinter; the
    // application calls it once at start-up.
    static void InstallForListings();

    BOOL BeginPrinting() override;
    void NewPage() override;
    int GetPageNumber() const override { return m_pageNumber; }
    void AdvanceLines(double factor) override;
    void PrintBoldLine(const CString& text) override;
    void PrintHeading(const CString& text) override;
    void PrintSeparator() override;
    int GetTextWidth(const CString& text) override;
    CSize GetTextExtent(const CString& text) const;
    BOOL FitsOnLine(const CString& text, int indent) override;
    void PrintLine(const CString& text, int indent) override;
    BOOL EndPrinting() override;
    BOOL HasFailed() const override { return m_failed; }
    void AbortPrinting() override;
    void BeginCounting() override;
    int EndCounting() override;
    int GetLineHeight() const { return m_lineHeight; }
    int GetTopMargin() const { return m_topMargin; }
    int GetLeftMargin() const { return m_leftMargin; }
    int GetY() const { return m_y; }

protected:
    virtual void PrintPageHeader();
    virtual void SelectPrinterFont();
    // The device's document and page calls; results as the device gives them.
    virtual int StartDeviceDocument(LPCTSTR name);
    virtual int StartDevicePage();
    virtual int EndDevicePage();
    virtual int EndDeviceDocument();
    virtual int AbortDeviceDocument();

    CDC* m_printer;

private:
    CTextPrinter(std::unique_ptr<CDC> attached, const CString& title);
    void BreakPageIfNeeded();
    void PrintInFont(CFont& font, const CString& text);
    void EndOpenPage();
    void TakePageMetrics();

    std::unique_ptr<CDC> m_attached;
    int m_topMargin = 0;
    int m_leftMargin = 0;
    int m_pageHeight = 0;
    int m_pageWidth = 0;
    int m_y = 0;
    int m_lineHeight = 0;
    BOOL m_pageOpen = FALSE;
    BOOL m_documentOpen = FALSE;
    BOOL m_failed = FALSE;
    // Laying out to count pages: nothing reaches the device.
    BOOL m_counting = FALSE;
    int m_pageNumber = 0;
    CFont m_normalFont;
    CFont m_boldFont;
    CFont m_headingFont;
    HGDIOBJ m_originalFont = nullptr;
    CString m_title;
};
