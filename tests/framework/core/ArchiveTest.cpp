/*
 * Pins down the bytes CArchive writes and how it answers damaged or misused input. Data mostly
 * passes through two helpers: Stored returns the bytes of a closed storing archive, and Loaded
 * runs a callback on a loading archive over such bytes, which the corruption tests assemble by
 * hand. CNode links to another node, so shared, cyclic and deeply nested references can be built.
 * CLeaf counts its constructions and destructions in static counters, which a test must reset
 * before it measures. Objects obtained from ReadObject belong to the caller, so the tests delete
 * what they load.
 */
#include "framework/core/Archive.h"
#include "framework/core/Array.h"
#include "framework/core/List.h"
#include "framework/core/Map.h"
#include "framework/core/MemFile.h"

#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A serialisable node that may point at another node (or at itself).
class CNode : public CObject
{
    // Gives the class a runtime class through which the archive creates a node by name; this is
    // why the default constructor below is needed.
    DECLARE_SERIAL(CNode)
public:
    CNode() = default;
    CNode(const char* text, int number) : name(text), value(number) {}

    // Both directions must keep the same order of fields, since the data carries no field names.
    // Storing or loading next can enter this method again for another node before the current call
    // returns, so a chain of nodes nests as many calls deep.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << name << value << next;
            return;
        }
        ar >> name >> value;
        // Naming the class makes the archive refuse an object of another kind, which is what the
        // static_cast relies on. A null tag gives a null pointer.
        next = static_cast<CNode*>(ar.ReadObject(RUNTIME_CLASS(CNode)));
    }

    CString name;
    int value = 0;
    // Not owned: a node does not delete its neighbour, so a cycle can be freed node by node.
    CNode* next = nullptr;
};

// A second serialisable class that counts how often it is created.
class CLeaf : public CObject
{
    DECLARE_SERIAL(CLeaf)
public:
    CLeaf() { ++created; }
    ~CLeaf() override { ++destroyed; }
    void Serialize(CArchive&) override {}
    // Shared by all leaves, including those a test puts on the stack, so a test sets the counters
    // to 0 after making its own leaves.
    static inline int created = 0;
    static inline int destroyed = 0;
};

// The last argument is the schema, which is written into the class record. Raising it for CNode
// would change the stored bytes and make kNodeClass no longer match.
IMPLEMENT_SERIAL(CNode, CObject, 1)
IMPLEMENT_SERIAL(CLeaf, CObject, 1)

using Bytes = std::vector<BYTE>;

