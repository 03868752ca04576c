/*
 * Forwards three theme calls to UxTheme.dll, looking each function up by name on every call. A
 * missing library or function ends in a fallback: no theme handle, the plain system colour, or
 * nothing to close.
 */
#include "toolkit/skins/OXUxTheme.h"

#include <string>

namespace {

using OpenThemeDataProc = HANDLE(WINAPI*)(HWND, LPCWSTR);
using GetThemeSysColorProc = COLORREF(WINAPI*)(HANDLE, int);
using CloseThemeDataProc = HRESULT(WINAPI*)(HANDLE);

template <class Proc> Proc FindProc(HMODULE hModule, LPCSTR name)
{
    if (hModule == nullptr)
        return nullptr;
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(hModule, name)));
}

std::wstring Widen(LPCSTR text)
{
    // The length of -1 makes the count include the terminating zero: "Tab" gives 4, and the resize
    // below cuts the string back to 3.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

} // namespace

COXUxTheme::COXUxTheme() : m_hModule(::LoadLibraryA("UxTheme.dll")) {}

COXUxTheme::~COXUxTheme()
{
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

HANDLE COXUxTheme::OpenThemeData(HWND hWnd, LPCSTR lpszClassList) const
{
    const auto open = FindProc<OpenThemeDataProc>(m_hModule, "OpenThemeData");
    if (open == nullptr || lpszClassList == nullptr)
        return nullptr;
    // The temporary wide string lives until the call returns.
    return open(hWnd, Widen(lpszClassList).c_str());
}

COLORREF COXUxTheme::GetThemeSysColor(HANDLE hTheme, int nColorIndex) const
{
    const auto get = FindProc<GetThemeSysColorProc>(m_hModule, "GetThemeSysColor");
    // A null handle from a failed OpenThemeData therefore still yields a usable colour.
    if (get == nullptr || hTheme == nullptr)
        return ::GetSysColor(nColorIndex);
    return get(hTheme, nColorIndex);
}

void COXUxTheme::CloseThemeData(HANDLE hTheme) const
{
    const auto close = FindProc<CloseThemeDataProc>(m_hModule, "CloseThemeData");
    if (close != nullptr && hTheme != nullptr)
        close(hTheme);
}
