/*
 * Runs the MD5 routines over known messages and compares the digests as lowercase hex text.
 * DigestOf takes a context of its own through Init, any number of Updates and Final, so one
 * message can be fed in slices of different lengths and must give the same digest each time. The
 * last test drives one context through that sequence twice.
 */
#include "framework/io/Md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Hex(const unsigned char (&digest)[MD5_DIGEST_LENGTH])
{
    std::string text;
    // Two hex digits and the terminator.
    char pair[3];
    for (unsigned char byte : digest) {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

std::string DigestOf(const std::string& message, std::size_t sliceLength)
{
    MD5_CTX context;
    MD5Init(&context);
    // The slice length must not be zero. In slices of 7 the 26 letters go in as 7, 7, 7 and 5; an
    // empty message makes no Update call.
    for (std::size_t offset = 0; offset < message.size(); offset += sliceLength)
        MD5Update(&context, message.data() + offset,
                  std::min(sliceLength, message.size() - offset));
    unsigned char digest[MD5_DIGEST_LENGTH];
    // Bytes that MD5Final left unwritten would show as "aa" instead of chance stack content.
    std::memset(digest, 0xAA, sizeof(digest));
    MD5Final(digest, &context);
    return Hex(digest);
}

// RFC 1321, appendix A.5.
TEST(Md5Test, TheSevenReferenceVectorsMatchWholeAndInSlices)
{
    struct Case
    {
        const char* message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        // The longest message has 80 characters, so 1000 means a single Update.
        for (std::size_t slice : {std::size_t{1000}, std::size_t{7}, std::size_t{1}})
            EXPECT_EQ(DigestOf(c.message, slice), c.digest)
                << '"' << c.message << "\" in slices of " << slice;
    }
}

TEST(Md5Test, AContextInitialisedAgainStartsAFreshDigest)
{
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, "abc", 3);
    unsigned char first[MD5_DIGEST_LENGTH];
    MD5Final(first, &context);
    MD5Init(&context);
    MD5Update(&context, "abc", 3);
    unsigned char second[MD5_DIGEST_LENGTH];
    MD5Final(second, &context);
    EXPECT_EQ(Hex(first), Hex(second));
}

} // namespace