Bytes Stored(const std::function<void(CArchive&)>& write)
{
    // The archive works through a buffer, so it is closed, and its scope ended, before the file's
    // length and contents are taken.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    // After writing, the position is at the end; without going back, Read would find nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Loads from a copy of the bytes; the callback reads what it expects.
void Loaded(Bytes bytes, const std::function<void(CArchive&)>& read)
{
    // The file works on the writable copy that this function owns, so a caller's constant bytes
    // are not touched. Empty input is passed as null with length 0.
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // Exceptions are not caught here: they reach the test after the archive and the file have been
    // destroyed.
    read(ar);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The closing zero is left out, because names and strings are stored with a length in front of
// them.
Bytes Text(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

// The class record of CNode, schema 1.
const Bytes kNodeClass = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CNode")});

TEST(ArchiveTest, ObjectsAreWrittenWithNullNewClassAndBackReferenceTags)
{
    CNode a("a", 1);
    CNode b("b", 2);
    a.next = &b;
    b.next = &a;
    // Writing a also writes b, because a.next is stored as part of a's data; b's link back to a is
    // then just a tag.
    const Bytes stored = Stored([&](CArchive& ar) { ar << &a << static_cast<CObject*>(nullptr); });
    // Classes and objects share one count, with 0 kept for null: the class CNode takes 1, a takes
    // 2 and b would be 3. A set high bit marks a class index and announces a new object, so 0x8001
    // is "new object of class 1" while 0x0002 is a itself.
    const Bytes expected = Concat({
        kNodeClass,
        {0x01, 'a', 0x01, 0x00, 0x00, 0x00}, // a: name, value
        {0x01, 0x80},                        // a.next: class 1 again, a new object
        {0x01, 'b', 0x02, 0x00, 0x00, 0x00}, // b
        {0x02, 0x00},                        // b.next: object 2 (a)
        {0x00, 0x00},                        // the null pointer
    });
    EXPECT_EQ(stored, expected);
}

TEST(ArchiveTest, ObjectGraphsRoundTripWithSharedAndCyclicReferences)
{
    CNode a("a", 1);
    CNode b("b", -2);
    CNode self("self", 3);
    a.next = &b;
    b.next = &a;
    // A node that points to itself loads only if it has its index before its own data is read.
    self.next = &self;
    // b has already been written inside a, so the last two pointers add nothing but
    // back-references.
    const Bytes stored = Stored([&](CArchive& ar) { ar << &a << &self << &b << &a; });
    Loaded(stored, [](CArchive& ar) {
        // The four reads cover the ways to ask: the exact class, a base class, null for no demand
        // on the class, and the extraction operator.
        CNode* a = static_cast<CNode*>(ar.ReadObject(RUNTIME_CLASS(CNode)));
        CNode* self = static_cast<CNode*>(ar.ReadObject(RUNTIME_CLASS(CObject)));
        CNode* b = static_cast<CNode*>(ar.ReadObject(nullptr));
        CObject* aAgain = nullptr;
        ar >> aAgain;
        ASSERT_TRUE(a && self && b);
        EXPECT_STREQ(a->name, "a");
        EXPECT_EQ(b->value, -2);
        EXPECT_EQ(a->next, b);
        EXPECT_EQ(b->next, a);
        EXPECT_EQ(self->next, self);
        EXPECT_EQ(aAgain, a);
        // Three deletes for four reads: aAgain is the same object as a.
        delete a;
        delete b;
        delete self;
    });
}

TEST(ArchiveTest, AnObjectOfAnotherClassIsRefusedBeforeAnythingIsCreated)
{
    CLeaf leaf;
    CNode node("n", 0);
    const Bytes leafFirst = Stored([&](CArchive& ar) { ar << &leaf; });
    // The second write of leaf is a back-reference to index 2, after the class at 1. That is the
    // tag read below with the wrong class.
    const Bytes leafSecond = Stored([&](CArchive& ar) { ar << &leaf << &leaf << &node; });
    // Constructing the local leaf has already been counted, so the count starts again here.
    CLeaf::created = 0;
    EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CArchiveException), [&] {
        Loaded(leafFirst, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CNode)); });
    }));
    EXPECT_EQ(CLeaf::created, 0);
    // A back-reference to an object of the wrong class is refused as well.
    EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CArchiveException), [&] {
        Loaded(leafSecond, [](CArchive& ar) {
            // Held by a smart pointer, since the next read throws and the leaf must be freed on
            // the way out.
            std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CLeaf)));
            ar.ReadObject(RUNTIME_CLASS(CNode));
        });
    }));
    // Loads once more to look at the cause. Framework exceptions are caught by pointer and
    // released with Delete.
    try {
        Loaded(leafFirst, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CNode)); });
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badClass);
        e->Delete();
    }
}

// levels CNode objects, each the next of the one before; the last one ends
// the data in the middle of its value.
Bytes NestedNodes(UINT levels)
{
    // One zero byte is the length of the empty name, the other four are the value.
    const Bytes emptyNameAndValue = {0x00, 0x00, 0x00, 0x00, 0x00};
    Bytes bytes = Concat({kNodeClass, emptyNameAndValue});
    // The tag 0x8001 stands where the previous node's next is read, so every round goes one level
    // deeper. For two levels that is 11 + 5 + 2 + 5 = 23 bytes, and 21 after the cut.
    for (UINT i = 1; i < levels; ++i)
        bytes = Concat({bytes, {0x01, 0x80}, emptyNameAndValue});
    bytes.resize(bytes.size() - 2);
    return bytes;
}

TEST(ArchiveTest, ObjectsNestedUpToTheLimitLoad)
{
    Bytes bytes = NestedNodes(CArchive::kMaxObjectNesting);
    // Two of the zeros complete the cut value; the other two are the null tag for the last node's
    // next.
    bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x00});
    Loaded(bytes, [](CArchive& ar) {
        CNode* node = static_cast<CNode*>(ar.ReadObject(RUNTIME_CLASS(CNode)));
        UINT depth = 0;
        while (node != nullptr) {
            // The link must be taken before the node is deleted.
            CNode* next = node->next;
            delete node;
            node = next;
            ++depth;
        }
        EXPECT_EQ(depth, CArchive::kMaxObjectNesting);
    });
}

