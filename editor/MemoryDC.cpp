/*
 * Collects drawing in a bitmap and copies it to the target in one step on destruction, so the
 * target must outlive the object. When printing, or if no memory DC can be made, it borrows the
 * target's handle and drawing goes straight there.
 */
#include "editor/MemoryDC.h"

CMemoryDC::CMemoryDC(CDC* pTarget, const CRect* pRect) : m_pTarget(pTarget)
{
    ChooseRect(pRect);
    m_bPrinting = pTarget->IsPrinting();
    if (m_bPrinting || !CreateCompatibleDC(pTarget)) {
        // Borrowed, never deleted: the destructor lets go of it again.
        m_hDC = m_hAttribDC = pTarget->GetSafeHdc();
        return;
    }
    // Made from the target because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    m_bitmap.CreateCompatibleBitmap(pTarget, m_rect.Width(), m_rect.Height());
    m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
    m_bOffScreen = TRUE;
    CopyMapping();
    // Callers keep the target's coordinates: with a left edge of 100, x = 100 lands in the
    // bitmap's column 0.
    SetWindowOrg(m_rect.left, m_rect.top);
    FillSolidRect(&m_rect, pTarget->GetBkColor());
}

CMemoryDC::~CMemoryDC()
{
    if (!m_bOffScreen) {
        m_hDC = m_hAttribDC = nullptr;
        return;
    }
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left,
                      m_rect.top, SRCCOPY);
    ::SelectObject(m_hDC, m_hOldBitmap);
}

void CMemoryDC::ChooseRect(const CRect* pRect)
{
    if (pRect != nullptr) {
        m_rect = *pRect;
        return;
    }
    CWnd* pWnd = m_pTarget->GetWindow();
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->GetClientRect(&m_rect);
    else
        m_pTarget->GetClipBox(&m_rect);
}

void CMemoryDC::CopyMapping()
{
    // The mode comes first because fixed modes ignore extents; isotropic mode needs the window
    // extent before the viewport's.
    SetMapMode(m_pTarget->GetMapMode());
    const CSize window = m_pTarget->GetWindowExt();
    SetWindowExt(window.cx, window.cy);
    const CSize viewport = m_pTarget->GetViewportExt();
    SetViewportExt(viewport.cx, viewport.cy);
}
