/*
 * Wraps common-controls image lists and keeps a handle map for each thread, so that a handle can
 * be traced back to its CImageList. Both Create methods pass their new handle to Attach, which
 * registers this object as owner. DeleteImageList and the destructor release it through Detach
 * before destroying it. The methods that add, replace and draw images forward to the control
 * library with the stored handle.
 */
#include "framework/gdi/ImageList.h"

#include "framework/app/HandleMap.h"
#include "framework/app/WinApp.h"
#include "framework/gdi/Bitmap.h"
#include "framework/gdi/DC.h"
#include "framework/threads/ThreadState.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

CObject* MakeTemporaryImageList(void* handle)
{
    CImageList* list = new CImageList;
    // Stored directly, not through Attach, so the wrapper is not registered as the owner.
    list->m_hImageList = static_cast<HIMAGELIST>(handle);
    return list;
}

void ReleaseTemporaryImageList(CObject* object)
{
    // With a null handle the destructor's DeleteImageList returns early, and the borrowed list
    // survives.
    static_cast<CImageList*>(object)->m_hImageList = nullptr;
}

// This thread's map; a type of its own keeps it apart from the other maps.
struct ThreadImageListMap : CHandleMap
{
    ThreadImageListMap() : CHandleMap(MakeTemporaryImageList, ReleaseTemporaryImageList) {}
};

CHandleMap& ImageListMap()
{
    return AfxThreadState<ThreadImageListMap>();
}

} // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return static_cast<CImageList*>(ImageListMap().FromHandle(hImageList));
}

void CImageList::DeleteTempMap()
{
    ImageListMap().DeleteTemp();
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr)
        return FALSE;
    m_hImageList = hImageList;
    ImageListMap().SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    // A temporary wrapper fails this test, so detaching it leaves the real owner's entry in the
    // map.
    if (hImageList != nullptr && ImageListMap().LookupPermanent(hImageList) == this)
        ImageListMap().RemoveHandle(hImageList);
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // The number of images follows from the bitmap's width: a strip 64 pixels wide with cx 16
    // gives four. LR_CREATEDIBSECTION keeps the bitmap's own colours instead of matching them to
    // the display.
    return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), cx,
                                       nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach clears the member and the map entry before the list goes, so neither refers to a
    // destroyed list.
    return ImageList_Destroy(Detach());
}

// pbmImage is dereferenced and must not be null, while pbmMask may be null for a list without
// masks. Returns the index of the first new image, or -1 on failure.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, *pbmImage,
                         pbmMask != nullptr ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

// The mask is built from the image: pixels of colour crMask become transparent.
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, *pbmImage, crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    // The null test must come before the conversion, which would dereference pbmMask.
    return ImageList_Replace(m_hImageList, nImage, *pbmImage,
                             pbmMask != nullptr ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    // pDC must not be null; pt is the top left corner of the image in that context.
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
