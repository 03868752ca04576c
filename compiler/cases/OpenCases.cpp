// OPEN. The resource decides the form of the rest of the line; keywords of the
// form ("memory", "read", "client", "MODBUS") are stored as integers and an IP
// address as one integer per dotted part, so the record holds operand words only.
#include "compiler/cases/CommandCases.h"

namespace CommandCases {

namespace {

using T = OperandType;

constexpr char kMissingResource[] =
    "Missing Remote IO, Video, Analog, or Digital Output resource OR Log/File Resource and File "
    "Path OR HVX Resource and IP Address / Port";
constexpr char kInvalidResourceFormat[] = "\"%s\" - Invalid Remote IO, Vidsource, Audsource, "
                                          "Anaoutput, Digoutput, DMXoutput, Log, MIDI, or File "
                                          "resource";
constexpr char kMissingMediaFile[] = "Missing File Path or Playlist";
constexpr char kInvalidMediaFileFormat[] = "\"%s\" - Invalid File Path or Playlist";
constexpr char kTooManyParameters[] = "Too many parameters";
constexpr char kInvalidDirectiveFormat[] = "\"%s\" - Invalid Directive";
constexpr char kMissingFilePath[] = "Missing File Path";
constexpr char kInvalidFilePathFormat[] = "\"%s\" - Invalid File Path";
constexpr char kMissingFileNameAndOpenType[] = "Missing Filename and Open Type";
constexpr char kInvalidFileNameFormat[] = "\"%s\" - Invalid Filename";
constexpr char kMissingOpenType[] = "Missing Open Type";
constexpr char kInvalidOpenTypeFormat[] = "\"%s\" - Invalid Open Type, use 'read' or 'write'";
constexpr char kMissingEthPort[] =
    "Missing ethport resource, port, client/server directive, and optional parameters";
constexpr char kInvalidEthPortFormat[] = "\"%s\" - Invalid Ethport resource";
constexpr char kMissingTcpPortNumber[] =
    "Missing port, client/server directive and optional parameters";
constexpr char kInvalidPortFormat[] = "\"%s\" - Invalid Port, must be literal int from 0-32768";
constexpr char kMissingDirection[] = "Missing client/server directive, and optional parameters";
constexpr char kInvalidDirectionFormat[] =
    "\"%s\" - Invalid type directive - must be either 'client' or 'server'";
constexpr char kMissingIpAddress[] = "Missing IP Address";
constexpr char kInvalidIpAddressFormat[] = "%s - Invalid IP Address";
constexpr char kMissingIpAddressAndPort[] = "Missing IP Address and Port";
constexpr char kMissingPort[] = "Missing Port";
constexpr char kMissingModbusAndIpAddress[] = "Missing MODBUS and IP Address";
constexpr char kInvalidModbusFormat[] = "%s invalid directive, must use \"MODBUS\"";
constexpr char kWrongEmailOperandCount[] =
    "Opening an email requires one argument; SMTP server (string or variable)";
constexpr char kInvalidMailServer[] =
    "Invalid argument to open email:x, expected variable or Literal String";

// The integers that stand for the form's keywords.
constexpr int kMemoryDirective = 0;
constexpr int kClientDirection = 0;
constexpr int kServerDirection = 1;
constexpr int kModbusProtocol = 0;

// An IP address is stored as at most four parts; characters after the
// fourth are ignored. A part is one byte of the address.
constexpr int kMaxIpAddressParts = 4;
constexpr int kMaxIpAddressPartValue = 255;

// A media source takes at most this many directives after its file.
constexpr int kMaxMediaDirectives = 2;

const OperandTypeList kResources = {
    T::VidSource, T::RemoteIo,  T::AudSource,  T::AnaOutput, T::DigOutput, T::Log,  T::File,
    T::TcpPort,   T::MidiInput, T::MidiOutput, T::DmxOutput, T::Hvx,       T::Email};
// Callers may not pass a DMX output or an e-mail resource for a PARAM.
const OperandTypeList kResourceParamTypes = {T::RemoteIo,  T::VidSource, T::AudSource, T::AnaOutput,
                                             T::DigOutput, T::Log,       T::File,      T::Hvx,
                                             T::TcpPort,   T::MidiInput, T::MidiOutput};
// A text operand: a file name, a path or a mail server.
const OperandTypeList kTexts = {T::String, T::Var, T::LVar, T::GVar};
const OperandTypeList kMediaFiles = {T::String, T::Var, T::LVar, T::GVar, T::Playlist};
const OperandTypeList kEthPorts = {T::EthPort};
const OperandTypeList kIntegers = {T::Integer};

struct OpenType
{
    const char* Word;
    int Value;
};

constexpr OpenType kOpenTypes[] = {
    {"read", 0},
    {"write", 1},
    {"readraw", 2},
    {"writeraw", 3},
};

// "memory" or, where the form allows them, an integer literal.
bool AppendDirective(CommandCompilation& c, bool integersAllowed)
{
    // "memory" is itself a directive word of another value: test the word first.
    if (c.TextIs("memory"))
        return c.AppendMadeUpInteger(kMemoryDirective);
    if (!integersAllowed || !c.IsOperand() || c.Type() != T::Integer) {
        c.Fail(kInvalidDirectiveFormat);
        return false;
    }
    return c.AppendCurrent();
}

bool AppendRemainingDirectives(CommandCompilation& c)
{
    while (c.TakeNext()) {
        if (!AppendDirective(c, true))
            return false;
    }
    return true;
}

// Rejects with the message text as it stands; false for the callers' chains.
bool Refuse(CommandCompilation& c, const char* text)
{
    c.Reject(text);
    return false;
}

// A part of digits whose value fits one byte of an address.
bool IsIpAddressPart(const CString& part)
{
    if (part.IsEmpty())
        return false;
    int value = 0;
    for (int i = 0; i < part.GetLength(); ++i) {
        value = value * 10 + (part[i] - '0');
        if (value > kMaxIpAddressPartValue)
            return false;
    }
    return true;
}

// The dotted parts of an address written with digits and dots only. An
// empty part (a leading dot, two dots in a row, a dot at the end) or one
// above 255 makes the address invalid rather than shift the parts after it.
bool SplitIpAddress(const CString& text, CStringArray& parts)
{
    const int length = text.GetLength();
    if (length == 0 || text.SpanIncluding("0123456789.").GetLength() != length)
        return false;
    int start = 0;
    while (parts.GetSize() < kMaxIpAddressParts) {
        const int dot = text.Find('.', start);
        const int end = dot < 0 ? length : dot;
        const CString part = text.Mid(start, end - start);
        if (!IsIpAddressPart(part))
            return false;
        parts.Add(part);
        if (dot < 0)
            break;
        start = dot + 1;
    }
    return true;
}

// The current entry as an IP address, one made-up integer per dotted part.
bool AppendIpAddress(CommandCompilation& c)
{
    // Copied: each made-up part replaces the current entry.
    const CString text = c.Current().Text;
    CStringArray parts;
    if (!SplitIpAddress(text, parts)) {
        c.FailWith(kInvalidIpAddressFormat, text.GetString());
        return false;
    }
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        if (!c.AppendMadeUp(parts[i].GetString()))
            return false;
    }
    return true;
}

bool AppendPort(CommandCompilation& c)
{
    // Only the type is tested: the server judges the number.
    return c.AcceptOperand(kIntegers, kInvalidPortFormat);
}

// vidsource | audsource  file [directive [directive]]
bool OpenMediaSource(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingMediaFile) ||
        !c.AcceptOperand(kMediaFiles, kMediaFiles, kInvalidMediaFileFormat))
        return false;
    if (c.RemainingCount() > kMaxMediaDirectives)
        return Refuse(c, kTooManyParameters);
    return AppendRemainingDirectives(c);
}

