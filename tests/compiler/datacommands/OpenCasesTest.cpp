// OPEN: command line to record or message, by the form of each resource.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using compile_test::BareWord;
using compile_test::ParamTypeMessage;
using T = OperandType;

// Expected for an OPEN with no operand at all. Once a resource is given, the missing-operand texts
// become specific to it, such as "Missing Port" for an hvx that has only its address.
constexpr char kMissingResource[] =
    "Missing Remote IO, Video, Analog, or Digital Output resource OR Log/File Resource and File "
    "Path OR HVX Resource and IP Address / Port";
// Serves both directions of a wrong count: email:1 alone and email:1 with two variables expect it,
// because exactly one argument must follow.
constexpr char kWrongEmailCount[] =
    "Opening an email requires one argument; SMTP server (string or variable)";
// The x is literal text and is not replaced by the operand, so 5, START and param:1 all expect
// this same string.
constexpr char kInvalidMailServer[] =
    "Invalid argument to open email:x, expected variable or Literal String";

// Takes the operand's text without surrounding quotes and adds them itself, so
// InvalidResource("5") begins with "5" in quotes.
std::string InvalidResource(const char* word)
{
    // The first piece has to be a std::string, since two plain character pointers cannot be joined
    // with +.
    return std::string("\"") + word +
           "\" - Invalid Remote IO, Vidsource, Audsource, Anaoutput, Digoutput, DMXoutput, Log, "
           "MIDI, or File resource";
}

// This message leaves the word unquoted, unlike the two helpers around it: myhost gives myhost -
// Invalid IP Address.
std::string InvalidAddress(const char* word)
{
    return std::string(word) + " - Invalid IP Address";
}

// The word goes in without quotes even when the line has a string there. The operand "80" is
// passed here as 80, and the quotes in the result come from the message.
std::string InvalidPort(const char* word)
{
    return std::string("\"") + word + "\" - Invalid Port, must be literal int from 0-32768";
}

// The first operand's type decides what may follow. A number, a keyword such as START, an
// unreadable token and a resource OPEN does not handle all get the same message, naming the word
// as written.
TEST(OpenCases, Resource)
{
    // The last three rows show that a PARAM needs at least one caller and an openable type:
    // dmxoutput and email callers are refused here although both can be opened when written
    // directly, and having no callers at all is refused too.
    compile_test::ExpectRows({
        {"OPEN", {}, kMissingResource},
        {"OPEN vidoutput:1", {}, InvalidResource("vidoutput:1")},
        {"OPEN 5", {}, InvalidResource("5")},
        {"OPEN START", {}, InvalidResource("START")},
        {"OPEN ??", {}, InvalidResource("??")},
        // MIDI ports take nothing after them.
        {"OPEN midiinput:1 \"x\" 5", {"midiinput:1"}},
        {"open midioutput:2", {"midioutput:2"}},
        // Nor does a PARAM, whatever its callers pass.
        {"OPEN param:1 \"x\"", {"param:1"}, "", {T::Hvx}},
        {"OPEN param:1", {"param:1"}, "", {T::MidiInput}},
        {"OPEN param:1", {}, ParamTypeMessage("param:1"), {T::DmxOutput}},
        {"OPEN param:1", {}, ParamTypeMessage("param:1"), {T::Email}},
        {"OPEN param:1", {}, ParamTypeMessage("param:1")},
    });
}

// Video and audio sources share one shape: a path or playlist, then up to two optional directives.
// A third one is an error instead of being ignored, which sets these apart from the output files
// below.
TEST(OpenCases, MediaSources)
{
    // Directive words become integers whatever their case, so memory 5 ends the record with 0 and
    // 5, and high gives 1. A decimal or a START keyword is refused as a directive.
    compile_test::ExpectRows({
        {"OPEN vidsource:1 \"clip.mpg\"", {"vidsource:1", "\"clip.mpg\""}},
        // "memory" is stored as 0, an integer as written.
        {"OPEN vidsource:1 \"a\" memory 5", {"vidsource:1", "\"a\"", "0", "5"}},
        {"OPEN audsource:2 playlist:1 MEMORY", {"audsource:2", "playlist:1", "0"}},
        {"OPEN audsource:2 var:3 high", {"audsource:2", "var:3", "1"}},
        {"OPEN vidsource:1 var:1 memory 5 6", {}, "Too many parameters"},
        {"OPEN vidsource:1 \"a\" 2.5", {}, "\"2.5\" - Invalid Directive"},
        {"OPEN vidsource:1 \"a\" START", {}, "\"START\" - Invalid Directive"},
        {"OPEN vidsource:1", {}, "Missing File Path or Playlist"},
        {"OPEN vidsource:1 5", {}, "\"5\" - Invalid File Path or Playlist"},
        {"OPEN vidsource:1 param:1", {"vidsource:1", "param:1"}, "", {T::Playlist}},
        {"OPEN vidsource:1 param:1", {}, ParamTypeMessage("param:1"), {T::Integer}},
    });
}

