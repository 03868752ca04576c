// The document's reading of outdated binary files: the tree it gets, and a
// show left as it was by every file it cannot read.
#include "BinaryTestSupport.h"
#include "document/QuivaneDoc.h"
#include "tests/document/TaskTreeSupport.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

namespace {

CRecordingApp g_app;

class QuivaneDocBinary : public testing::Test
{
protected:
    void SetUp() override
    {
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        m_path =
            std::string(folder) + "qv-binary-" + std::to_string(::GetCurrentProcessId()) + ".qvs";
        g_app.TakeMessages();
    }
    void TearDown() override { ::DeleteFileA(m_path.c_str()); }

    void Write(const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::string m_path;
    CQuivaneDoc m_document;
};

TEST_F(QuivaneDocBinary, AWellFormedFileBecomesTheShowsTree)
{
    Write(BuildBinarySource(ExampleShow()).Bytes);
    CString failure;
    ASSERT_EQ(m_document.ReadBinarySource(m_path.c_str(), &failure), 1) << failure.GetString();
    EXPECT_EQ(DescribeTree(m_document.FirstTask), ExampleShowDescription());
    EXPECT_EQ(LinkFaults(m_document.FirstTask), "");
    EXPECT_TRUE(g_app.TakeMessages().empty());
}

TEST_F(QuivaneDocBinary, TasksAlreadyHeldStayAndTheFilesFollowThem)
{
    m_document.InsertTask(nullptr, nullptr)->Name = "Kept";
    Write(BuildBinarySource(ExampleShow()).Bytes);
    ASSERT_EQ(m_document.ReadBinarySource(m_path.c_str()), 1);
    EXPECT_EQ(DescribeTree(m_document.FirstTask), "Kept[] " + ExampleShowDescription());
    EXPECT_EQ(LinkFaults(m_document.FirstTask), "");
}

// A damaged file is refused with its reason and no message of its own (the
// caller shows one); the show keeps exactly what it held.
TEST_F(QuivaneDocBinary, ADamagedFileLeavesTheShowUnchanged)
{
    m_document.InsertTask(nullptr, nullptr)->Name = "Kept";
    BinarySourceImage image = BuildBinarySource(ExampleShow());
    image.SetWord(image.Blocks[0] + 4, image.Blocks[0]); // the chain loops
    image.SetWord(image.Blocks[0] + 8, 5);               // on a foreign block
    Write(image.Bytes);
    CString failure;
    EXPECT_EQ(m_document.ReadBinarySource(m_path.c_str(), &failure), 0);
    EXPECT_NE(std::string(failure.GetString()).find("loops"), std::string::npos);
    EXPECT_EQ(DescribeTree(m_document.FirstTask), "Kept[]");
    EXPECT_TRUE(g_app.TakeMessages().empty());
}

// Missing, empty and locked files cannot be opened: the message, result 0.
TEST_F(QuivaneDocBinary, AFileThatCannotBeOpenedIsReportedAndNotRead)
{
    EXPECT_EQ(m_document.ReadBinarySource(m_path.c_str()), 0);
    Write({});
    EXPECT_EQ(m_document.ReadBinarySource(m_path.c_str()), 0);
    Write(BuildBinarySource(ExampleShow()).Bytes);
    HANDLE lock = ::CreateFileA(m_path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(m_document.ReadBinarySource(m_path.c_str()), 0);
    ::CloseHandle(lock);
    const std::vector<std::string> expected(3, kBinarySourceOpenMessage);
    EXPECT_EQ(g_app.TakeMessages(), expected);
    EXPECT_EQ(m_document.FirstTask, nullptr);
}

} // namespace
