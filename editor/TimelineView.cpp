/*
 * Turns the lines of the shown task into tracks, paints them under one shared time scale, and lets
 * the mouse resize rows, zoom, select ranges and drag curve values. OnUpdate, OnShowWindow and
 * OnDraw lead to RebuildTracks, which parses the commands up to the first jump and hands their
 * events to the tracks their operands name. Painting lays out the periods and data points that hit
 * tests, hovering and the selection then rely on. The mouse handlers act on the mode that
 * OnSetCursor last chose. m_tracks owns the tracks; pointers to them elsewhere must be dropped
 * before it is cleared.
 */
#include "editor/TimelineView.h"

#include "document/Command.h"
#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/MemoryDC.h"
#include "editor/WavFile.h"
#include "language/ParsedCommand.h"
#include "language/ParsedEntry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string_view>

IMPLEMENT_DYNCREATE(CTimelineView, CView)

namespace {

// Track layout: margins of the rows, their height and the fitted axis.
constexpr int kTrackMargin = 3;
constexpr int kMaxTrackHeight = 48;
// A new row gets an eighth of the client height, up to the cap: a client 320 pixels high gives
// rows of 40, and from 384 pixels on they stay at 48.
constexpr int kTrackHeightDivisor = 8;
// Presses left of the axis and this many pixels past it land on the name
// boxes, not on the curves.
constexpr int kFirstSelectableFromAxis = 1;
// Lines per client height when scrolling by a line.
constexpr int kLinesPerPage = 5;
// The curve point marks shown while the pointer is over a point.
constexpr int kPointMarkRadius = 2;
// Where the value tip shows, relative to the point it describes.
constexpr int kToolTipOffsetX = 12;
constexpr int kToolTipOffsetY = -24;
constexpr RECT kToolTipInitialRect = {10, 10, 20, 20};
// At most this many words of a command reach its track.
constexpr int kMaxTrackWords = 5;
// Time text fields, weighed from the right; each field counts with its
// first eight characters.
constexpr long long kTimeFieldWeights[] = {1, 30, 1800, 108000};
// Further digits of a field are skipped rather than refused. A field thus stays below 100,000,000,
// which keeps the weighted sum of four fields far inside 64 bits.
constexpr int kTimeFieldDigits = 8;
constexpr char kFirstFrameText[] = "00:00:00:01";

constexpr char kVariableIndexWarning[] =
    "Warning: %s uses variable indexing.\nThis is not currently supported by the Timeline view";
constexpr char kWavEditFrameFormat[] = "Wav Edit Frame = %d";
constexpr char kSelectionStartFormat[] = "Timeline Start Frame %d,  (Wav Start Frame = %d)";
constexpr char kSelectionRangeFormat[] =
    "Timeline Start Frame %d  End Frame %d,  (Wav Start Frame = %d  End Frame %d)";
constexpr char kClipboardFormatName[] = "QuivaneCWavFile";
// The bound, the operand, the task's name and the command's number.
constexpr char kTracksLeftOutFormat[] = "Timeline View: only the first %d tracks are drawn; the "
                                        "rest of %s (task \"%s\", command %d) are not drawn";
constexpr char kEventsLeftOutFormat[] =
    "Timeline View: only the first %d events are drawn; from %s (task \"%s\", command %d) on, "
    "the task is not drawn";
constexpr char kLongNameLeftOutFormat[] =
    "Timeline View: resource names longer than %d characters are not drawn; the first is %s "
    "(task \"%s\", command %d)";
constexpr char kLongFileNameLeftOutFormat[] =
    "Timeline View: curve file names longer than %d characters are not read; the first is %s "
    "(task \"%s\", command %d)";
// A notice quotes at most this much of an operand, then an ellipsis: the
// Output bar shows one line.
constexpr int kMaxNoticeOperandLength = 64;
constexpr char kNoticeEllipsis[] = "...";
// The longest number a range forms ("%lld" of an index past INT_MAX fits).
constexpr int kMaxRangeNumberDigits = 18;

// The resource types that have a track of their own.
constexpr OperandType kTrackResourceTypes[] = {
    OperandType::DigOutput, OperandType::AnaOutput, OperandType::VidSource,
    OperandType::DmxOutput, OperandType::AudOutput,
};

// What each command keyword does to the timeline: an event kind, the end of
// the shown part of the task, or nothing.
struct KeywordEvent
{
    CommandOpcode opcode;
    int nKind; // 0: the timeline ends at this command
};

// An opcode without an entry gives its tracks no event, but the time of its line still extends the
// axis in BuildTracks. An entry with kind 0 ends the build at that line, before its time is
// counted.
constexpr KeywordEvent kKeywordEvents[] = {
    {CommandOpcode::On, kTimelineEventOn},
    {CommandOpcode::Start, kTimelineEventOn},
    {CommandOpcode::Off, kTimelineEventOff},
    {CommandOpcode::Stop, kTimelineEventOff},
    {CommandOpcode::Open, kTimelineEventFile},
    {CommandOpcode::Queue, kTimelineEventFile},
    {CommandOpcode::Goto, 0},
    {CommandOpcode::End, 0},
    {CommandOpcode::If, 0},
    {CommandOpcode::TableGoto, 0},
};

const KeywordEvent* FindKeywordEvent(CommandOpcode opcode)
{
    for (const KeywordEvent& entry : kKeywordEvents) {
        if (entry.opcode == opcode)
            return &entry;
    }
    return nullptr;
}

// Decides which operands reach a track at all. AddCommand drops a command on any other type
// without a notice.
bool IsTrackResource(OperandType type)
{
    return std::find(std::begin(kTrackResourceTypes), std::end(kTrackResourceTypes), type) !=
           std::end(kTrackResourceTypes);
}

// Saturates instead of wrapping: a time such as 99999999:00:00:00 comes to more than ten million
// million frames and becomes INT_MAX, not a negative frame that would lie before the start of the
// axis.
int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Set for the length of a build and cleared however it ends: a build that
// throws must not leave the view refusing every later build.
class CBuildingScope
{
public:
    // The flag is held by reference and must outlive the scope. The destructor writes FALSE, not
    // the former value, so two scopes must not nest on one flag; RebuildTracks keeps to this by
    // returning early while the flag is set.
    explicit CBuildingScope(BOOL& bBuilding) : m_bBuilding(bBuilding) { m_bBuilding = TRUE; }
    ~CBuildingScope() { m_bBuilding = FALSE; }
    CBuildingScope(const CBuildingScope&) = delete;
    CBuildingScope& operator=(const CBuildingScope&) = delete;

private:
    BOOL& m_bBuilding;
};

// Collects the messages of the curves read while the tracks are built, so
// that none of them shows a box from inside the build.
class CCollectedCurveMessages
{
public:
    // Both the former sink and the former list are kept, so collectors can nest like a stack: the
    // inner one takes the messages while it lives, and its end gives them back to the outer one.
    // The list passed in must outlive the collector.
    explicit CCollectedCurveMessages(std::vector<CString>& texts)
        : m_pPreviousTexts(s_pTexts), m_previousSink(CWavFile::SetMessageSink(&Collect))
    {
        s_pTexts = &texts;
    }
    ~CCollectedCurveMessages()
    {
        CWavFile::SetMessageSink(m_previousSink);
        s_pTexts = m_pPreviousTexts;
    }
    CCollectedCurveMessages(const CCollectedCurveMessages&) = delete;
    CCollectedCurveMessages& operator=(const CCollectedCurveMessages&) = delete;

private:
    // Static, because the sink is a plain function without an object; it finds its list through
    // s_pTexts. The text is copied, as the caller's buffer need not outlast the call.
    static int Collect(LPCTSTR text, UINT)
    {
        if (s_pTexts != nullptr)
            s_pTexts->emplace_back(text);
        // The answer a box with an OK button would give, so the curve code goes on without waiting
        // for a user.
        return IDOK;
    }