// Analog and digital outputs take a narrower form than media sources: no playlist, and a single
// directive that has to be a word. After memory, the 5 is dropped from the record, while a 5 in
// the directive's own place is refused.
TEST(OpenCases, OutputFiles)
{
    // A playlist is refused both when written out and when a caller passes one through param:1,
    // with a different message for each route.
    compile_test::ExpectRows({
        {"OPEN anaoutput:1 \"ramp.wav\"", {"anaoutput:1", "\"ramp.wav\""}},
        {"OPEN digoutput:1 var:2 memory", {"digoutput:1", "var:2", "0"}},
        {"OPEN anaoutput:1 \"f\" memory 5", {"anaoutput:1", "\"f\"", "0"}},
        {"OPEN digoutput:1 var:2 5", {}, "\"5\" - Invalid Directive"},
        {"OPEN anaoutput:1", {}, "Missing File Path"},
        {"OPEN anaoutput:1 playlist:1", {}, "\"playlist:1\" - Invalid File Path"},
        {"OPEN anaoutput:1 param:1", {"anaoutput:1", "param:1"}, "", {T::GVar}},
        {"OPEN anaoutput:1 param:1", {}, ParamTypeMessage("param:1"), {T::Playlist}},
    });
}

// A file needs both a name and an open type, and the missing-operand message depends on how many
// are absent. The type words map to read 0, write 1, readraw 2 and writeraw 3 in any case.
TEST(OpenCases, Files)
{
    // An integer open type is stored without a range test, so 7 stays 7. A variable is refused
    // there, and a PARAM is accepted when its caller passes an integer.
    compile_test::ExpectRows({
        {"OPEN file:1 \"data.txt\" read", {"file:1", "\"data.txt\"", "0"}},
        {"OPEN file:1 var:1 WRITE", {"file:1", "var:1", "1"}},
        {"OPEN file:1 var:1 readraw", {"file:1", "var:1", "2"}},
        {"OPEN file:1 var:1 WriteRaw", {"file:1", "var:1", "3"}},
        {"OPEN file:1 var:1 7", {"file:1", "var:1", "7"}},
        {"OPEN file:1 lvar:1 read 9", {"file:1", "lvar:1", "0"}},
        // A string's text is compared like a word.
        {"OPEN file:1 var:1 \"read\"", {"file:1", "var:1", "0"}},
        {"OPEN file:1 var:1 param:1", {"file:1", "var:1", "param:1"}, "", {T::Integer}},
        {"OPEN file:1 var:1 param:1", {}, ParamTypeMessage("param:1"), {T::String}},
        {"OPEN file:1 var:1 update2", {}, "\"update2\" - Invalid Open Type, use 'read' or 'write'"},
        {"OPEN file:1 var:1 var:2", {}, "\"var:2\" - Invalid Open Type, use 'read' or 'write'"},
        {"OPEN file:1", {}, "Missing Filename and Open Type"},
        {"OPEN file:1 var:1", {}, "Missing Open Type"},
        {"OPEN file:1 5 read", {}, "\"5\" - Invalid Filename"},
    });
}

// For both resources the file name is optional, but an operand in its place must still be a valid
// name, so 5 is an error. What follows differs: a log drops the extra 5, while a DMX output stores
// each directive after the name.
TEST(OpenCases, LogsAndDmxOutputs)
{
    compile_test::ExpectRows({
        {"OPEN log:1", {"log:1"}},
        {"OPEN log:1 \"show.log\" 5", {"log:1", "\"show.log\""}},
        {"OPEN log:1 5", {}, "\"5\" - Invalid Filename"},
        {"OPEN dmxoutput:1", {"dmxoutput:1"}},
        {"OPEN dmxoutput:1 \"a.dmx\" memory 1 2 3",
         {"dmxoutput:1", "\"a.dmx\"", "0", "1", "2", "3"}},
        {"OPEN dmxoutput:1 \"a.dmx\" var:1", {}, "\"var:1\" - Invalid Directive"},
        {"OPEN dmxoutput:1 5", {}, "\"5\" - Invalid Filename"},
    });
}

