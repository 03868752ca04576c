/*
 * Turns values, strings and object graphs into bytes and back through one buffer in front of a
 * CFile. Numbers pass through WriteLittleEndian and ReadLittleEndian, which rest on Write and
 * Read. Objects and classes are numbered in the order they are met: m_storeMap does this when
 * storing and m_loadArray when loading, and both sides must add entries in the same order or back
 * references point to the wrong entry. Close must run before the file is used directly again,
 * since it writes pending bytes or returns those read ahead.
 */
#include "framework/core/Archive.h"

#include <algorithm>
#include <cstring>

namespace {

// Strings are read in slices of this size, so a corrupt length runs into the
// end of the data instead of into one huge allocation.
constexpr UINT kStringSlice = 0x10000;
// The smallest buffer an archive works with.
constexpr UINT kMinBufferSize = 128;
// String length markers: one byte, then 16 bits, then 32 bits.
constexpr BYTE kByteLengthEscape = 0xFF;
constexpr WORD kWordLengthEscape = 0xFFFF;
// Lengths from 0xFFFE up take the 32-bit form, so 0xFFFE never appears as a 16-bit length, and
// loading refuses it.
constexpr WORD kWideStringMarker = 0xFFFE;
// Counts above this are written in 32 bits.
constexpr WORD kCountEscape = 0xFFFF;

} // namespace

// The last argument is ignored: the archive uses its own m_buffer whatever the caller passes.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(std::max<UINT>(nBufSize, kMinBufferSize))
{
    if (pFile == nullptr)
        AfxThrowInvalidArgException();
    // Entry 0 stands for the null pointer, so real entries start at 1, as the indexes given out
    // when storing do.
    m_loadArray.push_back({nullptr, nullptr, 0});
}

CArchive::~CArchive()
{
    if (m_pFile == nullptr)
        return;
    if ((m_nMode & bNoFlushOnDelete) != 0) {
        Abort();
        return;
    }
    // An exception leaving a destructor would end the program, so a failed final write is
    // swallowed here. Call Close explicitly to learn of it.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

void CArchive::Close()
{
    if (m_pFile != nullptr)
        Flush();
    // Cleared after Flush has returned, so a Close that raises leaves the archive attached. A
    // second Close after a successful one does nothing.
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    // When loading, bytes read ahead are dropped and the file position stays behind them. With
    // m_pFile null, later reads and writes raise genericException.
    m_buffer.clear();
    m_readPos = 0;
    m_pFile = nullptr;
}

// Storing writes the buffer out; loading hands bytes read ahead back to the file.
void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsStoring()) {
        if (!m_buffer.empty())
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        m_buffer.clear();
        return;
    }
    // With 4096 bytes buffered and 100 consumed, the file is moved back by 3996, to the first byte
    // the caller has not seen.
    const std::size_t unread = m_buffer.size() - m_readPos;
    if (unread > 0)
        m_pFile->Seek(-static_cast<LONGLONG>(unread), CFile::current);
    m_buffer.clear();
    m_readPos = 0;
}

UINT CArchive::GetObjectSchema()
{
    // Asking resets the value, and a nested ReadObject overwrites the same field. A Serialize that
    // needs its schema must ask once, before it reads inner objects, and keep the answer.
    const UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nSchema;
}

void CArchive::Fail(int cause) const
{
    AfxThrowArchiveException(cause,
                             m_pFile != nullptr ? m_pFile->GetFilePath().GetString() : nullptr);
}