    static std::vector<CString>* s_pTexts;
    std::vector<CString>* m_pPreviousTexts;
    CWavFile::MessageSink m_previousSink;
};

std::vector<CString>* CCollectedCurveMessages::s_pTexts = nullptr;

// The result depends on the order in which values are folded in, so two commands that change
// places alter the signature although the set of texts is the same.
void CombineHash(size_t& seed, size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

size_t HashText(const CString& text)
{
    // The view takes the string's buffer and stored length, so nothing is copied and the hash does
    // not depend on a terminator.
    return std::hash<std::string_view>()(std::string_view(text.GetString(), text.GetLength()));
}

// The number of a name's part after its first ':' when that part is a number
// as a range writes it ("%lld" of a number from 1): no sign, no leading zero.
bool ParseRangeNumber(const CString& text, long long& nNumber)
{
    const std::string_view digits(text.GetString(), text.GetLength());
    // Only the spelling that a range itself would form is accepted: 7 passes, while 07, +7 and an
    // empty text fail. Otherwise a track with such a name would be reached as number 7 under a
    // name the range never wrote. The bound of 18 digits also keeps strtoll below the limit of 64
    // bits.
    if (digits.empty() || digits.size() > kMaxRangeNumberDigits || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    nNumber = std::strtoll(text.GetString(), nullptr, 10);
    return true;
}

} // namespace

// WM_ERASEBKGND is answered at once without erasing, since OnDraw paints through a memory context.
// Copy, cut and delete share one update handler because a selection is all they need; paste has
// its own, as it depends on the clipboard too.
BEGIN_MESSAGE_MAP(CTimelineView, CView)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_SIZE()
AFX_MSG_ENTRY(WM_ERASEBKGND, return FALSE;)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CONTEXTMENU()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CAPTURECHANGED()
ON_WM_DESTROY()
ON_WM_SHOWWINDOW()
ON_COMMAND(ID_TIMELINE_ZOOM_MODE, OnZoomMode)
ON_COMMAND(ID_TIMELINE_EDIT_DATA_POINTS, OnEditDataPointsMode)
ON_COMMAND(ID_TIMELINE_SAVE_WAVE, OnSaveWaveFile)
ON_COMMAND(ID_TIMELINE_SAVE_WAVE_AS, OnSaveWaveFileAs)
ON_COMMAND(ID_TIMELINE_RELOAD_WAVE, OnReloadWaveFile)
ON_COMMAND(ID_TIMELINE_UNSELECT_RANGE, OnUnselectRange)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_EDIT_DELETE, OnEditDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditRange)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditRange)
ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateEditRange)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
ON_COMMAND_RANGE(ID_VIEW_KEY_1, ID_VIEW_KEY_4, OnViewKey)
END_MESSAGE_MAP()

CTimelineView::CTimelineView() : m_ptPress(-1, -1)
{
    // Registering the same name again yields the same number, in another process of the session as
    // well, so curve data can be recognised whichever instance put it on the clipboard.
    m_nClipboardFormat = ::RegisterClipboardFormatA(kClipboardFormatName);
    m_brushBackground.CreateSolidBrush(RGB(0, 0, 0));
    m_penWhite.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    m_brushWhite.CreateSolidBrush(RGB(255, 255, 255));
    HINSTANCE hInstance = AfxGetResourceHandle();
    // The mode in each row is the index into m_cursors that ShowModeCursor uses, so a new mode
    // needs a row here. A resource of 0 goes straight to the system cursor.
    const struct
    {
        int nMode;
        UINT nResource;
        LPCSTR systemCursor; // when the program carries no cursor of its own
    } cursors[] = {
        {kModeNormal, 0, IDC_ARROW},
        {1, 0, IDC_CROSS},
        {2, 0, IDC_SIZEWE},
        {kModeResize, 0, IDC_SIZENS},
        {kModeEditPoints, IDC_TIMELINE_HAND, IDC_HAND},
        {kModeZoomIn, IDC_TIMELINE_ZOOM_IN, IDC_CROSS},
        {kModeZoomOut, IDC_TIMELINE_ZOOM_OUT, IDC_CROSS},
        {kModeSelect, 0, IDC_IBEAM},
    };
    for (const auto& cursor : cursors) {
        HCURSOR hCursor = nullptr;
        if (cursor.nResource != 0)
            hCursor = ::LoadCursorA(hInstance, MAKEINTRESOURCEA(cursor.nResource));
        // Reached both when the row names no resource and when the program's own cursor failed to
        // load, so a missing resource costs only the special shape.
        if (hCursor == nullptr)
            hCursor = ::LoadCursorA(nullptr, cursor.systemCursor);
        m_cursors[cursor.nMode] = hCursor;
    }
}

CTimelineView::~CTimelineView() = default;

BOOL CTimelineView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The standard scroll bars must belong to the window itself: UpdateScrollRanges, NewScrollPos
    // and the scroll methods address them by SB_VERT and SB_HORZ.
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CView::PreCreateWindow(cs);
}

CQuivaneDoc* CTimelineView::GetQuivaneDoc() const
{
    CDocument* pDocument = GetDocument();
    // Gives null for a view without a document and for a document of another class. The callers
    // here test for it before they use the cache, the status text or the Output bar.
    if (pDocument == nullptr || !pDocument->IsKindOf(RUNTIME_CLASS(CQuivaneDoc)))
        return nullptr;
    return static_cast<CQuivaneDoc*>(pDocument);
}

CTask* CTimelineView::GetShownTask() const
{
    CQuivaneDoc* pDoc = GetQuivaneDoc();
    return pDoc != nullptr ? pDoc->GetCurrentTask(0) : nullptr;
}

void CTimelineView::OnInitialUpdate()
{
    // The framework may run the initial update again for an existing view; the tip's window is
    // created only the first time.
    if (m_toolTip.GetSafeHwnd() == nullptr)
        m_toolTip.Create(this, kToolTipInitialRect);
    COXTabViewPage<CView>::OnInitialUpdate();
}

// ---- building the tracks -------------------------------------------------

int CTimelineView::TimeStringToFrames(const CString& text)
{
    if (text == kFirstFrameText)
        return 1;
    // Reads the leading run of digits and colons and ignores what follows it. 00:01:02:05 gives
    // the fields 0, 1, 2 and 5, hence 5 + 2*30 + 1*1800 = 1865 frames. Fewer fields fill up from
    // the right, so 12 alone is 12 frames; an empty text is 0, and fields left of the fourth from
    // the right do not count.
    const char* p = text.GetString();
    const int nRun = static_cast<int>(std::strspn(p, "0123456789:"));
    std::vector<long long> fields(1, 0);
    int nDigits = 0;
    for (int i = 0; i < nRun; ++i) {
        if (p[i] == ':') {
            fields.push_back(0);
            nDigits = 0;
        } else if (nDigits++ < kTimeFieldDigits) {
            fields.back() = fields.back() * 10 + (p[i] - '0');
        }
    }
    // Sums in 64 bits: eight-digit fields times their weights overflow an int.
    long long frames = 0;
    const size_t nWeights = std::size(kTimeFieldWeights);
    for (size_t i = 0; i < fields.size() && i < nWeights; ++i)
        frames += fields[fields.size() - 1 - i] * kTimeFieldWeights[i];
    return ClampToInt(frames);
}

void CTimelineView::DeleteTracks()
{
    // The two maps hold plain pointers into m_tracks, so all three are emptied together. The
    // hovered index is reset as well, because it would otherwise point into the next set of
    // tracks.
    m_tracks.clear();
    m_tracksByName.clear();
    m_tracksByNumber.clear();
    m_nHoveredTrack = -1;
}

// The test reads the page's own style bit. It does not ask whether the parents are visible, so a
// page inside a minimised or hidden frame still counts as shown.
BOOL CTimelineView::IsPageShown() const
{
    // Without a window there is no page to wait for.
    return GetSafeHwnd() == nullptr || (GetStyle() & WS_VISIBLE) != 0;
}

// Covers which task is shown, its access state and the typed time and command of each row. Access
// and Unlocked are included so that a change of either rebuilds the tracks even when no text
// changed. The value serves only for comparison with m_nBuiltSignature.
size_t CTimelineView::ShownTaskSignature() const
{
    CTask* pTask = GetShownTask();
    size_t seed = std::hash<const void*>()(pTask);
    if (pTask == nullptr)
        return seed;
    CombineHash(seed, static_cast<size_t>(pTask->Access));
    CombineHash(seed, static_cast<size_t>(pTask->Unlocked));
    for (int i = 0; i < pTask->GetCommandCount(); ++i) {
        const CCommand& command = *pTask->GetCommandAt(i);
        CombineHash(seed, HashText(command.Time.OriginalText));
        CombineHash(seed, HashText(command.Command.OriginalText));
    }
    return seed;
}

// Only a change of the shown task's commands makes new tracks, and only for a
// shown page: a running show sends a task-state update for every state change.
void CTimelineView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    if (lHint == kHintTaskState)
        return;
    if (!m_bTracksStale && ShownTaskSignature() == m_nBuiltSignature)
        return;
    // Set before the page is tested, so that a hidden page remembers the outstanding build until
    // OnShowWindow or OnDraw carries it out. Once it is set, later updates pass the signature test
    // above without comparing.
    m_bTracksStale = TRUE;
    if (IsPageShown()) {
        RebuildTracks();
        if (GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
    } else if (!m_bBuilding) {
        // A hidden page keeps no tracks of the old commands in the meantime. While a build is
        // running its tracks are left alone, as the build is still filling them.
        ResetTracks();
    }
}

void CTimelineView::OnShowWindow(BOOL bShow, UINT)
{
    Default();
    // Makes up for the build that OnUpdate put off while the page was hidden; a page whose tracks
    // are current is shown as it is.
    if (bShow && m_bTracksStale) {
        RebuildTracks();
        Invalidate(FALSE);
    }
}

void CTimelineView::ResetTracks()
{
    // Drags end and the selection goes while the tracks they point to still exist. The curve of
    // the last context menu is forgotten too, so a menu command that arrives after the reset finds
    // null and leaves the old curve alone.
    EndDrags();
    m_scale.Reset();
    RemoveSelection();
    DeleteTracks();
    m_pRightClickWavFile = nullptr;
    m_rectRightClick.SetRectEmpty();
}

