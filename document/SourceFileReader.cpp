#include "document/SourceFileReader.h"

#include "document/Command.h"
#include "document/ProtectedText.h"
#include "document/QuivaneDoc.h"
#include "document/SourceFileWriter.h"
#include "document/Task.h"
#include "document/xml/BlobText.h"
#include "document/xml/OXXmlParser.h"
#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/MemFile.h"
#include "language/Literals.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr UINT kArchiveBufferSize = 4096;

// The entity forms the writer puts into attribute values, "&amp;" last so
// that it cannot make a new entity of what follows.
struct EntityForm
{
    const char* Entity;
    const char* Text;
};
constexpr EntityForm kAttributeEntities[] = {
    {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&amp;", "&"}};
// The blob texts' replacements, undone in the order they were made ("&amp;" first).
constexpr EntityForm kBlobEntities[] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", ","}, {"&quot;", "\""}};

std::string ReplaceAll(std::string text, const char* from, const char* to)
{
    const std::size_t fromLength = std::strlen(from);
    const std::size_t toLength = std::strlen(to);
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + toLength))
        text.replace(at, fromLength, to);
    return text;
}

COXXmlElement* AsElement(COXXmlNode* node)
{
    return node != nullptr && node->Type == COXXmlNode::TypeElement
               ? static_cast<COXXmlElement*>(node)
               : nullptr;
}

COXXmlElement* FindChild(COXXmlElement* parent, const char* name)
{
    return parent != nullptr ? parent->FindElement(name, false) : nullptr;
}

// The value of an attribute held as text, or null.
const COXXmlAttribute* TextAttribute(COXXmlElement& element, const char* name)
{
    const COXXmlAttribute* attribute = element.FindAttribute(name, false);
    return attribute != nullptr && attribute->ValueKind == COXXmlAttribute::KindString ? attribute
                                                                                       : nullptr;
}

BOOL IsTrue(const COXXmlAttribute& attribute)
{
    const char* value = attribute.StringValue.GetString();
    constexpr std::string_view kTrue = "true";
    if (std::strlen(value) != kTrue.size())
        return FALSE;
    for (std::size_t i = 0; i < kTrue.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(value[i])) != kTrue[i])
            return FALSE;
    }
    return TRUE;
}

// Splits at "," into at most count fields of at most kSizeFieldCharacters
// characters each; FALSE, with values untouched, when fewer than count are found.
BOOL ReadSizeFields(const CString& text, int* values, int count)
{
    std::vector<int> fields(static_cast<std::size_t>(count));
    const std::string& source = text.Str();
    std::size_t start = 0;
    for (int field = 0; field < count; ++field) {
        if (start > source.size())
            return FALSE;
        std::size_t end = source.find(',', start);
        if (end == std::string::npos)
            end = source.size();
        const std::string digits =
            source.substr(start, end - start).substr(0, kSizeFieldCharacters);
        fields[static_cast<std::size_t>(field)] = std::atoi(digits.c_str());
        start = end + 1;
    }
    std::copy(fields.begin(), fields.end(), values);
    return TRUE;
}

} // namespace

BOOL IsXmlSourceFile(const CString& path)
{
    CString parseError;
    return IsXmlSourceFile(path, parseError);
}

namespace {

// Keeps the parser's latest report; the one before a failed parse is its cause.
int KeepParseError(std::int32_t, const char* message, std::int32_t line, std::int32_t column,
                   void* context)
{
    static_cast<CString*>(context)->Format("%s (line %d, column %d)", message, line, column);
    return 0;
}

} // namespace

BOOL IsXmlSourceFile(const CString& path, CString& parseError)
{
    return ParseSourceFile(path, parseError) != nullptr;
}

std::unique_ptr<COXXmlParser> ParseSourceFile(const CString& path, CString& parseError)
{
    auto parser = std::make_unique<COXXmlParser>();
    parser->ErrorHandler = KeepParseError;
    parser->ErrorContext = &parseError;
    const BOOL parsed = parser->Initialize() && parser->ParseFile(path);
    parser->ErrorHandler = nullptr;
    parser->ErrorContext = nullptr;
    if (!parsed)
        return nullptr;
    parseError.Empty();
    if (parser->Root.FindElement("QuivaneSourceFile", false) == nullptr)
        return nullptr;
    return parser;
}

