/*
 * Keeps a curve, one sample per show frame, as a mono PCM WAV in memory and moves it between
 * files, the clipboard and a document's cache. Samples are raw little-endian bytes in m_samples;
 * edits work on them directly and keep the data and RIFF sizes in step. Files go through a byte
 * image that is built or parsed in one piece, while the clipboard uses the archive form of
 * Serialize. GetCached hands out the shared curve of a name, Reload fills it and marks it loaded,
 * and SaveAs refuses a curve without that mark.
 */
#include "editor/WavFile.h"

#include "document/QuivaneDoc.h"
#include "framework/Framework.h"
#include "framework/core/Archive.h"
#include "framework/core/File.h"
#include "framework/core/MemFile.h"
#include "toolkit/paths/OXUNCPath.h"
#include "toolkit/paths/OXUNCStandardActor.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CWavFile, CObject, 1)

namespace {

constexpr BYTE kRiffId[4] = {'R', 'I', 'F', 'F'};
constexpr BYTE kWaveId[4] = {'W', 'A', 'V', 'E'};
constexpr BYTE kFmtId[4] = {'f', 'm', 't', ' '};
constexpr BYTE kDataId[4] = {'d', 'a', 't', 'a'};
constexpr LPCTSTR kClipboardFormatName = "QuivaneCWavFile";
constexpr LPCTSTR kWavExtension = "wav";
constexpr LPCTSTR kTempFilePrefix = "qvw";

// Header layout: "RIFF", size, "WAVE", then the chunks.
constexpr DWORD kRiffHeaderBytes = 12;
constexpr DWORD kChunkHeaderBytes = 8;
constexpr DWORD kFormatBlockBytes = 16;
// RIFF size of a curve with a 16-byte format block: data size + this.
constexpr DWORD kRiffOverhead = 36;
constexpr WORD kPcmFormat = 1;
constexpr WORD kDefaultBits = 8;
constexpr DWORD kFramesPerSecond = 30;
constexpr int kMaxSampleBits = 16;
// A curve holds one value per frame: 64 MB is over a year of 16-bit values,
// so anything larger is no curve and is refused before it is allocated.
constexpr ULONGLONG kMaxCurveBytes = 64ull * 1024 * 1024;
constexpr UINT kClipboardGrowBytes = 4096;
constexpr UINT kMaxErrorText = 1024;

constexpr LPCTSTR kWideSamplesMessage =
    "The program currently does not support more than 16 pits per sample!";
constexpr LPCTSTR kNoSaveNameMessage = "No file name to save as has been specified.";
constexpr LPCTSTR kNoLoadNameMessage = "No file name to load as has been specified.";
constexpr LPCTSTR kOpenForWritingFormat = "Could not open File %s, for writing, error returned: %s";
constexpr LPCTSTR kWriteErrorFormat = "Error Writing File %s, error returned: %s";
constexpr LPCTSTR kReadErrorFormat = "Could not read File %s, error returned: %s";
constexpr LPCTSTR kChangedFileFormat =
    "\"%s\" was changed since this show read it (by another show, another copy of Quivane or "
    "another program).\n\nYes: overwrite it with this show's curve.\nNo: read it again, keeping "
    "the other change (this show's changes to the curve are dropped).\nCancel: save nothing.";
constexpr LPCTSTR kRealityCheckFormat =
    "QV- Reality Check, Header.riffSIZE = %d, dwRealityCheck = %d \n";

int DefaultMessageSink(LPCTSTR text, UINT type)
{
    return AfxMessageBox(text, type);
}

// One sink serves all curves. It is never null, since SetMessageSink puts the default in place of
// null, so ShowMessage calls it without a test.
CWavFile::MessageSink g_messageSink = DefaultMessageSink;

constexpr LPCTSTR kSaveAsNote =
    "Note that the file is saved with the new name, but not automatically changed in the script";
constexpr LPCTSTR kSaveAsFilter = "Wav Files|*.wav|All Files (*.*)|*.*||";
// SaveAs relies on the overwrite prompt: for a newly chosen name it skips its own question about a
// changed file.
constexpr DWORD kSaveAsFlags =
    OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES | OFN_ENABLESIZING;

BOOL DefaultSaveAsDialog(const CString& fileName, CString& path)
{
    CFileDialog dialog(FALSE, kWavExtension, fileName, kSaveAsFlags, kSaveAsFilter,
                       AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) {
        return FALSE;
    }
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

CWavFile::SaveAsDialog g_saveAsDialog = DefaultSaveAsDialog;

// System texts end with a line break, which TrimRight drops so that the text fits into a message.
// A code the system has no text for gives length 0 and comes back as its number, such as "error
// 99999".
CString SystemErrorText(DWORD code)
{
    char text[kMaxErrorText] = {};
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, text, kMaxErrorText, nullptr);
    CString result(text, static_cast<int>(std::min<DWORD>(length, kMaxErrorText - 1)));
    result.TrimRight();
    if (result.IsEmpty()) {
        result.Format("error %lu", static_cast<unsigned long>(code));
    }
    return result;
}

CString ExceptionText(CException* exception)
{
    char text[kMaxErrorText] = {};
    exception->GetErrorMessage(text, kMaxErrorText);
    return text;
}

void AppendBytes(std::vector<BYTE>& image, const void* bytes, size_t count)
{
    const BYTE* first = static_cast<const BYTE*>(bytes);
    image.insert(image.end(), first, first + count);
}

// Writes the low bytes of value, least significant first, whatever the machine's own byte order:
// 300 in 2 bytes becomes 0x2C, 0x01.
void AppendNumber(std::vector<BYTE>& image, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        image.push_back(static_cast<BYTE>(value >> (8 * i)));
    }
}

