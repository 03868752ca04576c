// The protected text of a task: vectors, round trips and malformed input.
#include "document/ProtectedText.h"
#include "document/Command.h"
#include "document/Task.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// MD5 digests as tasks store them.
constexpr char kDigestOpenSesame[] = "026cd71be5149e4c645a45b4915d9917";
// An empty passphrase still has a digest of 32 characters, so such a task has a key. That is a
// different state from a task whose digest string is empty.
constexpr char kDigestOfEmpty[] = "d41d8cd98f00b204e9800998ecf8427e";

// Passing the length keeps a zero byte inside the text; a CString made from the pointer alone
// would end there.
CString Bytes(const std::string& bytes)
{
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

// The encoded text has three parts: 0004 counts the hex digits of the key part, 5450 is the key
// part, and 2F16 holds the name followed by the text.
TEST(ProtectedText, HandComputedVector)
{
    // Key: 'a'^'5' = 54, 'b'^'2' = 50; text: 'N'^'a' = 2F, 't'^'b' = 16.
    EXPECT_STREQ(EncodeProtectedText("ab", "N", "t"), "000454502F16");
    CString digest;
    CString nameAndText;
    EXPECT_EQ(DecodeProtectedText("000454502F16", digest, nameAndText),
              ProtectedTextStatus::Decoded);
    // The decoder gives name and text back as one string and does not know where the name ends.
    // CTask::DecodePlainText makes that cut with the task's own name.
    EXPECT_STREQ(digest, "ab");
    EXPECT_STREQ(nameAndText, "Nt");
}

TEST(ProtectedText, ShapeOfATimeTextOfATwoLetterTask)
{
    CTask task;
    task.Name = "T1";
    task.PassphraseDigest = kDigestOpenSesame;
    const CString text = task.EncodeProtectedText("00:00:00:01");
    // Four digits of length, 64 for the 32 characters of the digest, and two for each of 13 bytes:
    // "T1" and the 11 characters of the time.
    EXPECT_EQ(text.GetLength(), 4 + 64 + 2 * 13);
    // The prefix is itself hexadecimal: 0x40 is 64, the number of digits in the key part and not
    // the 32 characters they stand for.
    EXPECT_STREQ(text.Left(4), "0040");
    EXPECT_EQ(text.SpanIncluding("0123456789ABCDEF").GetLength(), text.GetLength());

    CTask reader;
    int keyLength = 0;
    EXPECT_TRUE(reader.DecodeProtectionKey(keyLength, text));
    EXPECT_EQ(keyLength, 64);
    EXPECT_STREQ(reader.PassphraseDigest, kDigestOpenSesame);
}

TEST(ProtectedText, RoundTripsRestoreTheTextAndTheDigest)
{
    std::string allHighBytes;
    // The counter is an int because an 8-bit one could never pass 0xFF and the loop would not end.
    // These bytes are negative where char is signed, so a sign extended into the hex digits would
    // show up as a failed round trip.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        allHighBytes += static_cast<char>(byte);
    // The last name is split after \xDF because a hex escape takes in every hex digit that
    // follows, and the e is one.
    const CString names[] = {"", "T", "Main Show Task",
                             Bytes("Gr\xFC\xDF"
                                   "e")};
    const CString texts[] = {"", "00:00:00:01", "START task:1 5 \"text\"", Bytes(allHighBytes)};
    // The digest "x" is shorter than nearly all the names and texts, so the round trips also cover
    // text that runs past the end of the key.
    const CString digests[] = {kDigestOpenSesame, kDigestOfEmpty, "x"};
    for (const CString& name : names) {
        for (const CString& text : texts) {
            for (const CString& digest : digests) {
                CTask writer;
                writer.Name = name;
                writer.PassphraseDigest = digest;
                const CString encoded = writer.EncodeProtectedText(text);
                // Two hex digits for each byte: name "T", text "00:00:00:01" and digest "x" give 4
                // + 2 + 2 * 12 = 30.
                EXPECT_EQ(encoded.GetLength(),
                          4 + 2 * digest.GetLength() + 2 * (name.GetLength() + text.GetLength()));

                // The reader gets the name but no digest, so the digest checked below can only
                // have come from the encoded text.
                CTask reader;
                reader.Name = name;
                CString plain;
                EXPECT_TRUE(reader.DecodePlainText(encoded, plain));
                EXPECT_TRUE(plain == text) << name.GetString() << " / " << digest.GetString();
                EXPECT_TRUE(reader.PassphraseDigest == digest);
                EXPECT_TRUE(reader.DecodeProtectedText(encoded) == name + text);
            }
        }
    }
}

TEST(ProtectedText, ARenamedTaskShiftsTheFrontOfTheText)
{
    CTask writer;
    writer.Name = "Ab";
    writer.PassphraseDigest = kDigestOpenSesame;
    const CString encoded = writer.EncodeProtectedText("START");

    struct Case
    {
        const char* readerName;
        const char* plain;
    };
    // The reader drops as many leading characters as its own name has and does not compare them.
    // From "AbSTART", "A" drops one and leaves "bSTART", "Abc" drops three and leaves "TART". A
    // name longer than all seven characters leaves an empty text, and that still counts as
    // success.
    const Case cases[] = {{"Ab", "START"}, {"A", "bSTART"}, {"Abc", "TART"}, {"LongerThanAll", ""}};
    for (const Case& c : cases) {
        CTask reader;
        reader.Name = c.readerName;
        CString plain;
        EXPECT_TRUE(reader.DecodePlainText(encoded, plain));
        EXPECT_STREQ(plain, c.plain) << c.readerName;
    }
}

TEST(ProtectedText, TextsWithoutAKeyReadAsEmptyAndKeepTheDigest)
{
    CTask task;
    task.Name = "T";
    task.PassphraseDigest = kDigestOpenSesame;
    // With a key length of zero the digits after the prefix are not decoded, and the task's digest
    // stays as it was.
    EXPECT_STREQ(task.DecodeProtectedText("0000ABCDEF"), "");
    EXPECT_STREQ(task.PassphraseDigest, kDigestOpenSesame);
    CString plain = "stale";
    EXPECT_TRUE(task.DecodePlainText("0000", plain)) << "well formed, only empty";
    EXPECT_STREQ(plain, "");
    // The 7 shows that the length is reset on failure too. Reading the key alone fails here, while
    // DecodePlainText accepts the same zero length as a valid empty text.
    int keyLength = 7;
    EXPECT_FALSE(task.DecodeProtectionKey(keyLength, "0000AB"));
    EXPECT_EQ(keyLength, 0);
    EXPECT_STREQ(task.PassphraseDigest, kDigestOpenSesame);
}

TEST(ProtectedText, WithoutADigestTheEncoderWritesTheEmptyForm)
{
    CTask task;
    task.Name = "Protected but keyless";
    task.Access = TaskAccess::ReadWrite;
    CString encoded;
    EXPECT_NO_THROW(encoded = task.EncodeProtectedText("START task:2"));
    // The text is dropped, not written in readable form: decoding gives an empty string and not
    // "START task:2".
    EXPECT_STREQ(encoded, "0000");
    EXPECT_STREQ(task.EncodeProtectionKey(), "0000");
    CString plain = "stale";
    EXPECT_TRUE(task.DecodePlainText(encoded, plain));
    EXPECT_STREQ(plain, "");
}

TEST(ProtectedText, MalformedTextsFailWithoutChangingTheDigest)
{
    const CString good = EncodeProtectedText("ab", "N", "t"); // 000454502F16
    // In the last entry a zero byte stands where the final key digit belongs. It must be refused,
    // although a text that simply ends there is accepted as short by one digit. The literal is
    // split so that the 2 does not join the octal escape, and the length of 12 is 7 + 1 + 4.
    const CString malformed[] = {
        "",
        "0",
        "00",
        "004",
        "0040",         // no key part at all
        "00045",        // key part two digits short
        "00G4545",      // prefix not hexadecimal
        "0003545",      // odd key length
        "0004545G",     // key part not hexadecimal
        "0004545a2F16", // lowercase digit
        "000454502G16", // text part not hexadecimal
        Bytes(std::string("0004545\0"
                          "2F16",
                          12)),
    };
    for (const CString& text : malformed) {
        CTask task;
        task.Name = "N";
        task.PassphraseDigest = kDigestOpenSesame;
        CString plain = "stale";
        CString nameAndText;
        EXPECT_NO_THROW({
            EXPECT_FALSE(task.DecodePlainText(text, plain)) << text.GetString();
            nameAndText = task.DecodeProtectedText(text);
        });
        // The stale value must be gone after a failure, so a caller that ignores the result gets
        // an empty text and not the previous one.
        EXPECT_STREQ(plain, "") << text.GetString();
        EXPECT_STREQ(nameAndText, "") << text.GetString();
        EXPECT_STREQ(task.PassphraseDigest, kDigestOpenSesame) << text.GetString();
    }
    CTask task;
    task.Name = "N";
    CString plain;
    // The intact text decodes for a task of the same name, so the failures above come from what
    // was broken in each entry.
    EXPECT_TRUE(task.DecodePlainText(good, plain));
    EXPECT_STREQ(plain, "t");
}

TEST(ProtectedText, ShortLastDigitsCountAsZero)
{
    struct Case
    {
        const char* text;
        const char* digest;
        const char* nameAndText;
    };
    // In "0004545" the lone 5 reads as 0x50, and 0x50 ^ '2' is 'b'. Only one digit may be missing:
    // "00045", two short, is malformed in the test above.
    const Case cases[] = {
        {"0004545", "ab", ""},       // key part short by its last digit
        {"00045450", "ab", ""},      // complete key, no text
        {"000454502F1", "ab", "Nr"}, // odd text part: 1 + implied 0 = 0x10, ^ 'b' = 'r'
    };
    for (const Case& c : cases) {
        CString digest;
        CString nameAndText;
        EXPECT_EQ(DecodeProtectedText(c.text, digest, nameAndText), ProtectedTextStatus::Decoded)
            << c.text;
        EXPECT_STREQ(digest, c.digest) << c.text;
        EXPECT_STREQ(nameAndText, c.nameAndText) << c.text;
    }
}

TEST(ProtectedText, TheKeyAloneCarriesTheDigestOfATaskWithoutCommands)
{
    CTask task;
    task.Name = "Empty protected task";
    task.Access = TaskAccess::ReadOnly;
    task.PassphraseDigest = kDigestOpenSesame;
    const CString key = task.EncodeProtectionKey();
    // The key text is exactly the front of an encoded text, which is why DecodeProtectionKey can
    // read either one.
    EXPECT_STREQ(key, task.EncodeProtectedText("").Left(key.GetLength()));
    EXPECT_EQ(key.GetLength(), 4 + 64);

    CTask reader;
    reader.Name = task.Name;
    int keyLength = 0;
    EXPECT_TRUE(reader.DecodeProtectionKey(keyLength, key));
    EXPECT_STREQ(reader.PassphraseDigest, kDigestOpenSesame);
}

TEST(ProtectedText, AnEmptyKeyTextFallsBackToTheFirstCommandsTime)
{
    CTask task;
    task.Name = "T";
    task.PassphraseDigest = kDigestOfEmpty;
    int keyLength = 0;
    EXPECT_FALSE(task.DecodeProtectionKey(keyLength, "")) << "no command to fall back on";
    EXPECT_STREQ(task.PassphraseDigest, kDigestOfEmpty);

    CTask writer;
    writer.Name = "T";
    writer.PassphraseDigest = kDigestOpenSesame;
    // The task starts with the digest of the empty passphrase and the writer uses another, so
    // finding the writer's digest afterwards proves that it was read from the command's time.
    task.AppendCommand()->Time.SetText(writer.EncodeProtectedText("00:00:01:00"));
    EXPECT_TRUE(task.DecodeProtectionKey(keyLength, ""));
    EXPECT_EQ(keyLength, 64);
    EXPECT_STREQ(task.PassphraseDigest, kDigestOpenSesame);
}

} // namespace
