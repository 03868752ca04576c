/*
 * Turns a frame's bar layout into a versioned binary record and back, through an archive or a
 * profile entry. CDockState owns the list of records and writes the version and count; each
 * CControlBarInfo then writes its own fields. Reading takes the fields in the order they were
 * written, so the two halves of Serialize must change together, along with kStateVersion. Values
 * are range-checked as they arrive, and a bad one raises an archive exception, which LoadState
 * turns into FALSE.
 */
#include "framework/bars/DockState.h"

#include "framework/app/StandardIds.h"
#include "framework/app/WinApp.h"
#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/MemFile.h"

#include <cstdlib>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CDockState, CObject, 1)

namespace {

// The layout version written first; a state of another version is refused.
constexpr WORD kStateVersion = 1;
// Limits that no real frame reaches; larger counts mean a damaged state.
constexpr DWORD kMaxBars = 256;
constexpr DWORD kMaxIdsPerDockBar = 512;
constexpr DWORD kMaxCoordinate = 100000;
constexpr LPCTSTR kProfileEntry = "DockState";
constexpr UINT kProfileGrowBytes = 1024;

// Accepts -100000 to 100000 inclusive; negative values are valid because a screen can lie left of
// or above the primary one.
void CheckCoordinate(LONG value)
{
    if (value > static_cast<LONG>(kMaxCoordinate) || value < -static_cast<LONG>(kMaxCoordinate))
        AfxThrowArchiveException(CArchiveException::badSchema);
}

void ReadPoint(CArchive& ar, CPoint& pt)
{
    LONG x = 0, y = 0;
    ar >> x >> y;
    CheckCoordinate(x);
    CheckCoordinate(y);
    pt = CPoint(x, y);
}

// Two points in a row read as left, top, right, bottom, the order in which the rectangle is
// written.
void ReadRect(CArchive& ar, CRect& rect)
{
    CPoint topLeft, bottomRight;
    ReadPoint(ar, topLeft);
    ReadPoint(ar, bottomRight);
    rect = CRect(topLeft, bottomRight);
}

void CheckBool(BYTE value)
{
    if (value > 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
}

// The ids of control bars: those a frame numbers its bars with.
BOOL IsBarId(DWORD id)
{
    return id >= 1 && id <= 0xFFFF;
}

} // namespace

void CControlBarInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_nBarID) << static_cast<BYTE>(m_bVisible ? 1 : 0)
           << static_cast<BYTE>(m_bFloating ? 1 : 0) << static_cast<BYTE>(m_bHorz ? 1 : 0)
           << static_cast<BYTE>(m_bDockBar ? 1 : 0);
        ar << static_cast<LONG>(m_pointPos.x) << static_cast<LONG>(m_pointPos.y);
        ar << static_cast<LONG>(m_nMRUWidth) << static_cast<DWORD>(m_uMRUDockID);
        ar << static_cast<LONG>(m_rectMRUDockPos.left) << static_cast<LONG>(m_rectMRUDockPos.top)
           << static_cast<LONG>(m_rectMRUDockPos.right)
           << static_cast<LONG>(m_rectMRUDockPos.bottom);
        ar << m_dwMRUFloatStyle << static_cast<LONG>(m_ptMRUFloatPos.x)
           << static_cast<LONG>(m_ptMRUFloatPos.y);
        ar << static_cast<DWORD>(m_arrBarID.GetSize());
        for (int i = 0; i < static_cast<int>(m_arrBarID.GetSize()); ++i)
            ar << m_arrBarID[i];
        return;
    }
    DWORD id = 0;
    BYTE visible = 0, floating = 0, horz = 0, dockBar = 0;
    ar >> id >> visible >> floating >> horz >> dockBar;
    if (!IsBarId(id))
        AfxThrowArchiveException(CArchiveException::badSchema);
    CheckBool(visible);
    CheckBool(floating);
    CheckBool(horz);
    CheckBool(dockBar);
    m_nBarID = id;
    m_bVisible = visible;
    m_bFloating = floating;
    m_bHorz = horz;
    m_bDockBar = dockBar;
    ReadPoint(ar, m_pointPos);
    LONG mruWidth = 0;
    DWORD mruDock = 0;
    ar >> mruWidth >> mruDock;
    if (mruWidth < 0 || (mruDock != 0 && !IsBarId(mruDock)))
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_nMRUWidth = mruWidth;
    m_uMRUDockID = mruDock;
    ReadRect(ar, m_rectMRUDockPos);
    ar >> m_dwMRUFloatStyle;
    ReadPoint(ar, m_ptMRUFloatPos);
    DWORD count = 0;
    ar >> count;
    // Only a dock bar may list ids, which is why m_bDockBar is set before this test. The limit is
    // checked before the loop so that a damaged count does not make it run on.
    if (count > kMaxIdsPerDockBar || (count != 0 && !m_bDockBar))
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_arrBarID.RemoveAll();
    for (DWORD i = 0; i < count; ++i) {
        DWORD barId = 0;
        ar >> barId;
        // 0 is valid here as a row end, unlike for the bar's own id above.
        if (barId != 0 && !IsBarId(barId))
            AfxThrowArchiveException(CArchiveException::badSchema);
        m_arrBarID.Add(barId);
    }
}

CDockState::~CDockState()
{
    Clear();
}

void CDockState::Clear()
{
    // GetInfo gives back the real type; the array holds plain pointers, through which delete could
    // not run the destructor.
    for (int i = 0; i < GetCount(); ++i)
        delete GetInfo(i);
    m_arrBarInfo.RemoveAll();
}

CControlBarInfo* CDockState::Add()
{
    // The state owns the new record; the caller fills it in and must not delete it or use it after
    // Clear.
    auto* pInfo = new CControlBarInfo;
    m_arrBarInfo.Add(pInfo);
    return pInfo;
}

void CDockState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kStateVersion << static_cast<DWORD>(GetCount());
        for (int i = 0; i < GetCount(); ++i)
            GetInfo(i)->Serialize(ar);
        return;
    }
    WORD version = 0;
    DWORD count = 0;
    ar >> version >> count;
    if (version != kStateVersion || count > kMaxBars)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Everything is read aside first so that a damaged state changes nothing.
    std::vector<std::unique_ptr<CControlBarInfo>> infos;
    for (DWORD i = 0; i < count; ++i) {
        // A record that throws midway is left half filled, so it is read into a local object that
        // is freed on the way out.
        auto pInfo = std::make_unique<CControlBarInfo>();
        pInfo->Serialize(ar);
        infos.push_back(std::move(pInfo));
    }
    Clear();
    for (auto& pInfo : infos)
        m_arrBarInfo.Add(pInfo.release());
}

void CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CMemFile file(kProfileGrowBytes);
    {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // Closing flushes the archive's buffer into the file; the length and data taken below
        // could otherwise fall short.
        ar.Close();
    }
    const UINT length = static_cast<UINT>(file.GetLength());
    // Detach hands the buffer to this function, which frees it after the profile has been written.
    BYTE* pData = file.Detach();
    AfxGetApp()->WriteProfileBinary(lpszProfileName, kProfileEntry, pData, length);
    std::free(pData);
}

BOOL CDockState::LoadState(LPCTSTR lpszProfileName)
{
    LPBYTE pData = nullptr;
    UINT length = 0;
    if (!AfxGetApp()->GetProfileBinary(lpszProfileName, kProfileEntry, &pData, &length))
        return FALSE;
    // Declared before the file, so the buffer is destroyed after the file that reads from it.
    std::unique_ptr<BYTE[]> owner(pData);
    CMemFile file(pData, length);
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