void CArchive::CheckStoring() const
{
    if (m_pFile == nullptr)
        Fail(CArchiveException::genericException);
    if (IsLoading())
        Fail(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (m_pFile == nullptr)
        Fail(CArchiveException::genericException);
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    const BYTE* bytes = static_cast<const BYTE*>(lpBuf);
    // The data is added whole before the size is tested, so the buffer can pass m_nBufSize: 4000
    // bytes held plus 200 new ones go out as one write of 4200 when the limit is 4096.
    m_buffer.insert(m_buffer.end(), bytes, bytes + nMax);
    if (m_buffer.size() >= m_nBufSize)
        Flush();
}

// Keeps at least nNeeded unread bytes in the buffer when the file has them.
void CArchive::FillBuffer(UINT nNeeded)
{
    // Drops the consumed bytes first, so the unread ones start at 0 and the size of the buffer
    // equals the unread count in the loop below.
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_readPos));
    m_readPos = 0;
    while (m_buffer.size() < nNeeded) {
        const std::size_t oldSize = m_buffer.size();
        // Reads a full buffer or the missing amount, whichever is larger. With 96 bytes left,
        // 10000 needed and a size of 4096, it asks for 9904.
        const UINT want = std::max<UINT>(m_nBufSize, nNeeded - static_cast<UINT>(oldSize));
        m_buffer.resize(oldSize + want);
        const UINT got = m_pFile->Read(m_buffer.data() + oldSize, want);
        m_buffer.resize(oldSize + got);
        // Zero bytes means the end of the file. The buffer then stays short, and Read hands out
        // what there is.
        if (got == 0)
            return;
    }
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    // m_readPos never passes the buffer size, so this subtraction cannot wrap.
    if (m_buffer.size() - m_readPos < nMax)
        FillBuffer(nMax);
    const UINT count = static_cast<UINT>(std::min<std::size_t>(nMax, m_buffer.size() - m_readPos));
    std::memcpy(lpBuf, m_buffer.data() + m_readPos, count);
    m_readPos += count;
    return count;
}

void CArchive::ReadExactly(void* lpBuf, UINT nCount)
{
    // Turns a short read into endOfFile, so the fixed-width readers never work on half-filled
    // bytes.
    if (Read(lpBuf, nCount) != nCount)
        Fail(CArchiveException::endOfFile);
}

void CArchive::WriteLittleEndian(ULONGLONG value, UINT nBytes)
{
    BYTE bytes[sizeof(ULONGLONG)];
    // Shifting makes the result independent of the machine's byte order: 0x1234 in two bytes
    // becomes 34 12. Negative values arrive sign-extended and keep their low bytes, and the cast
    // to T on loading restores the sign. nBytes must not exceed 8.
    for (UINT i = 0; i < nBytes; ++i)
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
    Write(bytes, nBytes);
}

ULONGLONG CArchive::ReadLittleEndian(UINT nBytes)
{
    BYTE bytes[sizeof(ULONGLONG)];
    ReadExactly(bytes, nBytes);
    ULONGLONG value = 0;
    for (UINT i = 0; i < nBytes; ++i)
        value |= static_cast<ULONGLONG>(bytes[i]) << (8 * i);
    return value;
}

CArchive& CArchive::operator<<(float value)
{
    std::uint32_t bits;
    // Copies the bit pattern rather than converting the number, so the value comes back exactly.
    std::memcpy(&bits, &value, sizeof(bits));
    return *this << bits;
}

CArchive& CArchive::operator<<(double value)
{
    unsigned long long bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return *this << bits;
}

CArchive& CArchive::operator>>(float& value)
{
    std::uint32_t bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof(bits));
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    unsigned long long bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof(bits));
    return *this;
}