void CTimelineView::RebuildTracks()
{
    // Nothing in a build dispatches messages; should anything still call in
    // meanwhile, the build runs once more instead of over its own tracks.
    if (m_bBuilding) {
        m_bBuildAgain = TRUE;
        return;
    }
    {
        CBuildingScope building(m_bBuilding);
        do {
            // Cleared at the start of each round, so a request that comes in during the round is
            // not lost and starts another. Each round also resets the notices and counters, so a
            // repeated build ends with the same result as a single one.
            m_bBuildAgain = FALSE;
            ResetTracks();
            m_firstLeftOut = LeftOutPlace();
            m_eventsLeftOut = LeftOutPlace();
            m_longNameLeftOut = LeftOutPlace();
            m_longFileNameLeftOut = LeftOutPlace();
            m_nBuildWork = 0;
            m_nNamesExamined = 0;
            // Taken before the commands are read: should they change during the build, the stored
            // value is that of the old state and the next OnUpdate sees the difference.
            m_nBuiltSignature = ShownTaskSignature();
            // Stays set after the loop, because FormatLeftOut, ReportOnce and FlushReports take
            // the task's name, identity and serial from it.
            m_pBuildingTask = GetShownTask();
            if (m_pBuildingTask != nullptr)
                BuildTracks(*m_pBuildingTask);
            // The name boxes are as wide as the longest name needs.
            int nWidest = 0;
            // The screen's context is used instead of the view's, so the names can be measured
            // while the view has no window; IsPageShown lets such a build run.
            HDC hDC = ::GetDC(nullptr);
            for (const auto& track : m_tracks) {
                track->SetScale(&m_scale);
                nWidest = std::max(nWidest, track->NameWidth(hDC));
            }
            ::ReleaseDC(nullptr, hDC);
            // One axis position serves all rows, so the widest name decides. Without tracks the
            // width is 0 and the lower bound of AxisLeftForName applies.
            m_scale.m_nAxisLeft = CTimelineTrack::AxisLeftForName(kTrackMargin, nWidest);
        } while (m_bBuildAgain);
        m_bTracksStale = FALSE;
        ReportLeftOut();
    }
    // Sends the reports only after the building flag is down and the tracks are complete, since
    // the call leaves the view. Should it lead to an update, that update can start a build of its
    // own.
    FlushReports();
}

void CTimelineView::NoteLeftOut(LeftOutPlace& place, const CString& strOperand)
{
    // Keeps only the first place of its kind in a build; RebuildTracks empties the place for the
    // next one.
    if (place.IsNoted())
        return;
    place.strOperand = strOperand.GetLength() > kMaxNoticeOperandLength
                           ? strOperand.Left(kMaxNoticeOperandLength) + kNoticeEllipsis
                           : strOperand;
    // Stored from 0; FormatLeftOut adds 1 for the reader. Outside the loop over the commands
    // m_nBuildingRow is -1, which must not be stored as a row.
    place.nRow = std::max(0, m_nBuildingRow);
}

CString CTimelineView::FormatLeftOut(const char* pszFormat, int nBound,
                                     const LeftOutPlace& place) const
{
    CString text;
    // The notice formats share one order of arguments: the bound, the operand, the task's name and
    // the command number. A new format must keep to it, as the compiler does not match a format
    // passed by pointer with its arguments.
    text.Format(pszFormat, nBound, place.strOperand.GetString(),
                m_pBuildingTask != nullptr ? m_pBuildingTask->Name.GetString() : "",
                place.nRow + 1);
    return text;
}

void CTimelineView::ReportLeftOut()
{
    if (m_firstLeftOut.IsNoted())
        ReportOnce(FormatLeftOut(kTracksLeftOutFormat, kMaxTimelineTracks, m_firstLeftOut),
                   m_firstLeftOut.nRow);
    if (m_eventsLeftOut.IsNoted())
        ReportOnce(FormatLeftOut(kEventsLeftOutFormat, kMaxTimelineEvents, m_eventsLeftOut),
                   m_eventsLeftOut.nRow);
    if (m_longNameLeftOut.IsNoted())
        ReportOnce(FormatLeftOut(kLongNameLeftOutFormat, kMaxTimelineNameLength, m_longNameLeftOut),
                   m_longNameLeftOut.nRow);
    if (m_longFileNameLeftOut.IsNoted())
        ReportOnce(FormatLeftOut(kLongFileNameLeftOutFormat, kMaxCurveFileNameLength,
                                 m_longFileNameLeftOut),
                   m_longFileNameLeftOut.nRow);
}

void CTimelineView::ReportOnce(const CString& text, int nRow)
{
    // The set is keyed by task and text and is not emptied by a rebuild, so editing one line does
    // not repeat the notices about the others. A notice whose operand or command number changed is
    // a new text and is reported again.
    if (m_reported.emplace(m_pBuildingTask, std::string(text.GetString())).second)
        m_pendingReports.push_back({text, nRow});
}

void CTimelineView::FlushReports()
{
    std::vector<PendingReport> reports;
    // The queue is emptied before the first message goes out, so a report added meanwhile waits
    // for the next flush instead of growing the vector being walked. Without a document the taken
    // reports are dropped.
    reports.swap(m_pendingReports);
    CQuivaneDoc* pDoc = GetQuivaneDoc();
    if (pDoc == nullptr)
        return;
    for (PendingReport& report : reports) {
        // An Output line is one line.
        report.text.Replace("\n", " ");
        DocumentHost::Current().AddOutputMessage(
            *pDoc, report.text, OutputIcon::Warning,
            m_pBuildingTask != nullptr ? m_pBuildingTask->Serial : 0, report.nRow, 0, CString());
    }
}

bool CTimelineView::FileStamp::operator==(const FileStamp& other) const
{
    // Whether the file was found is part of the comparison, so a file that has appeared or gone
    // since counts as changed.
    return bFound == other.bFound && nSize == other.nSize &&
           ::CompareFileTime(&lastWrite, &other.lastWrite) == 0;
}

CTimelineView::FileStamp CTimelineView::ReadFileStamp(const CString& strPath)
{
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // Asks for the file's attributes without opening it, so a file that another program holds open
    // can still be stamped. On failure the stamp goes back as it was constructed.
    if (!::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data))
        return stamp;
    stamp.bFound = TRUE;
    stamp.lastWrite = data.ftLastWriteTime;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0 give 4294967296 bytes.
    stamp.nSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return stamp;
}

// A curve that could not be read is read again only once its file changed,
// and its messages are reported after the build.
void CTimelineView::LoadCurve(CWavFile& curve, const CString& strFileName)
{
    const std::string key(strFileName.GetString());
    // The stamp is taken before the read. If the file changes while it is being read, the stored
    // stamp is already out of date and the next build tries again.
    const FileStamp stamp = ReadFileStamp(strFileName);
    const auto failed = m_unreadableCurves.find(key);
    // Leaves the curve as it is and adds no message: the failure was reported when this state of
    // the file was first tried.
    if (failed != m_unreadableCurves.end() && failed->second == stamp)
        return;
    std::vector<CString> messages;
    BOOL bRead = FALSE;
    {
        CCollectedCurveMessages collect(messages);
        bRead = curve.Reload(strFileName);
    }
    if (bRead)
        m_unreadableCurves.erase(key);
    else
        m_unreadableCurves[key] = stamp;
    // These messages bypass ReportOnce on purpose of the stamp test above: an unchanged failure is
    // already silent, while a file that changed and failed again has to be heard again. The row is
    // -1, as a curve's message belongs to no command row.
    for (const CString& text : messages)
        m_pendingReports.push_back({text, -1});
}

void CTimelineView::BuildTracks(CTask& task)
{
    // A task without commands shows an empty axis, and so does a hidden
    // task: its tracks would tell its commands.
    m_scale.m_nStartFrame = 0;
    // Both ends are set before the early return, so an empty or hidden task leaves an axis from 0
    // to 0 and not the range of the task shown before.
    m_scale.m_nEndFrame = 0;
    if (task.GetCommandCount() == 0 || task.AreCommandsHidden())
        return;
    m_scale.m_nStartFrame = TimeStringToFrames(task.GetCommandAt(0)->Time.OriginalText);
    int nLatest = m_scale.m_nStartFrame;
    // The document keeps its lines as typed; the words are parsed here.
    CParsedCommand line;
    // One parsed line is reused for all rows. The word pointers passed on from it are valid only
    // until the next SetText, so whatever a track keeps of a command must be its own copy.
    for (int i = 0; i < task.GetCommandCount(); ++i) {
        const CCommand& command = *task.GetCommandAt(i);
        line.SetText(command.Command.OriginalText);
        // A blank line adds nothing, not even its time, to the end of the axis. The first row is
        // the exception: its time has already set the start.
        if (line.Entries.IsEmpty())
            continue;
        const CParsedEntry& first = line.Entries.GetHead();
        const KeywordEvent* event =
            first.Kind == EntryKind::Keyword ? FindKeywordEvent(first.Opcode) : nullptr;
        // The timeline shows a task only up to its first jump.
        if (event != nullptr && event->nKind == 0)
            break;
        // A running maximum, so events reach their tracks in an order that never goes back: rows
        // timed 10, 50 and 30 are entered at 10, 50 and 50. The end frame taken from it below can
        // therefore not lie before the start frame.
        nLatest = std::max(nLatest, TimeStringToFrames(command.Time.OriginalText));
        // Once the build has spent its budget, later lines only extend the axis.
        m_nBuildingRow = i;
        if (event != nullptr && !m_eventsLeftOut.IsNoted())
            AddCommand(event->nKind, line, nLatest);
    }
    m_nBuildingRow = -1;
    m_scale.m_nEndFrame = nLatest;
}