BOOL StartsLikeXml(const char* bytes, std::size_t length)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view text(bytes, length);
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

COXXmlNode* FindNextElement(COXXmlElement* parent, COXXmlNode* child, const char* name)
{
    if (parent == nullptr)
        return nullptr;
    BOOL afterChild = child == nullptr;
    for (COXXmlNode* node : parent->Children) {
        if (!afterChild) {
            afterChild = node == child;
            continue;
        }
        if (node->Type == COXXmlNode::TypeElement && std::strcmp(node->Text.GetString(), name) == 0)
            return node;
    }
    return nullptr;
}

CSourceFileReader::CSourceFileReader(CQuivaneDoc& document, CTask*& root)
    : Document(document), Root(root)
{
}

BOOL CSourceFileReader::Read(const CString& path)
{
    Root = nullptr;
    DeriveAliases = FALSE;
    COXXmlParser parser;
    if (!parser.Initialize() || !parser.ParseFile(path))
        return Fail(kCannotParseMessage);
    return Read(parser);
}

BOOL CSourceFileReader::Read(COXXmlParser& parser)
{
    Root = nullptr;
    DeriveAliases = FALSE;
    COXXmlElement* root = parser.Root.FindElement("QuivaneSourceFile", false);
    COXXmlElement* show = FindChild(root, "Show");
    if (show == nullptr || show == root)
        return Fail(kNoShowNodeMessage);
    ReadVersion(*root);
    COXXmlElement* aliases = FindChild(show, "Aliases");
    const BOOL deriveAliases = Document.Version == kDerivedAliasesVersion || aliases == nullptr;
    if (!deriveAliases)
        ReadAliases(aliases);
    ReadOptions(FindChild(show, "Options"));
    COXXmlElement* tasks = FindChild(show, "Tasks");
    if (tasks == nullptr)
        return Fail(kNoTasksNodeMessage);
    if (!ReadTasks(*tasks))
        return FALSE;
    DeriveAliases = deriveAliases;
    return TRUE;
}

// The caller says it, once, with the file's name.
BOOL CSourceFileReader::Fail(const char* message)
{
    if (FailureMessage.IsEmpty())
        FailureMessage = message;
    return FALSE;
}

void CSourceFileReader::ReadVersion(COXXmlElement& root)
{
    const COXXmlAttribute* version = root.FindAttribute("Version", false);
    if (version == nullptr)
        return;
    Document.Version = std::atof(version->GetValueText());
    if (Document.Version <= kFrameZeroVersion)
        AddOneFrameMode = Document.Host().AskFileQuestion(Document, kAddOneFrameQuestion);
}

void CSourceFileReader::ReadAliases(COXXmlElement* aliases)
{
    for (COXXmlNode* node = FindChild(aliases, "Alias"); node != nullptr;
         node = FindNextElement(aliases, node, "Alias")) {
        COXXmlElement* alias = AsElement(node);
        COXXmlElement* name = FindChild(alias, "Name");
        COXXmlElement* root = FindChild(alias, "Root");
        if (name != nullptr && root != nullptr && name != alias && root != alias)
            Document.SetAlias(ElementText(name), ElementText(root));
    }
}

void CSourceFileReader::ReadOptions(COXXmlElement* options)
{
    for (COXXmlNode* node = FindChild(options, "Option"); node != nullptr;
         node = FindNextElement(options, node, "Option")) {
        COXXmlElement* option = AsElement(node);
        if (option == nullptr || option == options)
            continue;
        const COXXmlAttribute* name = option->FindAttribute("Name", false);
        if (name != nullptr)
            ReadOption(CString(name->GetValueText()), *option);
    }
}