CArchive& CArchive::operator<<(const CString& text)
{
    const auto length = static_cast<std::uint32_t>(text.GetLength());
    // Length 200 is stored as C8, 300 as FF 2C 01, and 70000 as FF FF FF 70 11 01 00. The last
    // length that fits in one byte is 254.
    if (length < kByteLengthEscape) {
        *this << static_cast<BYTE>(length);
    } else if (length < kWideStringMarker) {
        *this << kByteLengthEscape << static_cast<WORD>(length);
    } else {
        *this << kByteLengthEscape << kWordLengthEscape << length;
    }
    Write(text.GetString(), length);
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    std::uint32_t length = static_cast<BYTE>(ReadLittleEndian(1));
    if (length == kByteLengthEscape) {
        length = static_cast<WORD>(ReadLittleEndian(2));
        if (length == kWideStringMarker)
            Fail(CArchiveException::badIndex);
        if (length == kWordLengthEscape)
            length = static_cast<std::uint32_t>(ReadLittleEndian(4));
    }
    // CString counts its length in an int, so a larger value is refused.
    if (length > 0x7FFFFFFFu)
        Fail(CArchiveException::badIndex);
    std::string bytes;
    // A length of 100000 is read as 65536 and then 34464 bytes. The target string is assigned
    // after the loop, so it keeps its old value if the data ends early.
    while (bytes.size() < length) {
        const UINT slice = std::min<UINT>(kStringSlice, length - static_cast<UINT>(bytes.size()));
        const std::size_t oldSize = bytes.size();
        bytes.resize(oldSize + slice);
        ReadExactly(bytes.data() + oldSize, slice);
    }
    text = CString(std::string_view(bytes));
    return *this;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    // Adds neither a line end nor a terminator; the caller writes "\n" if ReadString is to find
    // the line again.
    if (lpsz != nullptr)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    std::string line;
    char ch = 0;
    bool any = false;
    while (Read(&ch, 1) == 1) {
        // Tells an empty line from the end of the file: a lone "\n" gives TRUE with an empty
        // string.
        any = true;
        if (ch == '\n')
            break;
        line += ch;
    }
    // The "\r" is dropped only in front of "\n"; one that ends the file without it stays in the
    // text.
    if (!line.empty() && line.back() == '\r' && ch == '\n')
        line.pop_back();
    rString = CString(std::string_view(line));
    return any;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        AfxThrowInvalidArgException();
    UINT count = 0;
    char ch = 0;
    bool any = false;
    // nMax includes the terminator, and the rest of a long line waits for the next call. With nMax
    // 4, "abcdef\n" comes back as "abc", "def" and then an empty string for the line end.
    while (count + 1 < nMax && Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n')
            break;
        lpsz[count++] = ch;
    }
    if (count > 0 && lpsz[count - 1] == '\r' && ch == '\n')
        --count;
    lpsz[count] = '\0';
    return any ? lpsz : nullptr;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 65534 is the largest count in 16 bits; 65535 is the escape itself and so takes the long
    // form.
    if (dwCount < kCountEscape) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    if (dwCount > 0xFFFFFFFFu)
        AfxThrowInvalidArgException();
    *this << kCountEscape << static_cast<std::uint32_t>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    const auto count = static_cast<WORD>(ReadLittleEndian(2));
    if (count != kCountEscape)
        return count;
    return static_cast<DWORD_PTR>(ReadLittleEndian(4));
}

void CArchive::WriteTag(DWORD nIndex, WORD wFlag)
{
    // Class 5 is written as 0x8005 and object 5 as 0x0005. Class 40000 does not fit beside the
    // flag, so it becomes 0x7FFF followed by 0x80009C40.
    if (nIndex < wBigObjectTag) {
        *this << static_cast<WORD>(nIndex | wFlag);
        return;
    }
    if (nIndex > 0x7FFFFFFFu)
        Fail(CArchiveException::badIndex);
    const DWORD bigFlag = wFlag != 0 ? dwBigClassTag : 0;
    *this << wBigObjectTag << static_cast<std::uint32_t>(nIndex | bigFlag);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    // kNoSchema marks a class that cannot be serialised.
    if (pClassRef == nullptr || pClassRef->m_wSchema == kNoSchema)
        Fail(CArchiveException::badClass);
    const auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        WriteTag(found->second, wClassTag);
        return;
    }
    const auto nameLength = static_cast<WORD>(std::strlen(pClassRef->m_lpszClassName));
    *this << wNewClassTag << static_cast<WORD>(pClassRef->m_wSchema) << nameLength;
    Write(pClassRef->m_lpszClassName, nameLength);
    // The first object stored gives its class index 1 and itself index 2. A second object of that
    // class is written as tag 0x8001 and becomes index 3.
    const auto index = static_cast<DWORD>(m_storeMap.size() + 1);
    m_storeMap[pClassRef] = index;
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    // Identity is the address, so a stored object must stay alive until storing is finished;
    // another object created at the same address would be written as a reference to the first.
    const auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        WriteTag(found->second, 0);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    const auto index = static_cast<DWORD>(m_storeMap.size() + 1);
    // Registered before Serialize runs, so an object that leads back to itself is written as a
    // reference instead of recursing without end.
    m_storeMap[pOb] = index;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// A new class record: schema, name length and name. The class must exist here