// Pins both sides of the limit, so that an off-by-one in the bounds test shows up whichever way it
// goes.
TEST(OpenCases, DmxDirectivesStopAtTheWordBuffer)
{
    // dmxoutput:1 (2 words) and "a" (3 words), then 3 words per directive:
    // 169 directives fill the 512 words, the 170th does not fit.
    compile_test::CompileFixture f;
    // The generated operands are the plain numbers 1 to 169. That gives 2 + 3 + 169 * 3 = 512
    // words, exactly full and still accepted.
    auto out = f.Compile(compile_test::LineWithOperands("OPEN dmxoutput:1 \"a\"", "", 169).c_str());
    EXPECT_EQ(out.Result, 0) << out.Message;
    EXPECT_EQ(out.Words.size(), 512u);
    // One more directive would need 515 words. The whole command is refused instead of being cut
    // short.
    out =
        f.Compile(compile_test::LineWithOperands("OPEN dmxoutput:1 \"a\"", "", 170).c_str(), 0, 1);
    EXPECT_EQ(out.Result, 2);
    // The message names the operand that did not fit, here the last one on the line.
    EXPECT_EQ(out.Message, compile_test::BufferFullMessage("170"));
    EXPECT_FALSE(out.Stored);
}

// Operands are read in a fixed order: ethport, port, then client or server. Server is stored as 1
// and ends the record, while client is stored as 0 and must be followed by an address, whose parts
// are appended one integer each.
TEST(OpenCases, TcpPorts)
{
    // The port has to be a literal integer or a PARAM whose callers pass one. A variable fails
    // both ways, with the port message when written directly and the parameter message when it
    // comes from a caller.
    compile_test::ExpectRows({
        {"OPEN tcpport:1 ethport:1 5000 server", {"tcpport:1", "ethport:1", "5000", "1"}},
        // A server needs no address: one after it is ignored.
        {"OPEN tcpport:1 ethport:1 5000 SERVER 10.0.0.1", {"tcpport:1", "ethport:1", "5000", "1"}},
        {"OPEN tcpport:1 ethport:1 5000 client 192.168.1.20",
         {"tcpport:1", "ethport:1", "5000", "0", "192", "168", "1", "20"}},
        {"OPEN tcpport:1 ethport:1 5000 Client 10.1",
         {"tcpport:1", "ethport:1", "5000", "0", "10", "1"}},
        // Only the port's type is tested.
        {"OPEN tcpport:1 ethport:1 70000 server", {"tcpport:1", "ethport:1", "70000", "1"}},
        {"OPEN tcpport:1 ethport:1 5000 client", {}, "Missing IP Address"},
        {"OPEN tcpport:1 ethport:1 5000 client myhost", {}, InvalidAddress("myhost")},
        {"OPEN tcpport:1 ethport:1 var:1 server", {}, InvalidPort("var:1")},
        {"OPEN tcpport:1 ethport:1 5000 both",
         {},
         "\"both\" - Invalid type directive - must be either 'client' or 'server'"},
        {"OPEN tcpport:1",
         {},
         "Missing ethport resource, port, client/server directive, and optional parameters"},
        {"OPEN tcpport:1 ethport:1",
         {},
         "Missing port, client/server directive and optional parameters"},
        {"OPEN tcpport:1 ethport:1 5000",
         {},
         "Missing client/server directive, and optional parameters"},
        {"OPEN tcpport:1 udpport:1 5000 server", {}, "\"udpport:1\" - Invalid Ethport resource"},
        {"OPEN tcpport:1 param:1 5000 server",
         {"tcpport:1", "param:1", "5000", "1"},
         "",
         {T::EthPort}},
        {"OPEN tcpport:1 param:1 5000 server", {}, ParamTypeMessage("param:1"), {T::TcpPort}},
        {"OPEN tcpport:1 ethport:1 param:1 server",
         {"tcpport:1", "ethport:1", "param:1", "1"},
         "",
         {T::Integer}},
        {"OPEN tcpport:1 ethport:1 param:1 server", {}, ParamTypeMessage("param:1"), {T::Var}},
    });
}

