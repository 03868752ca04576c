/*
 * Holds a fixed table that pairs command numbers with a name and a one-line description, and hands
 * it out as a read-only view. Nothing is built at run time, so there is no set-up call to make
 * first. Callers search the rows by opcode and must allow for a number without a row and for a row
 * with a null string.
 */
#include "editor/CommandCatalog.h"

namespace {

// The parameter is unsigned because the numbers have their top bit set: 0x80000001 is 2147483649,
// more than a signed 32-bit integer holds.
constexpr CommandOpcode Op(std::uint32_t number)
{
    return static_cast<CommandOpcode>(number);
}

// The rows are not sorted and the numbers have gaps: 0x8000003A stands between 0x80000008 and
// 0x80000009, and 0x80000004 has no row. A lookup therefore has to compare opcodes; a binary
// search or an index worked out from the number would find the wrong row. NoteOn and
// GetVarFromUser have no description and 0x80000051 has no name, so both strings need a null test.
// Descriptions are no key either, since FormatVar and ParseVar share one.
constexpr CommandCatalogEntry kCatalog[] = {
    {Op(0x80000001), "None", "No Operation"},
    {Op(0x80000002), "On", "Turn on a resource"},
    {Op(0x80000003), "Off", "Turn off a resource"},
    {Op(0x80000005), "Goto", "Jump to a label"},
    {Op(0x80000006), "End", "Jump to the end of a task"},
    {Op(0x80000007), "Alias", "Give a nickname to a resource"},
    {Op(0x80000008), "Start", "Start a resource"},
    {Op(0x8000003A), "Close", "Close a resource"},
    {Op(0x80000009), "Stop", "Stop a resource"},
    {Op(0x8000000A), "Pause", "Pause a resource"},
    {Op(0x8000000B), "Set", "Set a resource to a value"},
    {Op(0x8000000C), "FormatVar", "Format a variable"},
    {Op(0x8000000D), "Trigger", "Trigger a task based on an expression"},
    {Op(0x8000000E), "RemoveTriggers", "Remove all triggers from a task"},
    {Op(0x8000000F), "If", "Branch to a label based on an expression"},
    {Op(0x80000010), "TableGoto", "Goto a label stored in a variable"},
    {Op(0x80000012), "Label", "Set a label for branching"},
    {Op(0x80000011), "Open", "Open a file"},
    {Op(0x80000013), "Queue", "Queue a file into a resource"},
    {Op(0x8000001D), "AddVar", "Add two variables"},
    {Op(0x8000001E), "SubtractVar", "Subtract from a variable"},
    {Op(0x8000001F), "MultiplyVar", "Multiply one or more variables"},
    {Op(0x80000020), "DivideVar", "Divide one or more variables"},
    {Op(0x80000021), "ModVar", "Find the modulus of a variable"},
    {Op(0x80000022), "ORVar", "Find the logical OR of a variable"},
    {Op(0x80000023), "ANDVar", "Find the logical AND of a variable"},
    {Op(0x80000024), "ShiftLVar", "Shift a variable left one bit"},
    {Op(0x80000025), "ShiftRVar", "Shift a variable right one bit"},
    {Op(0x80000026), "NOTVar", "Find the logical NOT of a variable"},
    {Op(0x8000002C), "Display", "Display text on a screen"},
    {Op(0x80000034), "Ramp", "Set a resource to a specified value over time"},
    {Op(0x80000035), "Pulse", "Pulse a resource with a specified period"},
    {Op(0x80000036), "NoteOn", nullptr},
    {Op(0x80000038), "GetVarFromUser", nullptr},
    {Op(0x8000003B), "Delete", "Delete characters from a string variable or resource buffer"},
    {Op(0x8000003C), "Mute", "Mute a resource"},
    {Op(0x8000003D), "UnMute", "UnMute a resource"},
    {Op(0x80000043), "Read", "Read from a resource"},
    {Op(0x80000044), "Call",
     "Start a task, and pause the current task until the new task completes"},
    {Op(0x80000031), "Record", "Record WAV data from a resource"},
    {Op(0x8000004D), "MakeUpperCase", "Make a variable's contents uppercase"},
    {Op(0x8000004E), "MakeLowerCase", "Make a variable's contents lowercase"},
    {Op(0x80000039), "Write", "Write a string to a resource"},
    {Op(0x80000045), "Clear", "Clear variables or auxbuss settings"},
    {Op(0x80000046), "RightText", "Copy the right part of a variable to another variable"},
    {Op(0x80000047), "LeftText", "Copy the left part of a variable to another variable"},
    {Op(0x80000048), "MidText", "Copy the middle part of a variable to another variable"},
    {Op(0x80000049), "Find", "Finds the index of a string's occurance in a variable or resource"},
    {Op(0x8000004A), "ParseVar", "Format a variable"},
    {Op(0x8000004C), "Reboot", "Reboot the HVX"},
    {Op(0x80000050), "Shutdown", "Shutdown the HVX"},
    {Op(0x8000004F), "Wait", "Wait specified number of frames"},
    {Op(0x80000051), nullptr, "Notify Halcyra Console of it's Triggers"},
};

} // namespace

std::span<const CommandCatalogEntry> CommandCatalog()
{
    // The span takes its length from the array, so an added row is seen without a count to update.
    // The array has static storage, which keeps the view valid for the whole run.
    return kCatalog;
}