// anaoutput | digoutput  file [memory]
bool OpenOutputFile(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingFilePath) || !c.AcceptOperand(kTexts, kInvalidFilePathFormat))
        return false;
    return !c.TakeNext() || AppendDirective(c, false);
}

// file  name (read | write | readraw | writeraw | integer)
bool OpenFile(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingFileNameAndOpenType) ||
        !c.AcceptOperand(kTexts, kInvalidFileNameFormat) || !c.TakeOperand(kMissingOpenType))
        return false;
    for (const OpenType& type : kOpenTypes) {
        if (c.TextIs(type.Word))
            return c.AppendMadeUpInteger(type.Value);
    }
    return c.AcceptOperand(kIntegers, kInvalidOpenTypeFormat);
}

// log  [name]
bool OpenLog(CommandCompilation& c)
{
    return !c.TakeNext() || c.AcceptOperand(kTexts, kInvalidFileNameFormat);
}

// dmxoutput  [file directive*]
bool OpenDmxOutput(CommandCompilation& c)
{
    if (!c.TakeNext())
        return true;
    return c.AcceptOperand(kTexts, kInvalidFileNameFormat) && AppendRemainingDirectives(c);
}

bool AppendDirection(CommandCompilation& c, bool& isClient)
{
    isClient = c.TextIs("client");
    if (isClient)
        return c.AppendMadeUpInteger(kClientDirection);
    if (c.TextIs("server"))
        return c.AppendMadeUpInteger(kServerDirection);
    c.Fail(kInvalidDirectionFormat);
    return false;
}

