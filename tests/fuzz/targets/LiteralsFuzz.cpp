// The number, decimal, time and percentage readers of the show language on
// one word.
#include "language/Literals.h"
#include "tests/fuzz/FuzzTarget.h"

#include <string>

// Passes one input as a single word to each literal reader in turn; results with a known range are
// checked, the others only have to return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::string text = input.Text();
    const char* word = text.c_str();
    ParseNumberLiteral(word);
    if (const auto decimal = ParseDecimalLiteral(word))
        fuzz::Check(decimal->Digits >= 0 && decimal->Digits <= kMaxDecimalPartLength,
                    "a decimal has at most the digits it may hold");
    ParseUnsignedLiteral(word);
    fuzz::Check(ParseTimeIndex(word) >= -1, "a time index is a frame count or -1");
    const int scaled = ScalePercentage(word);
    fuzz::Check(scaled >= 0 && scaled <= 255, "a percentage scales to a byte");
    const CString normalized = NormalizeTimeString(CString(word));
    if (!normalized.IsEmpty())
        PackTimeLiteral(normalized);
    // The raw word is packed too, so the packer also meets text that NormalizeTimeString would
    // refuse or reshape.
    PackTimeLiteral(word);
    return 0;
}
