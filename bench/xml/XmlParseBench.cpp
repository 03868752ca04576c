// Parses a generated show source file of about 10 MB, laid out as the editor writes it, and
// prints the parser's speed beside a plain byte scan of the same text.
//
//   xml_parse_bench              the generated text
//   xml_parse_bench file.qvs     that file instead (bench/sourcefile/open-bench passes the big
//                                generated show, and prints tinyxml2 and pugixml beside it)

#include "document/xml/BlobText.h"
#include "document/xml/OXXmlParser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A lower limit: the size is checked before each task is added, so the text ends past it by part
// of a task and the closing tags.
constexpr std::size_t kTargetSize = 10 * 1024 * 1024;
constexpr int kParseRuns = 5;
constexpr int kTasksPerGroup = 8;
constexpr int kCommandsPerTask = 12;
constexpr double kMegabyte = 1024.0 * 1024.0;

// WriteTask picks from these with c % 8, so the count must stay eight or the modulus change with
// it. They go into CDATA sections, where the quotes and the > need no escaping.
const char* const kCommands[] = {
    "START VIDEO:1",       "QUEUE VIDEO:2 \"Intro.mpg\"",
    "SET DMX:1.LEVEL 255", "IF VAR:3 > 10 JUMP Label1",
    "ADDVAR VAR:3 1",      "TRIGGER INPUT:4 TASK:\"Lights\"",
    "// cue the curtain",  "WRITE SERIAL:1 \"PLAY\\r\"",
};

// Collects the source in memory; the length of Text is also what tells GenerateShowSource when to
// stop adding tasks.
class SourceWriter
{
public:
    void Line(int indent, const std::string& text)
    {
        // An indent level is three spaces, so level 3 starts with nine.
        Text.append(static_cast<std::size_t>(indent) * 3, ' ');
        Text += text;
        Text += "\r\n";
    }

    std::string Text;
};

// Formats a frame count as hours, minutes, seconds and frames at 30 frames a second: 108000 frames
// are an hour and 1800 a minute. Frame 46 gives 00:00:01:16.
std::string Time(int frame)
{
    char text[16];
    std::snprintf(text, sizeof text, "%2.2d:%2.2d:%2.2d:%2.2d", frame / 108000, frame / 1800 % 60,
                  frame / 30 % 60, frame % 30);
    return text;
}

// A binary option as the writer stores it: encoded, then five characters as entities.
std::string BlobOption(int length)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    // A repeatable pattern that wraps at 256: byte 6 is 222 and byte 7, from 259, is 3.
    for (int i = 0; i < length; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i * 37);
    std::vector<char> text(1024);
    EncodeBlobText(bytes.data(), length, text.data(), static_cast<std::int32_t>(text.size()));
    std::string escaped;
    // Stops at the null that ends the encoded text, so the text for the longest option, 300 bytes,
    // has to fit the buffer with its null.
    for (const char* p = text.data(); *p != '\0'; ++p) {
        switch (*p) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case ',':
            escaped += "&apos;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += *p;
        }
    }
    return escaped;
}

void WriteOptions(SourceWriter& out)
{
    // The value goes in unescaped, so it must not hold the sequence that closes a CDATA section.
    // Inside CDATA a parser leaves entities as plain characters.
    const auto option = [&out](const std::string& name, const std::string& value) {
        out.Line(3, "<Option Name=\"" + name + "\"><![CDATA[" + value + "]]></Option>");
    };
    out.Line(2, "<Options>");
    option("LocalMediaStorage", "C:\\Shows\\Media");
    option("DyrnetIPAddressMRU", "10.0.0.5");
    option("DyrnetIPAddress", "127.0.0.1");
    option("DyrnetPort", "5501");
    option("FrameDockState", BlobOption(300));
    option("FrameDockSizes", "200,150,150,200,300,120,120,300,180,400,400,180");
    option("SplitterSizes", "400,200,250,600");
    option("FrameWndPlacement", BlobOption(44));
    out.Line(2, "</Options>");
}

// Writes a task of twelve commands and, when withChild is set, one child task nested after them.
void WriteTask(SourceWriter& out, int indent, int number, bool withChild)
{
    out.Line(indent, "<Task Name=\"Task " + std::to_string(number) +
                         "\" Expanded=\"true\" Access=\"Any\">");
    out.Line(indent + 1, "<Commands>");
    for (int c = 0; c < kCommandsPerTask; ++c) {
        // Commands 0, 5 and 10 of each task carry the attribute, so the parser meets elements both
        // with and without one.
        out.Line(indent + 2, c % 5 == 0 ? "<Command Remarked=\"true\">" : "<Command>");
        out.Line(indent + 3, "<TimeString><![CDATA[" + Time(1 + c * 45) + "]]></TimeString>");
        out.Line(indent + 3, std::string("<CommandString><![CDATA[") + kCommands[c % 8] +
                                 "]]></CommandString>");
        out.Line(indent + 2, "</Command>");
    }
    out.Line(indent + 1, "</Commands>");
    // The child is written with false, which ends the recursion after one level. Task 8 gets a
    // child named Task 80, a name that top-level task 80 has too, so names are not unique.
    if (withChild)
        WriteTask(out, indent + 1, number * 10, false);
    out.Line(indent, "</Task>");
}