void CTimelineView::AddCommand(int nKind, const CParsedCommand& line, int nTime)
{
    const CParsedEntry* words[kMaxTrackWords] = {};
    int nCount = 0;
    POSITION pos = line.Entries.GetHeadPosition();
    while (pos != nullptr && nCount < kMaxTrackWords)
        words[nCount++] = &line.Entries.GetNext(pos);
    // Word 0 is the keyword and word 1 has to be an operand with a track of its own; a command
    // without one is skipped without a notice.
    if (nCount < 2 || words[1]->Kind != EntryKind::Operand ||
        !IsTrackResource(words[1]->Token.Type))
        return;
    // Tested before any names are formed, because a long operand with a range would otherwise be
    // copied into the name of each of its tracks.
    if (words[1]->Text.GetLength() > kMaxTimelineNameLength) {
        NoteLeftOut(m_longNameLeftOut, words[1]->Text);
        return;
    }
    // Only a notice: unlike an overlong resource name, an overlong file name does not stop the
    // command, and its event is still entered.
    NoteLongFileName(words, nCount);
    BuildTracksForOperand(nKind, words, nCount, nTime);
}

void CTimelineView::NoteLongFileName(const CParsedEntry* const* words, int nCount)
{
    constexpr int kFileNameWord = 2;
    if (nCount <= kFileNameWord)
        return;
    const CParsedEntry& word = *words[kFileNameWord];
    if (IsOverlongCurveFileName(word))
        NoteLeftOut(m_longFileNameLeftOut, word.Token.Text);
}

void CTimelineView::BuildTracksForOperand(int nKind, const CParsedEntry* const* words, int nCount,
                                          int nTime)
{
    const CParsedEntry& operand = *words[1];
    const CParsedToken& token = operand.Token;
    // The end index is looked at only when the operand has a range; without one it has no meaning.
    // A variable index cannot be turned into names while the show is not running, so the whole
    // command is left out.
    if (token.IndexIsVariable || (token.HasRange && token.EndIndexIsVariable)) {
        CString text;
        text.Format(kVariableIndexWarning, operand.Text.GetString());
        ReportOnce(text);
        return;
    }
    if (!token.HasRange) {
        CreateTrack(operand.Text, nKind, words, nCount, nTime);
        return;
    }
    const int nColon = operand.Text.Find(':');
    // The prefix keeps the colon, and the numbers are put after it: Lamp: with the indexes 0 to 3
    // gives Lamp:1 to Lamp:4. Without a colon Find returns -1 and the prefix is empty.
    const CString prefix = operand.Text.Left(nColon + 1);
    // Indexes are kept 0-based; the names show the numbers as written. A
    // range never makes more tracks than a view holds.
    const long long nFirst = token.Index + 1LL;
    // Widened to 64 bits before the addition: an index of INT_MAX becomes 2147483648 instead of
    // overflowing.
    const long long nLast = token.EndIndex + 1LL;
    // Bounds the loop by the number of tracks, not by the typed numbers: were the bound 100, a
    // range from 5 to 2000000 would be tried only up to 104. The notice after the loop covers the
    // remainder.
    const long long nShownLast = std::min(nLast, nFirst + kMaxTimelineTracks - 1);
    for (long long n = nFirst; n <= nShownLast; ++n) {
        // Once every track is made, a name not among them would only be
        // formed to be refused: the rest of the range is taken at once.
        if (GetTrackCount() >= kMaxTimelineTracks) {
            // False means that the budget ran out, which has been noted already; leaving here
            // avoids a second notice about the tracks.
            if (!AddToNumberedTracks(prefix, n, nShownLast, nKind, words, nCount, nTime))
                return;
            break;
        }
        CString name;
        name.Format("%s%lld", prefix.GetString(), n);
        if (!CreateTrack(name, nKind, words, nCount, nTime))
            return;
    }
    if (nShownLast < nLast)
        NoteLeftOut(m_firstLeftOut, operand.Text);
}

bool CTimelineView::IsBudgetSpent(const CString& strOperand)
{
    // More than a test: the first call that finds the budget spent also records the operand, and
    // that record is what makes BuildTracks stop passing commands on. It must therefore be called
    // only where further work is really about to be done.
    if (m_nBuildWork < kMaxTimelineEvents)
        return false;
    NoteLeftOut(m_eventsLeftOut, strOperand);
    return true;
}

// Refused names cost the budget as events do, one each, in the order the
// range gives them; the budget is spent at the first one it has no room for.
bool CTimelineView::RefuseNames(long long nNames, const CString& strOperand)
{
    if (nNames <= 0)
        return true;
    if (IsBudgetSpent(strOperand))
        return false;
    NoteLeftOut(m_firstLeftOut, strOperand);
    // With room for 10, refusing 25 names spends all 10 and returns false. Refusing exactly 10
    // also spends everything but returns true; the next piece of work then meets the empty budget.
    // An empty gap costs nothing and returns true before the budget is looked at.
    const long long nRoom = kMaxTimelineEvents - m_nBuildWork;
    m_nBuildWork += static_cast<int>(std::min(nNames, nRoom));
    return nNames <= nRoom || !IsBudgetSpent(strOperand);
}

// Takes the rest of a range in one walk over the tracks that exist; it makes none. With tracks 3
// and 7 and the range 2 to 9 it refuses 1 name, adds to 3, refuses 3 names, adds to 7 and refuses
// the last 2. The cost is thus the same as going name by name, without forming the missing names.
bool CTimelineView::AddToNumberedTracks(const CString& strPrefix, long long nFrom, long long nTo,
                                        int nKind, const CParsedEntry* const* words, int nCount,
                                        int nTime)
{
    const CString& strOperand = words[1]->Text;
    long long nNext = nFrom;
    const auto numbered = m_tracksByNumber.find(std::string(strPrefix.GetString()));
    // When no track has this prefix, the loop is skipped and the whole stretch is refused below.
    if (numbered != m_tracksByNumber.end()) {
        const std::map<long long, CTimelineTrack*>& tracks = numbered->second;
        for (auto it = tracks.lower_bound(nFrom); it != tracks.end() && it->first <= nTo; ++it) {
            if (!RefuseNames(it->first - nNext, strOperand) || IsBudgetSpent(strOperand))
                return false;
            ++m_nNamesExamined;
            it->second->InitFromCommand(nTime, nKind, words, nCount);
            ++m_nBuildWork;
            // Start of the next gap: all numbers below it have been either served or refused.
            nNext = it->first + 1;
        }
    }
    return RefuseNames(nTo + 1 - nNext, strOperand);
}

bool CTimelineView::CreateTrack(const CString& strName, int nKind, const CParsedEntry* const* words,
                                int nCount, int nTime)
{
    // Returns false only for a spent budget, which ends the range; a single refused name still
    // returns true, because later names of the range may belong to tracks that exist.
    if (IsBudgetSpent(words[1]->Text))
        return false;
    ++m_nNamesExamined;
    CTimelineTrack* pTrack = FindTrack(strName);
    if (pTrack == nullptr) {
        // The bound concerns new names only. A track that was found still gets its event when the
        // view is full.
        if (GetTrackCount() >= kMaxTimelineTracks)
            return RefuseNames(1, words[1]->Text);
        m_tracks.push_back(std::make_unique<CTimelineTrack>());
        // The plain pointer stays valid while m_tracks grows, because the vector moves the unique
        // pointers and not the tracks. The maps and the selection depend on that.
        pTrack = m_tracks.back().get();
        pTrack->SetName(strName);
        m_tracksByName.emplace(std::string(strName.GetString()), pTrack);
        // Needs the name that was set above. The cache and the loader follow before
        // InitFromCommand, so they are in place when the first command brings a curve.
        IndexByNumber(*pTrack);
        CQuivaneDoc* pDoc = GetQuivaneDoc();
        pTrack->SetWaveCache(pDoc != nullptr ? &pDoc->WaveFiles : nullptr);
        pTrack->SetCurveLoader(this);
        pTrack->SetColorByResourceType(static_cast<int>(words[1]->Token.Type));
    }
    pTrack->InitFromCommand(nTime, nKind, words, nCount);
    ++m_nBuildWork;
    return true;
}

