/*
 * Writes small files through CStdioFile and checks both the bytes on disk and what ReadString
 * gives back in its two forms. The fixture names one file per process and removes it after each
 * test, while Bytes reads it past the class under test. The last test opens a path that does not
 * exist, once through Open and once through the constructor.
 */
#include "framework/io/StdioFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <windows.h>

namespace {

class StdioFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time off each other's file.
        m_path = std::filesystem::temp_directory_path() /
                 ("quivane-stdio-" + std::to_string(::GetCurrentProcessId()) + ".txt");
    }
    // Removing a path that does not exist is no error, so a test that made no file passes here
    // too.
    void TearDown() override { std::filesystem::remove(m_path); }

    std::string Path() const { return m_path.string(); }
    std::string Bytes() const
    {
        // Binary, or the stream would turn CR LF back into a single newline and hide what was
        // written.
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path m_path;
};

TEST_F(StdioFileTest, TextModeWritesCrLfAndReadsLinesWithoutTheirEnds)
{
    {
        CStdioFile file(Path().c_str(), CFile::modeCreate | CFile::modeWrite);
        file.WriteString("first\nsecond\n");
        // The last line has no line end and must still come back as a line.
        file.WriteString(CString('x', 300));
        file.Close();
    }
    EXPECT_EQ(Bytes(), "first\r\nsecond\r\n" + std::string(300, 'x'));

    CStdioFile file(Path().c_str(), CFile::modeRead);
    CString line;
    std::vector<std::string> lines;
    while (file.ReadString(line))
        lines.emplace_back(line.GetString());
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", std::string(300, 'x')}));
}

TEST_F(StdioFileTest, BufferFormKeepsTheLineEndAndStopsAtTheBufferSize)
{
    {
        // Binary keeps the newline one byte, which the length of 8 below counts on: 6 letters, the
        // newline and 'z'.
        CStdioFile file(Path().c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString("abcdef\nz");
    }
    CStdioFile file(Path().c_str(), CFile::modeRead | CFile::typeBinary);
    char buffer[5];
    // A buffer of 5 holds 4 characters and the terminator, so the first line arrives in two reads
    // and only the second ends in the newline.
    EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "abcd");
    EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "ef\n");
    EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "z");
    EXPECT_EQ(file.ReadString(buffer, sizeof(buffer)), nullptr);
    EXPECT_EQ(file.GetLength(), 8u);
}

TEST_F(StdioFileTest, AMissingFileIsReportedAsNotFound)
{
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open((Path() + ".missing").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(file.m_pStream, nullptr);
    bool raised = false;
    try {
        // A constructor can't return failure, so it throws a pointer, which the catcher has to
        // release with Delete.
        CStdioFile throwing((Path() + ".missing").c_str(), CFile::modeRead);
    } catch (CFileException* e) {
        raised = e->m_cause == CFileException::fileNotFound;
        e->Delete();
    }
    EXPECT_TRUE(raised);
}

} // namespace
