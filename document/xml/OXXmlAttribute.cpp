/*
 * Renders an attribute's value as text according to its kind.
 */
#include "document/xml/OXXmlAttribute.h"

#include <cstdio>

const char* COXXmlAttribute::GetValueText() const
{
    if (ValueKind == KindInteger) {
        // The longest value, -2147483648, takes 11 characters plus the terminator, exactly the
        // buffer's 12.
        std::snprintf(DecimalText, sizeof DecimalText, "%d", static_cast<int>(IntValue));
        return DecimalText;
    }
    if (ValueKind == KindString)
        return StringValue.GetString();
    return "";
}
