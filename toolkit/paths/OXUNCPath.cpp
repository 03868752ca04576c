/*
 * Holds a path in two forms, the full text and its server, share, directory and file parts, and
 * converts between them on demand. SplitFull brings the parts up to date and BuildFull the text,
 * steered by m_bPartsValid and m_bFullValid. The accessors that return a part by reference mark
 * the full text as stale, since the caller may write through it; NormalizeParts then tidies the
 * separators before the parts are joined again. The Get methods do the same work on a copy and
 * leave the object as it is.
 */
#include "toolkit/paths/OXUNCPath.h"

#include "framework/core/CodePage.h"
#include "toolkit/paths/OXUNCStandardActor.h"

#include <algorithm>

namespace {

constexpr LPCTSTR kSeparators = "\\/";
constexpr LPCTSTR kInvalidChars = "<>|\"";
// Longest directory, file name and extension a local path keeps.
constexpr int kMaxLocalPart = 255;

bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

// Index of the last character, stepping over double-byte characters so that
// a trail byte that looks like a separator is never taken for one.
int LastCharIndex(const CString& text)
{
    int last = -1;
    for (int i = 0; i < text.GetLength(); i += CodePage::CharLength(text, text.GetLength(), i)) {
        last = i;
    }
    return last;
}

bool EndsWithSeparator(const CString& text)
{
    const int last = LastCharIndex(text);
    return last >= 0 && CodePage::CharLength(text, text.GetLength(), last) == 1 &&
           IsSeparator(text[last]);
}

bool StartsWithSeparator(const CString& text)
{
    return !text.IsEmpty() && IsSeparator(text[0]);
}

int FindSeparator(const CString& text, int start)
{
    const int back = text.Find('\\', start);
    const int forward = text.Find('/', start);
    if (back < 0) {
        return forward;
    }
    return forward < 0 ? back : std::min(back, forward);
}

int ReverseFindSeparator(const CString& text)
{
    // A missing separator counts as -1, so the greater index is right whether both, one or neither
    // occur.
    return std::max(text.ReverseFind('\\'), text.ReverseFind('/'));
}

} // namespace

COXUNCPath::COXUNCPath(LPCTSTR pszPath, BOOL bURL)
    : m_strFull(pszPath != nullptr ? pszPath : ""), m_bFullValid(TRUE), m_bPartsValid(FALSE),
      m_bURL(bURL), m_hrLastResult(0), m_pActor(&g_UNCStandardActor)
{
}

COXUNCPath::COXUNCPath(const COXUNCPath& other) : m_pActor(&g_UNCStandardActor)
{
    CopyFrom(other);
}

