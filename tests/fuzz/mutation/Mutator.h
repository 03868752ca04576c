// Deterministic mutations of seed inputs for the readers that only the
// Windows build reaches. The same seed always gives the same inputs, so a
// failing input is found again by its number alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The regular files of a seed folder in name order (none when it is missing),
// so the inputs and their numbers are the same on every run.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);

class Mutator
{
public:
    explicit Mutator(std::uint32_t seed) : m_random(seed) {}

    // A copy of one of the seeds with one to four mutations, at most
    // maxSize bytes long.
    Bytes Next(const std::vector<Bytes>& seeds, std::size_t maxSize);

private:
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : m_random() % bound; }
    void MutateOnce(Bytes& data, const std::vector<Bytes>& seeds);
    void FlipBit(Bytes& data);
    void SetInterestingByte(Bytes& data);
    void SetInterestingWord(Bytes& data);
    void InsertToken(Bytes& data);
    void EraseRange(Bytes& data);
    void DuplicateRange(Bytes& data);
    void Truncate(Bytes& data);
    void Splice(Bytes& data, const std::vector<Bytes>& seeds);

    std::mt19937 m_random;
};
