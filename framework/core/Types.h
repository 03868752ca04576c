// Basic Windows-style types for the framework, without <windows.h>.
//
// On Windows every typedef names exactly the type the system headers use, so a
// source file may include both this header and <windows.h> in either order.
// On the host the fixed widths are kept (DWORD and LONG are 32-bit), which is
// what every stored or sent layout relies on.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <tchar.h>
#endif

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned int UINT;
typedef int INT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef char TCHAR;
typedef float FLOAT;
typedef long long LONGLONG;
typedef unsigned long long ULONGLONG;

#ifdef _WIN32
// Windows is LLP64: long is 32 bits wide, exactly as the system headers spell it.
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned long ULONG;
#else
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
#endif

typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;

typedef BOOL* PBOOL;
typedef BYTE* LPBYTE;
typedef const BYTE* LPCBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef UINT* PUINT;
typedef LONG* PLONG;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef void* HANDLE;

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
#ifndef _T
#define _T(x) x
#endif

// An opaque place in a collection, handed out by GetHeadPosition and friends.
struct QuivanePosition;
typedef QuivanePosition* POSITION;

// The position that ends every iteration and marks "add at the end".
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))