// The inverse of AppendNumber: 0x2C, 0x01 gives 44 + 256 = 300. Nothing is checked against the
// image's end, so the caller must know that at + bytes lies inside it.
DWORD ReadNumber(const std::vector<BYTE>& image, size_t at, int bytes)
{
    DWORD value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<DWORD>(image[at + i]) << (8 * i);
    }
    return value;
}

// Needs four bytes from at onwards inside the image; the caller checks that.
bool HasId(const std::vector<BYTE>& image, size_t at, const BYTE (&id)[4])
{
    return std::memcmp(&image[at], id, 4) == 0;
}

// Reads count bytes in steps, so that a size read from outside that lies
// fails at the end of the archive instead of allocating first.
std::vector<BYTE> ReadBlock(CArchive& ar, ULONGLONG count)
{
    constexpr UINT kStep = 64 * 1024;
    if (count > kMaxCurveBytes) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    std::vector<BYTE> block;
    while (block.size() < count) {
        // The block is never more than 64 KB ahead of what was read: 150000 bytes go as 65536,
        // 65536 and 18928. A short read throws, so callers never get an incomplete block.
        const UINT step = static_cast<UINT>(std::min<ULONGLONG>(kStep, count - block.size()));
        const size_t at = block.size();
        block.resize(at + step);
        if (ar.Read(&block[at], step) != step) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
    }
    return block;
}

// The window that owns what the curves put on the clipboard: the main
// window, or a message-only window when there is none (tests, start-up).
HWND ClipboardOwner()
{
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->GetSafeHwnd() != nullptr) {
        return main->GetSafeHwnd();
    }
    // Created by the first call that finds no main window and kept from then on, so later calls
    // share it.
    static HWND owner =
        ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    return owner;
}

BOOL PutOnClipboard(UINT format, const BYTE* bytes, size_t count)
{
    // The clipboard takes movable memory only. At least one byte is asked for, because a movable
    // block of size 0 is created discarded and cannot be locked.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::max<size_t>(count, 1));
    if (memory == nullptr) {
        AfxThrowMemoryException();
    }
    std::memcpy(::GlobalLock(memory), bytes, count);
    ::GlobalUnlock(memory);
    if (!::OpenClipboard(ClipboardOwner())) {
        ::GlobalFree(memory);
        return FALSE;
    }
    ::EmptyClipboard();
    // Once this succeeds the system owns the memory and it must not be freed here. After a failure
    // it still belongs to this function, which frees it below.
    const bool placed = ::SetClipboardData(format, memory) != nullptr;
    ::CloseClipboard();
    if (!placed) {
        ::GlobalFree(memory);
    }
    return placed;
}

bool ReadClipboard(UINT format, std::vector<BYTE>& bytes)
{
    if (!::IsClipboardFormatAvailable(format) || !::OpenClipboard(ClipboardOwner())) {
        return false;
    }
    HGLOBAL memory = ::GetClipboardData(format);
    const void* data = memory == nullptr ? nullptr : ::GlobalLock(memory);
    if (data != nullptr) {
        // GlobalSize may report more than was put in, as allocations are rounded up. The archive
        // form carries its own lengths, so the surplus at the end is not read.
        const size_t size = ::GlobalSize(memory);
        // The memory stays the clipboard's: the bytes are copied out before it is closed, and the
        // handle is not freed.
        bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
        ::GlobalUnlock(memory);
    }
    ::CloseClipboard();
    return data != nullptr;
}

// Case does not matter, so "WAV" matches too. Load and SaveAs turn away other extensions without
// showing a message.
bool HasWavExtension(const CString& fileName)
{
    COXUNCPath path;
    path = fileName;
    CString extension;
    path.GetExtension(extension, FALSE);
    return extension.CompareNoCase(kWavExtension) == 0;
}

} // namespace

CWavFile::CWavFile()
{
    ResetToDefaults();
    m_bModified = 0;
    m_bLoaded = 0;
    // Registering the same name again yields the same number, in this process or another one. So
    // each curve may register it, and what one running copy puts on the clipboard another can
    // paste.
    m_nClipboardFormat = ::RegisterClipboardFormatA(kClipboardFormatName);
}

CWavFile::~CWavFile() = default;

void CWavFile::ResetToDefaults()
{
    std::memcpy(m_riffId, kRiffId, 4);
    std::memcpy(m_waveId, kWaveId, 4);
    std::memcpy(m_fmtId, kFmtId, 4);
    std::memcpy(m_dataId, kDataId, 4);
    // An empty curve's RIFF size is 36: 4 bytes for "WAVE", 8 + 16 for the format chunk and 8 for
    // the data chunk's header. The file's first 8 bytes are not counted.
    m_dwRiffSize = kRiffOverhead;
    m_dwFmtSize = kFormatBlockBytes;
    m_wFormatTag = kPcmFormat;
    m_wChannels = 1;
    // One sample per frame makes the frame rate the sample rate. With one channel of one byte per
    // sample, the byte rate is 30 as well.
    m_dwSampleRate = kFramesPerSecond;
    m_dwByteRate = kFramesPerSecond;
    m_wBlockAlign = 1;
    m_wBitsPerSample = kDefaultBits;
    m_dwDataSize = 0;
    m_samples.clear();
    m_extraFormat.clear();
}

