// CSplashWnd: the start-up picture with the version, build and date texts.
// Its 5-second timer, a click on it or closing it in any other way ends it,
// and the application then shows the main frame.
#pragma once

#include "framework/Framework.h"

inline constexpr UINT_PTR kSplashTimerID = 1;
inline constexpr UINT kSplashTimeout = 5000;
inline constexpr int kSplashWidth = 450;
inline constexpr int kSplashHeight = 350;
inline constexpr int kSplashTextCapacity = 64;
inline constexpr char kSplashTitle[] = "Morvath Quivane";
inline constexpr char kSplashClassFailed[] = "Could not register Splash Window class properly!";

class CSplashWnd : public CWnd
{
public:
    // Registers the class and creates the window topmost and centred on the
    // desktop; a window that cannot be made says so and stays without handle.
    CSplashWnd();
    ~CSplashWnd() override;

    // Copy the text into its field; a longer text is cut to the field's
    // 63 characters and always terminated.
    void SetVersionText(LPCTSTR text);
    void SetBuildText(LPCTSTR text);
    void SetDateText(LPCTSTR text);
    LPCTSTR GetVersionText() const { return m_szVersion; }
    LPCTSTR GetBuildText() const { return m_szBuild; }
    LPCTSTR GetDateText() const { return m_szDate; }

    // The columns from the left to the rightmost non-white pixel of the
    // text drawn in the font; 1 when nothing is drawn.
    static int MeasureTextWidth(CDC* pDC, CFont* pFont, LPCTSTR text);

    // The splash while it exists, else null.
    static CSplashWnd* s_pSplash;

protected:
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnClose();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    static void CopyBounded(char* field, LPCTSTR text);
    void DrawCentredText(CDC* pDC, int points, int weight, BOOL italic, LPCTSTR face, int y,
                         LPCTSTR text);

    char m_szVersion[kSplashTextCapacity] = {};
    char m_szBuild[kSplashTextCapacity] = {};
    char m_szDate[kSplashTextCapacity] = {};
};
