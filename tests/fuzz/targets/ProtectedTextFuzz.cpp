// The protected texts of a locked task as a show file or the task clipboard
// carries them: the key and the whole text read from the input, and a round
// trip of the input's own bytes through the codec.
#include "document/ProtectedText.h"
#include "tests/fuzz/FuzzTarget.h"

#include <string>

namespace {

constexpr char kDigest[] = "0123456789abcdef0123456789abcdef";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t split = input.Byte();
    const std::string text = input.Text();
    const CString stored(text.c_str());
    int keyLength = -1;
    CString digest;
    DecodeProtectionKey(stored, keyLength, digest);
    fuzz::Check(keyLength >= 0 && keyLength <= stored.GetLength(), "a key lies inside its text");
    CString nameAndText;
    DecodeProtectedText(stored, digest, nameAndText);

    const std::string plain = stored.Str();
    const std::size_t cut = plain.empty() ? 0 : split % (plain.size() + 1);
    const CString name(plain.substr(0, cut).c_str());
    const CString body(plain.substr(cut).c_str());
    const CString encoded = EncodeProtectedText(CString(kDigest), name, body);
    CString readDigest;
    CString readText;
    fuzz::Check(DecodeProtectedText(encoded, readDigest, readText) == ProtectedTextStatus::Decoded,
                "an encoded text reads back");
    fuzz::Check(readDigest.Str() == kDigest && readText.Str() == plain,
                "a protected text gives back its digest, name and text");
    return 0;
}