// Null brings the default sink back. The previous sink is returned so that the caller can restore
// it later.
CWavFile::MessageSink CWavFile::SetMessageSink(MessageSink sink)
{
    MessageSink previous = g_messageSink;
    g_messageSink = sink != nullptr ? sink : DefaultMessageSink;
    return previous;
}

CWavFile::SaveAsDialog CWavFile::SetSaveAsDialog(SaveAsDialog dialog)
{
    SaveAsDialog previous = g_saveAsDialog;
    g_saveAsDialog = dialog != nullptr ? dialog : DefaultSaveAsDialog;
    return previous;
}

int CWavFile::ShowMessage(LPCTSTR text, UINT type)
{
    return g_messageSink(text, type);
}

// ---- the cache ----------------------------------------------------------

CQuivaneDoc* CWavFile::GetActiveQuivaneDoc()
{
    CWnd* main = AfxGetMainWnd();
    // The static casts check nothing themselves, so the runtime class is tested before each. A
    // main window that is no frame, a missing document or one of another class all give null.
    if (main == nullptr || !main->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        return nullptr;
    }
    CFrameWnd* frame = static_cast<CFrameWnd*>(main)->GetActiveFrame();
    CDocument* document = frame != nullptr ? frame->GetActiveDocument() : nullptr;
    if (document == nullptr || !document->IsKindOf(RUNTIME_CLASS(CQuivaneDoc))) {
        return nullptr;
    }
    return static_cast<CQuivaneDoc*>(document);
}

// curve is written on success only. A missing name, a null entry or an object of another class
// leaves it as it was.
BOOL CWavFile::FindCached(CMapStringToOb& cache, LPCTSTR fileName, CWavFile*& curve)
{
    CObject* found = nullptr;
    if (!cache.Lookup(fileName, found) || found == nullptr ||
        !found->IsKindOf(RUNTIME_CLASS(CWavFile))) {
        return FALSE;
    }
    curve = static_cast<CWavFile*>(found);
    return TRUE;
}

// Only a null curve is filled, and only for a name that is not empty. An unknown name gets a new
// curve stored under it, which is neither loaded nor given that file name yet; Reload does both.
// Callers asking for the same name share one object, so an edit through one pointer shows through
// the others.
void CWavFile::GetCached(CMapStringToOb& cache, const CString& fileName, CWavFile*& curve)
{
    if (curve != nullptr || fileName.IsEmpty()) {
        return;
    }
    CWavFile* cached = nullptr;
    if (!FindCached(cache, fileName, cached)) {
        cached = new CWavFile;
        cache.SetAt(fileName, cached);
    }
    curve = cached;
}

// Without an active document of the right class curve stays as it was, so callers must be prepared
// for null.
void CWavFile::GetCached(const CString& fileName, CWavFile*& curve)
{
    CQuivaneDoc* document = GetActiveQuivaneDoc();
    if (document != nullptr) {
        GetCached(document->WaveFiles, fileName, curve);
    }
}

// ---- samples ------------------------------------------------------------

int CWavFile::SampleWidth() const
{
    // Holds for depths up to 16 only, which is why deleting, copying and pasting call
    // RefuseWideSamples before they work out byte offsets.
    return m_wBitsPerSample > 8 ? 2 : 1;
}

// TRUE means refused, with the message already shown, so callers just return.
BOOL CWavFile::RefuseWideSamples() const
{
    if (m_wBitsPerSample <= kMaxSampleBits) {
        return FALSE;
    }
    ShowMessage(kWideSamplesMessage, MB_OK);
    return TRUE;
}

// The bytes of samples min(a,b) to max(a,b); false for a range that lies
// wholly before sample 0.
bool CWavFile::ToByteRange(int a, int b, ByteRange& range) const
{
    // The ends may come in either order and both are included. With 16-bit samples, 4 and 2 give
    // bytes 4 up to but not including 10, and -3 and 1 give 0 up to 4. The end is not cut to the
    // curve's length; callers do that.
    const LONGLONG first = std::max(std::min(a, b), 0);
    const LONGLONG last = std::max(a, b);
    if (last < 0) {
        return false;
    }
    const int width = SampleWidth();
    range.first = static_cast<ULONGLONG>(first) * width;
    range.end = static_cast<ULONGLONG>(last) * width + width;
    return true;
}

void CWavFile::ResizeSamples(size_t bytes)
{
    // The RIFF size moves by the difference instead of being set anew, so that extra format bytes
    // it counts stay counted. Shrinking from 10 bytes to 4 is a change of -6 and takes a RIFF size
    // of 46 to 40.
    const LONGLONG change = static_cast<LONGLONG>(bytes) - static_cast<LONGLONG>(m_samples.size());
    m_samples.resize(bytes, 0);
    m_dwDataSize = static_cast<DWORD>(bytes);
    m_dwRiffSize = static_cast<DWORD>(m_dwRiffSize + change);
}

