// CTimelineView: the "Timeline View" page of a show's frame. It shows the
// current task of command pane 0 as horizontal tracks, one per output
// resource that the task's commands switch on and off, against one time
// axis, and lets the user zoom the axis, resize tracks, select a range of a
// WAV value curve, draw its values with the mouse, and cut, copy, paste,
// delete, save and reload curve data.
#pragma once

#include "editor/EditPointToolTip.h"
#include "editor/TimelineScale.h"
#include "editor/TimelineTrack.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"
#include "toolkit/tabs/OXTabViewPage.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CCommand;
class CParsedCommand;
class CQuivaneDoc;
class CTask;

// The most tracks a view builds; a range past it shows its first tracks.
constexpr int kMaxTimelineTracks = 4096;
// The most events a build adds over all its tracks: every number of a range
// line is an event, so a task of many long ranges shows its first events and
// a build's time and memory stay bounded whatever the task holds. A number
// refused for want of a track counts against it too, so lines of new numbers
// past kMaxTimelineTracks cannot keep a build busy either.
constexpr int kMaxTimelineEvents = 65536;
// The longest resource word that forms a track. A range forms a name of the
// word's text for each of its numbers, and each name is stored, indexed and
// measured: a longer word (a damaged or generated line) forms none, so that a
// build's time and memory stay bounded by its events whatever a line holds.
constexpr int kMaxTimelineNameLength = 256;

class CTimelineView : public COXTabViewPage<CView>, private TimelineCurveLoader
{
    DECLARE_DYNCREATE(CTimelineView)
public:
    enum Mode : int
    {
        kModeNormal = 0,
        kModeResize = 3,
        kModeEditPoints = 4,
        kModeZoomIn = 5,
        kModeZoomOut = 6,
        kModeSelect = 7,
        kModeCount = 8,
    };

    CTimelineView();
    ~CTimelineView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // A time text as a frame count: the leading digits and colons, fields
    // weighed 1, 30, 1800 and 108000 from the right.
    static int TimeStringToFrames(const CString& text);