// A collection of objects does not own its elements: when a load fails
// inside it, the objects it had read must go with it.
TEST(ArchiveTest, AFailedLoadDeletesTheObjectsReadInsideIt)
{
    CLeaf first;
    CLeaf second;
    CObArray inner;
    inner.Add(&first);
    inner.Add(&second);
    CObArray outer;
    outer.Add(&inner);
    // A leaf has no data of its own, so the stream ends with the second leaf's two-byte tag, and
    // dropping one byte leaves half of it. By then both arrays and the first leaf have been
    // created.
    Bytes stored = Stored([&](CArchive& ar) { ar << &outer; });
    // Cut inside the second leaf's tag.
    stored.resize(stored.size() - 1);
    // Must come after first and second are constructed, as both have been counted.
    CLeaf::created = CLeaf::destroyed = 0;
    EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CArchiveException), [&] {
        Loaded(stored, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CObArray)); });
    }));
    // The second leaf's tag is incomplete, so it is never created; the one leaf that was is
    // destroyed by the time the exception arrives.
    EXPECT_EQ(CLeaf::created, 1);
    EXPECT_EQ(CLeaf::destroyed, 1);
}

TEST(ArchiveTest, CorruptInputRaisesTheMatchingCauseAndLeaksNothing)
{
    // A whole name and value with nothing for next, so that a case can supply the tag that
    // follows.
    const Bytes nodeData = {0x01, 'a', 0x01, 0x00, 0x00, 0x00};
    struct Case
    {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // A class record is the tag 0xFFFF, the schema, the length of the name and the name, numbers
    // low byte first. The overlong name therefore claims 0x0100 = 256 characters. In the case of
    // an object tag naming a class, next reads index 1, which is CNode's class, the node itself
    // being 2. The string longer than the data passes through both length escapes and claims
    // 0x00010000 = 65536 characters.
    const Case cases[] = {
        {"empty", {}, CArchiveException::endOfFile},
        {"one byte of a tag", {0xFF}, CArchiveException::endOfFile},
        {"cut class name", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CNo")}),
         CArchiveException::endOfFile},
        {"unknown class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CNoXe")}),
         CArchiveException::badClass},
        {"class that is not serialisable",
         Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00}, Text("CObject")}),
         CArchiveException::badClass},
        {"empty class name", {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, CArchiveException::badClass},
        {"overlong class name", {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x01}, CArchiveException::badClass},
        {"other schema", Concat({{0xFF, 0xFF, 0x09, 0x00, 0x05, 0x00}, Text("CNode")}),
         CArchiveException::badSchema},
        {"class index never read", {0x01, 0x80}, CArchiveException::badIndex},
        {"class index zero", {0x00, 0x80}, CArchiveException::badIndex},
        {"object index never read", {0x05, 0x00}, CArchiveException::badIndex},
        {"big object index never read",
         {0xFF, 0x7F, 0x05, 0x00, 0x00, 0x80},
         CArchiveException::badIndex},
        {"object tag naming a class", Concat({kNodeClass, nodeData, {0x01, 0x00}}),
         CArchiveException::badIndex},
        {"object cut inside its data", Concat({kNodeClass, {0x01, 'a', 0x01}}),
         CArchiveException::endOfFile},
        {"string longer than the data",
         Concat({kNodeClass, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}),
         CArchiveException::endOfFile},
        {"string length out of range",
         Concat({kNodeClass, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}),
         CArchiveException::badIndex},
        // Each level of nesting is a call: a damaged archive that nests
        // without end once overflowed the stack.
        {"objects nested past the limit", NestedNodes(CArchive::kMaxObjectNesting + 1),
         CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        // Stays -1 if nothing is raised, so a load that wrongly succeeds shows up in the
        // comparison.
        int cause = -1;
        try {
            // If the load does succeed, the object is deleted at once and does not leak.
            Loaded(c.bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CNode)); });
        } catch (CArchiveException* e) {
            // Copied first, because the exception must not be read after Delete.
            cause = e->m_cause;
            e->Delete();
        }
        // A mismatch is reported with the name of its case, and the remaining cases still run.
        EXPECT_EQ(cause, c.cause) << c.what;
    }
}