// and carry the same schema, unless it reads every schema itself.
CRuntimeClass* CArchive::ReadNewClass(UINT* pSchema)
{
    const auto schema = static_cast<WORD>(ReadLittleEndian(2));
    const auto nameLength = static_cast<WORD>(ReadLittleEndian(2));
    // Checked before the name is read into the fixed buffer. The buffer is one byte longer and
    // zero-filled, so the name is always terminated.
    if (nameLength == 0 || nameLength > kMaxClassNameLength)
        Fail(CArchiveException::badClass);
    char name[kMaxClassNameLength + 1] = {};
    ReadExactly(name, nameLength);
    CRuntimeClass* pClass = CRuntimeClass::FromName(name);
    if (pClass == nullptr || !pClass->IsSerializable())
        Fail(CArchiveException::badClass);
    const bool versionable = (pClass->m_wSchema & VERSIONABLE_SCHEMA) != 0;
    if (!versionable && static_cast<WORD>(pClass->m_wSchema) != schema)
        Fail(CArchiveException::badSchema);
    // Added before the caller adds the object, in the order WriteClass and WriteObject number
    // them.
    m_loadArray.push_back({pClass, nullptr, schema});
    if (pSchema != nullptr)
        *pSchema = schema;
    return pClass;
}

CRuntimeClass* CArchive::CheckedClass(const CRuntimeClass* pClassRefRequested,
                                      CRuntimeClass* pClass)
{
    if (pClassRefRequested != nullptr && !pClass->IsDerivedFrom(pClassRefRequested))
        Fail(CArchiveException::badClass);
    return pClass;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                   DWORD* pObTag)
{
    CheckLoading();
    const auto tag = static_cast<WORD>(ReadLittleEndian(2));
    if (tag == wNewClassTag)
        return CheckedClass(pClassRefRequested, ReadNewClass(pSchema));
    DWORD index = tag & ~wClassTag;
    bool isClass = (tag & wClassTag) != 0;
    if (tag == wBigObjectTag) {
        const auto bigTag = static_cast<DWORD>(ReadLittleEndian(4));
        index = bigTag & ~dwBigClassTag;
        isClass = (bigTag & dwBigClassTag) != 0;
    }
    // Not a class, so the tag is null (0) or an earlier object, which goes back through pObTag. A
    // caller that passes no pObTag accepts a class record only.
    if (!isClass) {
        if (pObTag == nullptr)
            Fail(CArchiveException::badIndex);
        *pObTag = index;
        return nullptr;
    }
    // The index must name a class entry; the null entry, object entries and indexes not yet read
    // are refused.
    if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].pClass == nullptr ||
        m_loadArray[index].pObject != nullptr)
        Fail(CArchiveException::badIndex);
    if (pSchema != nullptr)
        *pSchema = m_loadArray[index].nSchema;
    return CheckedClass(pClassRefRequested, m_loadArray[index].pClass);
}

// The class is read and checked first; only a class of the expected kind is
// ever created. An object whose Serialize fails is freed again.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClass == nullptr) {
        if (obTag == 0)
            return nullptr;
        // Entries cleared by DeleteLoadedSince are refused here as well, so a reference cannot
        // reach a deleted object.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].pObject == nullptr)
            Fail(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            Fail(CArchiveException::badClass);
        return pOb;
    }
    // With 256 objects already loading, the next one is refused before it is created.
    if (m_nObjectDepth >= kMaxObjectNesting)
        Fail(CArchiveException::genericException);
    CObject* pOb = pClass->CreateObject();
    if (pOb == nullptr)
        Fail(CArchiveException::badClass);
    const std::size_t slot = m_loadArray.size();
    // Added before Serialize, so references from inside the object back to itself resolve.
    m_loadArray.push_back({nullptr, pOb, nSchema});
    ++m_nObjectDepth;
    try {
        m_nObjectSchema = nSchema;
        pOb->Serialize(*this);
    } catch (...) {
        --m_nObjectDepth;
        // Frees this object and all entries added after it, then passes the same exception on to
        // the enclosing load.
        DeleteLoadedSince(slot);
        throw;
    }
    --m_nObjectDepth;
    return pOb;
}

// The objects read inside a failed one are unreachable once it is deleted:
// the collections of objects do not own their elements. Innermost first.
void CArchive::DeleteLoadedSince(std::size_t slot)
{
    for (std::size_t i = m_loadArray.size(); i-- > slot;) {
        delete m_loadArray[i].pObject;
        // Cleared because an enclosing ReadObject that fails in turn walks over the same slots;
        // deleting null does nothing.
        m_loadArray[i].pObject = nullptr;
    }
}

CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* pClassRefRequested)
{
    return ar.ReadObject(pClassRefRequested);
}