    CQuivaneDoc* GetQuivaneDoc() const;
    int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
    // The shown task's commands changed since the tracks were built; they are
    // built again when the page is shown.
    BOOL AreTracksStale() const { return m_bTracksStale; }
    CTimelineTrack* GetTrack(int nIndex) const { return m_tracks[nIndex].get(); }
    // The resource names the last build formed or looked up one at a time:
    // the measure of its work, bounded by kMaxTimelineEvents.
    int GetNamesExamined() const { return m_nNamesExamined; }
    const CTimelineScale& GetScale() const { return m_scale; }
    int GetMode() const { return m_nMode; }
    BOOL IsDataPointMode() const { return m_bDataPointMode; }
    BOOL HasSelection() const { return m_nSelectionStart != -1; }
    int GetSelectionStart() const { return m_nSelectionStart; }
    int GetSelectionEnd() const { return m_nSelectionEnd; }
    int GetCurveStartFrame() const { return m_nCurveStartFrame; }
    const TimelineDataPoint& GetHoveredDataPoint() const { return m_hoveredPoint; }
    CEditPointToolTip& GetEditToolTip() { return m_toolTip; }
    // The curve under the last right click, null when there was none.
    CWavFile* GetRightClickWavFile() const { return m_pRightClickWavFile; }

protected:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The task the view shows: the current task of command pane 0.
    virtual CTask* GetShownTask() const;

    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    // The view's context menu at a client point, for the curve period there.
    void ShowContextMenu(CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCaptureChanged(CWnd* pWnd);
    void OnDestroy();
    void OnShowWindow(BOOL bShow, UINT nStatus);

    void OnZoomMode();
    void OnEditDataPointsMode();
    void OnSaveWaveFile();
    void OnSaveWaveFileAs();
    void OnReloadWaveFile();
    void OnUnselectRange();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditDelete();
    void OnUpdateEditRange(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnViewKey(UINT nID);

    DECLARE_MESSAGE_MAP()

private:
    // Building the tracks from the task's commands.
    BOOL IsPageShown() const;
    // What the tracks are built from: the shown task and its commands.
    size_t ShownTaskSignature() const;
    // Builds the tracks of the shown task from scratch: the one place that
    // makes tracks.
    void RebuildTracks();
    void ResetTracks();
    void BuildTracks(CTask& task);
    void AddCommand(int nKind, const CParsedCommand& line, int nTime);
    void BuildTracksForOperand(int nKind, const CParsedEntry* const* words, int nCount, int nTime);
    // A curve file name too long to be opened is noted: its track takes the
    // command without it.
    void NoteLongFileName(const CParsedEntry* const* words, int nCount);
    // The functions below return false once the build has spent its budget
    // of kMaxTimelineEvents: nothing more is added.
    bool CreateTrack(const CString& strName, int nKind, const CParsedEntry* const* words,
                     int nCount, int nTime);
    // The numbers nFrom to nTo of a range once every track is made: the
    // tracks those numbers have take an event, the rest are refused at once.
    bool AddToNumberedTracks(const CString& strPrefix, long long nFrom, long long nTo, int nKind,
                             const CParsedEntry* const* words, int nCount, int nTime);
    bool RefuseNames(long long nNames, const CString& strOperand);
    bool IsBudgetSpent(const CString& strOperand);
    void IndexByNumber(CTimelineTrack& track);
    void ReportLeftOut();
    void DeleteTracks();
    CTimelineTrack* FindTrack(const CString& strName) const;
    void LoadCurve(CWavFile& curve, const CString& strFileName) override;
    // Reports go to the Output bar once the build is over, never as a box
    // from inside it: a box's loop would dispatch the next update. A report
    // about one command carries its row, -1 for the task as a whole.
    void ReportOnce(const CString& text, int nRow = -1);
    void FlushReports();

    // Drawing and layout.
    void LayoutTracks(int nClientWidth, int nTrackHeight);
    void DrawSelection(CDC* pDC);
    void UpdateScrollRanges();
    int GetTracksHeight() const;
    void ScrollVertically(int nNewPos);
    void ScrollHorizontally(int nNewPos, int nPrevPos);
    int NewScrollPos(int nBar, UINT nSBCode, UINT nPos);

    // Modes, selection and data points.
    void SetMode(int nMode);
    void ShowModeCursor();
    int HitTestTracks(CPoint point, int& nTrack);
    void HoverDataPoint(int nTrack, CPoint point);
    void ClearHoveredDataPoint();
    void InvertDataPointMarks(const TimelineDataPoint& point);
    void EndDrags();
    void RemoveSelection();
    void BeginSelection(CPoint point);
    void ExtendSelection(CPoint point);
    void InvertSelectionColumns(int xFrom, int xTo);
    CRect SelectionRect() const;
    void ResizeTrack(CPoint point);
    void DragDataPoint(CPoint point);
    void ShowStatusText(const CString& text);
    void ShowEditStatus(const TimelineDataPoint& point, CPoint screenAt);
    // The selection as sample numbers of its curve.
    int SelectionFirstSample() const { return m_nSelectionStart - m_nCurveStartFrame; }
    int SelectionLastSample() const { return m_nSelectionEnd - m_nCurveStartFrame; }
    CWavFile* SelectionWavFile() const { return m_selectionSegment.pWavFile; }
    BOOL IsSingleColumnSelection() const { return m_nSelectionXEnd == m_nSelectionXStart - 1; }

    // A curve file that could not be read, as it was then: it is read again
    // only once it changed.
    struct FileStamp
    {
        BOOL bFound = FALSE;
        FILETIME lastWrite = {};
        ULONGLONG nSize = 0;
        bool operator==(const FileStamp& other) const;
    };
    static FileStamp ReadFileStamp(const CString& strPath);

    // Where a build left something out: the operand and the row of its
    // command; a row of -1 when nothing was.
    struct LeftOutPlace
    {
        CString strOperand;
        int nRow = -1;
        bool IsNoted() const { return nRow >= 0; }
    };
    void NoteLeftOut(LeftOutPlace& place, const CString& strOperand);
    CString FormatLeftOut(const char* pszFormat, int nBound, const LeftOutPlace& place) const;

    struct PendingReport
    {
        CString text;
        int nRow;
    };

    std::vector<std::unique_ptr<CTimelineTrack>> m_tracks;
    std::unordered_map<std::string, CTimelineTrack*> m_tracksByName;
    // The tracks whose names are a prefix up to the first ':' and a number,
    // as a range forms them, by prefix and number.
    std::unordered_map<std::string, std::map<long long, CTimelineTrack*>> m_tracksByNumber;
    BOOL m_bTracksStale = TRUE;
    size_t m_nBuiltSignature = 0;
    BOOL m_bBuilding = FALSE;
    BOOL m_bBuildAgain = FALSE;
    CTask* m_pBuildingTask = nullptr;
    int m_nBuildingRow = -1;
    // The first resource past kMaxTimelineTracks, and the command at which
    // the build's budget of kMaxTimelineEvents was spent.
    LeftOutPlace m_firstLeftOut;
    LeftOutPlace m_eventsLeftOut;
    // The first resource word past kMaxTimelineNameLength, and the first curve
    // file name past kMaxCurveFileNameLength.
    LeftOutPlace m_longNameLeftOut;
    LeftOutPlace m_longFileNameLeftOut;
    // Events added and names refused by the build.
    int m_nBuildWork = 0;
    int m_nNamesExamined = 0;
    std::vector<PendingReport> m_pendingReports;
    std::set<std::pair<const CTask*, std::string>> m_reported;
    std::map<std::string, FileStamp> m_unreadableCurves;
    CTimelineScale m_scale;
    int m_nMode = kModeNormal;
    int m_nCursorMode = kModeNormal;
    // Data-point editing chosen from the menu; the mode is 4 while the
    // pointer is over a curve then.
    BOOL m_bDataPointMode = FALSE;
    HCURSOR m_cursors[kModeCount] = {};
    int m_nHoveredTrack = -1;
    CPoint m_ptPress;
    TimelineDataPoint m_hoveredPoint;
    BOOL m_bPointMarked = FALSE;
    BOOL m_bSelecting = FALSE;
    BOOL m_bSelectionChanged = FALSE;
    int m_nSelectionStart = -1;
    int m_nSelectionEnd = -1;
    int m_nSelectionXStart = 0;
    int m_nSelectionXEnd = 0;
    int m_nCurveStartFrame = 0;
    TimelineRect m_selectionSegment = {{0, 0, 0, 0}, nullptr};
    CTimelineTrack* m_pSelectionTrack = nullptr;
    int m_nSelectionSegmentIndex = -1;
    CRect m_rectRightClick;
    CWavFile* m_pRightClickWavFile = nullptr;
    CEditPointToolTip m_toolTip;
    // The frame text this view made the show's status, and the status it replaced.
    CString m_statusShown;
    CString m_statusBefore;
    UINT m_nClipboardFormat = 0;
    CBrush m_brushBackground;
    CPen m_penWhite;
    CBrush m_brushWhite;
};
