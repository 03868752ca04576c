#pragma once

#include "document/xml/OXXmlNode.h"

#include <cstdint>

// An attribute of an element: a quoted value is held as text, an unquoted one as an integer.
class COXXmlAttribute : public COXXmlNode
{
public:
    static constexpr std::int32_t KindNone = -1;
    static constexpr std::int32_t KindString = 0;
    static constexpr std::int32_t KindInteger = 1;

    COXXmlAttribute() : COXXmlNode(TypeAttribute) { ValueKind = KindNone; }

    // The integer in decimal, the string, or the empty text for an attribute without a value.
    // The decimal text stays valid until the next call on this attribute.
    const char* GetValueText() const;

    COXXmlString StringValue;
    std::int32_t IntValue = 0;

private:
    static constexpr int kDecimalTextSize = 12;
    mutable char DecimalText[kDecimalTextSize] = {};
};
