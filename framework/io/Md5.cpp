#include "framework/io/Md5.h"

#include <algorithm>
#include <cstring>
#include <windows.h>

// advapi32's own entry points, declared under other names so that they do not
// clash with the libmd-style calls above; the system headers do not declare them.
extern "C" {
void WINAPI SystemMD5Init(MD5_CTX* context) __asm__("MD5Init");
void WINAPI SystemMD5Update(MD5_CTX* context, const unsigned char* input,
                            unsigned int length) __asm__("MD5Update");
void WINAPI SystemMD5Final(MD5_CTX* context) __asm__("MD5Final");
}

namespace {

// advapi32 takes 32-bit lengths; longer inputs go in slices of this size.
constexpr std::size_t kMaxSlice = 0x40000000;

} // namespace

void MD5Init(MD5_CTX* context)
{
    SystemMD5Init(context);
}

void MD5Update(MD5_CTX* context, const void* data, std::size_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (length > 0) {
        const std::size_t slice = std::min(length, kMaxSlice);
        SystemMD5Update(context, bytes, static_cast<unsigned int>(slice));
        bytes += slice;
        length -= slice;
    }
}

// advapi32 leaves the digest in the context rather than in a buffer of the caller's.
void MD5Final(unsigned char digest[MD5_DIGEST_LENGTH], MD5_CTX* context)
{
    SystemMD5Final(context);
    std::memcpy(digest, context->digest, MD5_DIGEST_LENGTH);
}