// A range forms its names from the text before the first ':' and a number;
// every track whose name has that form is found by number as well.
void CTimelineView::IndexByNumber(CTimelineTrack& track)
{
    const CString& strName = track.GetName();
    // Lamp:12 is filed under Lamp: as 12, and a bare 12 under the empty prefix, just as
    // BuildTracksForOperand forms them. Lamp:door and Lamp:1:2 are not filed, since their
    // remainder is no plain number; they are found by full name only.
    const int nColon = strName.Find(':');
    long long nNumber = 0;
    if (!ParseRangeNumber(strName.Mid(nColon + 1), nNumber))
        return;
    m_tracksByNumber[std::string(strName.Left(nColon + 1).GetString())].emplace(nNumber, &track);
}

CTimelineTrack* CTimelineView::FindTrack(const CString& strName) const
{
    // The match is exact, upper and lower case included, and covers the whole name with its
    // number.
    const auto found = m_tracksByName.find(std::string(strName.GetString()));
    return found != m_tracksByName.end() ? found->second : nullptr;
}

// ---- drawing --------------------------------------------------------------

void CTimelineView::LayoutTracks(int nClientWidth, int nTrackHeight)
{
    // Only rows without a rectangle are placed, so heights the user has dragged survive a repaint.
    // The next top is read from the track's own gap strip either way, which keeps new rows below
    // resized ones.
    int y = kTrackMargin;
    for (const auto& track : m_tracks) {
        if (!track->HasRowRect())
            track->SetRowRect(
                CRect(kTrackMargin, y, nClientWidth - kTrackMargin, y + nTrackHeight));
        y = track->GetGapRect().bottom;
    }
}

int CTimelineView::GetTracksHeight() const
{
    return m_tracks.empty() ? 0 : m_tracks.back()->GetGapRect().bottom;
}

void CTimelineView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // Catches a paint that arrives before the put-off build was done, so stale tracks are not
    // drawn.
    if (m_bTracksStale)
        RebuildTracks();
    pDC->SetBkColor(RGB(0, 0, 0));
    CMemoryDC dc(pDC, &client);
    const int nTrackHeight = std::min(client.Height() / kTrackHeightDivisor, kMaxTrackHeight);
    // A negative block size means that no scale is chosen yet; it is fitted here because the
    // client width is needed. An axis 40 pixels further right than kTimelineAxisLeft leaves 40
    // pixels less for the fit. Later paints keep the chosen zoom.
    if (m_scale.m_nBlockSize < 0)
        m_scale.SelectDisplayScale(client.Width() - kTimelineFitMargin -
                                   (m_scale.m_nAxisLeft - kTimelineAxisLeft));
    LayoutTracks(client.Width(), nTrackHeight);
    // Only the rows that reach the clip box are drawn: a long range scrolls as
    // fast as a short one.
    CRect clip;
    dc.GetClipBox(&clip);
    for (const auto& track : m_tracks) {
        // Done before the clip test: the scale's change mark is cleared at the end of this paint,
        // and a row skipped now would not learn of the change later.
        track->UpdateLayout();
        CRect row = track->GetDisplayRect(track->GetTrackRect());
        row.bottom = track->GetDisplayRect(track->GetGapRect()).bottom;
        if (row.bottom <= clip.top || row.top >= clip.bottom)
            continue;
        track->Draw(&dc);
        // The selection is an inversion, so it has to follow the fresh drawing of its own track
        // exactly once; a second pass would remove it again.
        if (track.get() == m_pSelectionTrack)
            DrawSelection(&dc);
    }
    m_scale.m_nTracksHeight = GetTracksHeight();
    // The paint has covered the mark of the hovered point. Left set, the next hover would invert
    // that spot to remove a mark that is no longer there, and so draw one.
    m_bPointMarked = FALSE;
    m_scale.m_bChanged = FALSE;
    UpdateScrollRanges();
}

CRect CTimelineView::SelectionRect() const
{
    const CRect& segment = m_selectionSegment.rect;
    if (IsSingleColumnSelection())
        return CRect(m_nSelectionXStart, segment.top, m_nSelectionXStart + 1, segment.bottom + 1);
    // The block size is added so that the last frame is covered to its right edge. With blocks of
    // 4, a drag from x 100 to 120 gives 100 to 124, and a drag the other way gives the same.
    return CRect(std::min(m_nSelectionXStart, m_nSelectionXEnd), segment.top,
                 std::max(m_nSelectionXStart, m_nSelectionXEnd) + m_scale.m_nBlockSize,
                 segment.bottom + 1);
}

void CTimelineView::DrawSelection(CDC* pDC)
{
    if (!HasSelection() || m_pSelectionTrack == nullptr)
        return;
    const auto& periods = m_pSelectionTrack->GetPeriods();
    // The index was taken from an earlier drawing; the track may have fewer periods now, so it is
    // checked before use.
    if (m_nSelectionSegmentIndex < 0 ||
        m_nSelectionSegmentIndex >= static_cast<int>(periods.size()))
        return;
    // The periods were just drawn where the scroll positions put them now.
    m_selectionSegment.rect = periods[m_nSelectionSegmentIndex].rect;
    if (m_bSelectionChanged) {
        // Read before the x positions are replaced, because the single column is carried over to
        // the new positions. The selected frames are what lasts; the x positions are derived again
        // after each scroll, zoom or resize.
        const BOOL bSingle = IsSingleColumnSelection();
        m_nSelectionXStart = m_scale.FrameToX(m_nSelectionStart);
        m_nSelectionXEnd = bSingle ? m_nSelectionXStart - 1 : m_scale.FrameToX(m_nSelectionEnd);
        m_bSelectionChanged = FALSE;
    }
    const CRect rect = SelectionRect();
    pDC->InvertRect(&rect);
}

// ---- scrolling ------------------------------------------------------------

void CTimelineView::UpdateScrollRanges()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    SCROLLINFO vert = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    // The upper limit of a scroll bar is inclusive. Rows 500 high in a client of 300 give a limit
    // of 499 and a page of 300, so the last position is 499 - 300 + 1 = 200. Rows that fit give a
    // limit that equals the page less one, which leaves nothing to scroll.
    vert.nMax = std::max(GetTracksHeight(), client.Height()) - 1;
    vert.nPage = static_cast<UINT>(std::max(0, client.Height()));
    SetScrollInfo(SB_VERT, &vert, TRUE);
    // The first row stands for all: LayoutTracks gives the rows of one build the same left and
    // right edges as long as the client width stays.
    const int nWidth = m_tracks.empty() ? 0 : m_tracks.front()->GetTrackRect().right + kTrackMargin;
    SCROLLINFO horz = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    horz.nMax = std::max(nWidth, client.Width()) - 1;
    horz.nPage = static_cast<UINT>(std::max(0, client.Width()));
    SetScrollInfo(SB_HORZ, &horz, TRUE);
    // A shorter range moves the positions in; the scale follows.
    const int nVertPos = GetScrollPos(SB_VERT);
    // Before the first fit the block size is negative, so 1 takes its place and the division below
    // stays valid.
    const int nBlock = std::max(1, m_scale.m_nBlockSize);
    const int nHorzPos = GetScrollPos(SB_HORZ) / nBlock * nBlock;
    // Repaints only when a position really moved. OnDraw ends with this method, so an
    // unconditional Invalidate would keep the view painting for ever.
    if (nVertPos != m_scale.m_nVertPos || nHorzPos != m_scale.m_nHorzPos) {
        m_scale.m_nVertPos = nVertPos;
        m_scale.m_nHorzPos = nHorzPos;
        SetScrollPos(SB_HORZ, nHorzPos, TRUE);
        m_bSelectionChanged = TRUE;
        Invalidate(FALSE);
    }
}

int CTimelineView::NewScrollPos(int nBar, UINT nSBCode, UINT nPos)
{
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(nBar, &info, SIF_ALL);
    CRect client;
    GetClientRect(&client);
    const int nPage = nBar == SB_VERT ? client.Height() : client.Width();
    // A line is a fifth of the client, and at least one pixel, so that the arrows still move
    // something in a very small window.
    const int nLine = std::max(1, nPage / kLinesPerPage);
    int nNew = info.nPos;
    switch (nSBCode) {
    case SB_LINEUP:
        nNew -= nLine;
        break;
    case SB_LINEDOWN:
        nNew += nLine;
        break;
    case SB_PAGEUP:
        nNew -= nPage;
        break;
    case SB_PAGEDOWN:
        nNew += nPage;
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = info.nMax;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The message carries just 16 bits of the position, while the scroll information holds all
        // 32; long ranges need the latter.
        nNew = info.nTrackPos;
        (void)nPos;
        break;
    default:
        return info.nPos;
    }
    // The last position at which the page still ends at the content's end. With content shorter
    // than the page this would be negative, hence the 0, which clamp also needs as its upper bound
    // must not be below the lower.
    const int nLast = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    return std::clamp(nNew, 0, nLast);
}

