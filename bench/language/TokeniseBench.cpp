// Tokenises a generated show of 35,000 command lines and prints lines per
// second, next to a plain split of the same lines at blanks as a floor. Then
// the two worst cases of the front end: one long line of lists, at doubling
// lengths (the time should double too), and a show whose alias holds itself,
// which the precompiler must cancel quickly.
#include "compiler/Precompiler.h"
#include "language/ParsedCommand.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLineCount = 35000;
constexpr int kRounds = 3;

// A small fixed-seed generator, so every run tokenises the same show.
class LineRandom
{
public:
    int Next(int limit)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(limit));
    }

private:
    std::uint64_t m_state = 0x5EED;
};

// Lines shaped like the commands of a real show: references with ranges,
// properties and variable indexes, literals of every kind, strings, lists.
std::string MakeLine(LineRandom& random)
{
    const int a = random.Next(64) + 1;
    const int b = random.Next(64) + 1;
    char line[160];
    switch (random.Next(18)) {
    case 0:
        std::snprintf(line, sizeof line, "START VIDOUTPUT:%d", a);
        break;
    case 1:
        std::snprintf(line, sizeof line, "STOP VIDSOURCE:%d-%d", a, a + b);
        break;
    case 2:
        std::snprintf(line, sizeof line, "SET VAR:%d %d", a, b * 17);
        break;
    case 3:
        std::snprintf(line, sizeof line, "SET DISPLAY:%d.BRIGHTNESS %d%%", a, b);
        break;
    case 4:
        std::snprintf(line, sizeof line, "IF VAR:%d == %d GOTO Label%d", a, b, a);
        break;
    case 5:
        std::snprintf(line, sizeof line, "TRIGGER SERPORT:%d.INBUFFERCHANGED TASK:%d", a, b);
        break;
    case 6:
        std::snprintf(line, sizeof line, "QUEUE VIDSOURCE:%d \"clip %d.mpg\" loop", a, b);
        break;
    case 7:
        std::snprintf(line, sizeof line, "ADDVAR VAR:%d VAR:VAR:%d", a, b);
        break;
    case 8:
        std::snprintf(line, sizeof line, "WAIT 00:00:%02d:%02d", a % 60, b % 30);
        break;
    case 9:
        std::snprintf(line, sizeof line, "SET SCREEN:%d.TEXT \"Hello  world %d\"", a, b);
        break;
    case 10:
        std::snprintf(line, sizeof line, "START VIDOUTPUT:%d,%d,%d;", a, b, a + 1);
        break;
    case 11:
        std::snprintf(line, sizeof line, "OPEN TCPPORT:%d \"192.168.0.%d\" 5000", a, b);
        break;
    case 12:
        std::snprintf(line, sizeof line, "SET HVX:%d.VAR:%d %d.%d", a, b, a, b);
        break;
    case 13:
        std::snprintf(line, sizeof line, "// comment %d", a);
        break;
    case 14:
        std::snprintf(line, sizeof line, "LABEL Label%d", a);
        break;
    case 15:
        std::snprintf(line, sizeof line, "TASK:%d 5 system.hour 0x%X", a, b);
        break;
    case 16:
        std::snprintf(line, sizeof line, "RAMP ANAOUTPUT:%d 0 255 00:00:%02d:00 // fade", a,
                      b % 60);
        break;
    default:
        std::snprintf(line, sizeof line, "SET SERPORT:%d.INBUFFER:%d-%d \"ACK\"", a, b, b + 4);
        break;
    }
    return line;
}

std::vector<CString> MakeShow()
{
    LineRandom random;
    std::vector<CString> lines;
    lines.reserve(kLineCount);
    for (int i = 0; i < kLineCount; ++i)
        lines.emplace_back(MakeLine(random).c_str());
    return lines;
}

