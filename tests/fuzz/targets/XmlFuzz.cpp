// The XML reader of show sources and clipboard text, with the walk a reader
// makes over the tree, and the blob text codec on every value it finds.
#include "document/xml/BlobText.h"
#include "document/xml/OXXmlParser.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstring>
#include <vector>

namespace {

int CountError(std::int32_t, const char* message, std::int32_t, std::int32_t, void* context)
{
    fuzz::Check(message != nullptr && std::strlen(message) < COXXmlParser::kMessageSize,
                "an error message fits its buffer");
    ++*static_cast<int*>(context);
    return 0;
}

// Decodes text as a stored option value would be; nothing of the text is trusted.
void DecodeValue(const char* text, std::size_t length)
{
    const auto count = static_cast<std::int32_t>(length);
    std::vector<char> folded(text, text + length);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(DecodedBlobTextSize(count)));
    fuzz::Check(DecodeBlobText(bytes.data(), static_cast<std::int32_t>(bytes.size()), folded.data(),
                               count) == 0,
                "blob text decodes into the room it asks for");
}

void Walk(COXXmlElement& element)
{
    for (COXXmlAttribute* attribute : element.Attributes) {
        const char* value = attribute->GetValueText();
        DecodeValue(value, std::strlen(value));
        element.FindAttribute(attribute->Text.GetString(), false);
    }
    for (COXXmlNode* node : element.Children) {
        fuzz::Check(node->Parent == &element, "a child knows its parent");
        if (node->Type == COXXmlNode::TypeElement) {
            auto* child = static_cast<COXXmlElement*>(node);
            element.FindElement(child->Text.GetString(), false);
            Walk(*child);
        } else {
            DecodeValue(node->Text.GetString(), static_cast<std::size_t>(node->Text.GetLength()));
        }
    }
}

// Every byte string survives the codec unchanged.
void RoundTrip(const std::uint8_t* data, std::size_t size)
{
    const auto count = static_cast<std::int32_t>(size);
    std::vector<char> text(static_cast<std::size_t>(EncodedBlobTextSize(count)));
    fuzz::Check(EncodeBlobText(data, count, text.data(), static_cast<std::int32_t>(text.size())) ==
                    0,
                "blob text encodes into the room it asks for");
    const std::size_t length = std::strlen(text.data());
    std::vector<unsigned char> bytes(
        static_cast<std::size_t>(DecodedBlobTextSize(static_cast<std::int64_t>(length))));
    fuzz::Check(DecodeBlobText(bytes.data(), static_cast<std::int32_t>(bytes.size()), text.data(),
                               static_cast<std::int32_t>(length)) == 0,
                "encoded blob text decodes");
    fuzz::Check(size == 0 || std::memcmp(bytes.data(), data, size) == 0,
                "blob text gives back the bytes it encoded");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::string text = input.Text();
    int errors = 0;
    COXXmlParser parser;
    parser.ErrorHandler = CountError;
    parser.ErrorContext = &errors;
    parser.ParseBuffer(text.c_str());
    Walk(parser.Root);
    // A reader may parse again with the same parser: what the first parse
    // left, success or not, must go cleanly.
    parser.StrictEndTags = 0;
    parser.ParseBuffer(text.c_str());
    Walk(parser.Root);
    RoundTrip(data, size);
    return 0;
}
