// One command line through the tokeniser and the classifier: the words the
// splitter cuts, each word classified on its own, and the whole parse.
#include "language/ParsedCommand.h"
#include "language/TokenClassifier.h"
#include "language/WhiteSpace.h"
#include "language/WordSplitter.h"
#include "tests/fuzz/FuzzTarget.h"

#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::string text = input.Text();
    const CString line(text.c_str());
    const std::vector<CString> words = SplitCommandLine(line);
    for (const CString& word : words) {
        CParsedToken token;
        ClassifyOperandWord(word, token);
    }
    // A trimmed line that the tokenisers cut in place gives the splitter's words.
    const std::string_view trimmed = TrimWhiteSpace(text);
    std::vector<std::string_view> parts;
    std::vector<std::string> viewed;
    if (WordSplitting::ForEachSimpleLineWord(trimmed, parts, [&](std::string_view word) {
            viewed.emplace_back(word);
        })) {
        const std::vector<CString> split = SplitCommandLine(CString(trimmed));
        bool same = viewed.size() == split.size();
        for (std::size_t i = 0; same && i < viewed.size(); ++i)
            same = viewed[i] == split[i].Str();
        fuzz::Check(same, "a line cut in place gives the splitter's words");
    }
    CParsedCommand command;
    command.SetText(text.c_str());
    for (POSITION pos = command.Entries.GetHeadPosition(); pos != nullptr;) {
        const CParsedEntry& entry = command.Entries.GetNext(pos);
        fuzz::Check(entry.Token.EncodedWords.GetSize() >= 0, "a token's words can be read");
    }
    return 0;
}
