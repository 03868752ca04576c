#include "framework/ole/DropTarget.h"

#include "framework/app/MessageBox.h"
#include "framework/windows/Wnd.h"

namespace {

constexpr DROPEFFECT kNoEffect = DROPEFFECT_NONE;

} // namespace

COleDropTarget::COleDropTarget() : m_xDropTarget(this) {}

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    Revoke();
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget)))
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == nullptr)
        return;
    ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    m_dataObject.Release();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

CWnd* COleDropTarget::TargetWindow() const
{
    return CWnd::FromHandle(m_hWnd);
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const
{
    POINT point{pt.x, pt.y};
    ::ScreenToClient(m_hWnd, &point);
    return CPoint(point.x, point.y);
}

DROPEFFECT COleDropTarget::Over(DWORD dwKeyState, POINTL pt, DWORD dwAllowed, BOOL bEnter)
{
    CWnd* pWnd = TargetWindow();
    const CPoint point = ClientPoint(pt);
    DROPEFFECT effect = OnDragScroll(pWnd, dwKeyState, point);
    if ((effect & DROPEFFECT_SCROLL) == 0) {
        effect = bEnter ? OnDragEnter(pWnd, &m_dataObject, dwKeyState, point)
                        : OnDragOver(pWnd, &m_dataObject, dwKeyState, point);
    }
    return effect & (dwAllowed | DROPEFFECT_SCROLL);
}

DROPEFFECT COleDropTarget::Drop(IDataObject* pData, DWORD dwKeyState, POINTL pt, DWORD dwAllowed)
{
    CWnd* pWnd = TargetWindow();
    const CPoint point = ClientPoint(pt);
    m_dataObject.Release();
    pData->AddRef();
    m_dataObject.Attach(pData, TRUE);
    // The last answer of OnDragOver is what the user saw: the drop uses it.
    DROPEFFECT effect = OnDragOver(pWnd, &m_dataObject, dwKeyState, point) & dwAllowed;
    const DROPEFFECT handled = OnDropEx(pWnd, &m_dataObject, effect, dwAllowed, point);
    if (handled != static_cast<DROPEFFECT>(-1))
        effect = handled & dwAllowed;
    else if (effect == DROPEFFECT_NONE || !OnDrop(pWnd, &m_dataObject, effect, point))
        effect = DROPEFFECT_NONE;
    m_dataObject.Release();
    return effect;
}

HRESULT COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *ppv = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDropTarget::XDropTarget::DragEnter(IDataObject* pData, DWORD dwKeyState, POINTL pt,
                                               DWORD* pdwEffect)
{
    if (pData == nullptr || pdwEffect == nullptr)
        return E_INVALIDARG;
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    m_pOwner->m_dataObject.Release();
    pData->AddRef();
    m_pOwner->m_dataObject.Attach(pData, TRUE);
    *pdwEffect =
        AfxCallGuarded([&] { return m_pOwner->Over(dwKeyState, pt, dwAllowed, TRUE); }, kNoEffect);
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragOver(DWORD dwKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    *pdwEffect =
        AfxCallGuarded([&] { return m_pOwner->Over(dwKeyState, pt, dwAllowed, FALSE); }, kNoEffect);
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragLeave()
{
    AfxCallGuarded(
        [&] {
            m_pOwner->OnDragLeave(m_pOwner->TargetWindow());
            return true;
        },
        false);
    m_pOwner->m_dataObject.Release();
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::Drop(IDataObject* pData, DWORD dwKeyState, POINTL pt,
                                          DWORD* pdwEffect)
{
    if (pData == nullptr || pdwEffect == nullptr)
        return E_INVALIDARG;
    DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    *pdwEffect =
        AfxCallGuarded([&] { return m_pOwner->Drop(pData, dwKeyState, pt, dwAllowed); }, kNoEffect);
    return S_OK;
}
