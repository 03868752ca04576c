/*
 * Lays out lines of text on a device context, starting pages as they fill, and can run the same
 * print calls as a dry run that only counts pages. The shared position m_y moves down with each
 * line, and the print methods check it before they draw. BeginCounting or BeginPrinting must come
 * first, since both take the page metrics the layout rests on. Page failures do not stop the
 * output; they are gathered in m_failed, and EndPrinting reports them.
 */
#include "editor/TextPrinter.h"

#include "framework/app/WinApp.h"
#include "framework/gdi/Pen.h"

namespace {

constexpr char kDefaultDocumentName[] = "Quivane";
constexpr char kPageNumberFormat[] = "%d";

void CreatePrinterFont(CFont& font, int height, int weight)
{
    font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                    kPrinterFontFace);
}

} // namespace

// The printer pointer is only borrowed here. Selecting the normal font returns the font that was
// current before, which the destructor puts back.
CTextPrinter::CTextPrinter(CDC* printer, const CString& title) : m_printer(printer), m_title(title)
{
    CreatePrinterFont(m_normalFont, kPrinterFontHeight, kPrinterNormalWeight);
    CreatePrinterFont(m_boldFont, kPrinterFontHeight, kPrinterBoldWeight);
    CreatePrinterFont(m_headingFont, kPrinterHeadingFontHeight, kPrinterBoldWeight);
    m_originalFont =
        m_printer->SelectObject(static_cast<HGDIOBJ>(static_cast<HFONT>(m_normalFont)));
}

// The delegated constructor works through the raw pointer while the parameter still owns the CDC;
// ownership moves to m_attached afterwards, and the object's address stays the same.
CTextPrinter::CTextPrinter(std::unique_ptr<CDC> attached, const CString& title)
    : CTextPrinter(attached.get(), title)
{
    m_attached = std::move(attached);
}

CTextPrinter::~CTextPrinter()
{
    if (m_documentOpen)
        EndPrinting();
    // The fonts are deleted with their objects: none may stay selected.
    m_printer->SelectObject(m_originalFont);
    // Letting go of the handle before the CDC object is destroyed leaves the device context with
    // whoever supplied it.
    if (m_attached)
        m_attached->Detach();
}

std::unique_ptr<CTextPrinter> CTextPrinter::OverHandle(HDC printer, const CString& title)
{
    auto dc = std::make_unique<CDC>();
    dc->Attach(printer);
    return std::unique_ptr<CTextPrinter>(new CTextPrinter(std::move(dc), title));
}

void CTextPrinter::InstallForListings()
{
    // The factory gets the device context untyped, so its callers must pass an HDC.
    InstallListingPrinterFactory([](void* deviceContext, const CString& title) {
        return std::unique_ptr<ListingPrinter>(
            OverHandle(static_cast<HDC>(deviceContext), title).release());
    });
}

BOOL CTextPrinter::BeginPrinting()
{
    SelectPrinterFont();
    LPCTSTR name = AfxGetApp() != nullptr ? AfxGetAppName() : nullptr;
    if (StartDeviceDocument(name != nullptr ? name : kDefaultDocumentName) <= 0)
        return FALSE;
    // Set only after the document has started, so that neither EndPrinting nor AbortPrinting
    // closes one that never opened.
    m_documentOpen = TRUE;
    TakePageMetrics();
    return TRUE;
}

void CTextPrinter::TakePageMetrics()
{
    TEXTMETRIC metrics = {};
    m_printer->GetTextMetrics(&metrics);
    m_lineHeight = metrics.tmHeight + metrics.tmInternalLeading;
    m_topMargin = m_printer->GetDeviceCaps(LOGPIXELSY) / kPrinterMarginDivisor;
    m_leftMargin = m_printer->GetDeviceCaps(LOGPIXELSX) / kPrinterMarginDivisor;
    m_pageHeight = m_printer->GetDeviceCaps(VERTRES);
    m_pageWidth = m_printer->GetDeviceCaps(HORZRES);
    m_y = m_topMargin;
}

void CTextPrinter::BeginCounting()
{
    SelectPrinterFont();
    TakePageMetrics();
    m_counting = TRUE;
}

// The page number equals the pages begun, 0 when nothing was printed. Resetting it with the
// position lets the real run start again at page 1.
int CTextPrinter::EndCounting()
{
    const int pageCount = m_pageNumber;
    m_counting = FALSE;
    m_pageOpen = FALSE;
    m_pageNumber = 0;
    m_y = m_topMargin;
    return pageCount;
}

void CTextPrinter::EndOpenPage()
{
    if (m_pageOpen && !m_counting && EndDevicePage() <= 0)
        m_failed = TRUE;
    m_pageOpen = FALSE;
}

// The number is raised before the header is drawn, so the first page shows 1.
void CTextPrinter::NewPage()
{
    EndOpenPage();
    if (!m_counting && StartDevicePage() <= 0)
        m_failed = TRUE;
    m_y = m_topMargin;
    ++m_pageNumber;
    m_pageOpen = TRUE;
    if (!m_counting)
        PrintPageHeader();
}

// Pages open lazily, with the first line that needs one. The bottom margin equals the top one:
// with a height of 3000 and a margin of 300, a line at 2700 still prints and one at 2701 goes to a
// new page.
void CTextPrinter::BreakPageIfNeeded()
{
    if (!m_pageOpen || m_y > m_pageHeight - m_topMargin)
        NewPage();
}

