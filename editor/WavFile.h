// CWavFile: a value-per-frame curve kept as a RIFF/WAVE file, one 8- or
// 16-bit PCM sample per timeline frame (30 per second). The curves of a show
// live in its document's cache, keyed by file name, so that every timeline
// track naming the same file shares one object. They travel through the
// clipboard in the format "QuivaneCWavFile" as their archive form.
#pragma once

#include "framework/core/HeldFile.h"
#include "framework/core/Map.h"
#include "framework/core/Object.h"
#include "framework/core/String.h"

#include <vector>

class CQuivaneDoc;

class CWavFile : public CObject
{
    DECLARE_SERIAL(CWavFile)
public:
    // Results of Load, as Reload reads them.
    enum LoadResult : int
    {
        kLoadFailed = 0,
        kLoadAlreadyLoaded = 1,
        kLoadRead = 23,
        kLoadNotWav = 24,
        kLoadRetry = 25,
    };

    // Shows one message box; tests install a sink that records the texts.
    using MessageSink = int (*)(LPCTSTR text, UINT type);
    // Asks for the path to save a curve under, starting from its file name:
    // TRUE with the path only when the user confirmed one.
    using SaveAsDialog = BOOL (*)(const CString& fileName, CString& path);

    CWavFile();
    CWavFile(const CWavFile&) = delete;
    CWavFile& operator=(const CWavFile&) = delete;
    ~CWavFile() override;

    void Serialize(CArchive& ar) override;

    // The active document when it is a show, else null.
    static CQuivaneDoc* GetActiveQuivaneDoc();
    static BOOL FindCached(CMapStringToOb& cache, LPCTSTR fileName, CWavFile*& curve);
    // Points curve (when still null and the name is not empty) at the cached
    // curve of that name, entering a new empty one when there is none.
    static void GetCached(CMapStringToOb& cache, const CString& fileName, CWavFile*& curve);
    // The same in the active document's cache; nothing without one.
    static void GetCached(const CString& fileName, CWavFile*& curve);

    // A negative bits value means the curve's own bits per sample.
    WORD GetSample(int index, int bits = -1) const;
    BOOL SetSample(int index, WORD value, int bits);
    BOOL SetSample8(int index, BYTE value);
    BOOL SetSample16(int index, WORD value);
    // Ranges run from sample a to sample b, both included, in either order.
    BOOL DeleteSamples(int a, int b);
    BOOL CopyToClipboard(int a, int b);
    BOOL PasteFromClipboard(int a, int b, BOOL bKeepRange);
    BOOL Cut(int a, int b);

    // Writes the curve to its file (a given name becomes its file name).
    BOOL SaveAs(LPCTSTR pszFileName, BOOL bWriteFlag);
    int Load(LPCTSTR pszFileName);
    BOOL Reload(LPCTSTR pszFileName);
    // Tells the user that the show keeps naming the old file, then asks for
    // a new name; TRUE with the path only when the dialog was confirmed.
    BOOL QuerySaveAsName(CString& path);

    const CString& GetFileName() const { return m_strFileName; }
    BOOL IsModified() const { return m_bModified != 0; }
    void SetModified(BOOL bModified) { m_bModified = bModified ? 1 : 0; }
    BOOL IsLoaded() const { return m_bLoaded != 0; }
    int GetBitsPerSample() const { return m_wBitsPerSample; }
    DWORD GetSampleRate() const { return m_dwSampleRate; }
    DWORD GetDataSize() const { return m_dwDataSize; }
    DWORD GetRiffSize() const { return m_dwRiffSize; }
    const std::vector<BYTE>& GetSampleBytes() const { return m_samples; }
    UINT GetClipboardFormat() const { return m_nClipboardFormat; }

    static MessageSink SetMessageSink(MessageSink sink);
    // Null puts back the system's save dialog.
    static SaveAsDialog SetSaveAsDialog(SaveAsDialog dialog);

private:
    struct ByteRange
    {
        ULONGLONG first;
        ULONGLONG end;
    };

    static int ShowMessage(LPCTSTR text, UINT type);
    BOOL RefuseWideSamples() const;
    int SampleWidth() const;
    bool ToByteRange(int a, int b, ByteRange& range) const;
    BOOL GrowTo(ULONGLONG bytes);
    void ResizeSamples(size_t bytes);
    void InsertBytes(ULONGLONG at, const std::vector<BYTE>& bytes);
    std::vector<BYTE> BuildFileImage();
    BOOL WriteFileImage(const std::vector<BYTE>& image);
    // The answer to a save over a file changed since this curve read it.
    enum class ChangedFileAnswer
    {
        Overwrite,
        Reloaded,
        Cancel,
    };
    ChangedFileAnswer AskAboutChangedFile();
    int ReadFileImage();
    bool ParseFileImage(const std::vector<BYTE>& image, CString& problem);
    void ResetToDefaults();
    void StoreHeader(CArchive& ar) const;
    void LoadArchive(CArchive& ar);

    BYTE m_riffId[4];
    DWORD m_dwRiffSize;
    BYTE m_waveId[4];
    BYTE m_fmtId[4];
    DWORD m_dwFmtSize;
    WORD m_wFormatTag;
    WORD m_wChannels;
    DWORD m_dwSampleRate;
    DWORD m_dwByteRate;
    WORD m_wBlockAlign;
    WORD m_wBitsPerSample;
    BYTE m_dataId[4];
    DWORD m_dwDataSize;
    std::vector<BYTE> m_samples;
    std::vector<BYTE> m_extraFormat;
    CString m_strFileName;
    // The file as this curve last read or wrote it: a save asks before it
    // writes over a change made since by another show or program.
    FileStamp m_fileStamp;
    BYTE m_bModified;
    BYTE m_bLoaded;
    UINT m_nClipboardFormat;
};
