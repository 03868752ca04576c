// Small readers over the parsed clipboard XML shared by the command and task
// clipboards: direct children only, names without regard to case.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <vector>

class COXXmlElement;

namespace ClipboardXml {

// The first child element of that name, or null.
COXXmlElement* ChildElement(COXXmlElement& parent, const char* name);
// Every child element, in order (text and other nodes are left out).
std::vector<COXXmlElement*> ChildElements(COXXmlElement& parent);
// The element's CDATA sections and text runs, joined.
CString Text(const COXXmlElement& element);
// TRUE when the attribute exists with a quoted value.
BOOL AttributeText(COXXmlElement& element, const char* name, CString& value);
// TRUE when the attribute holds the text "true" in any letter case.
BOOL IsTrueText(COXXmlElement& element, const char* name);

} // namespace ClipboardXml
