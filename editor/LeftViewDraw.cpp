// The task tree's own item drawing: the dark red root row, the grey add item,
// the highlight of selected tasks and the marker of running tasks.
#include "document/Task.h"
#include "editor/LeftView.h"

#include <algorithm>

namespace {

// The root row's box: its corner, size and the strokes of its minus or plus.
constexpr int kRootBoxLeft = 8;
constexpr int kRootBoxTop = 4;
constexpr int kRootBoxSize = 9;
constexpr int kBoldWeight = 700;
// The selected label's text starts this far inside its highlight, and the
// highlight leaves as much free right of the text.
constexpr int kSelectedTextInset = 2;
// The highlight's rounded region stops this far short of its rectangle.
constexpr int kHighlightRightCut = 2;
constexpr int kRunningMarkGap = 4;
constexpr int kRunningMarkInset = 4;

// A GDI object selected into a DC for one scope.
class SelectedObject
{
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    ~SelectedObject() { ::SelectObject(m_dc, m_previous); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

void FillRoundRegion(HDC dc, int left, int top, int right, int bottom, int ellipseWidth,
                     int ellipseHeight, COLORREF color)
{
    HRGN region = ::CreateRoundRectRgn(left, top, right, bottom, ellipseWidth, ellipseHeight);
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRgn(dc, region, brush);
    ::DeleteObject(brush);
    ::DeleteObject(region);
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

HFONT CreateBoldFont(HFONT base)
{
    LOGFONTA font = {};
    if (base == nullptr || ::GetObjectA(base, sizeof(font), &font) == 0)
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfWeight = kBoldWeight;
    return ::CreateFontIndirectA(&font);
}

} // namespace

void CLeftView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto& draw = *reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return;
    case CDDS_POSTPAINT:
        DrawInsertLine(draw.nmcd.hdc);
        *pResult = CDRF_DODEFAULT;
        return;
    case CDDS_ITEMPREPAINT:
        *pResult = DrawItemPrepaint(draw);
        return;
    case CDDS_ITEMPOSTPAINT:
        DrawSelectedTask(draw);
        *pResult = CDRF_DODEFAULT;
        return;
    default:
        *pResult = CDRF_DODEFAULT;
    }
}

// The drop target of a drag in progress: a line along the bottom of its row,
// from its label to the tree's right edge.
void CLeftView::DrawInsertLine(HDC dc)
{
    CRect label;
    CRect client;
    if (!m_bDragging || m_hDropTarget == nullptr ||
        !GetTreeCtrl().GetItemRect(m_hDropTarget, &label, TRUE))
        return;
    GetClientRect(&client);
    const CRect line(label.left, label.bottom - kInsertLineThickness / 2, client.right,
                     label.bottom - kInsertLineThickness / 2 + kInsertLineThickness);
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
}

LRESULT CLeftView::DrawItemPrepaint(NMTVCUSTOMDRAW& draw)
{
    auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    if (IsAddItem(item)) {
        draw.clrText = kAddItemTextColor;
        return CDRF_NEWFONT;
    }
    if (draw.iLevel == 0) {
        DrawRootItem(draw);
        return CDRF_SKIPDEFAULT;
    }
    if (GetItemTask(item) != nullptr && IsSelected(item))
        return CDRF_NOTIFYPOSTPAINT;
    return CDRF_DODEFAULT;
}

void CLeftView::DrawRootItem(NMTVCUSTOMDRAW& draw)
{
    HDC dc = draw.nmcd.hdc;
    auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    CRect row(draw.nmcd.rc);
    row.top -= 2;
    row.bottom += 2;
    CRect text;
    GetTreeCtrl().GetItemRect(item, &text, TRUE);
    text.OffsetRect(0, 2);
    text.right += 10;
    FillRoundRegion(dc, row.left + 2, row.top + 3, row.right - 2, row.bottom - 1, 4, 3,
                    kRootItemColor);

    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    {
        SelectedObject selectedPen(dc, pen);
        SelectedObject hollow(dc, ::GetStockObject(NULL_BRUSH));
        const int boxLeft = row.left + kRootBoxLeft;
        const int boxTop = row.top + kRootBoxTop;
        ::Rectangle(dc, boxLeft, boxTop, boxLeft + kRootBoxSize, boxTop + kRootBoxSize);
        DrawLine(dc, row.left + 10, row.top + 8, row.left + 15, row.top + 8);
        const BOOL expanded =
            (GetTreeCtrl().GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        if (!expanded)
            DrawLine(dc, row.left + 12, row.top + 6, row.left + 12, row.top + 11);
    }
    ::DeleteObject(pen);

    HFONT bold = CreateBoldFont(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    {
        SelectedObject selectedFont(dc, bold);
        ::SetTextColor(dc, RGB(255, 255, 255));
        ::SetBkColor(dc, kRootItemColor);
        ::SetBkMode(dc, OPAQUE);
        const CString label = GetTreeCtrl().GetItemText(item);
        ::DrawTextA(dc, label.GetString(), label.GetLength(), &text,
                    DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::DeleteObject(bold);
}

void CLeftView::DrawSelectedTask(NMTVCUSTOMDRAW& draw)
{
    HDC dc = draw.nmcd.hdc;
    auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    const CTask* task = GetItemTask(item);
    CRect text;
    if (task == nullptr || !GetTreeCtrl().GetItemRect(item, &text, TRUE))
        return;
    const BOOL focused = ::GetFocus() == m_hWnd;
    const CString label = GetTreeCtrl().GetItemText(item);
    // By the post-paint step the tree has taken its font out of the context,
    // whose own font is wider: the label is drawn in the font the tree
    // measured it with, and its highlight grows wherever that text and its
    // margins need more than the tree's rectangle.
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    SelectedObject selectedFont(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent = {};
    ::GetTextExtentPoint32A(dc, label.GetString(), label.GetLength(), &extent);
    text.right =
        (std::max)(text.right, text.left + 2 * kSelectedTextInset + extent.cx + kHighlightRightCut);
    ::FillRect(dc, &text, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    FillRoundRegion(dc, text.left, text.top + 1, text.right - kHighlightRightCut, text.bottom, 2, 1,
                    focused ? kSelectedFocusedColor : kSelectedUnfocusedColor);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, focused ? RGB(255, 255, 255) : RGB(0, 0, 0));
    ::TextOutA(dc, text.left + kSelectedTextInset, text.top + 1, label.GetString(),
               label.GetLength());
    if (!task->Running)
        return;
    const int diameter = text.Height() - 2 * kRunningMarkInset;
    const int left = text.right + kRunningMarkGap;
    const int top = text.top + kRunningMarkInset;
    HBRUSH brush = ::CreateSolidBrush(kRunningMarkColor);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kRunningMarkColor);
    {
        SelectedObject selectedBrush(dc, brush);
        SelectedObject selectedPen(dc, pen);
        ::Ellipse(dc, left, top, left + diameter, top + diameter);
    }
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}