void CTextPrinter::AdvanceLines(double factor)
{
    // The cast drops the fraction: half of a 115-unit line is 57. No page break is checked here;
    // the next printed line does that.
    m_y += static_cast<int>(m_lineHeight * factor);
}

void CTextPrinter::PrintInFont(CFont& font, const CString& text)
{
    BreakPageIfNeeded();
    if (!m_counting) {
        HGDIOBJ previous = m_printer->SelectObject(static_cast<HGDIOBJ>(static_cast<HFONT>(font)));
        m_printer->TextOut(m_leftMargin, m_y, text);
        m_printer->SelectObject(previous);
    }
    // The step is the normal font's line height whichever font was drawn, and it is taken while
    // counting too, so both runs break pages at the same lines.
    m_y += m_lineHeight;
}

void CTextPrinter::PrintBoldLine(const CString& text)
{
    PrintInFont(m_boldFont, text);
}

void CTextPrinter::PrintHeading(const CString& text)
{
    PrintInFont(m_headingFont, text);
}

// Neither moves the position nor opens a page, so a counting run can skip it without changing the
// page count.
void CTextPrinter::PrintSeparator()
{
    if (m_counting)
        return;
    CPen pen(PS_SOLID, m_printer->GetDeviceCaps(LOGPIXELSX) / kPrinterSeparatorPenDivisor,
             RGB(0, 0, 0));
    HGDIOBJ previous = m_printer->SelectObject(static_cast<HGDIOBJ>(static_cast<HPEN>(pen)));
    m_printer->MoveTo(m_leftMargin, m_y);
    m_printer->LineTo(m_pageWidth - m_leftMargin, m_y);
    m_printer->SelectObject(previous);
}

CSize CTextPrinter::GetTextExtent(const CString& text) const
{
    return m_printer->GetTextExtent(text);
}

int CTextPrinter::GetTextWidth(const CString& text)
{
    return GetTextExtent(text).cx;
}

// Both side margins and the indent are taken off: a width of 5000, margins of 300 and an indent of
// 200 leave 4200, and a text of exactly that width fits.
BOOL CTextPrinter::FitsOnLine(const CString& text, int indent)
{
    return GetTextWidth(text) <= m_pageWidth - 2 * m_leftMargin - indent;
}

void CTextPrinter::PrintLine(const CString& text, int indent)
{
    BreakPageIfNeeded();
    if (!m_counting)
        m_printer->TextOut(m_leftMargin + indent, m_y, text);
    m_y += m_lineHeight;
}

// The page has to end before its document. Clearing m_documentOpen keeps the destructor from
// ending it a second time.
BOOL CTextPrinter::EndPrinting()
{
    EndOpenPage();
    if (m_documentOpen && EndDeviceDocument() <= 0)
        m_failed = TRUE;
    m_documentOpen = FALSE;
    return !m_failed;
}

void CTextPrinter::AbortPrinting()
{
    // The open page is dropped with the document, not ended.
    m_pageOpen = FALSE;
    if (m_documentOpen)
        AbortDeviceDocument();
    m_documentOpen = FALSE;
}

void CTextPrinter::PrintPageHeader()
{
    const int saved = m_printer->SaveDC();
    m_printer->SetTextColor(RGB(0, 0, 0));
    CPen pen(PS_SOLID, m_printer->GetDeviceCaps(LOGPIXELSX) / kPrinterHeaderPenDivisor,
             RGB(0, 0, 0));
    m_printer->SelectObject(static_cast<HGDIOBJ>(static_cast<HPEN>(pen)));
    // With a top margin of 300 and a line height of 100, the title and number stand at 150, the
    // rule at 250 and the first line of text at 300.
    const int textY = m_topMargin - 3 * m_lineHeight / 2;
    m_printer->TextOut(m_leftMargin, textY, m_title);
    CString number;
    number.Format(kPageNumberFormat, m_pageNumber);
    // Right alignment makes the x coordinate the number's right edge, so it ends at the margin
    // however many digits it has. RestoreDC undoes this for the body text.
    m_printer->SetTextAlign(TA_RIGHT | TA_TOP);
    m_printer->TextOut(m_pageWidth - m_leftMargin, textY, number);
    const int ruleY = m_topMargin - m_lineHeight / 2;
    m_printer->MoveTo(m_leftMargin, ruleY);
    m_printer->LineTo(m_pageWidth - m_leftMargin, ruleY);
    // Restoring the saved state selects the old pen again before ours goes.
    m_printer->RestoreDC(saved);
}

// Needed before the metrics are taken, because GetTextMetrics describes the font currently
// selected.
void CTextPrinter::SelectPrinterFont()
{
    m_printer->SelectObject(static_cast<HGDIOBJ>(static_cast<HFONT>(m_normalFont)));
}

// Like the page and end calls below, this passes on the device's result; the callers take zero or
// less as failure.
int CTextPrinter::StartDeviceDocument(LPCTSTR name)
{
    return m_printer->StartDoc(name);
}

int CTextPrinter::StartDevicePage()
{
    return m_printer->StartPage();
}

int CTextPrinter::EndDevicePage()
{
    return m_printer->EndPage();
}

int CTextPrinter::EndDeviceDocument()
{
    return m_printer->EndDoc();
}

int CTextPrinter::AbortDeviceDocument()
{
    return m_printer->AbortDoc();
}
