// The target rules of the SET checker as data: for each settable resource
// type, the properties it may set and what value each of them takes.
// compiler/cases/SetCheckerTables.cpp holds the tables, SetChecker.cpp the
// rules that read them.
#pragma once

#include "compiler/ShowCompiler.h"
#include "language/Vocabulary.h"

#include <array>
#include <initializer_list>
#include <span>

namespace SetChecker {

// The properties of one row; a row lists at most kMaxListedProperties.
inline constexpr int kMaxListedProperties = 24;

class PropertyList
{
public:
    PropertyList() = default;
    PropertyList(std::initializer_list<PropertyId> properties);
    bool Contains(PropertyId property) const;

private:
    std::array<PropertyId, kMaxListedProperties> m_properties{};
    int m_count = 0;
};

// A word of the line that names a setting, compared ignoring case, and the
// made-up operand that is compiled in its place.
struct SettingWord
{
    const char* Word;
    const char* MadeUp;
};

// A command keyword (ON, OFF) that names a setting.
struct SettingKeyword
{
    CommandOpcode Opcode;
    const char* MadeUp;
};

inline constexpr char kMissingValue[] = "Missing VALUERES Resource or Literal Int";
// A value of a type that its target does not take.
inline constexpr char kInvalidValueFormat[] =
    "\"%s\" - Invalid VALUERES Resource or Literal String or Literal Float";

// What may follow a target and how it is compiled. The tests run in the
// order of the members: keywords, words, percent, then the types.
struct ValueRule
{
    // Without an operand for the value.
    const char* Missing = kMissingValue;
    // A value that no test admits; "%s" is the value's word.
    const char* Invalid = nullptr;
    // False where "=" is no separator: it is judged as the value itself.
    bool AllowsEquals = true;
    std::span<const SettingKeyword> Keywords = {};
    std::span<const SettingWord> Words = {};
    // An integer literal becomes the percent 0 to 100 of its byte value 0 to
    // 255; above that range the value is refused with this text.
    const char* PercentRange = nullptr;
    // Appended unchanged; a PARAM when the calling tasks pass one of them.
    OperandTypeList Accepted = {};
    // Any classified operand is appended unchanged.
    bool AnyOperand = false;
};

enum class RowAction
{
    // The target's words, then the value.
    Value,
    // The target's words and nothing after them.
    TargetOnly,
    // The command is accepted and compiles to no words at all.
    NoWords,
    // The property cannot be set: Refusal, "%s" the target.
    Refuse,
};

struct SetRow
{
    PropertyList Properties = {};
    RowAction Action = RowAction::Value;
    ValueRule Value = {};
    const char* Refusal = nullptr;
    // When set, the property must carry an index and no range, else this text.
    const char* PropertyIndexRequired = nullptr;
};

// One settable resource type: its rows and the row for every property that
// none of them lists (and for a target without a property).
struct SetTarget
{
    OperandType Type;
    std::span<const SetRow> Rows;
    const SetRow* Unlisted;
};

// The rule of a target type, or nullptr for the generic targets and the
// types that cannot be set.
const SetTarget* FindSetTarget(OperandType type);
// The row of the target's property.
const SetRow& FindSetRow(const SetTarget& target, PropertyId property);

} // namespace SetChecker
