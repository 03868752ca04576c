// Screen split, insert and add. None of these commands judges a PARAM by what
// its callers pass: SPLIT takes one as its file name as written, INSERT and
// ADD take none.
#include "compiler/cases/CommandCases.h"

#include <iterator>

namespace CommandCases {

namespace {

using T = OperandType;

constexpr char kWrongSplitOperandCount[] =
    "Split commands requires screen control, new parent control, new child control, temp "
    "filename, rows to split, cols to split";
constexpr char kSplitNotScreenFormat[] = "\"%s\" - First Parameter must be screen control to split";
constexpr char kParentNotScreenFormat[] = "\"%s\" - Second Parameter must be parent screen control";
constexpr char kChildNotScreenFormat[] = "\"%s\" - Third Parameter must be child screen control";
constexpr char kInvalidSplitFileFormat[] =
    "\"%s\" - Invalid resource; missing literal text for temp split filename";
// SPLIT shares this text with ADDCHILD's window controls.
constexpr char kSplitCountNotIntegerFormat[] =
    "\"%s\" - Parameters to AddChild window controls must all be integers";

constexpr char kMissingInsertTarget[] = "Param1: Missing screen object";
constexpr char kInvalidInsertTarget[] =
    "Param1: Invalid resource given as first argument to 'insert'; screen listboxitem required";
constexpr char kMissingInsertText[] = "Param2: Missing text to insert: variable or literal string";
constexpr char kInvalidInsertText[] = "Param2: Invalid resource; Literal String or variable "
                                      "required for second argument for text to insert";
constexpr char kMissingInsertColor[] =
    "Param3: Missing color to insert: variable or literal string";
constexpr char kInvalidInsertColor[] = "Param3: Invalid resource; Literal String or variable "
                                       "required for second argument for color to insert";

constexpr char kMissingAddTarget[] = "Missing screen or hysprocessor object";
constexpr char kInvalidAddTarget[] =
    "Invalid resource given as first argument to 'add'; screen:x or hysprocessor:x required";
constexpr char kMissingAddText[] = "Missing variable or literal string for text to add";
constexpr char kInvalidAddText[] =
    "Invalid resource; Literal String or variable required for second argument for text to add";
constexpr char kMissingAddColor[] = "Missing variable or literal string for color of text to add";
constexpr char kInvalidAddColor[] = "Invalid resource; Literal String or variable required for "
                                    "second argument for color of text to add";
constexpr char kMissingAddValue[] =
    "Missing variable, literal number, or literal float for value to add";
constexpr char kInvalidAddValue[] = "Invalid resource; Literal Number, Literal Float, or Variable "
                                    "required for second argument for value to add";

const OperandTypeList kScreens = {T::Screen};
const OperandTypeList kSplitFileNames = {T::String, T::Integer, T::Var, T::LVar, T::GVar, T::Param};
const OperandTypeList kIntegers = {T::Integer};
const OperandTypeList kTexts = {T::String, T::Var, T::GVar, T::LVar};
const OperandTypeList kProcessorValues = {T::Integer, T::Decimal, T::Var, T::GVar, T::LVar};

// Appends the current entry when it is a classified operand of one of the
// types; anything else, a PARAM included, is refused with invalidFormat.
bool AppendIfOfType(CommandCompilation& c, const OperandTypeList& types, const char* invalidFormat)
{
    if (!c.IsOperand() || !c.IsType(types)) {
        c.Fail(invalidFormat);
        return false;
    }
    return c.AppendCurrent();
}

bool TakeOfType(CommandCompilation& c, const char* missingMessage, const OperandTypeList& types,
                const char* invalidFormat)
{
    return c.TakeOperand(missingMessage) && AppendIfOfType(c, types, invalidFormat);
}

// SPLIT's six operands: screen, new parent, new child, temporary file name,
// rows and columns.
struct SplitPosition
{
    const OperandTypeList& Types;
    const char* InvalidFormat;
};

const SplitPosition kSplitPositions[] = {
    {kScreens, kSplitNotScreenFormat},        {kScreens, kParentNotScreenFormat},
    {kScreens, kChildNotScreenFormat},        {kSplitFileNames, kInvalidSplitFileFormat},
    {kIntegers, kSplitCountNotIntegerFormat}, {kIntegers, kSplitCountNotIntegerFormat},
};

// The text and its colour, for a list box item or a screen control.
bool AppendTextAndColor(CommandCompilation& c, const char* missingText, const char* invalidText,
                        const char* missingColor, const char* invalidColor)
{
    return TakeOfType(c, missingText, kTexts, invalidText) &&
           TakeOfType(c, missingColor, kTexts, invalidColor);
}

bool IsListBoxItem(const CParsedToken& token)
{
    return token.Type == T::Screen && token.PropertyId == PropertyId::ListBoxItem;
}

} // namespace

// SPLIT screen parent child filename rows columns
int CompileSplit(CommandCompilation& c)
{
    // The count is checked first, so no operand is judged on a line of the wrong length.
    if (c.RemainingCount() != static_cast<int>(std::size(kSplitPositions)))
        return c.Reject(kWrongSplitOperandCount);
    for (const SplitPosition& position : kSplitPositions) {
        c.TakeNext();
        if (!AppendIfOfType(c, position.Types, position.InvalidFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

// INSERT screen:x.listboxitem:y text colour
int CompileInsert(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingInsertTarget))
        return kCommandRejected;
    if (!IsListBoxItem(c.Token()))
        return c.Reject(kInvalidInsertTarget);
    if (!c.AppendCurrent())
        return kCommandRejected;
    return CommandResult(AppendTextAndColor(c, kMissingInsertText, kInvalidInsertText,
                                            kMissingInsertColor, kInvalidInsertColor));
}

// ADD screen text colour | ADD hysprocessor value
int CompileAdd(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingAddTarget))
        return kCommandRejected;
    const OperandType target = c.Type();
    if (target != T::Screen && target != T::HysProcessor)
        return c.Reject(kInvalidAddTarget);
    if (!c.AppendCurrent())
        return kCommandRejected;
    if (target == T::HysProcessor)
        return CommandResult(TakeOfType(c, kMissingAddValue, kProcessorValues, kInvalidAddValue));
    return CommandResult(AppendTextAndColor(c, kMissingAddText, kInvalidAddText, kMissingAddColor,
                                            kInvalidAddColor));
}

} // namespace CommandCases