// Grows the block with zero samples; a curve larger than any show refuses.
BOOL CWavFile::GrowTo(ULONGLONG bytes)
{
    if (bytes > kMaxCurveBytes) {
        return FALSE;
    }
    // Never shrinks: a size the block already covers succeeds and changes nothing.
    if (bytes > m_samples.size()) {
        ResizeSamples(static_cast<size_t>(bytes));
    }
    return TRUE;
}

WORD CWavFile::GetSample(int index, int bits) const
{
    // A negative bits asks for the curve's own depth.
    if (bits < 0) {
        bits = m_wBitsPerSample;
    }
    if (index < 0) {
        return 0;
    }
    const int width = bits == 8 ? 1 : 2;
    const ULONGLONG at = static_cast<ULONGLONG>(index) * width;
    // The whole sample must lie inside the block. In 5 bytes, 16-bit sample 2 would need bytes 4
    // and 5, so it reads as 0, like any index past the end.
    if (at + width > m_samples.size()) {
        return 0;
    }
    return width == 1 ? m_samples[at] : static_cast<WORD>(m_samples[at] | (m_samples[at + 1] << 8));
}

// The width written comes from bits alone, so the caller must pass the depth the curve really has.
BOOL CWavFile::SetSample(int index, WORD value, int bits)
{
    return bits == 8 ? SetSample8(index, static_cast<BYTE>(value)) : SetSample16(index, value);
}

BOOL CWavFile::SetSample8(int index, BYTE value)
{
    // Writing past the end is allowed, and the gap becomes zeros: setting index 6 in a curve of 3
    // samples makes it 7 long, with 3 to 5 zero. A refused write does not mark the curve modified.
    if (index < 0 || !GrowTo(static_cast<ULONGLONG>(index) + 1)) {
        return FALSE;
    }
    m_samples[index] = value;
    m_bModified = 1;
    return TRUE;
}

BOOL CWavFile::SetSample16(int index, WORD value)
{
    // A negative index wraps to a huge offset here, but the next test looks at the index first,
    // before the offset is used.
    const ULONGLONG at = static_cast<ULONGLONG>(index) * 2;
    if (index < 0 || !GrowTo(at + 2)) {
        return FALSE;
    }
    // Low byte first, as in the file: 0x1234 is stored as 0x34, 0x12. GetSample puts the two
    // together in the same order.
    m_samples[at] = static_cast<BYTE>(value);
    m_samples[at + 1] = static_cast<BYTE>(value >> 8);
    m_bModified = 1;
    return TRUE;
}

BOOL CWavFile::DeleteSamples(int a, int b)
{
    // The empty curve is tested first, so it fails quietly whatever its depth.
    if (m_samples.empty() || RefuseWideSamples()) {
        return FALSE;
    }
    ByteRange range;
    if (!ToByteRange(a, b, range) || range.first >= m_samples.size()) {
        return FALSE;
    }
    // A range may run past the end and is cut there: deleting 8 to 20 from ten 8-bit samples
    // removes 2 bytes, and both sizes drop by 2.
    range.end = std::min<ULONGLONG>(range.end, m_samples.size());
    const DWORD removed = static_cast<DWORD>(range.end - range.first);
    m_samples.erase(m_samples.begin() + static_cast<ptrdiff_t>(range.first),
                    m_samples.begin() + static_cast<ptrdiff_t>(range.end));
    m_dwDataSize -= removed;
    m_dwRiffSize -= removed;
    m_bModified = 1;
    return TRUE;
}

BOOL CWavFile::CopyToClipboard(int a, int b)
{
    if (RefuseWideSamples()) {
        return FALSE;
    }
    ByteRange range;
    if (!ToByteRange(a, b, range) || range.end - range.first > kMaxCurveBytes) {
        return FALSE;
    }
    // The range travels as a complete curve in this curve's format, so that pasting can read it
    // back with the same Serialize. The file name and extra format bytes are not taken along, and
    // the piece keeps a 16-byte format block.
    CWavFile piece;
    std::memcpy(piece.m_riffId, m_riffId, 4);
    std::memcpy(piece.m_waveId, m_waveId, 4);
    std::memcpy(piece.m_fmtId, m_fmtId, 4);
    std::memcpy(piece.m_dataId, m_dataId, 4);
    piece.m_wFormatTag = m_wFormatTag;
    piece.m_wChannels = m_wChannels;
    piece.m_dwSampleRate = m_dwSampleRate;
    piece.m_dwByteRate = m_dwByteRate;
    piece.m_wBlockAlign = m_wBlockAlign;
    piece.m_wBitsPerSample = m_wBitsPerSample;
    // Samples of the range beyond this curve's end go as zeros.
    piece.ResizeSamples(static_cast<size_t>(range.end - range.first));
    // Ten 8-bit samples copied from 8 to 12 give five bytes: samples 8 and 9, then three zeros.
    // For a range wholly beyond the end, available is not above range.first and nothing is copied.
    const ULONGLONG available = std::min<ULONGLONG>(range.end, m_samples.size());
    if (available > range.first) {
        std::memcpy(piece.m_samples.data(), &m_samples[range.first],
                    static_cast<size_t>(available - range.first));
    }
    CMemFile memory(kClipboardGrowBytes);
    {
        CArchive ar(&memory, CArchive::store, kClipboardGrowBytes);
        piece.Serialize(ar);
        // The archive buffers what it writes. Closing it moves the rest into the memory file, so
        // this must come before the length is taken.
        ar.Close();
    }
    const UINT length = static_cast<UINT>(memory.GetLength());
    // Detach hands the buffer over to this function, which has to release it with free once the
    // clipboard has its own copy.
    BYTE* bytes = memory.Detach();
    const BOOL placed = PutOnClipboard(m_nClipboardFormat, bytes, length);
    free(bytes);
    return placed;
}

