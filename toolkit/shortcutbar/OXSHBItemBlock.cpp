/*
 * Turns an item block into one flat run of bytes and back. Write puts down the zero-terminated
 * label, the data value, the counted images and the extra data, with a length before each image
 * and before the extra data. Read takes the parts in the same order through CBoundedReader, and
 * the first refusal makes the whole read fail. A change of the layout has to be made on both
 * sides.
 */
#include "toolkit/shortcutbar/OXSHBItemBlock.h"

#include <cstring>

namespace {

// Lowest byte first: 0x0102 becomes 02 01 00 00.
void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t nValue)
{
    for (int nShift = 0; nShift < 32; nShift += 8)
        out.push_back(static_cast<std::uint8_t>(nValue >> nShift));
}

// Reads forward through a block and refuses to step past its end.
class CBoundedReader
{
public:
    CBoundedReader(const std::uint8_t* pBytes, std::size_t nSize) : m_pBytes(pBytes), m_nSize(nSize)
    {
    }
    // Each read checks what is left before it moves on, so m_nPos stays at or below m_nSize and
    // the subtraction cannot wrap.
    std::size_t Left() const { return m_nSize - m_nPos; }
    bool Uint32(std::uint32_t& nValue)
    {
        if (Left() < 4)
            return false;
        nValue = 0;
        for (int i = 3; i >= 0; i--)
            nValue = (nValue << 8) | m_pBytes[m_nPos + static_cast<std::size_t>(i)];
        m_nPos += 4;
        return true;
    }
    bool Bytes(std::size_t nCount, std::vector<std::uint8_t>& out)
    {
        // Comparing with the rest, instead of adding nCount to the position, keeps a huge length
        // from overflowing the sum.
        if (Left() < nCount)
            return false;
        out.assign(m_pBytes + m_nPos, m_pBytes + m_nPos + nCount);
        m_nPos += nCount;
        return true;
    }
    // A zero-terminated text whose terminator lies inside the block.
    bool Text(std::string& out)
    {
        const void* pEnd = std::memchr(m_pBytes + m_nPos, 0, Left());
        if (pEnd == nullptr)
            return false;
        const std::size_t nLength = static_cast<const std::uint8_t*>(pEnd) - (m_pBytes + m_nPos);
        out.assign(reinterpret_cast<const char*>(m_pBytes + m_nPos), nLength);
        m_nPos += nLength + 1;
        return true;
    }

private:
    const std::uint8_t* m_pBytes;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
};

} // namespace

std::vector<std::uint8_t> SHBItemBlock::Write() const
{
    // A label "Ab" without images or extra data takes 3 + 4 + 4 + 4 = 15 bytes.
    std::vector<std::uint8_t> out(label.begin(), label.end());
    out.push_back(0);
    PutUint32(out, nData);
    PutUint32(out, static_cast<std::uint32_t>(images.size()));
    for (const SHBItemImage& image : images) {
        PutUint32(out, 0);
        PutUint32(out, image.nKind);
        PutUint32(out, static_cast<std::uint32_t>(image.bytes.size()));
        out.insert(out.end(), image.bytes.begin(), image.bytes.end());
    }
    PutUint32(out, static_cast<std::uint32_t>(extra.size()));
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

std::optional<SHBItemBlock> SHBItemBlock::Read(const std::uint8_t* pBytes, std::size_t nSize)
{
    if (pBytes == nullptr)
        return std::nullopt;
    CBoundedReader reader(pBytes, nSize);
    SHBItemBlock block;
    std::uint32_t nImages = 0;
    if (!reader.Text(block.label) || !reader.Uint32(block.nData) || !reader.Uint32(nImages) ||
        nImages > kMaxImages)
        return std::nullopt;
    for (std::uint32_t i = 0; i < nImages; i++) {
        std::uint32_t nMarker = 0;
        std::uint32_t nLength = 0;
        SHBItemImage image;
        // An entry with a non-zero marker is still read in full, so that the next one is found,
        // and it counts towards kMaxImages.
        if (!reader.Uint32(nMarker) || !reader.Uint32(image.nKind) || !reader.Uint32(nLength) ||
            !reader.Bytes(nLength, image.bytes) || image.nKind > 1)
            return std::nullopt;
        // Only entries that start with 0 are images; others are skipped.
        if (nMarker == 0)
            block.images.push_back(std::move(image));
    }
    std::uint32_t nExtra = 0;
    // Bytes after the extra data are ignored, since a global memory block can be larger than the
    // size asked for.
    if (!reader.Uint32(nExtra) || !reader.Bytes(nExtra, block.extra))
        return std::nullopt;
    return block;
}