TEST(ArchiveTest, IndexesBeyondSixteenBitsUseTheBigTag)
{
    // The class takes index 1, so the last of the 32777 nodes gets 32778 = 0x800A. That no longer
    // fits a short tag, whose high bit marks classes and whose value 0x7FFF is the escape.
    constexpr int kCount = 0x7FFF + 10;
    // Created at full size at once: the archive recognises an object by its address, so the nodes
    // must not move while they are written.
    std::vector<CNode> nodes(kCount);
    const Bytes stored = Stored([&](CArchive& ar) {
        for (CNode& node : nodes)
            ar << &node;
        // The last node again, so the stream ends with a single back-reference: two bytes of
        // escape and four of index.
        ar << &nodes.back();
    });
    EXPECT_EQ(Bytes(stored.end() - 6, stored.end()), (Bytes{0xFF, 0x7F, 0x0A, 0x80, 0x00, 0x00}))
        << "0x7FFF escape, then the 32-bit index 0x800A (class 1, objects 2 onwards)";
    Loaded(stored, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> loaded;
        for (int i = 0; i < kCount; ++i)
            loaded.emplace_back(ar.ReadObject(RUNTIME_CLASS(CNode)));
        // The same pointer comes back and stays owned by loaded; deleting it here would free it
        // twice.
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CNode)), loaded.back().get());
    });
}

TEST(ArchiveTest, StringLengthsUseOneThreeOrSevenBytes)
{
    struct Case
    {
        int length;
        std::size_t prefix;
    };
    // The lengths sit on both sides of the limits. Up to 254 one byte is enough; 255 needs the
    // 0xFF mark and a 16-bit length, 1 + 2 = 3; from 65534 on a 32-bit length follows both, 1 + 2
    // + 4 = 7.
    const Case cases[] = {{0, 1},     {254, 1},   {255, 3},   {65533, 3},
                          {65534, 7}, {65535, 7}, {200000, 7}};
    for (const Case& c : cases) {
        const CString text(static_cast<char>('a' + c.length % 26), c.length);
        const Bytes stored = Stored([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(stored.size(), c.prefix + static_cast<std::size_t>(c.length)) << c.length;
        Loaded(stored, [&](CArchive& ar) {
            CString loaded;
            ar >> loaded;
            EXPECT_TRUE(loaded == text) << c.length;
        });
    }
}

TEST(ArchiveTest, NumbersAreLittleEndianAtTheirOwnWidth)
{
    const Bytes stored = Stored([](CArchive& ar) {
        ar << BYTE{0x12} << WORD{0x3456} << DWORD{0x789ABCDE} << LONG{-2} << true;
        ar << LONGLONG{-3} << 1.5f << 2.25;
    });
    // The fields follow one another without padding: 1 + 2 + 4 + 4 + 1 = 12 bytes. -2 is stored as
    // FE FF FF FF and true as a single byte.
    const Bytes head = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF, 0x01};
    // Fatal on failure, because the next line takes the first 12 bytes without checking. The rest
    // is LONGLONG, float and double.
    ASSERT_EQ(stored.size(), head.size() + 8 + 4 + 8);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 12), head);
    Loaded(stored, [](CArchive& ar) {
        BYTE b = 0;
        WORD w = 0;
        DWORD d = 0;
        LONG l = 0;
        bool flag = false;
        LONGLONG ll = 0;
        float f = 0;
        double g = 0;
        ar >> b >> w >> d >> l >> flag >> ll >> f >> g;
        EXPECT_EQ(b, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(d, 0x789ABCDEu);
        EXPECT_EQ(l, -2);
        EXPECT_TRUE(flag);
        EXPECT_EQ(ll, -3);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(g, 2.25);
        // All the bytes have been used, so one more read must raise instead of returning a made-up
        // value.
        EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CArchiveException), [&] { ar >> b; }));
    });
}

