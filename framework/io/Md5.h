// MD5 digests (RFC 1321) with the libmd calls, over the implementation that
// Windows exports from advapi32.
#pragma once

#include "framework/core/Types.h"

#include <cstddef>

constexpr std::size_t MD5_DIGEST_LENGTH = 16;

// The context advapi32 works on; its layout is the system's.
struct MD5_CTX
{
    ULONG i[2];
    ULONG buf[4];
    unsigned char in[64];
    unsigned char digest[MD5_DIGEST_LENGTH];
};

void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const void* data, std::size_t length);
// Finishes the digest into digest; the context must be initialised again before reuse.
void MD5Final(unsigned char digest[MD5_DIGEST_LENGTH], MD5_CTX* context);
