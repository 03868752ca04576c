// CArchive: binary serialisation of values and objects through a CFile.
//
// Numbers are stored little-endian at their fixed width. Objects are stored
// with a 16-bit tag: 0 for a null pointer, 0xFFFF for a new class record
// (schema and class name) followed by the object, 0x8000 | n for a class
// already written (n-th map entry) followed by the object, and n alone for an
// object already written. Indexes that do not fit go into a 32-bit tag after
// the 0x7FFF escape. Loading checks every tag and the expected class before
// creating anything, and raises CArchiveException on bad input; an object
// whose load fails is deleted with every object read inside it, so no class
// may delete in its destructor the objects it read with ReadObject.
#pragma once

#include "framework/core/Exception.h"
#include "framework/core/File.h"
#include "framework/core/Object.h"
#include "framework/core/String.h"

#include <concepts>
#include <map>
#include <vector>

class CDocument;

class CArchive
{
public:
    enum Mode : UINT
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    // Tags of the object format.
    static constexpr WORD wNullTag = 0;
    static constexpr WORD wNewClassTag = 0xFFFF;
    static constexpr WORD wClassTag = 0x8000;
    static constexpr WORD wBigObjectTag = 0x7FFF;
    static constexpr DWORD dwBigClassTag = 0x80000000u;
    // The longest class name a class record may carry.
    static constexpr UINT kMaxClassNameLength = 64;
    // Objects loading inside objects: each level is a call, so a damaged
    // archive that nests without end must stop long before the stack does.
    static constexpr UINT kMaxObjectNesting = 256;

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_readPos == m_buffer.size(); }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded; (UINT)-1 after it has been asked once.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Writes what is buffered and detaches from the file (the file stays open).
    void Close();
    // Detaches without writing and without raising.
    void Abort();
    void Flush();

    // Raw bytes. Read returns how many were available, up to nMax.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Text lines: WriteString writes the text as it is; ReadString reads up to
    // and without the line end ("\n" or "\r\n"); false at the end of the file.
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    void WriteObject(const CObject* pOb);
    // Reads an object that must be of pClassRefRequested or derived from it
    // (nullptr accepts any serialisable class). A wrong class raises badClass
    // before any object is created.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr,
                             UINT* pSchema = nullptr, DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // Element counts: 16 bits, or 0xFFFF and 32 bits.
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // Fixed-width numbers. `long` is refused where it is 64-bit, so that a
    // stored layout never depends on the platform.
    template <class T>
    requires(std::integral<T> && !(std::same_as<T, long> && sizeof(long) != 4) &&
             !(std::same_as<T, unsigned long> && sizeof(long) != 4)) CArchive&
    operator<<(T value)
    {
        WriteLittleEndian(static_cast<ULONGLONG>(value), sizeof(T));
        return *this;
    }
    template <class T>
    requires(std::integral<T> && !(std::same_as<T, long> && sizeof(long) != 4) &&
             !(std::same_as<T, unsigned long> && sizeof(long) != 4)) CArchive&
    operator>>(T& value)
    {
        value = static_cast<T>(ReadLittleEndian(sizeof(T)));
        return *this;
    }
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);

    // A string: its length (8 bits, or 0xFF and 16 bits, or 0xFF 0xFFFF and 32
    // bits), then its bytes.
    CArchive& operator<<(const CString& text);
    CArchive& operator<<(LPCTSTR text) { return *this << CString(text); }
    CArchive& operator>>(CString& text);

    CArchive& operator<<(const CObject* pOb)
    {
        WriteObject(pOb);
        return *this;
    }
    CArchive& operator>>(CObject*& pOb)
    {
        pOb = ReadObject(nullptr);
        return *this;
    }

    // The document being loaded or stored, for objects that need it.
    CDocument* m_pDocument = nullptr;

private:
    void CheckStoring() const;
    void CheckLoading() const;
    void FillBuffer(UINT nNeeded);
    void ReadExactly(void* lpBuf, UINT nCount);
    void WriteLittleEndian(ULONGLONG value, UINT nBytes);
    ULONGLONG ReadLittleEndian(UINT nBytes);
    void WriteTag(DWORD nIndex, WORD wFlag);
    DWORD ReadTag(WORD wTag);
    CRuntimeClass* ReadNewClass(UINT* pSchema);
    CRuntimeClass* CheckedClass(const CRuntimeClass* pClassRefRequested, CRuntimeClass* pClass);
    void DeleteLoadedSince(std::size_t slot);
    [[noreturn]] void Fail(int cause) const;

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nBufSize;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    // Loading: the objects whose Serialize is running.
    UINT m_nObjectDepth = 0;
    std::vector<BYTE> m_buffer;
    std::size_t m_readPos = 0;
    // Storing: each class and object written so far and its index.
    std::map<const void*, DWORD> m_storeMap;
    // Loading: index 0 is the null entry, then classes and objects in the order read.
    struct LoadedEntry
    {
        CRuntimeClass* pClass;
        CObject* pObject;
        UINT nSchema;
    };
    std::vector<LoadedEntry> m_loadArray;
};

template <class T>
CArchive& operator<<(CArchive& ar, const T* pOb) requires std::derived_from<T, CObject>
{
    return ar << static_cast<const CObject*>(pOb);
}
