// One command line through the tokeniser and the classifier: the words the
// splitter cuts, each word classified on its own, and the whole parse.
#include "language/ParsedCommand.h"
#include "language/TokenClassifier.h"
#include "language/WordSplitter.h"
#include "tests/fuzz/FuzzTarget.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::string text = input.Text();
    const CString line(text.c_str());
    for (const CString& word : SplitCommandLine(line)) {
        CParsedToken token;
        ClassifyOperandWord(word, token);
    }
    CParsedCommand command;
    command.SetText(text.c_str());
    for (POSITION pos = command.Entries.GetHeadPosition(); pos != nullptr;) {
        const CParsedEntry& entry = command.Entries.GetNext(pos);
        fuzz::Check(entry.Token.EncodedWords.GetSize() >= 0, "a token's words can be read");
    }
    return 0;
}
