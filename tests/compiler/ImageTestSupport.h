// Helpers of the show image tests: expected images written as words and
// bytes, a private folder for written files, and byte access to files.
#pragma once

#include "compiler/ShowCompiler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace image_test {

using Bytes = std::vector<BYTE>;

// An expected image, written piece by piece in image order.
class Golden
{
public:
    Golden& Words(std::initializer_list<DWORD> words)
    {
        for (DWORD word : words) {
            for (int i = 0; i < 4; ++i)
                m_bytes.push_back(static_cast<BYTE>(word >> (8 * i)));
        }
        return *this;
    }
    // A name record's length byte and text.
    Golden& Text(const char* text)
    {
        m_bytes.push_back(static_cast<BYTE>(std::strlen(text)));
        m_bytes.insert(m_bytes.end(), text, text + std::strlen(text));
        return *this;
    }
    Golden& Padding(int count)
    {
        m_bytes.insert(m_bytes.end(), count, 0);
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

inline Bytes ImageBytes(const CShowCompiler& compiler)
{
    const ShowImage& image = compiler.GetImage();
    return Bytes(image.GetData(), image.GetData() + image.GetLength());
}

inline DWORD ReadWord(const BYTE* at)
{
    return at[0] | (DWORD(at[1]) << 8) | (DWORD(at[2]) << 16) | (DWORD(at[3]) << 24);
}

inline void WriteWord(BYTE* at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<BYTE>(value >> (8 * i));
}

// What the command frame does with an accepted command: its words become an
// operand record (shared when equal) and its slot gets the time and the record.
inline int StoreCommand(CShowCompiler& compiler, int slot, DWORD time, DWORD opcode,
                        std::initializer_list<DWORD> words)
{
    compiler.ClearWords();
    for (DWORD word : words)
        compiler.AppendWord(word);
    const int record = compiler.FindOrAddOperandRecord(opcode);
    WriteWord(compiler.ImageByteAt(slot), time);
    WriteWord(compiler.ImageByteAt(slot + 4), static_cast<DWORD>(record));
    return record;
}

inline Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void SetReadOnly(const std::filesystem::path& path, bool readOnly)
{
    using std::filesystem::perms;
    std::filesystem::permissions(
        path, perms::owner_write | perms::group_write | perms::others_write,
        readOnly ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add);
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 (std::string("quivane-compiler-") + test->test_suite_name() + "-" + test->name());
        Remove();
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { Remove(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const char* name) const { return m_path / name; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    void Remove()
    {
        std::error_code error;
        if (!std::filesystem::exists(m_path, error))
            return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, error))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_path, error);
    }

    std::filesystem::path m_path;
};

} // namespace image_test