std::string GenerateShowSource()
{
    SourceWriter out;
    out.Line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    out.Line(0, "<QuivaneSourceFile version=\"2.21\">");
    out.Line(1, "<Show>");
    WriteOptions(out);
    out.Line(2, "<Aliases>");
    for (int a = 0; a < 50; ++a) {
        out.Line(3, "<Alias>");
        out.Line(4, "<Name><![CDATA[Alias" + std::to_string(a) + "]]></Name>");
        out.Line(4, "<Root><![CDATA[VIDEO:" + std::to_string(a) + "]]></Root>");
        out.Line(3, "</Alias>");
    }
    out.Line(2, "</Aliases>");
    out.Line(2, "<Tasks>");
    // Every eighth top-level task has a child, so the text mixes two nesting depths.
    for (int task = 1; out.Text.size() < kTargetSize; ++task)
        WriteTask(out, 3, task, task % kTasksPerGroup == 0);
    out.Line(2, "</Tasks>");
    out.Line(1, "</Show>");
    out.Line(0, "</QuivaneSourceFile>");
    return out.Text;
}

// Returns the shortest run, the one least disturbed by other work on the machine. The start value
// is larger than any real time, so the first run replaces it.
template <typename Work> double BestSeconds(int runs, Work work)
{
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

void Print(const char* what, double megabytes, double seconds)
{
    // For example, 10 MB in 0.05 seconds prints as 200.0 MB/s and 50.0 ms.
    std::printf("%-38s %9.1f MB/s  (%.1f ms)\n", what, megabytes / seconds, seconds * 1000.0);
}

// Counts the attributes and children below an element, at every depth, but not the element itself.
// Children that are not elements count as one and are not descended into; the type check is also
// what makes the cast valid.
std::size_t CountNodes(const COXXmlElement& element)
{
    std::size_t count = element.Children.size() + element.Attributes.size();
    for (const COXXmlNode* child : element.Children) {
        if (child->Type == COXXmlNode::TypeElement)
            count += CountNodes(static_cast<const COXXmlElement&>(*child));
    }
    return count;
}

std::string ReadWholeFile(const char* path)
{
    // Binary mode keeps the \r\n pairs, so the size is that of the file on disk. A file that
    // cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv)
{
    const std::string source = argc > 1 ? ReadWholeFile(argv[1]) : GenerateShowSource();
    const double megabytes = static_cast<double>(source.size()) / kMegabyte;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "xml_parse_bench.qvs";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ParseFile opens it. A file named on the command line is copied here too, so both
    // parses get the same bytes.
    std::ofstream(path, std::ios::binary) << source;

    COXXmlParser parser;
    int result = 1;
    // The &= makes a failure stick: one failed run, here or in the ParseFile runs, leaves result
    // at 0 whatever the others return.
    const double bufferSeconds =
        BestSeconds(kParseRuns, [&] { result &= parser.ParseBuffer(source.c_str()); });
    // Taken before the ParseFile runs use the same parser, so the count is of the tree parsed from
    // the buffer.
    const std::size_t nodes = CountNodes(parser.Root);
    const double fileSeconds =
        BestSeconds(kParseRuns, [&] { result &= parser.ParseFile(path.string().c_str()); });
    std::size_t tags = 0;
    const double scanSeconds = BestSeconds(kParseRuns, [&] {
        // The scan reads each byte once and builds nothing, which gives a speed to hold the parser
        // against. Printing the count gives the scan a result that is used.
        tags = static_cast<std::size_t>(std::count(source.begin(), source.end(), '<'));
    });
    std::filesystem::remove(path);

    std::printf("show source: %.2f MB, %zu nodes, %zu '<' characters, parse %s\n", megabytes, nodes,
                tags, result ? "succeeded" : "FAILED");
    Print("COXXmlParser::ParseBuffer", megabytes, bufferSeconds);
    Print("COXXmlParser::ParseFile", megabytes, fileSeconds);
    Print("reference: byte scan counting '<'", megabytes, scanSeconds);
    // The exit code is 0 only when all the parses succeeded, so a script can tell a failed run
    // without reading the output.
    return result ? 0 : 1;
}
