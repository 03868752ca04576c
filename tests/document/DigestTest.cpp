// Passphrase digests: the RFC 1321 vectors and the passphrase check.
#include "document/Digest.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"

#include <gtest/gtest.h>

namespace {

// Each vector goes through both a configured object and the static shortcut, so the two must agree
// on the same bytes and write the digest as lowercase hex.
TEST(Digest, MatchesTheRfc1321TestSuite)
{
    struct Case
    {
        const char* text;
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
        {"1234567890123456789012345678901234567890"
         "1234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // A passphrase, and one in the ANSI code page beyond ASCII.
        {"Open Sesame", "026cd71be5149e4c645a45b4915d9917"},
        {"\xE9t\xE9", "70b06e3087350c8c4fc3f13e741879f3"},
    };
    // A fresh object for each vector keeps the text and settings of one case out of the next.
    for (const Case& c : cases) {
        CDigest digest;
        digest.SetAlgorithm(kDigestAlgorithmMD5);
        digest.SetMode(kDigestModeText);
        digest.SetText(c.text);
        EXPECT_STREQ(digest.Compute(), c.digest) << c.text;
        EXPECT_STREQ(CDigest::OfPassphrase(c.text), c.digest) << c.text;
    }
}

TEST(Digest, OnlyTheMd5AlgorithmGivesADigest)
{
    CDigest digest;
    digest.SetText("abc");
    EXPECT_STREQ(digest.Compute(), "") << "a new digest object names algorithm 6";
    digest.SetAlgorithm(4);
    EXPECT_STREQ(digest.Compute(), "");
    digest.SetAlgorithm(kDigestAlgorithmMD5);
    // A null text counts as an empty one: the digest expected below is that of the "" vector in
    // the table above.
    digest.SetText(nullptr);
    EXPECT_STREQ(digest.Compute(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(TaskPassphrase, OnlyTheExactPassphraseUnlocksAProtectedTask)
{
    CQuivaneDoc document;
    CTask task;
    task.PassphraseDigest = CDigest::OfPassphrase("Open Sesame");
    // Access has not been set yet, so even the right passphrase is refused; it is accepted only
    // once the loop sets a protected level.
    EXPECT_FALSE(document.CheckTaskPassphrase(&task, "Open Sesame")) << "access Any";
    for (TaskAccess access : {TaskAccess::ReadOnly, TaskAccess::ReadWrite}) {
        task.Access = access;
        EXPECT_TRUE(document.CheckTaskPassphrase(&task, "Open Sesame"));
        EXPECT_FALSE(document.CheckTaskPassphrase(&task, "open sesame"));
        EXPECT_FALSE(document.CheckTaskPassphrase(&task, ""));
    }
    // Access is still ReadWrite from the last pass of the loop, so the refusal comes from the
    // missing digest alone. The digest of an empty passphrase is d41d8cd9..., which does not equal
    // an empty string.
    task.PassphraseDigest.Empty();
    EXPECT_FALSE(document.CheckTaskPassphrase(&task, "")) << "a lost digest unlocks nothing";
    EXPECT_FALSE(document.CheckTaskPassphrase(nullptr, "Open Sesame"));
}

} // namespace
