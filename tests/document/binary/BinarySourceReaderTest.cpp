// The outdated binary source reader: well-formed files, then damaged ones.
#include "document/BinarySourceReader.h"
#include "BinaryTestSupport.h"
#include "tests/document/TaskTreeSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Tree and Links are filled only when the read succeeds.
struct ReadResult
{
    bool Ok = false;
    std::string Tree;
    std::string Links;
    std::string Error;
};

// Checks here what holds for a refused input in whichever test: no tree is handed out and a reason
// is given. The tests then only compare the result.
ReadResult ReadBytes(const std::vector<std::uint8_t>& bytes, std::size_t size)
{
    CBinarySourceReader reader(bytes.data(), size);
    // Any non-null address would do. Starting from null, a failed read that did not touch the
    // pointer would still pass the null check below.
    CTask* first = reinterpret_cast<CTask*>(&reader); // must be overwritten
    ReadResult result;
    result.Ok = reader.Read(first) != FALSE;
    result.Error = reader.GetError().GetString();
    if (!result.Ok) {
        EXPECT_EQ(first, nullptr);
        EXPECT_FALSE(result.Error.empty());
        return result;
    }
    result.Tree = DescribeTree(first);
    result.Links = LinkFaults(first);
    // After a successful read the tasks belong to the caller. Both descriptions are copied into
    // strings first, so the result outlives the tree.
    DeleteTaskChain(first);
    return result;
}

ReadResult ReadImage(const BinarySourceImage& image)
{
    return ReadBytes(image.Bytes, image.Bytes.size());
}

// Built from the inside out, since a task holds its children by value: the deepest task comes
// first and each round wraps the result in a new parent. A depth of 3 gives four tasks, T0 to T3.
std::vector<FixtureTask> ChainOfChildren(int depth)
{
    FixtureTask task{"T" + std::to_string(depth), {}, {}, true};
    for (int level = depth - 1; level >= 0; --level)
        task = FixtureTask{"T" + std::to_string(level), {}, {task}, true};
    return {task};
}