void CTimelineView::ScrollVertically(int nNewPos)
{
    const int nOld = m_scale.m_nVertPos;
    if (nNewPos == nOld)
        return;
    SetScrollPos(SB_VERT, nNewPos, TRUE);
    // Read back instead of taken from the argument, because the scroll bar limits the position to
    // its own range; the scale has to hold what the bar shows.
    m_scale.m_nVertPos = GetScrollPos(SB_VERT);
    // Old less new: going from 100 to 140 moves the picture by -40, that is upwards.
    ScrollWindow(0, nOld - m_scale.m_nVertPos);
    m_bSelectionChanged = TRUE;
    // The rows move as a whole; a full paint keeps the marks in step.
    Invalidate(FALSE);
}

void CTimelineView::ScrollHorizontally(int nNewPos, int nPrevPos)
{
    const int nBlock = std::max(1, m_scale.m_nBlockSize);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(SB_HORZ, &info, SIF_ALL);
    const int nLast = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    // Whole blocks only, so that the axis starts at a unit; a move to the
    // right shorter than a block still moves one, unless that passes the end.
    int nTempPos = nNewPos / nBlock * nBlock;
    // With blocks of 10, a move from 20 to 25 rounds back to 20 and would have no effect, so it
    // becomes 30 if that is still in range. To the left no such step is needed: 15 already rounds
    // down to 10.
    if (nTempPos == nPrevPos && nNewPos > nPrevPos && nPrevPos + nBlock <= nLast)
        nTempPos = nPrevPos + nBlock;
    if (nTempPos == nPrevPos)
        return;
    SetScrollPos(SB_HORZ, nTempPos, TRUE);
    m_scale.m_nHorzPos = nTempPos;
    CString line;
    line.Format("QV- HPan- nTempPos = %d, nPrevPos = %d, Frames Moved = %d \n", nTempPos, nPrevPos,
                m_scale.PixelsToFrames(std::abs(nTempPos - nPrevPos)));
    ::OutputDebugStringA(line);
    m_bSelectionChanged = TRUE;
    CRect client;
    GetClientRect(&client);
    // The name boxes left of the axis stay where they are in a horizontal scroll, so only the part
    // from the axis on is painted again.
    client.left = m_scale.m_nAxisLeft;
    InvalidateRect(&client, FALSE);
}

void CTimelineView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (nSBCode == SB_ENDSCROLL)
        return;
    ScrollVertically(NewScrollPos(SB_VERT, nSBCode, nPos));
}

void CTimelineView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (nSBCode == SB_ENDSCROLL)
        return;
    const int nPrev = m_scale.m_nHorzPos;
    const int nNew = NewScrollPos(SB_HORZ, nSBCode, nPos);
    if (nNew != nPrev)
        ScrollHorizontally(nNew, nPrev);
}

void CTimelineView::OnSize(UINT, int, int)
{
    UpdateScrollRanges();
    m_bSelectionChanged = TRUE;
    Default();
}

// ---- modes and cursors ------------------------------------------------------

void CTimelineView::SetMode(int nMode)
{
    m_nMode = nMode;
    m_nCursorMode = nMode;
}

void CTimelineView::ShowModeCursor()
{
    // The mode serves as an index here, so it is held inside the cursor array whatever the member
    // contains.
    const int nMode = std::clamp(m_nCursorMode, 0, kModeCount - 1);
    ::SetCursor(m_cursors[nMode]);
}

// The first track that claims the point wins. The call also leaves the period that was hit in the
// track, and BeginSelection and ShowContextMenu read it from there with GetHitPeriod.
int CTimelineView::HitTestTracks(CPoint point, int& nTrack)
{
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        const int nHit = m_tracks[i]->HitTest(point.x, point.y);
        if (nHit != kTimelineHitOutside) {
            nTrack = static_cast<int>(i);
            return nHit;
        }
    }
    nTrack = -1;
    return kTimelineHitOutside;
}

BOOL CTimelineView::OnSetCursor(CWnd*, UINT nHitTest, UINT)
{
    if (nHitTest != HTCLIENT)
        return static_cast<BOOL>(Default());
    // In the zoom modes and during a drag the mode is left alone. Otherwise a pointer that slips
    // off its row would turn a resize into something else halfway.
    if (m_nMode == kModeZoomIn || m_nMode == kModeZoomOut || ::GetCapture() == m_hWnd) {
        ShowModeCursor();
        return TRUE;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    int nTrack = -1;
    const int nHit = HitTestTracks(point, nTrack);
    // Remembered for the button press: this message comes ahead of the press while the mouse is
    // not captured, so OnLButtonDown finds the mode and the track for the present position.
    m_nHoveredTrack = nTrack;
    if (nHit == kTimelineHitResize) {
        ClearHoveredDataPoint();
        SetMode(kModeResize);
    } else if (nHit == kTimelineHitCurve && m_bDataPointMode &&
               m_scale.m_nUnit == CTimelineScale::kUnitFrames) {
        SetMode(kModeEditPoints);
        HoverDataPoint(nTrack, point);
    } else if (nHit == kTimelineHitCurve) {
        ClearHoveredDataPoint();
        SetMode(kModeSelect);
    } else {
        ClearHoveredDataPoint();
        SetMode(kModeNormal);
    }
    ShowModeCursor();
    return TRUE;
}

void CTimelineView::InvertDataPointMarks(const TimelineDataPoint& point)
{
    // Inverting the same square twice restores the picture, so each mark has to be drawn and
    // removed in pairs; m_bPointMarked records whether one is on the screen. A radius of 2 gives a
    // square of 5 by 5 pixels.
    CClientDC dc(this);
    const CRect mark(point.x - kPointMarkRadius, point.y - kPointMarkRadius,
                     point.x + kPointMarkRadius + 1, point.y + kPointMarkRadius + 1);
    dc.InvertRect(&mark);
}

void CTimelineView::HoverDataPoint(int nTrack, CPoint point)
{
    CTimelineTrack* pTrack = m_tracks[nTrack].get();
    if (!pTrack->FindDataPointInRange(point.x, point.y)) {
        ClearHoveredDataPoint();
        return;
    }
    const TimelineDataPoint& found = pTrack->GetDataPoints()[pTrack->GetSelectedDataPoint()];
    // Moving within one point changes nothing on the screen, while moving to another first removes
    // the old mark and then draws the new one. After a repaint no mark is left, so the same point
    // is marked again.
    const BOOL bSame =
        m_hoveredPoint.pTrack == found.pTrack && m_hoveredPoint.nIndex == found.nIndex;
    if (m_bPointMarked && !bSame)
        InvertDataPointMarks(m_hoveredPoint);
    if (!m_bPointMarked || !bSame)
        InvertDataPointMarks(found);
    m_bPointMarked = TRUE;
    // Kept as a copy, since the track's list of data points can be filled anew at the next paint,
    // which would leave a reference to an element dangling.
    m_hoveredPoint = found;
    CPoint at(found.x, found.y);
    ClientToScreen(&at);
    ShowEditStatus(found, at);
}

void CTimelineView::ShowEditStatus(const TimelineDataPoint& point, CPoint screenAt)
{
    CString text;
    text.Format(kWavEditFrameFormat, point.nSample);
    ShowStatusText(text);
    // A point without a curve shows 0.
    const int nValue = point.pWavFile != nullptr ? point.pWavFile->GetSample(point.nSample) : 0;
    m_toolTip.SetValueAt(nValue, CPoint(screenAt.x + kToolTipOffsetX, screenAt.y + kToolTipOffsetY),
                         TRUE);
}

void CTimelineView::ClearHoveredDataPoint()
{
    // Read before the point is reset. This method runs on nearly every pointer move, and clearing
    // the status text without a shown point would wipe out the text of a selection.
    const BOOL bShown = m_hoveredPoint.nIndex != -1;
    if (m_bPointMarked && GetSafeHwnd() != nullptr)
        InvertDataPointMarks(m_hoveredPoint);
    m_bPointMarked = FALSE;
    m_hoveredPoint = TimelineDataPoint{};
    m_toolTip.Hide();
    if (bShown)
        ShowStatusText(CString());
}

// A frame text becomes the show's status text, which the status bar draws
// again whenever the frame is idle: shown past the show, it was painted over
// at once. Cleared, the status the show had before comes back, unless
// something has said more since.
void CTimelineView::ShowStatusText(const CString& text)
{
    CQuivaneDoc* pDoc = GetQuivaneDoc();
    if (pDoc == nullptr)
        return;
    const CString current = pDoc->GetStatusText();
    if (text.IsEmpty()) {
        if (!m_statusShown.IsEmpty() && current == m_statusShown)
            pDoc->SetStatusText(m_statusBefore);
        m_statusShown.Empty();
        return;
    }
    // Saves the status only when it is not our own text. If Ready is followed by two frame texts,
    // Ready stays saved and comes back on clearing; a text that someone else sets in between is
    // saved in its place by the next frame text.
    if (m_statusShown.IsEmpty() || current != m_statusShown)
        m_statusBefore = current;
    m_statusShown = text;
    pDoc->SetStatusText(text);
}

// An update rebuilds the tracks that a drag points into, so it ends every
// drag first.
void CTimelineView::EndDrags()
{
    // Done before the capture is released, because the release sends WM_CAPTURECHANGED at once and
    // the handlers should then find no press.
    m_ptPress.SetPoint(-1, -1);
    m_bSelecting = FALSE;
    if (GetSafeHwnd() != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // These three modes depend on the track under the pointer, which may be about to go. The zoom
    // modes do not, so they outlast an update.
    if (m_nMode == kModeResize || m_nMode == kModeEditPoints || m_nMode == kModeSelect)
        SetMode(kModeNormal);
    ClearHoveredDataPoint();
}

void CTimelineView::OnDestroy()
{
    // The tip is owned by the frame, which outlives this page.
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.DestroyWindow();
    CView::OnDestroy();
}

void CTimelineView::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse (a message box, a menu): the drag is over.
    if (pWnd != this) {
        m_ptPress.SetPoint(-1, -1);
        m_bSelecting = FALSE;
    }
    Default();
}

void CTimelineView::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Auto-repeat of the key has no further effect, as the mode is no longer zooming in after the
    // first press. OnKeyUp makes the way back, and only from zooming out.
    if (nChar == VK_SHIFT && m_nMode == kModeZoomIn) {
        SetMode(kModeZoomOut);
        ShowModeCursor();
    }
    Default();
}