// tcpport  ethport port (server | client address)
bool OpenTcpPort(CommandCompilation& c)
{
    bool isClient = false;
    if (!c.TakeOperand(kMissingEthPort) || !c.AcceptOperand(kEthPorts, kInvalidEthPortFormat) ||
        !c.TakeOperand(kMissingTcpPortNumber) || !AppendPort(c) ||
        !c.TakeOperand(kMissingDirection) || !AppendDirection(c, isClient))
        return false;
    if (!isClient)
        return true;
    return c.TakeOperand(kMissingIpAddress) && AppendIpAddress(c);
}

// hvx  address port
bool OpenHvx(CommandCompilation& c)
{
    return c.TakeOperand(kMissingIpAddressAndPort) && AppendIpAddress(c) &&
           c.TakeOperand(kMissingPort) && AppendPort(c);
}

// remoteio  MODBUS address
bool OpenRemoteIo(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingModbusAndIpAddress))
        return false;
    if (!c.TextIs("MODBUS")) {
        c.Fail(kInvalidModbusFormat);
        return false;
    }
    return c.AppendMadeUpInteger(kModbusProtocol) && c.TakeOperand(kMissingIpAddress) &&
           AppendIpAddress(c);
}

// email  server: the server must be written out, not passed as a PARAM.
bool OpenEmail(CommandCompilation& c)
{
    if (c.RemainingCount() != 1)
        return Refuse(c, kWrongEmailOperandCount);
    c.TakeNext();
    if (!c.IsOperand() || !c.IsType(kTexts))
        return Refuse(c, kInvalidMailServer);
    return c.AppendCurrent();
}

// MIDI ports and PARAM resources take nothing after the resource.
bool OpenResourceAlone(CommandCompilation&)
{
    return true;
}

struct OpenForm
{
    OperandType Resource;
    bool (*Compile)(CommandCompilation& c);
};

constexpr OpenForm kOpenForms[] = {
    {T::VidSource, OpenMediaSource},
    {T::AudSource, OpenMediaSource},
    {T::AnaOutput, OpenOutputFile},
    {T::DigOutput, OpenOutputFile},
    {T::File, OpenFile},
    {T::Log, OpenLog},
    {T::DmxOutput, OpenDmxOutput},
    {T::TcpPort, OpenTcpPort},
    {T::Hvx, OpenHvx},
    {T::RemoteIo, OpenRemoteIo},
    {T::Email, OpenEmail},
};

bool CompileForm(CommandCompilation& c, OperandType resource)
{
    for (const OpenForm& form : kOpenForms) {
        if (form.Resource == resource)
            return form.Compile(c);
    }
    return OpenResourceAlone(c);
}

} // namespace

// OPEN resource rest-of-the-form
int CompileOpen(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingResource) ||
        !c.AcceptOperand(kResources, kResourceParamTypes, kInvalidResourceFormat))
        return kCommandRejected;
    return CommandResult(CompileForm(c, c.Type()));
}

} // namespace CommandCases