COXUNCPath& COXUNCPath::operator=(const COXUNCPath& other)
{
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

COXUNCPath& COXUNCPath::operator=(LPCTSTR pszPath)
{
    // The temporary carries the URL flag over, and its last result of 0 replaces the old one.
    return *this = COXUNCPath(pszPath, m_bURL);
}

COXUNCPath::~COXUNCPath() = default;

// m_pActor is not copied: an assigned path keeps its own actor, and a copy-constructed one has the
// standard actor.
void COXUNCPath::CopyFrom(const COXUNCPath& other)
{
    m_strFull = other.m_strFull;
    m_bFullValid = other.m_bFullValid;
    m_strServer = other.m_strServer;
    m_strShare = other.m_strShare;
    m_strDirectory = other.m_strDirectory;
    m_strFile = other.m_strFile;
    m_bPartsValid = other.m_bPartsValid;
    m_bURL = other.m_bURL;
    m_hrLastResult = other.m_hrLastResult;
}

CString& COXUNCPath::Full()
{
    BuildFull();
    return m_strFull;
}

CString& COXUNCPath::Server()
{
    SplitFull();
    m_bFullValid = FALSE;
    return m_strServer;
}

CString& COXUNCPath::Share()
{
    SplitFull();
    m_bFullValid = FALSE;
    return m_strShare;
}

CString& COXUNCPath::Directory()
{
    SplitFull();
    m_bFullValid = FALSE;
    return m_strDirectory;
}

CString& COXUNCPath::File()
{
    SplitFull();
    m_bFullValid = FALSE;
    return m_strFile;
}

CString COXUNCPath::GetFull() const
{
    return COXUNCPath(*this).Full();
}

CString COXUNCPath::GetServer() const
{
    return COXUNCPath(*this).Server();
}

CString COXUNCPath::GetShare() const
{
    return COXUNCPath(*this).Share();
}

CString COXUNCPath::GetDirectory() const
{
    return COXUNCPath(*this).Directory();
}

CString COXUNCPath::GetFile() const
{
    return COXUNCPath(*this).File();
}

void COXUNCPath::GetExtension(CString& strExtension, BOOL bWithDot) const
{
    const CString file = GetFile();
    const int dot = file.ReverseFind('.');
    // The last dot counts: "a.tar.gz" gives "gz", or ".gz" with the dot, and a name without a dot
    // gives an empty text.
    strExtension = dot < 0 ? CString() : file.Mid(bWithDot ? dot : dot + 1);
}

CString COXUNCPath::GetItemPath() const
{
    COXUNCPath copy(*this);
    CString directory = copy.Directory();
    // Directory has already split the path, so the part fields can be read directly.
    // "\\srv\share\dir\" loses its last separator and gives "\\srv\share\dir"; a directory of one
    // character, the root, is kept, so "C:\" stays unchanged.
    if (copy.m_strFile.IsEmpty() && directory.GetLength() > 1) {
        directory = directory.Left(LastCharIndex(directory));
    }
    return copy.m_strServer + copy.m_strShare + directory + copy.m_strFile;
}

CString COXUNCPath::GetNormalizedPath(BOOL bMakeLower) const
{
    CString text = GetFull();
    if (m_bURL) {
        ToForwardSlashes(text);
    } else {
        ToBackSlashes(text);
    }
    if (bMakeLower) {
        text.MakeLower();
    }
    return text;
}

BOOL COXUNCPath::IsEmpty() const
{
    return GetFull().IsEmpty();
}

void COXUNCPath::Empty()
{
    m_strFull.Empty();
    m_strServer.Empty();
    m_strShare.Empty();
    m_strDirectory.Empty();
    m_strFile.Empty();
    m_bFullValid = FALSE;
    m_bPartsValid = FALSE;
}

BOOL COXUNCPath::ExpandFullPath()
{
    const HRESULT result = m_pActor->GetFullPath(*this);
    m_hrLastResult = result;
    return result >= 0;
}

COXUNCPath COXUNCPath::GetRoot() const
{
    // Works on a copy, so this path stays as it is. The outcome of the expansion is not tested
    // here but stays in the returned path's m_hrLastResult.
    COXUNCPath root(*this);
    root.ExpandFullPath();
    root.Directory() = CString(root.GetSlash());
    root.File().Empty();
    return root;
}

void COXUNCPath::ToForwardSlashes(CString& text)
{
    text.Replace('\\', '/');
}

void COXUNCPath::ToBackSlashes(CString& text)
{
    text.Replace('/', '\\');
}

void COXUNCPath::RemoveInvalidChars(CString& text)
{
    // Characters go one at a time, "a<b>c" becoming "ab>c" and then "abc"; white space at both
    // ends goes last.
    for (int found = text.FindOneOf(kInvalidChars); found >= 0;
         found = text.FindOneOf(kInvalidChars)) {
        text = text.Left(found) + text.Mid(found + 1);
    }
    text.Trim();
}

void COXUNCPath::SplitFull()
{
    if (!m_bPartsValid) {
        if (!m_bFullValid) {
            Empty();
            m_bFullValid = TRUE;
            return;
        }
        RemoveInvalidChars(m_strFull);
        m_strServer.Empty();
        m_strShare.Empty();
        m_strDirectory.Empty();
        m_strFile.Empty();
        const CString& text = m_strFull;
        // Two leading separators mean a UNC path even with the URL flag set. A URL text with a
        // colon anywhere is split as a local path, not as host and page.
        if (text.GetLength() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
            SplitUNC(text);
        } else if (m_bURL && text.Find(':') < 0) {
            SplitURL(text);
        } else if (!text.IsEmpty()) {
            SplitLocal(text);
        }
    }
    // Runs even when the parts were already valid, because a caller may have changed them through
    // a reference since the last call.
    NormalizeParts();
    m_bPartsValid = TRUE;
}

// '\\server\share\dir\file': the server up to the third separator, the share
// up to the fourth, the directory and file after it.
void COXUNCPath::SplitUNC(const CString& text)
{
    const int first = FindSeparator(text, 2);
    if (first < 0) {
        m_strServer = text;
        return;
    }
    m_strServer = text.Left(first);
    const int second = FindSeparator(text, first + 1);
    if (second < 0) {
        m_strShare = text.Mid(first);
        return;
    }
    m_strShare = text.Mid(first, second - first);
    SplitDirectoryAndFile(text, second);
}

// 'host/dir/page': the host, then directory and file from the first separator.
void COXUNCPath::SplitURL(const CString& text)
{
    const int first = FindSeparator(text, 0);
    if (first < 0) {
        m_strServer = text;
        return;
    }
    m_strServer = text.Left(first);
    SplitDirectoryAndFile(text, first);
}

// The directory runs from the separator at `separator` through the last one.
void COXUNCPath::SplitDirectoryAndFile(const CString& text, int separator)
{
    const CString rest = text.Mid(separator + 1);
    const int last = ReverseFindSeparator(rest);
    if (last < 0) {
        m_strDirectory = text.Mid(separator, 1);
        m_strFile = rest;
        return;
    }
    // The length last + 2 counts the leading separator and the one at last. In
    // "\\srv\share\dir\file" the separator is at 11 and last is 3 in "dir\file", so five
    // characters give "\dir\" and the file is "file".
    m_strDirectory = text.Mid(separator, last + 2);
    m_strFile = rest.Mid(last + 1);
}

// 'C:\dir\name.ext', 'C:name' or 'dir\name': an optional drive, then the
// directory through the last separator, then the file.
void COXUNCPath::SplitLocal(const CString& text)
{
    CString rest = text;
    if (text.GetLength() >= 2 && text[1] == ':' && !CodePage::IsLeadByte(BYTE(text[0]))) {
        m_strServer = text.Left(2);
        rest = text.Mid(2);
    }
    const int last = ReverseFindSeparator(rest);
    m_strDirectory = rest.Left(last + 1).Left(kMaxLocalPart);
    const CString file = rest.Mid(last + 1);
    // The last dot divides name and extension, and each is cut to kMaxLocalPart by itself, the dot
    // counting with the extension. "C:\docs\a.b.txt" gives "C:", "\docs\" and "a.b.txt".
    const int dot = file.ReverseFind('.');
    if (dot < 0) {
        m_strFile = file.Left(kMaxLocalPart);
    } else {
        m_strFile = file.Left(dot).Left(kMaxLocalPart) + file.Mid(dot).Left(kMaxLocalPart);
    }
}

void COXUNCPath::NormalizeParts()
{
    RemoveInvalidChars(m_strServer);
    RemoveInvalidChars(m_strShare);
    RemoveInvalidChars(m_strDirectory);
    RemoveInvalidChars(m_strFile);
    NormalizeServer();
    if (!m_strShare.IsEmpty() && !StartsWithSeparator(m_strShare)) {
        m_strShare = "\\" + m_strShare;
    }
    AddLeadingSeparator();
    if (!m_strDirectory.IsEmpty() && !EndsWithSeparator(m_strDirectory)) {
        m_strDirectory += GetSlash();
    }
    // A file ending in a separator is really a further directory: "\dir\" with the file "sub\"
    // becomes "\dir\sub\" and an empty file. The directory may have been empty until now, so its
    // leading separator is checked a second time.
    if (!m_strFile.IsEmpty() && EndsWithSeparator(m_strFile)) {
        m_strDirectory += m_strFile;
        m_strFile.Empty();
        AddLeadingSeparator();
    }
}

// A server in front of a share is a UNC server and begins with two
// backslashes, whatever the URL flag.
void COXUNCPath::NormalizeServer()
{
    if (m_strShare.IsEmpty() || m_strServer.IsEmpty()) {
        return;
    }
    if (!StartsWithSeparator(m_strServer)) {
        m_strServer = "\\\\" + m_strServer;
    } else if (m_strServer.GetLength() < 2 || !IsSeparator(m_strServer[1])) {
        // One leading separator is doubled in its own style: "\srv" becomes "\\srv" and "/srv"
        // becomes "//srv".
        m_strServer = CString(m_strServer[0]) + m_strServer;
    }
}

// A directory below a server or share starts at its root; after a bare drive
// ('C:') or with neither it stays relative.
void COXUNCPath::AddLeadingSeparator()
{
    const bool due = (!m_strServer.IsEmpty() && m_strServer[m_strServer.GetLength() - 1] != ':') ||
                     !m_strShare.IsEmpty();
    if (due && !m_strDirectory.IsEmpty() && !StartsWithSeparator(m_strDirectory)) {
        m_strDirectory = CString(GetSlash()) + m_strDirectory;
    }
}

void COXUNCPath::BuildFull()
{
    if (m_bFullValid) {
        // The text can be the constructor's argument, which was stored uncleaned.
        RemoveInvalidChars(m_strFull);
        return;
    }
    if (!m_bPartsValid) {
        Empty();
        m_bPartsValid = TRUE;
        return;
    }
    // The parts are tidied first because the joining is plain concatenation: a separator missing
    // here would let two parts run together.
    NormalizeParts();
    m_strFull = m_strServer + m_strShare + m_strDirectory + m_strFile;
    RemoveInvalidChars(m_strFull);
    m_bFullValid = TRUE;
}