void CTimelineView::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SHIFT && m_nMode == kModeZoomOut) {
        SetMode(kModeZoomIn);
        ShowModeCursor();
    }
    Default();
}

// ---- the mouse --------------------------------------------------------------

void CTimelineView::OnLButtonDown(UINT, CPoint point)
{
    // OnSetCursor has chosen the mode for this spot. The zoom modes have no case here, since they
    // act when the button is released.
    switch (m_nMode) {
    case kModeResize:
        if (m_nHoveredTrack >= 0 && m_nHoveredTrack < GetTrackCount()) {
            m_ptPress = point;
            SetCapture();
        }
        break;
    case kModeEditPoints:
        if (m_hoveredPoint.nIndex != -1) {
            m_ptPress = point;
            SetCapture();
        }
        break;
    case kModeSelect:
        BeginSelection(point);
        break;
    default:
        break;
    }
    Default();
}

void CTimelineView::OnMouseMove(UINT, CPoint point)
{
    // An x of -1 in m_ptPress means that no press is active; the capture alone does not prove that
    // a drag was begun here.
    if (::GetCapture() == m_hWnd && m_ptPress.x != -1) {
        if (m_nMode == kModeResize)
            ResizeTrack(point);
        else if (m_nMode == kModeEditPoints)
            DragDataPoint(point);
        else if (m_nMode == kModeSelect && m_bSelecting)
            ExtendSelection(point);
    }
    Default();
}

void CTimelineView::OnLButtonUp(UINT, CPoint)
{
    // Read before ReleaseCapture, after which the question would always be answered with no.
    const BOOL bDragging = ::GetCapture() == m_hWnd;
    switch (m_nMode) {
    case kModeResize:
        if (bDragging) {
            ::ReleaseCapture();
            SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
            GetScrollInfo(SB_VERT, &info, SIF_ALL);
            // When shrinking a row has made all rows fit, the bar has nothing left to scroll, so
            // the view goes back to the top.
            if (info.nMax - info.nMin + 1 <= static_cast<int>(info.nPage))
                ScrollVertically(0);
        }
        break;
    case kModeEditPoints:
        if (bDragging) {
            ::ReleaseCapture();
            // The data points stay as they were during the drag; the full paint collects them
            // afresh from the changed curve.
            Invalidate(FALSE);
        }
        break;
    case kModeSelect:
        if (bDragging)
            ::ReleaseCapture();
        m_bSelecting = FALSE;
        break;
    case kModeZoomIn:
    case kModeZoomOut:
        if (m_nMode == kModeZoomIn)
            m_scale.Zoomin();
        else
            m_scale.Zoomout();
        UpdateScrollRanges();
        m_bSelectionChanged = TRUE;
        Invalidate(FALSE);
        break;
    default:
        break;
    }
    m_ptPress.SetPoint(-1, -1);
    Default();
}

void CTimelineView::ResizeTrack(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const CPoint inside(std::clamp(point.x, client.left, std::max(client.left, client.right - 1)),
                        std::clamp(point.y, client.top, std::max(client.top, client.bottom - 1)));
    // The pointer itself is put back inside the client, so that the row's edge and the cursor do
    // not drift apart beyond the window.
    if (inside != point) {
        CPoint screen = inside;
        ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
    }
    int nOffset = inside.y - m_ptPress.y;
    if (nOffset == 0)
        return;
    // Reduces nOffset in place when the row would become too low; the rows below are then moved by
    // that same reduced amount and stay joined to it.
    m_tracks[m_nHoveredTrack]->ClampTrackOffset(nOffset);
    for (int i = m_nHoveredTrack + 1; i < GetTrackCount(); ++i)
        m_tracks[i]->OffsetRows(nOffset);
    // Advances by the distance really moved. If the press was at 100, the pointer is at 70 and
    // only -10 was allowed, the press becomes 90; on the way back the row grows again only once
    // the pointer is below 90, where its edge is.
    m_ptPress.y += nOffset;
    m_scale.m_nTracksHeight = GetTracksHeight();
    m_bSelectionChanged = TRUE;
    UpdateScrollRanges();
    Invalidate(FALSE);
}

void CTimelineView::DragDataPoint(CPoint point)
{
    TimelineDataPoint& hovered = m_hoveredPoint;
    if (hovered.pTrack == nullptr || hovered.pWavFile == nullptr)
        return;
    CClientDC dc(this);
    hovered.pTrack->SetSampleAndRedraw(&dc, hovered, point.y);
    // The redraw of the track has painted over the mark, so there is nothing to invert back.
    m_bPointMarked = FALSE;
    CPoint at(hovered.x, point.y);
    ClientToScreen(&at);
    ShowEditStatus(hovered, at);
}

// ---- the selection ----------------------------------------------------------

void CTimelineView::RemoveSelection()
{
    // Resets the state only and paints nothing: callers have to invalidate, or the inverted
    // columns stay on the screen.
    m_nSelectionStart = -1;
    m_nSelectionEnd = -1;
    m_pSelectionTrack = nullptr;
    m_nSelectionSegmentIndex = -1;
    m_selectionSegment = TimelineRect{{0, 0, 0, 0}, nullptr};
    m_bSelecting = FALSE;
}

void CTimelineView::InvertSelectionColumns(int xFrom, int xTo)
{
    CClientDC dc(this);
    const CRect& segment = m_selectionSegment.rect;
    const CRect rect(xFrom, segment.top, xTo, segment.bottom + 1);
    dc.InvertRect(&rect);
}

void CTimelineView::BeginSelection(CPoint point)
{
    if (HasSelection()) {
        RemoveSelection();
        Invalidate(FALSE);
        // Paints immediately, so that the old range is gone before the new column is inverted
        // straight onto the screen below.
        UpdateWindow();
    }
    if (point.x < m_scale.m_nAxisLeft + kFirstSelectableFromAxis || m_nHoveredTrack < 0 ||
        m_nHoveredTrack >= GetTrackCount())
        return;
    CTimelineTrack* pTrack = m_tracks[m_nHoveredTrack].get();
    const int nSegment = pTrack->GetHitPeriod();
    if (nSegment < 0 || nSegment >= static_cast<int>(pTrack->GetPeriods().size()))
        return;
    m_ptPress = point;
    SetCapture();
    m_bSelecting = TRUE;
    m_pSelectionTrack = pTrack;
    m_nSelectionSegmentIndex = nSegment;
    m_selectionSegment = pTrack->GetPeriods()[nSegment];
    // The offset between timeline and curve: for a period that begins at frame 100, a press at
    // frame 130 is shown as wave frame 30.
    m_nCurveStartFrame = m_scale.XToFrame(m_selectionSegment.rect.left);
    m_nSelectionStart = m_nSelectionEnd = m_scale.XToFrame(point.x);
    m_nSelectionXStart = m_scale.FrameToX(m_nSelectionStart);
    // An end one pixel before the start marks the single column of a click, as opposed to a range;
    // DrawSelection sets up the same relation when it derives the positions again.
    m_nSelectionXEnd = m_nSelectionXStart - 1;
    InvertSelectionColumns(m_nSelectionXStart, m_nSelectionXStart + 1);
    CString text;
    text.Format(kSelectionStartFormat, m_nSelectionStart, m_nSelectionStart - m_nCurveStartFrame);
    ShowStatusText(text);
}

