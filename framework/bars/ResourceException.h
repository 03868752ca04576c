// CResourceException: a window or system resource could not be had (a dock
// bar or floating frame that could not be created).
#pragma once

#include "framework/core/Exception.h"

class CResourceException : public CException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                         PUINT pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;
};

[[noreturn]] void AfxThrowResourceException();
