// CMemoryDC: an off-screen stand-in for a target context during one paint.
// Drawing goes into a bitmap of the target rectangle's size, which the
// destructor copies to the target in one step, so a window that paints in
// layers never flickers. A printer's context is drawn into directly.
#pragma once

#include "framework/Framework.h"

class CMemoryDC : public CDC
{
public:
    // The rectangle defaults to the client area of the target's window.
    explicit CMemoryDC(CDC* pTarget, const CRect* pRect = nullptr);
    ~CMemoryDC() override;
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // The part of the target this context stands for, in logical units.
    const CRect& GetTargetRect() const { return m_rect; }
    // FALSE when drawing goes straight into the target.
    BOOL IsOffScreen() const { return m_bOffScreen; }

private:
    void ChooseRect(const CRect* pRect);
    void CopyMapping();

    CDC* m_pTarget;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    CRect m_rect;
    BOOL m_bOffScreen = FALSE;
};