void CTimelineView::ExtendSelection(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (point.x >= client.right) {
        // Outside the right edge the view only scrolls and the range stays; the next move inside
        // the client extends it. The scroll also marks the x positions for renewal, because they
        // belong to the old scroll position.
        OnHScroll(SB_LINEDOWN, 0, nullptr);
        return;
    }
    if (point.x < m_scale.m_nAxisLeft + kFirstSelectableFromAxis) {
        OnHScroll(SB_LINEUP, 0, nullptr);
        return;
    }
    const CRect& segment = m_selectionSegment.rect;
    const int x = std::clamp<int>(point.x, segment.left, std::max(segment.left, segment.right - 1));
    const int nEnd = m_scale.XToFrame(x);
    // A move within the same frame changes nothing, except after a click: then the first move
    // turns the single column into a range one block wide.
    if (nEnd == m_nSelectionEnd && !IsSingleColumnSelection())
        return;
    CClientDC dc(this);
    // The old area is worked out and inverted back before the members change, then the new one is
    // inverted. This avoids repainting the track, but the two rectangles must come from the state
    // before and after, in that order.
    const CRect before = SelectionRect();
    dc.InvertRect(&before);
    m_nSelectionEnd = nEnd;
    m_nSelectionXEnd = m_scale.FrameToX(nEnd);
    const CRect after = SelectionRect();
    dc.InvertRect(&after);
    CString text;
    text.Format(kSelectionRangeFormat, m_nSelectionStart, m_nSelectionEnd, SelectionFirstSample(),
                SelectionLastSample());
    ShowStatusText(text);
}

// ---- the context menu ---------------------------------------------------------

void CTimelineView::OnRButtonDown(UINT, CPoint point)
{
    ShowContextMenu(point);
    Default();
}

// Shift+F10 and the Menu key: the same menu at the selected range's top left,
// else at the view's; there is no curve under a key, so the wave file entries
// are those of no curve.
void CTimelineView::OnContextMenu(CWnd*, CPoint point)
{
    // A point other than (-1, -1) comes from the mouse, whose menu OnRButtonDown has already
    // shown; going on would open a second one.
    if (point.x != -1 || point.y != -1)
        return;
    CRect client;
    GetClientRect(&client);
    CRect range = HasSelection() ? SelectionRect() : CRect();
    CPoint at = range.IsRectEmpty() ? client.TopLeft() : range.TopLeft();
    // A selection can be scrolled partly or wholly out of the view; the menu still opens inside
    // the client.
    at.x = std::clamp<LONG>(at.x, client.left, std::max(client.left, client.right - 1));
    at.y = std::clamp<LONG>(at.y, client.top, std::max(client.top, client.bottom - 1));
    ShowContextMenu(at);
}

void CTimelineView::ShowContextMenu(CPoint point)
{
    m_rectRightClick.SetRectEmpty();
    // Set anew for each menu and kept after it closes, because the chosen command arrives as a
    // message of its own and its handler takes the curve from here.
    m_pRightClickWavFile = nullptr;
    int nTrack = -1;
    if (HitTestTracks(point, nTrack) == kTimelineHitCurve) {
        CTimelineTrack* pTrack = m_tracks[nTrack].get();
        const TimelineRect& period = pTrack->GetPeriods()[pTrack->GetHitPeriod()];
        m_rectRightClick = period.rect;
        m_pRightClickWavFile = period.pWavFile;
    }
    CWavFile* pCurve = m_pRightClickWavFile;
    // The conditions build on each other: a curve must exist to be loaded, and be loaded to count
    // as modified. IsModified is thus not asked of a null pointer.
    const BOOL bLoaded = pCurve != nullptr && pCurve->IsLoaded();
    const BOOL bModified = bLoaded && pCurve->IsModified();
    const BOOL bRange = HasSelection();
    const BOOL bPaste = bRange && ::IsClipboardFormatAvailable(m_nClipboardFormat);
    auto state = [](BOOL bEnabled) { return bEnabled ? MF_ENABLED : MF_GRAYED; };

    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING |
                        (m_nMode == kModeZoomIn || m_nMode == kModeZoomOut ? MF_CHECKED : 0),
                    ID_TIMELINE_ZOOM_MODE, "&Zoom Mode");
    menu.AppendMenu(MF_STRING | state(m_scale.m_nUnit == CTimelineScale::kUnitFrames) |
                        (m_bDataPointMode ? MF_CHECKED : 0),
                    ID_TIMELINE_EDIT_DATA_POINTS, "&Edit Data Points Mode");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | state(bModified), ID_TIMELINE_SAVE_WAVE, "&Save Wave File");
    menu.AppendMenu(MF_STRING | state(bLoaded), ID_TIMELINE_SAVE_WAVE_AS, "Save &As Wave File");
    if (pCurve != nullptr)
        menu.AppendMenu(MF_STRING | state(bModified), ID_TIMELINE_RELOAD_WAVE,
                        "&Reload Wave File - Undo all changes");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | state(bRange), ID_TIMELINE_UNSELECT_RANGE, "&Unselect Range");
    menu.AppendMenu(MF_STRING | state(bRange), ID_EDIT_COPY, "Copy");
    menu.AppendMenu(MF_STRING | state(bRange), ID_EDIT_CUT, "Cut");
    menu.AppendMenu(MF_STRING | state(bPaste), ID_EDIT_PASTE, "Paste");
    CPoint screen = point;
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    menu.DestroyMenu();
}

// ---- commands -------------------------------------------------------------------

void CTimelineView::OnZoomMode()
{
    if (m_nMode != kModeZoomIn && m_nMode != kModeZoomOut)
        SetMode(kModeZoomIn);
    else
        SetMode(kModeNormal);
    ClearHoveredDataPoint();
    ShowModeCursor();
}

void CTimelineView::OnEditDataPointsMode()
{
    RemoveSelection();
    Invalidate(FALSE);
    if (m_bDataPointMode) {
        m_bDataPointMode = FALSE;
        ClearHoveredDataPoint();
        if (m_nMode == kModeEditPoints)
            SetMode(kModeNormal);
    } else if (m_scale.m_nUnit == CTimelineScale::kUnitFrames) {
        m_bDataPointMode = TRUE;
        // OnSetCursor never leaves a zoom mode by itself, so without this step the data points
        // could not be reached although their mode is on.
        if (m_nMode == kModeZoomIn || m_nMode == kModeZoomOut)
            SetMode(kModeNormal);
    }
}

void CTimelineView::OnUnselectRange()
{
    if (!HasSelection())
        return;
    RemoveSelection();
    ShowStatusText(CString());
    Invalidate(FALSE);
}

void CTimelineView::OnEditCopy()
{
    if (HasSelection() && SelectionWavFile() != nullptr)
        SelectionWavFile()->CopyToClipboard(SelectionFirstSample(), SelectionLastSample());
}

void CTimelineView::OnEditCut()
{
    if (!HasSelection() || SelectionWavFile() == nullptr)
        return;
    // The sample numbers are derived from the selection, so the cut has to come before the
    // selection is removed. Afterwards the range is dropped, as its frames would no longer name
    // the same samples.
    SelectionWavFile()->Cut(SelectionFirstSample(), SelectionLastSample());
    RemoveSelection();
    Invalidate(FALSE);
}

void CTimelineView::OnEditDelete()
{
    if (!HasSelection() || SelectionWavFile() == nullptr)
        return;
    SelectionWavFile()->DeleteSamples(SelectionFirstSample(), SelectionLastSample());
    RemoveSelection();
    Invalidate(FALSE);
}

void CTimelineView::OnEditPaste()
{
    if (!HasSelection() || SelectionWavFile() == nullptr)
        return;
    // A single click marks an insertion point; a dragged range is replaced.
    SelectionWavFile()->PasteFromClipboard(SelectionFirstSample(), SelectionLastSample(),
                                           IsSingleColumnSelection());
    RemoveSelection();
    Invalidate(FALSE);
}

void CTimelineView::OnUpdateEditRange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelection());
}

void CTimelineView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    BOOL bAvailable = FALSE;
    if (HasSelection()) {
        COleDataObject data;
        // Registered formats lie between 0xC000 and 0xFFFF, so the narrowing to the 16-bit
        // CLIPFORMAT loses nothing. Without a selection the clipboard is not opened at all.
        bAvailable = data.AttachClipboard() &&
                     data.IsDataAvailable(static_cast<CLIPFORMAT>(m_nClipboardFormat));
    }
    pCmdUI->Enable(bAvailable);
}

void CTimelineView::OnSaveWaveFile()
{
    if (m_pRightClickWavFile != nullptr)
        m_pRightClickWavFile->SaveAs(nullptr, FALSE);
    // The save may have read the curve again, keeping another show's change.
    Invalidate(FALSE);
}

void CTimelineView::OnSaveWaveFileAs()
{
    CWavFile* pCurve = m_pRightClickWavFile;
    CString path;
    // A dialog that was cancelled ends the command here, before anything is written.
    if (pCurve == nullptr || !pCurve->IsLoaded() || !pCurve->QuerySaveAsName(path))
        return;
    pCurve->SaveAs(path, TRUE);
}

void CTimelineView::OnReloadWaveFile()
{
    // Dropped before the reload, since the curve read from the file may have another length and
    // the selected samples may no longer exist.
    RemoveSelection();
    if (m_pRightClickWavFile != nullptr && m_pRightClickWavFile->IsLoaded())
        m_pRightClickWavFile->Reload(nullptr);
    Invalidate(FALSE);
}

void CTimelineView::OnViewKey(UINT nID)
{
    CString line;
    // Numbers the separator line from 1: the first command of the mapped range prints 1 and the
    // last one 4.
    line.Format("QV- %u-----------------------------------------------\n", nID - ID_VIEW_KEY_1 + 1);
    ::OutputDebugStringA(line);
}