void CWavFile::InsertBytes(ULONGLONG at, const std::vector<BYTE>& bytes)
{
    // A position past the end is first reached with zeros, otherwise the iterator below would lie
    // outside the block. Inserting 4 bytes at 12 into 10 bytes gives 16, with bytes 10 and 11
    // zero. ResizeSamples has already counted the gap, so only the inserted bytes are added to the
    // sizes.
    if (at > m_samples.size()) {
        ResizeSamples(static_cast<size_t>(at));
    }
    m_samples.insert(m_samples.begin() + static_cast<ptrdiff_t>(at), bytes.begin(), bytes.end());
    m_dwDataSize += static_cast<DWORD>(bytes.size());
    m_dwRiffSize += static_cast<DWORD>(bytes.size());
}

BOOL CWavFile::PasteFromClipboard(int a, int b, BOOL bKeepRange)
{
    std::vector<BYTE> clipboard;
    if (!ReadClipboard(m_nClipboardFormat, clipboard)) {
        return FALSE;
    }
    CWavFile piece;
    try {
        CMemFile memory(clipboard.data(), static_cast<UINT>(clipboard.size()));
        CArchive ar(&memory, CArchive::load);
        piece.Serialize(ar);
    } catch (CException* e) {
        // Clipboard bytes that do not hold a whole curve end here, with this curve unchanged.
        e->Delete();
        return FALSE;
    }
    // Refused before the range is deleted, so that a refusal changes nothing.
    if (RefuseWideSamples()) {
        return FALSE;
    }
    if (!bKeepRange) {
        DeleteSamples(a, b);
    }
    const ULONGLONG at = static_cast<ULONGLONG>(std::max(a, 0)) * SampleWidth();
    if (std::max<ULONGLONG>(at, m_samples.size()) + piece.m_samples.size() > kMaxCurveBytes) {
        return FALSE;
    }
    InsertBytes(at, piece.m_samples);
    m_bModified = 1;
    // With a 16-byte format block the two traced numbers should agree; a longer block makes the
    // first larger by its extra bytes.
    AfxTrace(kRealityCheckFormat, static_cast<int>(m_dwRiffSize),
             static_cast<int>(m_dwDataSize + kRiffOverhead));
    return TRUE;
}

BOOL CWavFile::Cut(int a, int b)
{
    // Nothing is deleted unless the copy reached the clipboard, so a failed cut loses no samples.
    if (!CopyToClipboard(a, b)) {
        return FALSE;
    }
    DeleteSamples(a, b);
    return TRUE;
}

// ---- archive form (the clipboard) ---------------------------------------

void CWavFile::StoreHeader(CArchive& ar) const
{
    // A format block announced longer than the bytes held is stored as 16
    // bytes, so that the reader never expects bytes that do not follow.
    const DWORD fmtSize = m_extraFormat.empty() ? kFormatBlockBytes : m_dwFmtSize;
    ar.Write(m_riffId, 4);
    ar << m_dwRiffSize;
    ar.Write(m_waveId, 4);
    ar.Write(m_fmtId, 4);
    ar << fmtSize << m_wFormatTag << m_wChannels << m_dwSampleRate << m_dwByteRate << m_wBlockAlign
       << m_wBitsPerSample;
    ar.Write(m_dataId, 4);
    ar << m_dwDataSize;
}

void CWavFile::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        LoadArchive(ar);
        return;
    }
    StoreHeader(ar);
    if (!m_samples.empty()) {
        ar.Write(m_samples.data(), static_cast<UINT>(m_samples.size()));
    }
    // Here the extra format bytes follow the samples, while the file form keeps them inside the
    // format chunk. LoadArchive reads in this same order, so the two must change together.
    if (!m_extraFormat.empty()) {
        ar.Write(m_extraFormat.data(), static_cast<UINT>(m_extraFormat.size()));
    }
    ar << m_strFileName << m_bModified << m_bLoaded;
}