TEST(ArchiveTest, NamedCollectionsSerialiseTheirElements)
{
    CStringArray array;
    array.Add("one");
    // An empty string still counts as an element, as the size of 2 after loading shows.
    array.Add("");
    CStringList list;
    list.AddTail("x");
    CMapStringToString map;
    map["k"] = "v";
    map["k2"] = "v2";
    CDWordArray numbers;
    numbers.Add(0xFFFFFFFFu);
    // Serialize is called directly, so no class records or tags are written; the load has to use
    // the same types in the same order.
    const Bytes stored = Stored([&](CArchive& ar) {
        array.Serialize(ar);
        list.Serialize(ar);
        map.Serialize(ar);
        numbers.Serialize(ar);
        // Larger than 0xFFFF, so the count cannot be stored in 16 bits.
        ar.WriteCount(0x12345);
    });
    Loaded(stored, [](CArchive& ar) {
        CStringArray array;
        CStringList list;
        CMapStringToString map;
        CDWordArray numbers;
        array.Serialize(ar);
        list.Serialize(ar);
        map.Serialize(ar);
        numbers.Serialize(ar);
        ASSERT_EQ(array.GetSize(), 2);
        EXPECT_STREQ(array[0], "one");
        EXPECT_STREQ(list.GetHead(), "x");
        CString value;
        // Looked up by key, so the order in which the map stored its pairs does not matter.
        EXPECT_TRUE(map.Lookup("k2", value));
        EXPECT_STREQ(value, "v2");
        EXPECT_EQ(numbers[0], 0xFFFFFFFFu);
        EXPECT_EQ(ar.ReadCount(), 0x12345u);
    });
}

TEST(ArchiveTest, TextLinesAndDirectionChecks)
{
    const Bytes stored = Stored([](CArchive& ar) {
        // WriteString stores the bare characters without a length, which is why ReadString has to
        // find the line ends itself.
        ar.WriteString("first\r\nsecond\nlast");
        // A storing archive refuses to read. The refusal must not disturb the stream, whose lines
        // are compared below.
        EXPECT_TRUE(RaisesFrameworkException(RUNTIME_CLASS(CArchiveException), [&] {
            BYTE b;
            ar >> b;
        }));
    });
    Loaded(stored, [](CArchive& ar) {
        CString line;
        std::vector<std::string> lines;
        // Both "\r\n" and "\n" end a line and are not part of it. The last piece has no line end
        // but is still returned; the call after it gives FALSE.
        while (ar.ReadString(line))
            lines.emplace_back(line.GetString());
        EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "last"}));
        EXPECT_TRUE(
            RaisesFrameworkException(RUNTIME_CLASS(CArchiveException), [&] { ar << BYTE{1}; }));
    });
}

TEST(ArchiveTest, ClosingALoadingArchiveLeavesTheFileAfterWhatWasRead)
{
    BYTE data[] = {1, 2, 3, 4, 5};
    CMemFile file(data, sizeof(data));
    {
        CArchive ar(&file, CArchive::load);
        BYTE first = 0;
        ar >> first;
        EXPECT_EQ(first, 1);
        // An archive may have read ahead into its buffer; closing moves the file back to just
        // behind the one byte that was used.
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 1u);
}

} // namespace

// A second value under a key would replace the first, which could then never
// be deleted: such a map is refused before the second value is read.
TEST(ArchiveTest, AMapThatNamesAKeyTwiceIsRefused)
{
    const Bytes leafClass = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CLeaf")});
    // A count of 2, the key "k" with a leaf whose class record comes first, then "k" again with
    // the tag 0x8001 for another leaf of class 1. Keys are plain strings and take no index.
    const Bytes twice = Concat({{0x02, 0x00, 0x01, 'k'}, leafClass, {0x01, 'k', 0x01, 0x80}});
    CLeaf::created = CLeaf::destroyed = 0;
    int cause = -1;
    // Declared outside the callback, so that it survives the failed load and can be inspected.
    CMapStringToOb map;
    try {
        Loaded(twice, [&](CArchive& ar) { map.Serialize(ar); });
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::genericException);
    // The repeated key is noticed before its value is read, so the second leaf is never made.
    EXPECT_EQ(CLeaf::created, 1);
    CObject* first = nullptr;
    // The leaf read before the failure is still in the map, which does not own it, so the test
    // deletes it. That this is the only destruction shows nothing else had freed it.
    ASSERT_TRUE(map.Lookup("k", first));
    delete first;
    EXPECT_EQ(CLeaf::destroyed, 1);
}