TEST(BinarySourceReader, WellFormedFilesReadIntoTheTreeTheyHold)
{
    struct Case
    {
        const char* What;
        std::vector<FixtureTask> Show;
        BinarySourceLayout Layout;
        std::string Expected;
    };
    // The expected texts have the form of DescribeTree. Without flag words A loses its "+" and the
    // first command of A2 its "!", while names, times and commands stay. The first number of a
    // layout is the pass count: 3 gives the same tree as 1, and 0 gives an empty one that still
    // counts as a successful read.
    const std::vector<Case> cases = {
        {"example", ExampleShow(), {}, ExampleShowDescription()},
        {"no flag words: collapsed, nothing remarked",
         ExampleShow(),
         {1, {}, false, false},
         "A[0|CALL A1] .A1[00:00:01:00|ON Light1] .A2[|;00:00:02:00|OFF Light1] B[]"},
        {"tables split by foreign blocks link across them",
         ExampleShow(),
         {1, {1, 2}, true, true},
         ExampleShowDescription()},
        {"a pass count above 1 reads the show once",
         ExampleShow(),
         {3, {}, false, true},
         ExampleShowDescription()},
        {"pass count 0 holds no tasks", ExampleShow(), {0, {}, false, true}, ""},
        {"one task", {{"Solo", {}, {}, false}}, {}, "Solo[]"},
        {"a deep chain", ChainOfChildren(3), {}, "T0+[] .T1+[] ..T2+[] ...T3+[]"},
        {"siblings below a later sibling's subtree",
         {{"P", {}, {{"C1", {}, {{"G", {}, {}, false}}, false}, {"C2", {}, {}, false}}, false},
          {"Q", {}, {}, false}},
         {},
         "P[] .C1[] ..G[] .C2[] Q[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const ReadResult result = ReadImage(BuildBinarySource(c.Show, c.Layout));
        // Stops at the first refused file and shows the reader's reason, because the tree and link
        // texts are empty then.
        ASSERT_TRUE(result.Ok) << result.Error;
        EXPECT_EQ(result.Tree, c.Expected);
        EXPECT_EQ(result.Links, "");
    }
}

TEST(BinarySourceReader, DamagedLinksOffsetsAndCountsAreRejected)
{
    using Mutation = std::function<void(BinarySourceImage&)>;
    struct Case
    {
        const char* What;
        Mutation Damage;
    };
    // Each entry damages an otherwise well-formed file through the block and record offsets the
    // builder reports, so a refusal can be put down to that one change.
    const std::vector<Case> cases = {
        {"block chain loops onto itself",
         [](BinarySourceImage& f) { f.SetWord(f.Blocks[0] + 4, f.Blocks[0]); }},
        {"block chain loops back to its start",
         [](BinarySourceImage& f) { f.SetWord(f.Blocks.back() + 4, f.Blocks[0]); }},
        {"first block past the end", [](BinarySourceImage& f) { f.SetWord(16, 0xFFFFFFF0u); }},
        {"record offset past the end",
         [](BinarySourceImage& f) { f.SetWord(f.Blocks[0] + 20, 0xFFFFFFFFu); }},
        {"record offset in the header",
         [](BinarySourceImage& f) { f.SetWord(f.Blocks[0] + 20, 0); }},
        {"table count beyond the file",
         [](BinarySourceImage& f) { f.SetWord(f.Blocks[0] + 16, 0x40000000u); }},
        {"command count beyond the file",
         [](BinarySourceImage& f) { f.SetWord(f.Records[0] + 17 + 1, 0xFFFFFFFFu); }},
        {"command text length beyond the file",
         [](BinarySourceImage& f) {
             // A2's second command: its text length word.
             f.SetWord(f.Records[1] + 17 + 2 + 4 + 1 + 0 + 4 + 1 + 11, 0xFFFFFFF0u);
         }},
        {"first record names a next sibling",
         [](BinarySourceImage& f) { f.SetWord(f.Records[0] + 8, f.Records[2]); }},
        {"a previous sibling that never comes",
         [](BinarySourceImage& f) { f.SetWord(f.Records[3] + 8, 0x7777); }},
        {"a record listed twice",
         [](BinarySourceImage& f) { f.SetWord(f.Blocks[2] + 24, f.Records[1]); }},
        {"a parent naming its own record as first child",
         [](BinarySourceImage& f) {
             // Both links are pointed at the record itself: the word at 12 that names a child and
             // the word at 8 that names a sibling. Following either one leads back to the same
             // record.
             f.SetWord(f.Records[3] + 12, f.Records[3]);
             f.SetWord(f.Records[3] + 8, f.Records[3]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Built anew for each case, so no damage carries over into the next.
        BinarySourceImage image = BuildBinarySource(ExampleShow(), {1, {1, 2}, true, true});
        c.Damage(image);
        // ReadBytes also expects a null tree and a reason here, so a bare failure without a
        // message does not pass.
        EXPECT_FALSE(ReadImage(image).Ok);
    }
}

// Every prefix of a file and every single-bit change either reads into a
// consistent tree or is rejected; the sanitizers of the host build catch
// any read outside the bytes and any task left behind.
TEST(BinarySourceReader, TruncationsAndBitFlipsNeverReadOutsideTheFile)
{
    const BinarySourceImage image = BuildBinarySource(ExampleShow(), {1, {1, 2}, true, true});
    // The full length is left out, and each shorter one must be refused, not merely survived. At
    // size 0 the vector is empty and its data pointer may be null.
    for (std::size_t size = 0; size < image.Bytes.size(); ++size) {
        SCOPED_TRACE(size);
        // Only the copy's own bytes exist, so a read past size is a real overrun.
        std::vector<std::uint8_t> prefix(image.Bytes.begin(), image.Bytes.begin() + size);
        EXPECT_FALSE(ReadBytes(prefix, size).Ok);
    }
    // Bit 13, for example, is bit 5 of byte 1, so that byte is changed by 0x20. Each round starts
    // from an unchanged copy.
    for (std::size_t bit = 0; bit < image.Bytes.size() * 8; ++bit) {
        SCOPED_TRACE(bit);
        std::vector<std::uint8_t> bytes = image.Bytes;
        bytes[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        const ReadResult result = ReadBytes(bytes, bytes.size());
        // A changed bit may still leave a readable file, for instance inside a name, so success is
        // not ruled out. What is read must then have consistent links.
        if (result.Ok) {
            EXPECT_EQ(result.Links, "");
        }
    }
}

} // namespace
