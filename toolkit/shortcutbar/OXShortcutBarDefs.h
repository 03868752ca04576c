// Records, styles, notification codes and private messages shared by the
// shortcut bar and its group lists.
#pragma once

#include "framework/Framework.h"

#include <commctrl.h>

// A group of the bar; handles start at 1, 0 means no group.
using HSHBGROUP = DWORD;

// Bar style bits (a list without a bar derives them from its window styles).
constexpr DWORD SHBS_DISABLEDRAGITEM = 0x0001;
constexpr DWORD SHBS_DISABLEDROPITEM = 0x0002;
constexpr DWORD SHBS_EDITHEADERS = 0x0004;
constexpr DWORD SHBS_EDITITEMS = 0x0008;
constexpr DWORD SHBS_INFOTIP = 0x0010;
constexpr DWORD SHBS_NOSCROLL = 0x0020;
constexpr DWORD SHBS_BOLDEXPANDEDGROUP = 0x0040;
constexpr DWORD SHBS_UNDERLINEHOTITEM = 0x0080;
constexpr DWORD SHBS_SHOWACTIVEALWAYS = 0x0100;
constexpr DWORD SHBS_DISABLEDRAGDROPHEADER = 0x0200;
constexpr DWORD SHBS_DRAWHEADERDRAGIMAGE = 0x0400;
constexpr DWORD SHBS_DRAWITEMDRAGIMAGE = 0x0800;
constexpr DWORD SHBS_AUTOSCROLL = 0x1000;
constexpr DWORD SHBS_ANIMATEEXPAND = 0x2000;
constexpr DWORD SHBS_AUTOEXPAND = 0x4000;
constexpr DWORD SHBS_FLATGROUPBUTTON = 0x8000;
// The style of a bar attached to an existing window.
constexpr DWORD SHBS_ATTACHED = 0x020F;

// Group info mask bits; any bit outside SHBIF_ALL makes a record invalid.
constexpr UINT SHBIF_TEXT = 0x10000;
constexpr UINT SHBIF_IMAGE = 0x20000;
constexpr UINT SHBIF_IMAGEEXPANDED = 0x40000;
constexpr UINT SHBIF_PARAM = 0x80000;
constexpr UINT SHBIF_ORDER = 0x100000;
constexpr UINT SHBIF_VIEW = 0x200000;
constexpr UINT SHBIF_DESCRIPTOR = 0x400000;
constexpr UINT SHBIF_CHILDWND = 0x800000;
constexpr UINT SHBIF_ALL = 0xFF0000;

// Orders a caller may give on insertion besides 0..count-1.
constexpr int SHBI_FIRST = -1;
constexpr int SHBI_LAST = -2;
constexpr int SHBI_SORT = -3;

// Group views; 0 and 3 are stored but not drawn.
constexpr int SHB_LARGEICON = 1;
constexpr int SHB_SMALLICON = 2;
constexpr int SHB_MAXVIEW = 3;

// Look mask bits.
constexpr UINT SHBLOOK_BKCOLOR = 0x01;
constexpr UINT SHBLOOK_TEXTCOLOR = 0x02;
constexpr UINT SHBLOOK_HEADERBKCOLOR = 0x04;
constexpr UINT SHBLOOK_HEADERTEXTCOLOR = 0x08;
constexpr UINT SHBLOOK_HEADERTEXTFORMAT = 0x10;
constexpr UINT SHBLOOK_TEXTFONT = 0x20;
constexpr UINT SHBLOOK_HEADERTEXTFONT = 0x40;
constexpr UINT SHBLOOK_HEADERHEIGHT = 0x80;

constexpr UINT kDefaultHeaderTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr int kDefaultHeaderHeight = 18;

// Hit-test places of the bar.
constexpr int SHB_ONHEADER = 1;
constexpr int SHB_ONCHILD = 2;
constexpr int SHB_NOWHERE = 3;

// Notifications of the bar and its lists.
constexpr UINT SHBN_DRAGENTER = 0x80A4;
constexpr UINT SHBN_DRAGLEAVE = 0x80A5;
constexpr UINT SHBN_DRAGOVER = 0x80A6;
constexpr UINT SHBN_DROP = 0x80A8;
constexpr UINT SHBN_BEGINDRAGHEADER = 0x80D0;
constexpr UINT SHBN_BEGINHEADEREDIT = 0x80D1;
constexpr UINT SHBN_DELETEGROUP = 0x80D2;
constexpr UINT SHBN_ENDHEADEREDIT = 0x80D3;
constexpr UINT SHBN_GETHEADERINFOTIP = 0x80D4;
constexpr UINT SHBN_GROUPEXPANDED = 0x80D5;
constexpr UINT SHBN_GROUPEXPANDING = 0x80D7;
constexpr UINT SHBN_DRAWHEADER = 0x80D8;
constexpr UINT SHBN_DROPGROUP = 0x80D9;
constexpr UINT SHBN_INSERTGROUP = 0x80DA;
constexpr UINT SHBN_BEGINDRAGITEM = 0x80DB;
constexpr UINT SHBN_BEGINITEMEDIT = 0x80DC;
constexpr UINT SHBN_DELETEALLITEMS = 0x80DD;
constexpr UINT SHBN_DELETEITEM = 0x80DE;
constexpr UINT SHBN_ENDITEMEDIT = 0x80DF;
constexpr UINT SHBN_GETITEMINFOTIP = 0x80E0;
constexpr UINT SHBN_INSERTITEM = 0x80E1;
constexpr UINT SHBN_ACTIVATEITEM = 0x80E2;
constexpr UINT SHBN_SELECTITEM = 0x80E3;
constexpr UINT SHBN_HOTITEM = 0x80E4;
constexpr UINT SHBN_DRAWITEM = 0x80E5;
constexpr UINT SHBN_GETDROPTARGET = 0x80E6;
constexpr UINT SHBN_GETDROPSOURCE = 0x80E7;
constexpr UINT SHBN_BEGINITEMDRAG = 0x80E8;
constexpr UINT SHBN_GETDRAGDATA = 0x80E9;
constexpr UINT SHBN_DROPDRAGDATA = 0x80EA;
constexpr UINT SHBN_ENDITEMDRAG = 0x80EB;
constexpr UINT SHBN_CONTEXTMENU = 0x80EC;