// Everything is read into a new curve first and taken over only when the
// whole form was read, so a damaged form leaves this curve as it was.
void CWavFile::LoadArchive(CArchive& ar)
{
    CWavFile read;
    ar.Read(read.m_riffId, 4);
    ar >> read.m_dwRiffSize;
    ar.Read(read.m_waveId, 4);
    ar.Read(read.m_fmtId, 4);
    ar >> read.m_dwFmtSize >> read.m_wFormatTag >> read.m_wChannels >> read.m_dwSampleRate >>
        read.m_dwByteRate >> read.m_wBlockAlign >> read.m_wBitsPerSample;
    ar.Read(read.m_dataId, 4);
    ar >> read.m_dwDataSize;
    read.m_samples = ReadBlock(ar, read.m_dwDataSize);
    // Only what exceeds 16 bytes was stored apart: a format size of 18 means 2 more bytes to read.
    if (read.m_dwFmtSize > kFormatBlockBytes) {
        read.m_extraFormat = ReadBlock(ar, read.m_dwFmtSize - kFormatBlockBytes);
    }
    ar >> read.m_strFileName >> read.m_bModified >> read.m_bLoaded;
    std::memcpy(m_riffId, read.m_riffId, 4);
    m_dwRiffSize = read.m_dwRiffSize;
    std::memcpy(m_waveId, read.m_waveId, 4);
    std::memcpy(m_fmtId, read.m_fmtId, 4);
    m_dwFmtSize = read.m_dwFmtSize;
    m_wFormatTag = read.m_wFormatTag;
    m_wChannels = read.m_wChannels;
    m_dwSampleRate = read.m_dwSampleRate;
    m_dwByteRate = read.m_dwByteRate;
    m_wBlockAlign = read.m_wBlockAlign;
    m_wBitsPerSample = read.m_wBitsPerSample;
    std::memcpy(m_dataId, read.m_dataId, 4);
    m_dwDataSize = read.m_dwDataSize;
    // The buffers change places instead of being copied; the old samples go when read is
    // destroyed.
    m_samples.swap(read.m_samples);
    m_extraFormat.swap(read.m_extraFormat);
    m_strFileName = read.m_strFileName;
    m_bModified = read.m_bModified;
    m_bLoaded = read.m_bLoaded;
}

// ---- files --------------------------------------------------------------

std::vector<BYTE> CWavFile::BuildFileImage()
{
    // With no extra bytes held, a larger announced size would make a reader take the data chunk's
    // header for part of the format. The member itself is corrected, so it agrees with the file
    // from then on.
    if (m_dwFmtSize > kFormatBlockBytes && m_extraFormat.empty()) {
        m_dwFmtSize = kFormatBlockBytes;
    }
    std::vector<BYTE> image;
    // 36 + 8 is the whole fixed header of 44 bytes, since the RIFF size leaves out the first 8.
    image.reserve(kRiffOverhead + 8 + m_extraFormat.size() + m_samples.size());
    AppendBytes(image, m_riffId, 4);
    AppendNumber(image, m_dwRiffSize, 4);
    AppendBytes(image, m_waveId, 4);
    AppendBytes(image, m_fmtId, 4);
    AppendNumber(image, m_dwFmtSize, 4);
    AppendNumber(image, m_wFormatTag, 2);
    AppendNumber(image, m_wChannels, 2);
    AppendNumber(image, m_dwSampleRate, 4);
    AppendNumber(image, m_dwByteRate, 4);
    AppendNumber(image, m_wBlockAlign, 2);
    AppendNumber(image, m_wBitsPerSample, 2);
    AppendBytes(image, m_extraFormat.data(), m_extraFormat.size());
    AppendBytes(image, m_dataId, 4);
    AppendNumber(image, static_cast<DWORD>(m_samples.size()), 4);
    AppendBytes(image, m_samples.data(), m_samples.size());
    return image;
}

