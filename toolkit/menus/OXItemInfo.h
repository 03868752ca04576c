// COXItemInfo: the data behind one owner-drawn menu item, its image record
// and its text (label, a tab, then the shortcut). A bitmap menu keeps the
// records of its items and frees them with itself.
#pragma once

#include "framework/Framework.h"
#include "toolkit/menus/OXImageInfo.h"

class COXItemInfo
{
public:
    COXItemInfo() = default;
    COXItemInfo(COXImageInfo* pImageInfo, const CString& strText)
        : m_pImageInfo(pImageInfo), m_strText(strText)
    {
    }

    // The image record belongs to the menu organizer; none for an item without image.
    COXImageInfo* GetImageInfo() const { return m_pImageInfo; }
    void SetImageInfo(COXImageInfo* pImageInfo) { m_pImageInfo = pImageInfo; }
    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }

private:
    COXImageInfo* m_pImageInfo = nullptr;
    CString m_strText;
};
