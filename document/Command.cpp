#include "document/Command.h"

#include "language/WhiteSpace.h"

CCommandText& CCommandText::SetText(const CString& text)
{
    OriginalText = TrimmedText(text);
    return *this;
}

// The texts are kept as typed and not trimmed until the creator sets them.
CCommand::CCommand() : Time(kDefaultTimeText), Command(kDefaultCommandText) {}