// Writes a temporary file in the curve's folder and puts it in the place of
// the old file only when every byte is written, so the old file is never lost.
BOOL CWavFile::WriteFileImage(const std::vector<BYTE>& image)
{
    COXUNCPath target;
    target = m_strFileName;
    COXUNCPath folder(target);
    folder.File().Empty();
    // A bare file name has no folder part, so the current directory is used.
    if (folder.IsEmpty()) {
        folder = ".\\";
    }
    COXUNCPath temporary;
    HRESULT hr = g_UNCStandardActor.CreateTempFile(folder, kTempFilePrefix, temporary);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (SUCCEEDED(hr)) {
        handle = OpenFileWhenReleased(temporary.Full(), GENERIC_WRITE, 0, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        // When creating the temporary file failed, the system's error code is in the low 16 bits
        // of the result: 0x80070005 gives 5. Otherwise the open itself failed and the last error
        // tells why.
        const CString reason = SystemErrorText(FAILED(hr) ? hr & 0xFFFF : ::GetLastError());
        if (SUCCEEDED(hr)) {
            ::DeleteFileA(temporary.Full());
        }
        CString text;
        text.Format(kOpenForWritingFormat, (LPCTSTR)m_strFileName, (LPCTSTR)reason);
        ShowMessage(text, MB_OK);
        return FALSE;
    }
    CFile file(handle);
    file.SetFilePath(temporary.Full());
    CString failure;
    try {
        file.Write(image.data(), static_cast<UINT>(image.size()));
        // Flush and Close stay inside the try because a write error may only appear there, and it
        // must keep the old file from being replaced.
        file.Flush();
        file.Close();
    } catch (CException* e) {
        failure = ExceptionText(e);
        e->Delete();
        // Abort closes the handle without throwing again, so that the temporary file can be
        // deleted below.
        file.Abort();
    }
    if (failure.IsEmpty() && !ReplaceFileWhenReleased(temporary.Full(), m_strFileName)) {
        failure = SystemErrorText(::GetLastError());
    }
    if (!failure.IsEmpty()) {
        ::DeleteFileA(temporary.Full());
        CString text;
        text.Format(kWriteErrorFormat, (LPCTSTR)m_strFileName, (LPCTSTR)failure);
        ShowMessage(text, MB_OK);
        return FALSE;
    }
    // The new stamp describes the file just put in place. Without it the next save would take this
    // write for somebody else's change and ask about it.
    m_fileStamp = ReadFileStamp(m_strFileName);
    return TRUE;
}

CWavFile::ChangedFileAnswer CWavFile::AskAboutChangedFile()
{
    CString question;
    question.Format(kChangedFileFormat, (LPCTSTR)m_strFileName);
    const int answer = ShowMessage(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDYES) {
        return ChangedFileAnswer::Overwrite;
    }
    // Anything but Yes and No counts as Cancel.
    if (answer != IDNO) {
        return ChangedFileAnswer::Cancel;
    }
    // A file that no longer reads is asked about again at the next save.
    const FileStamp before = m_fileStamp;
    if (ReadFileImage() != kLoadRead) {
        // ReadFileImage replaced the stamp before it tried to read. The old one goes back so that
        // the file still counts as changed.
        m_fileStamp = before;
        return ChangedFileAnswer::Cancel;
    }
    m_bModified = 0;
    return ChangedFileAnswer::Reloaded;
}

BOOL CWavFile::SaveAs(LPCTSTR pszFileName, BOOL bWriteFlag)
{
    // Every caller passes a zero flag and expects the curve written, so the
    // flag no longer cancels the save.
    (void)bWriteFlag;
    if (!m_bLoaded) {
        return FALSE;
    }
    // A new name was chosen in a dialog that asked before it was written over.
    const bool ownFile =
        pszFileName == nullptr || *pszFileName == '\0' || m_strFileName == pszFileName;
    if (!ownFile) {
        m_strFileName = pszFileName;
    }
    if (m_strFileName.IsEmpty()) {
        ShowMessage(kNoSaveNameMessage, MB_OK);
        return FALSE;
    }
    if (!HasWavExtension(m_strFileName)) {
        return FALSE;
    }
    // The stamp belongs to the curve's own file and says nothing about a newly named one, so only
    // the own file is compared.
    if (ownFile && FileChangedSince(m_fileStamp, m_strFileName)) {
        const ChangedFileAnswer answer = AskAboutChangedFile();
        if (answer != ChangedFileAnswer::Overwrite) {
            // After a reload the curve and the file agree, so the save counts as done although
            // nothing was written. Cancel reports failure.
            return answer == ChangedFileAnswer::Reloaded;
        }
    }
    if (!WriteFileImage(BuildFileImage())) {
        return FALSE;
    }
    m_bModified = 0;
    return TRUE;
}

// Checks every size read against the bytes that are really there.
bool CWavFile::ParseFileImage(const std::vector<BYTE>& image, CString& problem)
{
    const size_t length = image.size();
    // The length comes first, because HasId and ReadNumber check no bounds; 12 bytes cover both
    // names and the size between them.
    if (length < kRiffHeaderBytes || !HasId(image, 0, kRiffId) || !HasId(image, 8, kWaveId)) {
        problem = "not a RIFF/WAVE file";
        return false;
    }
    // The stored size leaves out the first 8 bytes: a 44-byte file without samples says 36. The
    // sum is 64 bits wide, since 0xFFFFFFFF + 8 would wrap to 7 in 32 bits and pass the first
    // test. Bytes after riffEnd are ignored.
    const ULONGLONG riffEnd = ULONGLONG(ReadNumber(image, 4, 4)) + kChunkHeaderBytes;
    if (riffEnd > length || riffEnd < kRiffHeaderBytes) {
        problem = "the RIFF size runs past the end of the file";
        return false;
    }
    const BYTE* format = nullptr;
    DWORD formatSize = 0;
    const BYTE* data = nullptr;
    DWORD dataSize = 0;
    // Format and data may come in either order. Other chunks are passed over, and of a repeated
    // one the first counts. Fewer than 8 bytes left at the end are no chunk and stop the walk.
    for (ULONGLONG at = kRiffHeaderBytes; at + kChunkHeaderBytes <= riffEnd;) {
        const DWORD size = ReadNumber(image, static_cast<size_t>(at) + 4, 4);
        const ULONGLONG body = at + kChunkHeaderBytes;
        if (body + size > riffEnd) {
            problem = "a chunk runs past the end of the file";
            return false;
        }
        if (HasId(image, static_cast<size_t>(at), kFmtId) && format == nullptr) {
            format = &image[static_cast<size_t>(body)];
            formatSize = size;
        } else if (HasId(image, static_cast<size_t>(at), kDataId) && data == nullptr) {
            data = image.data() + body;
            dataSize = size;
        }
        // Chunks start at even offsets, and a pad byte after an odd size is not counted in it: a
        // body at 44 with 5 bytes leads to 50.
        at = body + size + (size & 1);
    }
    if (format == nullptr || data == nullptr || formatSize < kFormatBlockBytes) {
        problem = "the format or data chunk is missing";
        return false;
    }
    const std::vector<BYTE> block(format, format + formatSize);
    const WORD formatTag = static_cast<WORD>(ReadNumber(block, 0, 2));
    const WORD channels = static_cast<WORD>(ReadNumber(block, 2, 2));
    const WORD bits = static_cast<WORD>(ReadNumber(block, 14, 2));
    // The sample methods take one sample per index, in one or two bytes; other layouts would be
    // read wrongly.
    if (formatTag != kPcmFormat || channels != 1 || (bits != 8 && bits != kMaxSampleBits)) {
        problem = "only one channel of 8- or 16-bit PCM samples can be a curve";
        return false;
    }
    // Each refusal lies above this line, so a file that is turned away leaves the curve as it was.
    ResetToDefaults();
    m_dwFmtSize = formatSize;
    m_wFormatTag = formatTag;
    m_wChannels = channels;
    m_dwSampleRate = ReadNumber(block, 4, 4);
    m_dwByteRate = ReadNumber(block, 8, 4);
    m_wBlockAlign = static_cast<WORD>(ReadNumber(block, 12, 2));
    m_wBitsPerSample = bits;
    m_extraFormat.assign(block.begin() + kFormatBlockBytes, block.end());
    m_samples.assign(data, data + dataSize);
    m_dwDataSize = dataSize;
    // Worked out anew rather than taken from the file, because the chunks passed over are not
    // kept. 100 data bytes with an 18-byte format block give 100 + 36 + 2 = 138.
    m_dwRiffSize = dataSize + kRiffOverhead + (formatSize - kFormatBlockBytes);
    return true;
}

int CWavFile::ReadFileImage()
{
    // Taken before the read: a change made during it is asked about too.
    m_fileStamp = ReadFileStamp(m_strFileName);
    CFile file;
    CFileException openError;
    // Others may read the file meanwhile but not write to it, so its length and its bytes belong
    // together.
    if (!file.Open(m_strFileName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary,
                   &openError)) {
        // A curve whose file does not exist yet starts empty and is written
        // by its first save.
        if (openError.m_cause == CFileException::fileNotFound) {
            // The result counts as read, so Reload marks the curve as loaded and SaveAs will then
            // accept it.
            ResetToDefaults();
            return kLoadRead;
        }
        CString text;
        text.Format(kReadErrorFormat, (LPCTSTR)m_strFileName, (LPCTSTR)ExceptionText(&openError));
        ShowMessage(text, MB_OK);
        return kLoadFailed;
    }
    CString problem;
    std::vector<BYTE> image;
    try {
        const ULONGLONG length = file.GetLength();
        // Tested before the image is allocated. The 64 KB on top of the largest curve leave room
        // for a longer format block and other chunks.
        if (length > kMaxCurveBytes + kRiffOverhead + 0x10000) {
            problem = "the file is too large to be a curve";
        } else {
            image.resize(static_cast<size_t>(length));
            if (file.Read(image.data(), static_cast<UINT>(length)) != length) {
                problem = "the file could not be read whole";
            }
        }
    } catch (CException* e) {
        problem = ExceptionText(e);
        e->Delete();
    }
    if (problem.IsEmpty() && ParseFileImage(image, problem)) {
        return kLoadRead;
    }
    CString text;
    text.Format(kReadErrorFormat, (LPCTSTR)m_strFileName, (LPCTSTR)problem);
    ShowMessage(text, MB_OK);
    return kLoadFailed;
}

int CWavFile::Load(LPCTSTR pszFileName)
{
    const bool named = pszFileName != nullptr && *pszFileName != '\0';
    if (!named && m_strFileName.IsEmpty()) {
        ShowMessage(kNoLoadNameMessage, MB_OK);
        return kLoadFailed;
    }
    // A loaded curve asked for by its own name is not read again, so unsaved edits survive. A null
    // or empty name skips this test and reads the curve's file anew.
    if (named && m_bLoaded && m_strFileName == pszFileName) {
        return kLoadAlreadyLoaded;
    }
    if (named) {
        m_strFileName = pszFileName;
    }
    if (!HasWavExtension(m_strFileName)) {
        return kLoadNotWav;
    }
    const int result = ReadFileImage();
    // m_bLoaded is not set here; Reload does that after a successful read.
    if (result == kLoadRead) {
        m_bModified = 0;
    }
    return result;
}

BOOL CWavFile::Reload(LPCTSTR pszFileName)
{
    int result = Load(pszFileName);
    while (result == kLoadRetry) {
        result = Load(pszFileName);
    }
    switch (result) {
    case kLoadFailed:
    case kLoadNotWav:
        // The name is dropped, so a later Load without a name reports that none was given instead
        // of trying this file again.
        m_strFileName.Empty();
        return FALSE;
    case kLoadRead:
        m_bLoaded = 1;
        return TRUE;
    default:
        return TRUE;
    }
}

BOOL CWavFile::QuerySaveAsName(CString& path)
{
    ShowMessage(kSaveAsNote, MB_OK);
    // path is written only when a name was chosen, so cancelling leaves the caller's text alone.
    // The curve keeps its own name until SaveAs is called with the new one.
    CString chosen;
    if (!g_saveAsDialog(m_strFileName, chosen)) {
        return FALSE;
    }
    path = chosen;
    return TRUE;
}