template <typename Work> double BestSeconds(Work work)
{
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// "START" and lists of six outputs each ("VIDOUTPUT:1,...,6;"), one line.
std::string MakeListLine(int lists)
{
    std::string line = "START";
    for (int list = 0, output = 1; list < lists; ++list) {
        line += ' ';
        for (int i = 0; i < 6; ++i, ++output)
            line += (i == 0 ? "VIDOUTPUT:" : ",") + std::to_string(output);
        line += ';';
    }
    return line;
}

void MeasureListLines()
{
    std::printf("  one line of lists (linear: double the line, double the time):\n");
    for (const int lists : {126, 252, 504, 1009}) {
        const CString line(MakeListLine(lists).c_str());
        int entries = 0;
        const double seconds = BestSeconds([&] {
            CParsedCommand command;
            command.SetText(line);
            entries = command.Entries.GetCount();
        });
        std::printf("    %5.1f KB, %4d lists: %8.3f ms (%d entries)\n", line.GetLength() / 1024.0,
                    lists, seconds * 1000, entries);
    }
}

// A quote, a list whose text before its first colon holds commas, k commas,
// "SCREEN:", k commas, a closing quote, k commas and a semicolon: every comma
// of the second list repeats a prefix k long, and the string joins them all.
std::string MakeCommaPrefixLine(int commas)
{
    const std::string run(static_cast<std::size_t>(commas), ',');
    return "\",,:,;" + run + "SCREEN:" + run + "\"" + run + ";";
}

// The bytes the entries of a command hold in their texts and operand words.
std::size_t EntryBytes(const CParsedCommand& command)
{
    std::size_t bytes = 0;
    for (POSITION pos = command.Entries.GetHeadPosition(); pos != nullptr;) {
        const CParsedEntry& entry = command.Entries.GetNext(pos);
        bytes += entry.Text.Str().size() + entry.Token.Text.Str().size() +
                 entry.Token.StringValue.Str().size() +
                 static_cast<std::size_t>(entry.Token.EncodedWords.GetSize()) * 4;
    }
    return bytes;
}

void MeasureCommaPrefixLists()
{
    std::printf("  lists whose prefix holds commas (linear: double the line, double the time "
                "and the bytes):\n");
    for (const int commas : {400, 800, 1600, 3200}) {
        const CString line(MakeCommaPrefixLine(commas).c_str());
        int entries = 0;
        std::size_t bytes = 0;
        const double parsed = BestSeconds([&] {
            CParsedCommand command;
            command.SetText(line);
            entries = command.Entries.GetCount();
            bytes = EntryBytes(command);
        });
        CachingTokenizer tokenizer;
        std::size_t buildBytes = 0;
        const double built = BestSeconds([&] {
            CParsedCommand command;
            tokenizer.SetText(command, line);
            buildBytes = EntryBytes(command);
        });
        std::printf("    %5.1f KB: SetText %8.3f ms, %d entries holding %zu bytes; build "
                    "tokeniser %8.3f ms, %zu bytes\n",
                    line.GetLength() / 1024.0, parsed * 1000, entries, bytes, built * 1000,
                    buildBytes);
    }
}

// "SET VAR:1" and a string literal of half the line, then unclassified words
// "x" for the other half: each word carries a copy of the string's token.
void MeasureWordsAfterALongString()
{
    std::printf("  words after a long string (each carries the string's token: the bytes grow "
                "with the square of the line):\n");
    for (const int half : {600, 1200, 2400, 4800}) {
        std::string text = "SET VAR:1 \"" + std::string(static_cast<std::size_t>(half), 's') + "\"";
        for (int i = 0; i < half / 2; ++i)
            text += " x";
        const CString line(text.c_str());
        std::size_t bytes = 0;
        const double parsed = BestSeconds([&] {
            CParsedCommand command;
            command.SetText(line);
            bytes = EntryBytes(command);
        });
        std::printf("    %5.1f KB: SetText %8.3f ms, entries holding %zu bytes\n",
                    line.GetLength() / 1024.0, parsed * 1000, bytes);
    }
}

class SilentReporter : public BuildReporter
{
public:
    void ClearOutput() override {}
    void AddOutput(const CString&, BuildMessageIcon, CTask*, int, int, const CString&) override {}
    void AddLog(const CString&, const CString&) override {}
};

// "alias x x x ... x" with 1,600 words, then a line that uses it.
void MeasureSelfAlias()
{
    std::string aliasLine = "alias x";
    for (int i = 0; i < 1600; ++i)
        aliasLine += " x";
    BuildSnapshot show;
    show.Tasks.resize(1);
    show.Tasks[0].Commands.resize(2);
    show.Tasks[0].Commands[0].CommandText = aliasLine.c_str();
    show.Tasks[0].Commands[1].CommandText = "START x";
    bool completed = true;
    const double seconds = BestSeconds([&] {
        BuildSnapshot copy = show;
        CAliasList aliases;
        std::atomic<BOOL> cancel{FALSE};
        SilentReporter reporter;
        CachingTokenizer tokenizer;
        std::vector<TaskArgRecord> records;
        completed = CPrecompiler(aliases, cancel, reporter, tokenizer).Run(copy, records);
    });
    std::printf("  self-holding alias (%.1f KB show): %s in %.3f ms (goal: under 50 ms)\n",
                aliasLine.size() / 1024.0, completed ? "completed" : "cancelled", seconds * 1000);
}

} // namespace

int main()
{
    const std::vector<CString> lines = MakeShow();
    std::size_t entries = 0;
    const double tokenise = BestSeconds([&] {
        entries = 0;
        CParsedCommand command;
        for (const CString& line : lines) {
            command.SetText(line);
            entries += static_cast<std::size_t>(command.Entries.GetCount());
        }
    });
    std::size_t words = 0;
    const double split = BestSeconds([&] {
        words = 0;
        for (const CString& line : lines) {
            std::istringstream stream(line.Str());
            std::string word;
            while (stream >> word)
                ++words;
        }
    });
    std::printf("tokenise_bench: %d lines, %zu entries\n", kLineCount, entries);
    std::printf("  CParsedCommand::SetText: %.0f lines/s (%.3f s)\n", kLineCount / tokenise,
                tokenise);
    std::printf("  reference, split at blanks only: %.0f lines/s (%.3f s, %zu words)\n",
                kLineCount / split, split, words);
    MeasureListLines();
    MeasureCommaPrefixLists();
    MeasureWordsAfterALongString();
    MeasureSelfAlias();
    return 0;
}
