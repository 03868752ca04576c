/*
 * Supplies the text of a resource failure, cut to the caller's buffer, and throws the exception as
 * a heap object.
 */
#include "framework/bars/ResourceException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CResourceException, CException)

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                         PUINT pnHelpContext) const
{
    static constexpr char kMessage[] = "A required resource was unavailable.";
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    // nMaxError counts the terminator: with 5, n is 4 and the buffer gets "A re" and a zero.
    const std::size_t n = (std::min)(static_cast<std::size_t>(nMaxError - 1), sizeof(kMessage) - 1);
    std::memcpy(lpszError, kMessage, n);
    lpszError[n] = '\0';
    return TRUE;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}