void CSourceFileReader::ReadOption(const CString& name, const COXXmlElement& option)
{
    const CString value = ElementText(&option);
    if (name.CompareNoCase("LocalMediaStorage") == 0)
        Document.LocalMediaStorage = value;
    else if (name.CompareNoCase("DyrnetPort") == 0)
        Document.DyrnetPort = value;
    else if (name.CompareNoCase("DyrnetIPAddress") == 0)
        Document.DyrnetIPAddress = value;
    else if (name.CompareNoCase("DyrnetIPAddressMRU") == 0)
        Document.DyrnetIPAddressMRU.AddTail(value);
    else if (name.CompareNoCase("FrameDockState") == 0)
        ReadDockState(value);
    else if (name.CompareNoCase("FrameWndPlacement") == 0)
        ReadWindowPlacement(value);
    else if (name.CompareNoCase("FrameDockSizes") == 0)
        Document.FrameDockSizesValid =
            ReadSizeFields(value, Document.FrameDockSizes, kFrameDockSizeCount) ||
            Document.FrameDockSizesValid;
    else if (name.CompareNoCase("SplitterSizes") == 0)
        Document.SplitterSizesValid =
            ReadSizeFields(value, Document.SplitterSizes, kSplitterSizeCount) ||
            Document.SplitterSizesValid;
}

// Decodes a blob option's text; empty when it is too long or does not decode.
static std::vector<BYTE> DecodeBlobOption(const CString& value)
{
    std::string text = CSourceFileReader::UndoBlobEntities(value).Str();
    if (static_cast<int>(text.size()) >= kMaxBlobTextLength)
        return {};
    std::vector<BYTE> bytes(
        static_cast<std::size_t>(DecodedBlobTextSize(static_cast<std::int64_t>(text.size()))));
    if (DecodeBlobText(bytes.data(), static_cast<std::int32_t>(bytes.size()), text.data(),
                       static_cast<std::int32_t>(text.size())) != 0)
        return {};
    return bytes;
}

// The stored dock state is read only as the host's dock-state class; a
// damaged archive is dropped and the frame keeps its own layout.
void CSourceFileReader::ReadDockState(const CString& value)
{
    Document.DockState.reset();
    const CRuntimeClass* expected = Document.Host().GetDockStateClass();
    std::vector<BYTE> bytes = DecodeBlobOption(value);
    if (expected == nullptr || bytes.empty())
        return;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive archive(&file, CArchive::load, kArchiveBufferSize);
        std::unique_ptr<CObject> state(archive.ReadObject(expected));
        archive.Close();
        if (state && state->IsKindOf(expected))
            Document.DockState = std::move(state);
    } catch (CException* error) {
        error->Delete();
    }
}

void CSourceFileReader::ReadWindowPlacement(const CString& value)
{
    const std::vector<BYTE> bytes = DecodeBlobOption(value);
    // The decoded buffer holds a terminating 0 byte beyond the data.
    if (static_cast<int>(bytes.size()) <= kWindowPlacementBytes)
        return;
    static_assert(sizeof(Document.FrameWndPlacement) == kWindowPlacementBytes);
    WINDOWPLACEMENT placement{};
    std::memcpy(&placement, bytes.data(), kWindowPlacementBytes);
    // A damaged placement is dropped rather than hide the frame or shrink it
    // to nothing; the frame then keeps its own.
    const RECT& normal = placement.rcNormalPosition;
    if (placement.length != sizeof(WINDOWPLACEMENT) || placement.showCmd == SW_HIDE ||
        placement.showCmd > SW_MAX || normal.right <= normal.left || normal.bottom <= normal.top)
        return;
    Document.FrameWndPlacement = placement;
    Document.FrameWndPlacementValid = TRUE;
}

BOOL CSourceFileReader::ReadTasks(COXXmlElement& tasks)
{
    // The walk keeps, per open level, the element whose "Task" children are
    // being read, their parent task and the last task read among them.
    struct Level
    {
        COXXmlElement* Element;
        COXXmlNode* Current;
        CTask* Parent;
        CTask* Previous;
    };
    COXXmlElement* first = FindChild(&tasks, "Task");
    if (first == nullptr || first == &tasks)
        return TRUE;
    std::vector<Level> levels{{&tasks, first, nullptr, nullptr}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.Current == nullptr) {
            levels.pop_back();
            continue;
        }
        COXXmlElement* element = AsElement(level.Current);
        CTask* task = ReadTask(*element, level.Parent, level.Previous);
        if (task == nullptr)
            return FALSE;
        level.Previous = task;
        level.Current = FindNextElement(level.Element, element, "Task");
        COXXmlElement* child = FindChild(element, "Task");
        if (child != nullptr && child != element)
            levels.push_back({element, child, task, nullptr});
    }
    return TRUE;
}

