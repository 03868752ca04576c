/*
 * Draws the start-up picture with three centred lines of white text over it. The constructor
 * registers the window class, creates the window and publishes it in s_pSplash; the setters fill
 * fixed buffers that OnPaint reads each time it draws. The timer, a click and a close request each
 * stop the timer and hand over to CQuivaneApp::CloseSplashOf. PostNcDestroy covers a window
 * destroyed without that call.
 */
#include "editor/SplashWnd.h"

#include "editor/QuivaneApp.h"
#include "editor/res/Resource.h"
#include "framework/app/WinApp.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr char kSplashClassName[] = "QuivaneSplashWnd";
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Text of the splash: fonts and where each line sits.
constexpr BYTE kNaturalClearTypeQuality = 6;
struct SplashLine
{
    const char* face;
    int points;
    int weight;
    BOOL italic;
    int y;
};
constexpr SplashLine kVersionLine = {"Arial Black", 18, 800, FALSE, 205};
constexpr SplashLine kBuildLine = {"Arial", 14, 200, TRUE, 240};
constexpr SplashLine kDateLine = {"Arial", 12, 200, TRUE, 260};

// A negative height asks GDI for the character height without internal leading, which is what a
// point size measures. At 96 dots per inch, 18 points give 18 * 96 / 72 = 24, passed as -24; 14
// points give 18.67, passed as -19. The caller owns the font.
HFONT MakeSplashFont(HDC hDC, const SplashLine& line)
{
    const int height =
        -static_cast<int>(std::lround(line.points * ::GetDeviceCaps(hDC, LOGPIXELSY) / 72.0));
    return ::CreateFontA(height, 0, 0, 0, line.weight, line.italic, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, kNaturalClearTypeQuality,
                         DEFAULT_PITCH | FF_DONTCARE, line.face);
}

BOOL RegisterSplashClass()
{
    WNDCLASSA existing;
    // Registering the same name twice in one process fails, so a class left by an earlier splash
    // is accepted.
    if (::GetClassInfoA(AfxGetInstanceHandle(), kSplashClassName, &existing))
        return TRUE;
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kSplashClassName;
    return ::RegisterClassA(&wc) != 0;
}

} // namespace

CSplashWnd* CSplashWnd::s_pSplash = nullptr;

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd()
{
    constexpr DWORD kSplashStyle = WS_POPUP | WS_VISIBLE | WS_MAXIMIZE;
    if (!RegisterSplashClass() ||
        !CreateEx(0, kSplashClassName, kSplashTitle, kSplashStyle, CRect(0, 0, 0, 0), nullptr, 0)) {
        ::MessageBoxA(nullptr, kSplashClassFailed, kSplashTitle, MB_OK);
        return;
    }
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - kSplashWidth) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - kSplashHeight) / 2;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, left, top, kSplashWidth, kSplashHeight, 0);
    // Set only once the window exists: PostNcDestroy ignores an object not recorded here, so a
    // failed creation cannot delete it during construction.
    s_pSplash = this;
}

CSplashWnd::~CSplashWnd()
{
    if (s_pSplash == this)
        s_pSplash = nullptr;
}

void CSplashWnd::PostNcDestroy()
{
    // The application forgets the splash before destroying and deleting it.
    // A splash still known here was destroyed some other way, with its timer:
    // the hidden main frame must be shown all the same.
    if (s_pSplash != this)
        return;
    // Cleared before the call, so code it runs finds no splash here.
    s_pSplash = nullptr;
    CQuivaneApp::CloseSplashOf(AfxGetApp());
    delete this;
}

void CSplashWnd::CopyBounded(char* field, LPCTSTR text)
{
    // At most 63 characters are counted, so the terminator lands at index 63 at the latest; null
    // counts as empty text.
    const size_t length = text != nullptr ? ::strnlen(text, kSplashTextCapacity - 1) : 0;
    std::memcpy(field, text != nullptr ? text : "", length);
    field[length] = '\0';
}

void CSplashWnd::SetVersionText(LPCTSTR text)
{
    CopyBounded(m_szVersion, text);
}

