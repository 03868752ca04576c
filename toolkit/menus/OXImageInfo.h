// COXImageInfo: the image of a menu item, shared by every item whose command
// shows the same toolbar image. The menu organizer makes and owns these
// records; the menu part reads them through COXBitmapMenuSkinHost.
#pragma once

#include "framework/Framework.h"

class COXImageInfo
{
public:
    // No hot image: a selected item keeps its normal image.
    static constexpr int kNoHotImage = -1;

    COXImageInfo() = default;
    COXImageInfo(CImageList* pImageList, int nIndex, BOOL bCheckMark = FALSE,
                 int nHotIndex = kNoHotImage)
        : m_pImageList(pImageList), m_nIndex(nIndex), m_bCheckMark(bCheckMark),
          m_nHotIndex(nHotIndex)
    {
    }

    CImageList* GetImageList() const { return m_pImageList; }
    void SetImageList(CImageList* pImageList) { m_pImageList = pImageList; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    int GetHotIndex() const { return m_nHotIndex; }
    void SetHotIndex(int nHotIndex) { m_nHotIndex = nHotIndex; }
    // The image stands for the check mark: it shows only while the item is checked.
    BOOL IsCheckMark() const { return m_bCheckMark; }
    void SetCheckMark(BOOL bCheckMark) { m_bCheckMark = bCheckMark; }
    BOOL HasImage() const
    {
        return m_pImageList != nullptr && m_pImageList->GetSafeHandle() != nullptr;
    }

private:
    // The list belongs to the organizer (its copies of the toolbars' lists
    // or its check-mark list).
    CImageList* m_pImageList = nullptr;
    int m_nIndex = 0;
    BOOL m_bCheckMark = FALSE;
    int m_nHotIndex = kNoHotImage;
};