CTask* CSourceFileReader::ReadTask(COXXmlElement& element, CTask* parent, CTask* previous)
{
    const COXXmlAttribute* name = element.FindAttribute("Name", false);
    if (name == nullptr) {
        Fail(kTaskWithoutNameMessage);
        return nullptr;
    }
    if (name->ValueKind != COXXmlAttribute::KindString) {
        Fail(kTaskNameNotTextMessage);
        return nullptr;
    }
    auto* task = new CTask;
    task->Parent = parent;
    task->PrevSibling = previous;
    if (previous != nullptr)
        previous->NextSibling = task;
    else if (parent != nullptr)
        parent->FirstChild = task;
    else
        Root = task;
    // Names are taken exactly as written, as every writer of the format writes them.
    task->Name = CString(name->StringValue.GetString());
    if (const COXXmlAttribute* expanded = TextAttribute(element, "Expanded"))
        task->Expanded = IsTrue(*expanded);
    if (const COXXmlAttribute* access = TextAttribute(element, "Access")) {
        const CString value(access->StringValue.GetString());
        task->Access = value.CompareNoCase("ReadOnly") == 0    ? TaskAccess::ReadOnly
                       : value.CompareNoCase("ReadWrite") == 0 ? TaskAccess::ReadWrite
                                                               : TaskAccess::Any;
    }
    if (const COXXmlAttribute* key = TextAttribute(element, kProtectionKeyAttribute)) {
        int keyLength = 0;
        task->DecodeProtectionKey(keyLength, CString(key->StringValue.GetString()));
    }
    ReadCommands(*task, element);
    return task;
}

void CSourceFileReader::ReadCommands(CTask& task, COXXmlElement& element)
{
    const std::vector<StoredLine> lines = AppendCommands(task, element);
    if (task.IsProtected() && !FindProtectionKey(task, lines))
        OpenUnprotected(task);
    for (const StoredLine& line : lines) {
        BOOL present = FALSE;
        const CString time = ReadText(task, line.Time, present);
        if (present)
            line.Command->Time.SetText(AddOneFrameMode && !time.IsEmpty() ? AddOneFrame(time)
                                                                          : time);
        const CString text = ReadText(task, line.Text, present);
        if (present)
            line.Command->Command.SetText(text);
    }
}

// A command for every command element, with its flags; the texts are read
// once the task's key is known.
std::vector<CSourceFileReader::StoredLine> CSourceFileReader::AppendCommands(CTask& task,
                                                                             COXXmlElement& element)
{
    std::vector<StoredLine> lines;
    COXXmlElement* commands = FindChild(&element, "Commands");
    if (commands == nullptr || commands == &element)
        return lines;
    for (COXXmlNode* node : commands->Children) {
        COXXmlElement* line = AsElement(node);
        if (line == nullptr || (std::strcmp(line->Text.GetString(), "Command") != 0 &&
                                std::strcmp(line->Text.GetString(), "SecureCommand") != 0))
            continue;
        CCommand* command = task.AppendCommand();
        lines.push_back(
            StoredLine{command, FindChild(line, "TimeString"), FindChild(line, "CommandString")});
        struct Flag
        {
            const char* Name;
            BOOL CCommand::*Field;
        };
        static constexpr Flag kFlags[] = {{"Remarked", &CCommand::Remarked},
                                          {"CollapsedLabel", &CCommand::CollapsedLabel},
                                          {"ExpandedDetails", &CCommand::ExpandedDetails},
                                          {"Visible", &CCommand::Visible}};
        for (const Flag& flag : kFlags)
            if (const COXXmlAttribute* attribute = TextAttribute(*line, flag.Name))
                command->*flag.Field = IsTrue(*attribute);
    }
    return lines;
}