// The address is not stored as text but as one integer operand per dotted part, followed by the
// port. With 2 words for hvx:1 and 3 for each integer, a full address gives 2 + 4 * 3 + 3 = 17
// words.
TEST(OpenCases, HvxAddresses)
{
    // Parts are read as decimal even with leading zeros: 010 is stored as 10, not as the octal
    // value 8.
    compile_test::ExpectRows({
        // hvx:1, the four parts and the port, written out.
        {"OPEN hvx:1 192.168.1.20 5000",
         {BareWord(0x00000032), BareWord(0), BareWord(0x00200001), BareWord(192), BareWord(0),
          BareWord(0x00200001), BareWord(168), BareWord(0), BareWord(0x00200001), BareWord(1),
          BareWord(0), BareWord(0x00200001), BareWord(20), BareWord(0), BareWord(0x00200001),
          BareWord(5000), BareWord(0)}},
        // At most four parts; fewer are stored as written.
        {"OPEN hvx:1 10.0.0.1.5 80", {"hvx:1", "10", "0", "0", "1", "80"}},
        {"OPEN hvx:1 10.1 80", {"hvx:1", "10", "1", "80"}},
        {"OPEN hvx:1 10 80", {"hvx:1", "10", "80"}},
        {"OPEN hvx:1 010.000.0.255 80", {"hvx:1", "10", "0", "0", "255", "80"}},
        // A dot after the fourth part is beyond what is read.
        {"OPEN hvx:1 10.0.0.1. 80", {"hvx:1", "10", "0", "0", "1", "80"}},
        {"OPEN hvx:1", {}, "Missing IP Address and Port"},
        {"OPEN hvx:1 10.0.0.1", {}, "Missing Port"},
        {"OPEN hvx:1 10.0.0.1 \"80\"", {}, InvalidPort("80")},
        {"OPEN hvx:1 10.0.0.1 2.5", {}, InvalidPort("2.5")},
        {"OPEN hvx:1 myhost 80", {}, InvalidAddress("myhost")},
        {"OPEN hvx:1 10.0.0.1-5 80", {}, InvalidAddress("10.0.0.1-5")},
        {"OPEN hvx:1 START 80", {}, InvalidAddress("START")},
    });
}

// Eight malformed addresses are tried in each of the three commands that take one, so the address
// rules have to agree between them. 256 is the first value past the limit, and 4294967306 is 2^32
// + 10, which would wrap to 10 in 32 bits and pass as 10.0.0.1.
TEST(OpenCases, AddressWithAnEmptyOrOversizedPartIsInvalid)
{
    // An empty part has no operand to store: it would shift the parts after
    // it. A part above 255 is no byte of an address (and a long one would
    // wrap to a plausible one).
    for (const char* address : {".1.2", "10..1", "10.1.", ".", "10.0..", "10.0.0.256",
                                "4294967306.0.0.1", "10.0.0.99999999999"}) {
        // Here the port follows the address, so a valid 80 leaves the address as the only reason
        // to refuse the line.
        compile_test::ExpectRow(
            {std::string("OPEN hvx:1 ") + address + " 80", {}, InvalidAddress(address)});
        compile_test::ExpectRow(
            {std::string("OPEN remoteio:1 MODBUS ") + address, {}, InvalidAddress(address)});
        // The client form is used because a server line ignores its address and would be accepted.
        compile_test::ExpectRow({std::string("OPEN tcpport:1 ethport:1 80 client ") + address,
                                 {},
                                 InvalidAddress(address)});
    }
}

// MODBUS is the one directive accepted for remoteio. It is stored as 0 ahead of the address parts,
// and an operand after the address is dropped. Email counts its operands strictly, so an extra one
// there is an error.
TEST(OpenCases, RemoteIoAndEmail)
{
    compile_test::ExpectRows({
        {"OPEN remoteio:1 MODBUS 10.0.0.5", {"remoteio:1", "0", "10", "0", "0", "5"}},
        {"OPEN remoteio:2 modbus 10.0.0.5 9", {"remoteio:2", "0", "10", "0", "0", "5"}},
        {"OPEN remoteio:1", {}, "Missing MODBUS and IP Address"},
        {"OPEN remoteio:1 modbus", {}, "Missing IP Address"},
        {"OPEN remoteio:1 tcp 10.0.0.5", {}, "tcp invalid directive, must use \"MODBUS\""},
        {"OPEN email:1 \"smtp.example.com\"", {"email:1", "\"smtp.example.com\""}},
        {"OPEN email:1 gvar:1", {"email:1", "gvar:1"}},
        {"OPEN email:1", {}, kWrongEmailCount},
        {"OPEN email:1 var:1 var:2", {}, kWrongEmailCount},
        {"OPEN email:1 5", {}, kInvalidMailServer},
        {"OPEN email:1 START", {}, kInvalidMailServer},
        // The mail server must be written out.
        {"OPEN email:1 param:1", {}, kInvalidMailServer, {T::String}},
    });
}

} // namespace
