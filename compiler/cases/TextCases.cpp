// Text and variable commands: FORMATVAR, PARSEVAR, RIGHTTEXT, LEFTTEXT, MIDTEXT, FIND, CLEAR and
// DELETE.
#include "compiler/cases/CommandCases.h"

namespace CommandCases {

namespace {

using T = OperandType;
using P = PropertyId;

// RIGHTTEXT, LEFTTEXT, MIDTEXT and FIND.
constexpr char kMissingDestination[] = "Missing destination variable";
constexpr char kMissingSource[] = "Missing source variable";
constexpr char kMissingStart[] = "Missing starting position";
constexpr char kMissingLength[] = "Missing length";
constexpr char kMissingFindText[] = "Missing string or character to find";
// Shared by the destination and the source of the copy commands and by the destination of FIND, so
// its wording names no position.
constexpr char kNotVariableFormat[] = "\"%s\" - Invalid Resource - must be a variable";
constexpr char kNotIntegerOrVariableFormat[] =
    "\"%s\" - Invalid Resource - must be a literal int or variable";
constexpr char kNotFindSourceFormat[] =
    "\"%s\" - Invalid Resource - must be a variable, tcpport, or serport resource";
constexpr char kNotPortBufferFormat[] = "\"%s\" - Invalid Object - must be inbuffer or outbuffer";
constexpr char kNotFindTextFormat[] =
    "\"%s\" - Invalid Resource - must be a literal string or variable";

// FORMATVAR and PARSEVAR.
constexpr char kMissingFormatVariable[] = "FormatVar: Missing Variable to Format";
constexpr char kMissingFormatString[] = "FormatVar: Missing Format String";
constexpr char kInvalidFormatVariableFormat[] = "FormatVar: \"%s\" - Invalid Variable to Format";
constexpr char kFormatVariableParamFormat[] =
    "FormatVar:\"%s\" - one or more calling tasks provides invalid type for parameter 1";
constexpr char kInvalidFormatStringFormat[] =
    "FormatVar: \"%s\" - Invalid Format String, must be literal string or var";
constexpr char kFormatStringParamFormat[] =
    "FormatVar: \"%s\" - one or more calling tasks provides invalid type for parameter 2";
// A keyword or unclassified word among the values carries no words of its own.
constexpr char kInvalidFormatValueFormat[] = "FormatVar: \"%s\" - Invalid Value to Format";

// CLEAR and DELETE.
constexpr char kMissingResources[] = "Missing resources";
constexpr char kNotAuxBussFormat[] = "\"%s\" - object must be of format audoutput:x.auxbuss:y";
constexpr char kNotClearableFormat[] =
    "\"%s\" - Invalid Resource - must be audoutput or variable resource";
constexpr char kNotDeletableFormat[] = "\"%s\" - Invalid Resource - must be playlist, serport, "
                                       "midiinput, midioutput or display resource";
constexpr char kInvalidColumnFormat[] = "\"%s\" - Invalid Column Number";

const OperandTypeList kVariables = {T::Var, T::LVar, T::GVar};
const OperandTypeList kIntegerOrVariable = {T::Integer, T::Var, T::LVar, T::GVar};
const OperandTypeList kFindTexts = {T::String, T::Integer, T::Var, T::LVar, T::GVar};
const OperandTypeList kFormatStrings = {T::String, T::Var, T::LVar, T::GVar};
// Narrower than the list above: a variable may be written on the line as the format, but a PARAM
// is accepted only for strings passed by the callers.
const OperandTypeList kFormatStringParamTypes = {T::String};
const OperandTypeList kClearParamTypes = {T::AudOutput, T::Var, T::LVar, T::GVar};
// Applies only when DELETE is given a PARAM. The property rules of the table below are not
// consulted in that case.
const OperandTypeList kDeleteParamTypes = {T::Var,      T::LVar,    T::GVar,
                                           T::SerPort,  T::TcpPort, T::Display,
                                           T::Playlist, T::Log,     T::SystemVariable};

// The default search start of FIND: the first character.
constexpr int kDefaultFindStart = 1;

bool IsPortBuffer(const CParsedToken& token)
{
    return token.PropertyId == P::InBuffer || token.PropertyId == P::OutBuffer;
}

// A port's input or output buffer; any variable.
bool AppendFindSource(CommandCompilation& c)
{
    // Ports are judged by their property rather than by type alone, so they are handled before the
    // plain variable check. A port written without one of the two buffers gets its own message.
    if (c.Type() == T::TcpPort || c.Type() == T::SerPort) {
        if (!IsPortBuffer(c.Token())) {
            c.Fail(kNotPortBufferFormat);
            return false;
        }
        return c.AppendCurrent();
    }
    return c.AcceptOperand(kVariables, kNotFindSourceFormat);
}

// Where the search starts; the first character when the line names none.
bool AppendFindStart(CommandCompilation& c)
{
    // The default is written into the record, so an accepted FIND has a start operand in either
    // case. A line that ends after the search text records 1.
    if (!c.TakeNext())
        return c.AppendMadeUpInteger(kDefaultFindStart);
    return c.AcceptOperand(kIntegerOrVariable, kNotIntegerOrVariableFormat);
}

// How DELETE judges the property of a resource it deletes from.
enum class DeleteProperty
{
    Any,      // the resource is deleted whole, whatever property is written
    Optional, // no property, or the one named
    Required, // one of the two named properties
};

// One row tells how DELETE treats one resource type. First and Second are read according to Rule:
// Any ignores both, Optional looks at First alone, and Required accepts either. InvalidFormat is
// the message when the property does not fit.
struct DeleteForm
{
    OperandType Type;
    DeleteProperty Rule;
    PropertyId First;
    PropertyId Second;
    const char* InvalidFormat;
};

constexpr char kNotSerPortBufferFormat[] =
    "\"%s\" - Invalid Resource - must be either serport inbuffer or outbuffer";
constexpr char kNotTcpPortBufferFormat[] =
    "\"%s\" - Invalid Resource - must be either tcpport inbuffer or outbuffer";
constexpr char kNotMidiInputBufferFormat[] =
    "\"%s\" - Invalid Resource - must be midiinput inbuffer";
constexpr char kNotMidiOutputBufferFormat[] =
    "\"%s\" - Invalid Resource - must be midioutput outbuffer";
constexpr char kNotDisplayRowFormat[] =
    "\"%s\" - Invalid Resource - must be display:x or display:x.row:y";
constexpr char kNotVariableTextFormat[] =
    "\"%s\" - Invalid Resource - must be a variable.text object";
constexpr char kNotListBoxItemFormat[] = "\"%s\" - delete only applies to listboxitem objects";

// Each type has a single row, so the order of the rows does not matter. Where only one property is
// allowed it is repeated in Second, which lets the Required test run without a special case. The
// rows with Any can leave the message null because their property test cannot fail; a row with
// another rule needs a message.
constexpr DeleteForm kDeleteForms[] = {
    {T::SerPort, DeleteProperty::Required, P::InBuffer, P::OutBuffer, kNotSerPortBufferFormat},
    {T::TcpPort, DeleteProperty::Required, P::InBuffer, P::OutBuffer, kNotTcpPortBufferFormat},
    {T::MidiInput, DeleteProperty::Required, P::InBuffer, P::InBuffer, kNotMidiInputBufferFormat},
    {T::MidiOutput, DeleteProperty::Required, P::OutBuffer, P::OutBuffer,
     kNotMidiOutputBufferFormat},
    {T::Display, DeleteProperty::Optional, P::Row, P::Row, kNotDisplayRowFormat},
    {T::Playlist, DeleteProperty::Any, P::None, P::None, nullptr},
    {T::Log, DeleteProperty::Any, P::None, P::None, nullptr},
    {T::Var, DeleteProperty::Required, P::Text, P::Text, kNotVariableTextFormat},
    {T::LVar, DeleteProperty::Required, P::Text, P::Text, kNotVariableTextFormat},
    {T::GVar, DeleteProperty::Required, P::Text, P::Text, kNotVariableTextFormat},
    {T::Screen, DeleteProperty::Optional, P::ListBoxItem, P::ListBoxItem, kNotListBoxItemFormat},
};

// Gives a pointer into the constant table, which stays valid for the whole run, or null for a type
// that has no row. The caller must test for null before it reads the rule.
const DeleteForm* FindDeleteForm(OperandType type)
{
    for (const DeleteForm& form : kDeleteForms) {
        if (form.Type == type)
            return &form;
    }
    return nullptr;
}

// Traced for a display, whose rule is Optional with Row: display:2 passes because it has no
// property, display:2.row:3 passes because Row matches, and any other property fails. A serport is
// Required, so only its inbuffer or outbuffer passes.
bool PropertyFits(const DeleteForm& form, const CParsedToken& token)
{
    switch (form.Rule) {
    case DeleteProperty::Any:
        return true;
    case DeleteProperty::Optional:
        return !token.HasProperty || token.PropertyId == form.First;
    case DeleteProperty::Required:
        // Leaves the switch so that the comparison below is the function's common ending for the
        // strictest rule.
        break;
    }
    return token.PropertyId == form.First || token.PropertyId == form.Second;
}

// A display's column comes only as the line's single last operand; with more
// operands after the display none of them is taken.
bool AppendDisplayColumn(CommandCompilation& c)
{
    // Counted while the display is the current entry. With 0 left there is no column, with 1 left
    // that entry is the column, and with 2 or more the function still reports success without
    // taking one.
    if (c.RemainingCount() != 1)
        return true;
    // Cannot come up empty, as exactly one entry is left at this point.
    c.TakeNext();
    return c.AcceptOperand(kIntegerOrVariable, kInvalidColumnFormat);
}

bool AppendDeleteTarget(CommandCompilation& c)
{
    // Has to come before the table lookup: the table has no row for a PARAM, so it would be
    // refused as not deletable.
    if (c.Type() == T::Param)
        return c.AcceptParam(kDeleteParamTypes);
    const DeleteForm* form = FindDeleteForm(c.Type());
    if (form == nullptr) {
        c.Fail(kNotDeletableFormat);
        return false;
    }
    // The property is judged before the append, so a resource with the wrong property does not
    // reach the record.
    if (!PropertyFits(*form, c.Token())) {
        c.Fail(form->InvalidFormat);
        return false;
    }
    if (!c.AppendCurrent())
        return false;
    // Only a display can be followed by another operand. The column is read after the display has
    // been appended, which keeps that order in the record.
    return form->Type != T::Display || AppendDisplayColumn(c);
}

} // namespace

// FORMATVAR | PARSEVAR  variable format value*
int CompileFormatVar(CommandCompilation& c)
{
    // The longer form of the accept call has two messages, one for a wrong operand on the line and
    // one for a PARAM whose calling tasks pass a wrong type.
    if (!c.TakeOperand(kMissingFormatVariable) ||
        !c.AcceptOperand(kVariables, kVariables, kInvalidFormatVariableFormat,
                         kFormatVariableParamFormat))
        return kCommandRejected;
    if (!c.TakeOperand(kMissingFormatString) ||
        !c.AcceptOperand(kFormatStrings, kFormatStringParamTypes, kInvalidFormatStringFormat,
                         kFormatStringParamFormat))
        return kCommandRejected;
    // The values may be of any type: the server formats what it is given.
    while (c.TakeNext()) {
        // A line with no values is accepted; the loop only checks that each entry present can be
        // appended.
        if (!c.AppendOperand(kInvalidFormatValueFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

// RIGHTTEXT | LEFTTEXT  destination source position
// MIDTEXT  destination source start length
int CompileCopyText(CommandCompilation& c)
{
    // The three operands are appended in the order of the line, and the first failure skips the
    // rest. All three commands share this part, so the position operand of RIGHTTEXT and LEFTTEXT
    // uses the start message too.
    if (!c.TakeAndAccept(kMissingDestination, kVariables, kNotVariableFormat) ||
        !c.TakeAndAccept(kMissingSource, kVariables, kNotVariableFormat) ||
        !c.TakeAndAccept(kMissingStart, kIntegerOrVariable, kNotIntegerOrVariableFormat))
        return kCommandRejected;
    // The opcode alone tells the forms apart. RIGHTTEXT and LEFTTEXT are complete with three
    // operands, while MIDTEXT still requires a length.
    if (c.Opcode() != CommandOpcode::MidText)
        return kCommandAccepted;
    return CommandResult(
        c.TakeAndAccept(kMissingLength, kIntegerOrVariable, kNotIntegerOrVariableFormat));
}

// FIND  destination source text [start]
int CompileFind(CommandCompilation& c)
{
    if (!c.TakeAndAccept(kMissingDestination, kVariables, kNotVariableFormat))
        return kCommandRejected;
    // Taking and judging are separate steps here, because a port source needs a look at its
    // property that a plain type list cannot express.
    if (!c.TakeOperand(kMissingSource) || !AppendFindSource(c))
        return kCommandRejected;
    if (!c.TakeAndAccept(kMissingFindText, kFindTexts, kNotFindTextFormat))
        return kCommandRejected;
    return CommandResult(AppendFindStart(c));
}

// CLEAR  variable | audoutput:x.auxbuss:y
int CompileClear(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingResources))
        return kCommandRejected;
    // Everything but a written audio output goes this way, a PARAM included. The second list
    // allows a PARAM to stand for an audio output as well as for a variable.
    if (c.Type() != T::AudOutput)
        return CommandResult(c.AcceptOperand(kVariables, kClearParamTypes, kNotClearableFormat));
    const CParsedToken& token = c.Token();
    // Both parts are needed: audoutput:1.auxbuss:2 passes, audoutput:1 fails on the property, and
    // audoutput:1.auxbuss fails because the buss has no index.
    if (token.PropertyId != P::AuxBuss || !token.HasPropertyIndex)
        return c.Fail(kNotAuxBussFormat);
    return CommandResult(c.AppendCurrent());
}

// DELETE  buffer | variable.text | playlist | log | display [column] | screen listboxitem
int CompileDelete(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingResources))
        return kCommandRejected;
    // DELETE takes one target; the helper reports its own errors and also reads the optional
    // column of a display.
    return CommandResult(AppendDeleteTarget(c));
}

} // namespace CommandCases