// A protected task's digest comes from its "ProtectionKey" or from the key
// part of any of its protected texts. FALSE when neither holds one that the
// writer could store again (it stores the texts of a task without one as
// "0000", which reads back empty).
BOOL CSourceFileReader::FindProtectionKey(CTask& task, const std::vector<StoredLine>& lines) const
{
    const auto usable = [&task] {
        return task.EncodeProtectionKey() != CString(kProtectedTextWithoutKey);
    };
    if (usable())
        return TRUE;
    for (const StoredLine& line : lines) {
        for (const COXXmlElement* element : {line.Time, line.Text}) {
            const CString text = element != nullptr ? ElementText(element) : CString();
            if (!text.IsEmpty())
                task.DecodeProtectedText(text);
            if (usable())
                return TRUE;
        }
    }
    return FALSE;
}

// Without a digest the task's texts could not be read, and a save would
// scramble them with a digest that no passphrase matches: the texts are taken
// as they stand and the task is opened unprotected, with a word to the user.
void CSourceFileReader::OpenUnprotected(CTask& task)
{
    task.Access = TaskAccess::Any;
    task.PassphraseDigest.Empty();
    CString message;
    message.Format(kProtectedWithoutKeyFormat, task.Name.GetString());
    Document.Host().ShowFileMessage(Document, message);
}

// The text of a time or command element, unscrambled for a protected task;
// present is FALSE when the element is missing. An element that is there but
// empty is an empty text: the writer stores a blank row that way, and taking
// it as missing turned the row into the defaults at every save and reopen.
CString CSourceFileReader::ReadText(CTask& task, const COXXmlElement* element, BOOL& present) const
{
    present = element != nullptr;
    const CString text = present ? ElementText(element) : CString();
    if (text.IsEmpty() || !task.IsProtected())
        return text;
    const CString decoded = task.DecodeProtectedText(text);
    return decoded.Mid(task.Name.GetLength());
}

CString CSourceFileReader::AddOneFrame(const CString& time) const
{
    const int frame = ParseTimeIndex(time);
    if (frame < 0)
        return "00:00:00:00";
    const int next = frame + 1;
    CString text;
    text.Format("%2.2d:%2.2d:%2.2d:%2.2d", next / kFramesPerHour, (next / kFramesPerMinute) % 60,
                (next / kFramesPerSecond) % 60, next % kFramesPerSecond);
    return text;
}

CString CSourceFileReader::ElementText(const COXXmlElement* element)
{
    // Most elements hold one CDATA section: its text is taken without joining.
    const auto& children = element->Children;
    const auto isText = [](const COXXmlNode* node) {
        return node->Type == COXXmlNode::TypeCData || node->Type == COXXmlNode::TypeText;
    };
    if (children.size() == 1 && isText(children[0]))
        return CString(children[0]->Text.GetString(), children[0]->Text.GetLength());
    std::string text;
    for (const COXXmlNode* node : element->Children) {
        if (node->Type == COXXmlNode::TypeCData || node->Type == COXXmlNode::TypeText)
            text += node->Text.GetString();
        else if (node->Type == COXXmlNode::TypeElement)
            break;
    }
    return CString(text);
}

CString CSourceFileReader::DecodeAttribute(const CString& value)
{
    std::string text = value.Str();
    for (const EntityForm& form : kAttributeEntities)
        text = ReplaceAll(text, form.Entity, form.Text);
    return CString(text);
}

CString CSourceFileReader::UndoBlobEntities(const CString& text)
{
    std::string result = text.Str();
    for (const EntityForm& form : kBlobEntities)
        result = ReplaceAll(result, form.Entity, form.Text);
    return CString(result);
}

BOOL CQuivaneDoc::ReadSourceXml(const CString& path)
{
    return ReadSourceXml(path, nullptr);
}

BOOL CQuivaneDoc::ReadSourceXml(const CString& path, COXXmlParser* parsed)
{
    CSourceFileReader reader(*this, FirstTask);
    // The reader links the tasks it reads straight into the tree.
    const BOOL read = parsed != nullptr ? reader.Read(*parsed) : reader.Read(path);
    TasksRelinked();
    if (!read) {
        Host().ShowFileMessage(*this, reader.Failure());
        return FALSE;
    }
    // The file stores no alias of a protected task's line: it is found again there.
    if (reader.DerivesAliases() || ProtectedLineAliasNames().GetCount() > 0)
        PrecompileCommands();
    return TRUE;
}