void CSplashWnd::SetBuildText(LPCTSTR text)
{
    CopyBounded(m_szBuild, text);
}

void CSplashWnd::SetDateText(LPCTSTR text)
{
    CopyBounded(m_szDate, text);
}

// GDI's text extent can miss the overhang of a slanted last letter, so the text is drawn black on
// white off screen and scanned for ink from the right. With the rightmost ink in column 119 the
// result is 120.
int CSplashWnd::MeasureTextWidth(CDC* pDC, CFont* pFont, LPCTSTR text)
{
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0)
        return 1;
    HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
    HGDIOBJ hOldFont = ::SelectObject(hMemDC, pFont->m_hObject);
    SIZE whole = {};
    SIZE last = {};
    ::GetTextExtentPoint32A(hMemDC, text, length, &whole);
    ::GetTextExtentPoint32A(hMemDC, text + length - 1, 1, &last);
    // An extra last-letter width leaves room for that overhang.
    RECT box = {0, 0, whole.cx + last.cx, whole.cy};
    // Made from pDC: a new memory DC holds a monochrome bitmap and would yield another one.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(pDC->m_hDC, box.right, box.bottom);
    HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
    HBRUSH hWhite = ::CreateSolidBrush(kWhite);
    ::FillRect(hMemDC, &box, hWhite);
    ::DeleteObject(hWhite);
    ::SetBkMode(hMemDC, TRANSPARENT);
    ::SetTextColor(hMemDC, RGB(0, 0, 0));
    ::DrawTextA(hMemDC, text, length, &box, DT_SINGLELINE | DT_NOPREFIX);
    int width = 1;
    // A width of 1 doubles as the not-found mark; ink in column 0 also gives 1, but the scan ends
    // there anyway.
    for (int x = box.right - 1; x >= 0 && width == 1; --x) {
        for (int y = 0; y < box.bottom; ++y) {
            if ((::GetPixel(hMemDC, x, y) & 0xFFFFFF) != kWhite) {
                width = x + 1;
                break;
            }
        }
    }
    ::SelectObject(hMemDC, hOldBitmap);
    ::SelectObject(hMemDC, hOldFont);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    return width;
}

void CSplashWnd::DrawCentredText(CDC* pDC, int points, int weight, BOOL italic, LPCTSTR face, int y,
                                 LPCTSTR text)
{
    const SplashLine line = {face, points, weight, italic, y};
    CFont font;
    font.Attach(MakeSplashFont(pDC->m_hDC, line));
    const int width = MeasureTextWidth(pDC, &font, text);
    CFont* pOld = pDC->SelectObject(&font);
    // A measured width of 120 puts the left edge at (450 - 120) / 2 = 165.
    pDC->TextOut((kSplashWidth - width) / 2, y, text, static_cast<int>(std::strlen(text)));
    pDC->SelectObject(pOld);
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CBitmap picture;
    if (picture.LoadBitmap(IDB_SPLASH)) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* pOld = memory.SelectObject(&picture);
        dc.BitBlt(0, 0, kSplashWidth, kSplashHeight, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(pOld);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kWhite);
    for (const auto& [line, text] :
         {std::pair{kVersionLine, m_szVersion}, std::pair{kBuildLine, m_szBuild},
          std::pair{kDateLine, m_szDate}})
        DrawCentredText(&dc, line.points, line.weight, line.italic, line.face, line.y, text);
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kSplashTimerID)
        return;
    // Stopped first, because the application destroys and deletes this object: nothing here may
    // touch it after the next call.
    KillTimer(kSplashTimerID);
    CQuivaneApp::CloseSplashOf(AfxGetApp());
}

void CSplashWnd::OnLButtonDown(UINT, CPoint)
{
    KillTimer(kSplashTimerID);
    CQuivaneApp::CloseSplashOf(AfxGetApp());
}

// Alt+F4 or the system menu's Close end the splash as a click does.
void CSplashWnd::OnClose()
{
    // The base handler, which would destroy the window directly, is not called.
    KillTimer(kSplashTimerID);
    CQuivaneApp::CloseSplashOf(AfxGetApp());
}