// Messages between the bar and a group's child window, and the list's own.
constexpr UINT SHBM_SETSHBGROUP = 0x80EF;
constexpr UINT SHBM_GROUPINFOCHANGED = 0x80F0;
constexpr UINT SHBM_SHBINFOCHANGED = 0x80F1;
constexpr UINT SHBM_DELETESHBGROUP = 0x80F2;
constexpr UINT SHBM_POPULATECONTEXTMENU = 0x80EE;
constexpr UINT SHBM_CHECKMOUSEPOS = 0x80F3;
constexpr UINT SHBM_DOITEMDRAG = 0x80F4;

// Bits of SHBM_SHBINFOCHANGED.
constexpr LPARAM SHBIF_SCROLLBUTTONS = 0x1;
constexpr LPARAM SHBIF_REDRAW = 0x20;

// The owner's extra data of a dragged item (0x80E9 fills it, 0x80EA hands
// it over with a drop); the owner keeps the bytes alive during the drag.
struct SHBDragData
{
    DWORD dwSize = 0;
    void* pData = nullptr;
};

// The look of a group; several groups may share one record.
struct SHBGroupLook
{
    COLORREF clrBackground = 0;
    COLORREF clrText = 0;
    COLORREF clrHeaderBackground = 0;
    COLORREF clrHeaderText = 0;
    UINT nHeaderTextFormat = 0;
    LOGFONTA lfText{};
    LOGFONTA lfHeader{};
    int nHeaderHeight = 0;
    UINT nMask = 0;
};

// A group's info; also the form in which values and search patterns are
// passed to the bar.
struct SHBGroupInfo
{
    LPSTR pszText = nullptr;
    int nTextMax = 0;
    int nImage = -1;
    int nImageExpanded = -1;
    LPARAM lParam = 0;
    int nOrder = 0;
    int nView = 0;
    SHBGroupLook* pLook = nullptr;
    HWND hwndChild = nullptr;
    UINT nMask = 0;
    BOOL bTextOwned = FALSE;
};

// The record of every notification of the bar and its lists. The argument is
// pointer-sized: it often carries a pointer, which does not fit 32 bits here.
struct NMSHORTCUTBAR
{
    NMHDR hdr;
    HSHBGROUP hGroup;
    int nItem;
    LPARAM lParam;
};

class COXShortcutBar;

// What the bar passes with SHBN_CONTEXTMENU and SHBM_POPULATECONTEXTMENU.
struct SHBContextMenu
{
    CMenu* pMenu;
    COXShortcutBar* pShortcutBar;
    HSHBGROUP hGroup;
    POINT point; // screen coordinates
};

// Context-menu commands and the string-table entries of their texts.
constexpr UINT ID_SHB_LARGEICON = 33014;
constexpr UINT ID_SHB_SMALLICON = 33015;
constexpr UINT ID_SHB_ADDNEWGROUP = 33016;
constexpr UINT ID_SHB_REMOVEGROUP = 33017;
constexpr UINT ID_SHB_RENAMEGROUP = 33018;
constexpr UINT ID_SHB_REMOVEITEM = 33019;
constexpr UINT ID_SHB_RENAMEITEM = 33020;
constexpr UINT IDS_SHB_LARGEICON = 26840;
constexpr UINT IDS_SHB_SMALLICON = 26841;
constexpr UINT IDS_SHB_ADDNEWGROUP = 26842;
constexpr UINT IDS_SHB_REMOVEGROUP = 26843;
constexpr UINT IDS_SHB_RENAMEGROUP = 26844;
constexpr UINT IDS_SHB_REMOVEITEM = 26845;
constexpr UINT IDS_SHB_RENAMEITEM = 26846;

// The text of a context-menu command: the string-table entry, or the
// built-in text when the program's resources do not hold it.
CString SHBLoadMenuText(UINT nCommand);

// What the bar and its lists pass with SHBN_GETHEADERINFOTIP and
// SHBN_GETITEMINFOTIP: the receiver points pszText at its own text or
// writes up to 79 characters into szText.
constexpr int kInfoTipLength = 80;
struct SHBInfoTip
{
    LPSTR pszText;
    char szText[kInfoTipLength];
    HINSTANCE hInstance;
};

// Answers a tooltip's TTN_NEEDTEXTA or TTN_NEEDTEXTW with the text.
void SHBFillTipText(NMHDR* pHeader, const char* pszText);
