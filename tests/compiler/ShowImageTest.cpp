// The show image: golden images byte for byte, record layout, sharing of
// operand records, name lookup, the access rule, the capacity limit and
// damaged chains.
#include "ImageTestSupport.h"

#include "compiler/ShowCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace image_test;

constexpr DWORD kLabel = 0x80000012;
constexpr DWORD kOn = 0x80000002;
constexpr DWORD kGoto = 0x80000005;

std::unique_ptr<CShowCompiler> OpenImage(const std::string& fileName = "show.qvd")
{
    auto compiler = std::make_unique<CShowCompiler>();
    compiler->SetFileErrorHandler([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    compiler->BeginImage(fileName.c_str());
    compiler->SetImageHeaderValue(kShowImageFormatWord);
    return compiler;
}

// Byte sum of offsets 4 to 107: format word 2, table count 3, directory
// 1+36+2+60+3+84, block types 1+2+3, capacities 3 x 1.
constexpr DWORD kEmptyShowChecksum = 2 + 3 + (1 + 36 + 2 + 60 + 3 + 84) + (1 + 2 + 3) + 3 * 1;
static_assert(kEmptyShowChecksum == 200);

const Bytes& EmptyShow()
{
    static const Bytes golden = Golden()
                                    .Words({kEmptyShowChecksum, 0x00020000, 3})
                                    .Words({1, 36, 2, 60, 3, 84})
                                    .Words({0, 0, 1, 1, 0, 0})
                                    .Words({0, 0, 2, 1, 0, 0})
                                    .Words({0, 0, 3, 1, 0, 0})
                                    .Get();
    return golden;
}

// Byte sums of the header, then each block and record in image order (a word
// v contributes its bytes, e.g. 352 = 0x160 gives 0x60 + 1 = 97).
constexpr DWORD kSmallShowChecksum = 191 + 316 + 265 + 241 + 1160 + 409 + 1069 + 325 + 1764 + 492 +
                                     206 + 150 + 164 + 90 + 195 + 160 + 400;
static_assert(kSmallShowChecksum == 7597);

// Two tasks "Intro" (LABEL, ON lamp, GOTO 0) and "Main" (LABEL, ON lamp), the
// user alias lamp = "digoutput:12"; both LABEL lines share one operand
// record, both ON lines another.
const Bytes& SmallShow()
{
    static const Bytes golden =
        Golden()
            .Words({kSmallShowChecksum, 0x00020000, 3, 1, 36, 2, 60, 3, 84})
            .Words({0, 352, 1, 1, 1, 216}) // 36: task block 1
            .Words({0, 264, 2, 1, 1, 252}) // 60: operand block 1
            .Words({0, 128, 3, 1, 1, 108}) // 84: name block 1
            .Words({84})                   // 108: "Intro" = "task:0", 17 bytes
            .Text("Intro")
            .Text("task:0")
            .Padding(3)
            .Words({84, 168, 3, 1, 1, 152}) // 128: name block 2
            .Words({128})                   // 152: "Main" = "task:1", 16 bytes
            .Text("Main")
            .Text("task:1")
            .Words({128, 0, 3, 1, 1, 192}) // 168: name block 3
            .Words({168})                  // 192: "lamp" = "digoutput:12", 22 bytes
            .Text("lamp")
            .Text("digoutput:12")
            .Padding(2)
            .Words({36, 3, 3, 0, 252, 29, 288, 59, 332}) // 216: task 0, three slots
            .Words({60, kLabel, 0})                      // 252: LABEL, no words
            .Words({60, 308, 2, 1, 1, 288})              // 264: operand block 2
            .Words({264, kOn, 8, 6, 11})                 // 288: ON digoutput:12
            .Words({264, 0, 2, 1, 1, 332})               // 308: operand block 3
            .Words({308, kGoto, 8, 1, 0})                // 332: GOTO 0
            .Words({36, 0, 1, 1, 1, 376})                // 352: task block 2
            .Words({352, 2, 2, 0, 252, 1799, 288})       // 376: task 1, two slots
            .Get();
    return golden;
}

// The small show as the build adds it: task names, user aliases, then each
// task's record followed by the records of its commands.
void BuildSmallShow(CShowCompiler& compiler)
{
    char value[kMaxNameEntryLength];
    EXPECT_EQ(compiler.LookupNameEntry("Intro", value), 0);
    EXPECT_EQ(compiler.AddNameEntry("Intro", "task:0"), 108);
    EXPECT_EQ(compiler.LookupNameEntry("Main", value), 0);
    EXPECT_EQ(compiler.AddNameEntry("Main", "task:1"), 152);
    EXPECT_EQ(compiler.AddNameEntry("lamp", "digoutput:12"), 192);

    int task = -1;
    ASSERT_EQ(compiler.AddTaskEntry(3, &task), 0);
    EXPECT_EQ(task, 0);
    const int introSlots = 216 + 12;
    EXPECT_EQ(StoreCommand(compiler, introSlots, 0, kLabel, {}), 252);
    EXPECT_EQ(StoreCommand(compiler, introSlots + 8, 29, kOn, {6, 11}), 288);
    EXPECT_EQ(StoreCommand(compiler, introSlots + 16, 59, kGoto, {1, 0}), 332);

    ASSERT_EQ(compiler.AddTaskEntry(2, &task), 0);
    EXPECT_EQ(task, 1);
    const int mainSlots = 376 + 12;
    EXPECT_EQ(StoreCommand(compiler, mainSlots, 0, kLabel, {}), 252);
    EXPECT_EQ(StoreCommand(compiler, mainSlots + 8, 1799, kOn, {6, 11}), 288);
}

TEST(ShowImageGolden, EmptyShowIsTheBareHeader)
{
    TempFolder folder;
    const auto path = folder / "empty.qvd";
    auto compiler = OpenImage(path.string());
    ASSERT_TRUE(compiler->FinishImage());

    EXPECT_EQ(ImageBytes(*compiler), EmptyShow());
    EXPECT_EQ(ReadFileBytes(path), EmptyShow());
    EXPECT_FALSE(compiler->GetImage().IsOpen());
}

TEST(ShowImageGolden, SmallShowWithSharedRecords)
{
    TempFolder folder;
    const auto path = folder / "small.qvd";
    auto compiler = OpenImage(path.string());
    BuildSmallShow(*compiler);
    ASSERT_TRUE(compiler->FinishImage());

    EXPECT_EQ(ImageBytes(*compiler), SmallShow());
    EXPECT_EQ(ReadFileBytes(path), SmallShow());
}

// A second build of the same document must not carry bytes of the first into
// padding, the file or the checksum.
TEST(ShowImageGolden, RebuildLeavesNothingOfTheEarlierBuild)
{
    TempFolder folder;
    auto compiler = OpenImage((folder / "first.qvd").string());
    const std::string filler(kMaxNameEntryLength, '\xEE');
    for (int i = 0; i < 50; ++i)
        ASSERT_GT(compiler->AddNameEntry(filler.c_str(), filler.c_str()), 2);
    ASSERT_TRUE(compiler->FinishImage());

    const auto path = folder / "second.qvd";
    compiler->BeginImage(path.string().c_str());
    compiler->SetImageHeaderValue(kShowImageFormatWord);
    BuildSmallShow(*compiler);
    ASSERT_TRUE(compiler->FinishImage());

    EXPECT_EQ(ReadFileBytes(path), SmallShow());
    const BYTE* data = compiler->GetImage().GetData();
    EXPECT_TRUE(std::all_of(data + SmallShow().size(), data + kShowImageCapacity,
                            [](BYTE b) { return b == 0; }));
}

struct NameLayoutCase
{
    int nameLength;
    int valueLength;
    int result;      // offset of the record, or -1
    DWORD newLength; // image length afterwards
};

TEST(ShowImageLayout, NameRecordsArePaddedToWholeWords)
{
    const NameLayoutCase cases[] = {
        {4, 6, 108, 124},     // 16 bytes, no padding
        {3, 6, 108, 124},     // 15 bytes and 1 padding byte
        {0, 0, 108, 116},     // owner and two zero lengths: 6 bytes and 2 padding
        {255, 255, 108, 624}, // the longest: 516 bytes
        {256, 1, -1, 108},    {1, 256, -1, 108},
    };
    for (const NameLayoutCase& c : cases) {
        auto compiler = OpenImage();
        const std::string name(c.nameLength, 'n');
        const std::string value(c.valueLength, 'v');
        EXPECT_EQ(compiler->AddNameEntry(name.c_str(), value.c_str()), c.result) << c.nameLength;
        EXPECT_EQ(compiler->GetImage().GetLength(), c.newLength) << c.nameLength;
        const BYTE* data = compiler->GetImage().GetData();
        EXPECT_TRUE(std::all_of(data + 108 + 6 + c.nameLength + c.valueLength, data + 700,
                                [](BYTE b) { return b == 0; }));
    }
}

TEST(ShowImageLayout, TaskRecordsHoldEmptySlots)
{
    auto compiler = OpenImage();
    int task = -1;
    ASSERT_EQ(compiler->AddTaskEntry(0, &task), 0);
    EXPECT_EQ(task, 0);
    ASSERT_EQ(compiler->AddTaskEntry(2, &task), 0);
    EXPECT_EQ(task, 1);
    ASSERT_EQ(compiler->AddTaskEntry(1, &task), 0);
    EXPECT_EQ(task, 2);

    const Bytes expected = Golden()
                               .Words({36, 0, 0})              // 108: no commands, 12 bytes
                               .Words({36, 172, 1, 1, 1, 144}) // 120: block of task 1
                               .Words({120, 2, 2, 0, 0, 0, 0}) // 144: two empty slots
                               .Words({120, 0, 1, 1, 1, 196})  // 172: block of task 2
                               .Words({172, 1, 1, 0, 0})       // 196
                               .Get();
    const Bytes image = ImageBytes(*compiler);
    EXPECT_EQ(Bytes(image.begin() + 108, image.end()), expected);
    EXPECT_EQ(ReadWord(compiler->GetImage().GetData() + 36 + 4), 120u); // first block's next
}

TEST(ShowImageLayout, EqualOperandRecordsAreShared)
{
    auto compiler = OpenImage();
    struct Command
    {
        DWORD opcode;
        std::initializer_list<DWORD> words;
        int record;
    };
    const Command commands[] = {
        {kLabel, {}, 108},     // fills the first block
        {kLabel, {}, 108},     // every LABEL line shares the empty record
        {kOn, {6, 11}, 144},   // a new block at 120, its record behind it
        {kGoto, {6, 11}, 188}, // same words under another opcode: a record of its own
        {kOn, {6}, 232},       // a prefix of earlier words is not equal
        {kOn, {6, 11}, 144},   // the first equal record wins
    };
    for (const Command& c : commands) {
        compiler->ClearWords();
        for (DWORD word : c.words)
            compiler->AppendWord(word);
        EXPECT_EQ(compiler->FindOrAddOperandRecord(c.opcode), c.record);
        EXPECT_EQ(compiler->GetWordCount(), static_cast<int>(4 * c.words.size()));
    }
    EXPECT_EQ(compiler->GetImage().GetLength(), 232u + 16);
}

TEST(ShowImageLookup, NamesAreFoundExactly)
{
    auto compiler = OpenImage();
    compiler->AddNameEntry("Lamp", "digoutput:1");
    compiler->AddNameEntry("Lamp", "digoutput:2");
    compiler->AddNameEntry("\xE9t\xE9", "var:3");
    compiler->AddNameEntry("", "var:4");

    struct LookupCase
    {
        const char* name;
        const char* value; // nullptr: not found
    };
    const LookupCase cases[] = {
        {"Lamp", "digoutput:1"}, // the first of two equal names
        {"lamp", nullptr},       // case is significant
        {"Lam", nullptr},        {"Lamps", nullptr}, {"\xE9t\xE9", "var:3"}, {"", "var:4"},
    };
    for (const LookupCase& c : cases) {
        char value[kMaxNameEntryLength];
        std::fill(std::begin(value), std::end(value), '\xAA');
        const BYTE length = compiler->LookupNameEntry(c.name, value);
        if (c.value != nullptr) {
            EXPECT_EQ(std::string(value, length), c.value) << c.name;
            EXPECT_EQ(value[length], '\xAA') << "no terminator is written";
        } else {
            EXPECT_EQ(length, 0) << c.name;
            EXPECT_TRUE(
                std::all_of(std::begin(value), std::end(value), [](char b) { return b == 0; }));
        }
    }
}

TEST(ShowImageAccess, ByteAtFollowsTheAccessRule)
{
    auto compiler = std::make_unique<CShowCompiler>();
    const BYTE* checksum = compiler->GetImage().GetData();
    EXPECT_EQ(compiler->ImageByteAt(40), checksum) << "closed";

    compiler->BeginImage("show.qvd");
    EXPECT_EQ(compiler->ImageByteAt(40), checksum + 40);
    EXPECT_EQ(compiler->GetImage().GetLength(), 108u);
    EXPECT_EQ(compiler->ImageByteAt(200), checksum + 200);
    EXPECT_EQ(compiler->GetImage().GetLength(), 204u);
    EXPECT_EQ(compiler->ImageByteAt(-1), checksum);
    EXPECT_EQ(compiler->ImageByteAt(int(kShowImageCapacity)), checksum);
    EXPECT_EQ(compiler->GetImage().GetLength(), 204u);
    // The last byte never stretches the length past the buffer.
    EXPECT_EQ(compiler->ImageByteAt(int(kShowImageCapacity) - 1),
              checksum + kShowImageCapacity - 1);
    EXPECT_EQ(compiler->GetImage().GetLength(), kShowImageCapacity);
}

struct CapacityCase
{
    unsigned commandCount;
    int result;
    DWORD length;
};

// The first task record lands at 108 in the first block: 108 + 12 + 8 n bytes.
TEST(ShowImageCapacity, RecordsUpToTheLastByteFit)
{
    const CapacityCase cases[] = {
        {(kShowImageCapacity - 108 - 12) / 8, 0, kShowImageCapacity},
        {(kShowImageCapacity - 108 - 12) / 8 + 1, 2, 108},
        {0x1FFFFFFF, 2, 108}, // 12 + 8 n would wrap in 32 bits
        {0xFFFFFFFF, 2, 108},
    };
    for (const CapacityCase& c : cases) {
        auto compiler = OpenImage();
        int task = 7;
        EXPECT_EQ(compiler->AddTaskEntry(c.commandCount, &task), c.result) << c.commandCount;
        EXPECT_EQ(task, c.result == 0 ? 0 : -1);
        EXPECT_EQ(compiler->GetImage().GetLength(), c.length);
        EXPECT_EQ(compiler->IsImageFull(), c.result != 0);
    }
}

// Once a record has been refused, smaller ones are refused too: an image
// with a record missing must not look complete.
TEST(ShowImageCapacity, FullImageRefusesEverything)
{
    auto compiler = OpenImage();
    const std::string longest(kMaxNameEntryLength, 'x');
    int added = 0;
    while (compiler->AddNameEntry(longest.c_str(), longest.c_str()) != 2 && added < 10000)
        ++added;
    ASSERT_TRUE(compiler->IsImageFull());
    EXPECT_EQ((kShowImageCapacity - 108 - 516) / (24 + 516) + 1, DWORD(added));
    const Bytes before = ImageBytes(*compiler);
    EXPECT_STREQ(compiler->GetMessageText(), kShowImageFullMessage);

    int task = 0;
    EXPECT_EQ(compiler->AddTaskEntry(0, &task), 2);
    EXPECT_EQ(task, -1);
    compiler->ClearWords();
    EXPECT_EQ(compiler->FindOrAddOperandRecord(kLabel), 0);
    EXPECT_EQ(compiler->AddNameEntry("a", "b"), 2);
    EXPECT_EQ(ImageBytes(*compiler), before);
    EXPECT_FALSE(compiler->FinishImage());
    EXPECT_FALSE(compiler->GetImage().IsOpen());

    compiler->BeginImage("again.qvd");
    EXPECT_FALSE(compiler->IsImageFull());
    EXPECT_EQ(compiler->AddNameEntry("a", "b"), 108);
}

// An image overwritten through ByteAt: the adders fail with their results and
// a chain that loops back does not hang them.
TEST(ShowImageDamage, BrokenChainsAreRefused)
{
    struct DamageCase
    {
        const char* what;
        int offset;
        DWORD value;
    };
    const DamageCase cases[] = {
        {"wrong table type in a block", 60 + 8, 3},
        {"link pointing backwards", 120 + 4, 60},
        {"link pointing past the end", 120 + 4, 100000},
        {"directory without the table", 12 + 8, 7},
    };
    for (const DamageCase& c : cases) {
        auto compiler = OpenImage();
        compiler->ClearWords();
        ASSERT_EQ(compiler->FindOrAddOperandRecord(kLabel), 108);
        compiler->ClearWords();
        compiler->AppendWord(1);
        ASSERT_EQ(compiler->FindOrAddOperandRecord(kOn), 144); // block at 120
        compiler->AddNameEntry("x", "y");
        WriteWord(compiler->ImageByteAt(c.offset), c.value);

        compiler->ClearWords();
        compiler->AppendWord(2);
        EXPECT_EQ(compiler->FindOrAddOperandRecord(kGoto), 0) << c.what;
        EXPECT_FALSE(compiler->IsImageFull()) << c.what;
    }

    auto compiler = OpenImage();
    compiler->AddNameEntry("x", "y");
    WriteWord(compiler->ImageByteAt(84 + 8), 1); // the name block claims to be a task block
    char value[kMaxNameEntryLength] = "untouched";
    EXPECT_EQ(compiler->LookupNameEntry("x", value), 0);
    EXPECT_STREQ(value, "untouched");
    EXPECT_EQ(compiler->AddNameEntry("z", "w"), 2);
    int task = 0;
    WriteWord(compiler->ImageByteAt(36 + 12), 5); // a block capacity other than 1
    EXPECT_EQ(compiler->AddTaskEntry(1, &task), 2);
    EXPECT_EQ(task, -1);
}

} // namespace
