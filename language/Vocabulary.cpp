/*
 * Turns the words of the command language into opcodes, operand types, property ids and numbers,
 * and decides which properties a resource type takes. A word table becomes a WordIndex on its
 * first lookup, and IndexOf keeps that index for later calls. A lookup tests the word's length,
 * folds the word to upper case, hashes it and probes the slots, so ASCII case does not matter in
 * tables or input. The property rules stand apart, in short lists per type that AcceptsProperty
 * walks. The indexes do not change once built, so lookups share no mutable state.
 */
#include "language/Vocabulary.h"

#include "framework/core/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

// One row of a word table. The spelling may be in either case, because both the table's words and
// the words looked up are folded before they are compared.
template <typename Value> struct WordEntry
{
    // A view of a string literal, which outlives the table; a row built from a temporary string
    // would dangle.
    std::string_view word;
    Value value;
};

// Upper-cases the single-byte ASCII letters of a word; a double-byte character
// is copied as it stands, so its trail byte is never taken for a letter.
void FoldWord(std::string_view word, char* out)
{
    // The out buffer must hold word.size() bytes. The folded word has the same length as the input
    // and gets no terminating zero, so callers pair the buffer with that size.
    const int length = static_cast<int>(word.size());
    for (int i = 0; i < length;) {
        // The loop relies on a length of at least 1 that stays within the word: 0 would never
        // advance, and a longer one would read and write past the end.
        const int charLength = CodePage::CharLength(word.data(), length, i);
        for (int k = i; k < i + charLength; ++k) {
            const char ch = word[static_cast<std::size_t>(k)];
            // Only a character of length 1 may change: "Goto" becomes "GOTO", while a trail byte
            // that happens to lie between 'a' and 'z' stays as it is.
            out[k] = (charLength == 1 && ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A')
                                                                 : ch;
        }
        i += charLength;
    }
}

// FNV-1a over the folded bytes.
std::uint32_t HashOfFolded(std::string_view folded)
{
    // The 32-bit offset basis of FNV-1a; the multiplier below is its prime. The product is meant
    // to wrap modulo 2^32, which unsigned arithmetic defines. The cast to unsigned char keeps
    // bytes from 0x80 up from being sign-extended into the upper bits where char is signed.
    std::uint32_t hash = 2166136261u;
    for (const char ch : folded)
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    return hash;
}

// One word table made searchable: built once from the table, first entry
// wins. Open addressing over the folded words, and a mask of the lengths the
// table holds, so most words of a line are refused before they are folded.
template <typename Value> class WordIndex
{
public:
    // Taking the array by reference gives its length at compile time. Count is an upper limit for
    // the slots used, since repeated words take no second slot.
    template <std::size_t Count> explicit WordIndex(const WordEntry<Value> (&entries)[Count])
    {
        // The capacity stays a power of two so that size - 1 works as a bit mask, and it is at
        // least twice Count. The 7 day names need 14 and get 16 slots; the 42 directives need 84
        // and get 128. At least half the slots therefore stay free, which is what ends the probe
        // loops in Find and Insert.
        std::size_t capacity = 16;
        while (capacity < 2 * Count)
            capacity *= 2;
        // All slots must exist before the first Insert, which derives its mask from the size.
        // Growing the vector later would leave the words at positions that no longer match their
        // hashes.
        m_slots.resize(capacity);
        for (const WordEntry<Value>& entry : entries)
            Insert(entry);
    }

    std::optional<Value> Find(std::string_view word) const
    {
        // The order of the tests matters: the size must be known to be below 64 before it is used
        // as a shift count, since a shift of a 64-bit value by 64 or more is undefined. The day
        // names have 6 to 9 bytes, so their index refuses a word of 5 bytes here without folding
        // or hashing it.
        if (word.empty() || word.size() >= kLongestWord || (m_lengths >> word.size() & 1) == 0)
            return std::nullopt;
        // The size test above makes the fixed buffer large enough, so a lookup allocates nothing.
        char buffer[kLongestWord];
        FoldWord(word, buffer);
        const std::string_view folded(buffer, word.size());
        const std::size_t mask = m_slots.size() - 1;
        // Probing starts at the hash's slot and wraps at the end of the table through the mask. It
        // must step exactly as Insert does, or words that were moved on by a collision would not
        // be found.
        for (std::size_t i = HashOfFolded(folded) & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            // A free slot ends the search: Insert would have put the word there at the latest, and
            // no slot is ever freed again.
            if (!slot.Used)
                return std::nullopt;
            // The full key is compared because different words can share a slot or even a hash.
            if (slot.Key == folded)
                return slot.Word;
        }
    }

private:
    // Longer than every word of every table.
    static constexpr std::size_t kLongestWord = 64;

    // One place of the hash table. Key is the folded spelling; Word is the value that the table
    // gives for it, not the word itself. Used tells a filled slot from a free one, so no Key or
    // value has to be reserved as a marker.
    struct Slot
    {
        bool Used = false;
        std::string Key;
        Value Word{};
    };

    void Insert(const WordEntry<Value>& entry)
    {
        // No table holds a word so long; Find refuses such words unseen.
        if (entry.word.size() >= kLongestWord)
            return;
        // The key owns its folded bytes, created at full length first because FoldWord writes into
        // existing space.
        std::string key(entry.word.size(), '\0');
        FoldWord(entry.word, key.data());
        // The 64-bit one is needed because key.size() can reach 63; an int constant could not be
        // shifted that far.
        m_lengths |= std::uint64_t{1} << key.size();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = HashOfFolded(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            // The word is already there, so the later row is dropped and the earlier value stands.
            // This makes the order of rows matter where a table repeats a word in any case.
            if (slot.Used && slot.Key == key)
                return;
            if (!slot.Used) {
                // The key is moved only here, right before the return, so the comparisons of
                // earlier rounds still see it whole.
                slot = {true, std::move(key), entry.value};
                return;
            }
        }
    }

    // Its size is fixed by the constructor and is a power of two.
    std::vector<Slot> m_slots;
    // Bit n is set when the table holds a word of n bytes.
    std::uint64_t m_lengths = 0;
};

using C = CommandOpcode;
using T = OperandType;
using P = PropertyId;
using S = SystemVariableId;

// Matched against a whole word, so "DISPLAY" is a command while "DISPLAY:1" goes on to be read as
// a reference to the resource type of that name. Keywords are tried before operands wherever they
// stand on the line: a word added here can no longer be a bare operand. "NONE" and "//" give the
// same opcode.
constexpr WordEntry<CommandOpcode> kCommandKeywords[] = {
    {"NONE", C::None},
    {"//", C::None},
    {"ON", C::On},
    {"OFF", C::Off},
    {"GOTO", C::Goto},
    {"END", C::End},
    {"ALIAS", C::Alias},
    {"START", C::Start},
    {"STOP", C::Stop},
    {"PAUSE", C::Pause},
    {"SET", C::Set},
    {"FORMATVAR", C::FormatVar},
    {"TRIGGER", C::Trigger},
    {"REMOVETRIGGERS", C::RemoveTriggers},
    {"IF", C::If},
    {"TABLEGOTO", C::TableGoto},
    {"OPEN", C::Open},
    {"LABEL", C::Label},
    {"QUEUE", C::Queue},
    {"ADDVAR", C::AddVar},
    {"SUBTRACTVAR", C::SubtractVar},
    {"MULTIPLYVAR", C::MultiplyVar},
    {"DIVIDEVAR", C::DivideVar},
    {"MODVAR", C::ModVar},
    {"ORVAR", C::OrVar},
    {"ANDVAR", C::AndVar},
    {"SHIFTLVAR", C::ShiftLVar},
    {"SHIFTRVAR", C::ShiftRVar},
    {"NOTVAR", C::NotVar},
    {"DISPLAY", C::Display},
    {"RECORD", C::Record},
    {"RAMP", C::Ramp},
    {"PULSE", C::Pulse},
    {"WRITE", C::Write},
    {"CLOSE", C::Close},
    {"DELETE", C::Delete},
    {"MUTE", C::Mute},
    {"UNMUTE", C::Unmute},
    {"READ", C::Read},
    {"CALL", C::Call},
    {"CLEAR", C::Clear},
    {"RIGHTTEXT", C::RightText},
    {"LEFTTEXT", C::LeftText},
    {"MIDTEXT", C::MidText},
    {"FIND", C::Find},
    {"PARSEVAR", C::ParseVar},
    {"SYSTEM", C::System},
    {"REBOOT", C::Reboot},
    {"MAKEUPPERCASE", C::MakeUpperCase},
    {"MAKELOWERCASE", C::MakeLowerCase},
    {"WAIT", C::Wait},
    {"SHUTDOWN", C::Shutdown},
    {"NOTIFYHALCYRATRIGGERS", C::NotifyHalcyraTriggers},
    {"ADDCHILD", C::AddChild},
    {"SPLIT", C::Split},
    {"GPITEST", C::GpiTest},
    {"INSERT", C::Insert},
    {"ADD", C::Add},
    {"BACKUPVARS", C::BackupVars},
    {"RESTOREVARS", C::RestoreVars},
    {"RETURN", C::Return},
};

// The part of a reference before its first ':'. Some of these words are also properties or
// directives, and the position decides: a bare "smpte" is the directive with the number 1,
// "SMPTE:1" is a reference, and the same word after "LOG:1." is a property.
constexpr WordEntry<OperandType> kResourceTypes[] = {
    {"TASK", T::Task},
    {"DIGINPUT", T::DigInput},
    {"DIGOUTPUT", T::DigOutput},
    {"ANAINPUT", T::AnaInput},
    {"ANAOUTPUT", T::AnaOutput},
    {"VAR", T::Var},
    {"DMXINPUT", T::DmxInput},
    {"SERPORT", T::SerPort},
    {"VIDSOURCE", T::VidSource},
    {"AUDSOURCE", T::AudSource},
    {"PARAM", T::Param},
    {"SCREEN", T::Screen},
    {"AUXINPUT", T::AuxInput},
    {"SMPTE", T::Smpte},
    {"MIDIINPUT", T::MidiInput},
    {"MIDIOUTPUT", T::MidiOutput},
    {"FILE", T::File},
    {"DMXOUTPUT", T::DmxOutput},
    {"LOG", T::Log},
    {"DISPLAY", T::Display},
    {"BUTTON", T::Button},
    {"ETHPORT", T::EthPort},
    {"TCPPORT", T::TcpPort},
    {"UDPPORT", T::UdpPort},
    {"PLAYLIST", T::Playlist},
    {"AUDINPUT", T::AudInput},
    {"AUDOUTPUT", T::AudOutput},
    {"VIDOUTPUT", T::VidOutput},
    {"REMOTELOG", T::RemoteLog},
    {"HALCYRA", T::Halcyra},
    {"HVX", T::Hvx},
    {"REMOTEIO", T::RemoteIo},
    {"RANDOM", T::Random},
    {"OPTIONS", T::Options},
    {"LVAR", T::LVar},
    {"GVAR", T::GVar},
    {"OSD", T::Osd},
    {"DMXMOD1", T::DmxMod1},
    {"EMAIL", T::Email},
    {"HYSPROCESSOR", T::HysProcessor},
    {"LIFOPROCESSOR", T::LifoProcessor},
    {"FIFOPROCESSOR", T::FifoProcessor},
};

// In the order of the product's own comparison chain; MODE, ALIGNMENT and
// LISTBOXITEMTEXT stood there twice and their first numbers are the ones kept.
constexpr WordEntry<PropertyId> kProperties[] = {
    {"INBUFFER", P::InBuffer},
    {"OUTBUFFER", P::OutBuffer},
    {"INBUFFERCOUNT", P::InBufferCount},
    {"INBUFFERCHANGED", P::InBufferChanged},
    {"OUTBUFFERCOUNT", P::OutBufferCount},
    {"GENERATETIME", P::GenerateTime},
    {"BACKLIGHT", P::Backlight},
    {"CONTRAST", P::Contrast},
    {"BRIGHTNESS", P::Brightness},
    {"ROW", P::Row},
    {"COLUMN", P::Column},
    {"FRAMERATE", P::FrameRate},
    {"MODE", P::Mode},
    {"GENLOCK", P::Genlock},
    {"CUE", P::Cue},
    {"CAPTIONING", P::Captioning},
    {"FORMAT", P::Format},
    {"CAPTIONINGBYTEORDER", P::CaptioningByteOrder},
    {"BAUDRATE", P::BaudRate},
    {"DATABITS", P::DataBits},
    {"STOPBITS", P::StopBits},
    {"PARITY", P::Parity},
    {"PROTOCOL", P::Protocol},
    {"RESOLUTION", P::Resolution},
    {"POLARITY", P::Polarity},
    {"STATUS", P::Status},
    {"STATUSTEXT", P::StatusText},
    {"ERROR", P::Error},
    {"ERRORTEXT", P::ErrorText},
    {"VIDEOLEVEL", P::VideoLevel},
    {"AUDIOLEVEL", P::AudioLevel},
    {"STILLIMAGE", P::StillImage},
    {"ALIGNMENT", P::Alignment},
    {"ENTRY", P::Entry},
    {"SAMPLERATE", P::SampleRate},
    {"AUXBUSS", P::AuxBuss},
    {"AUXBUSSLEVEL", P::AuxBussLevel},
    {"COMMANDS", P::Commands},
    {"TASKS", P::Tasks},
    {"VIDOUTPUT", P::VidOutput},
    {"VIDSOURCE", P::VidSource},
    {"AUDOUTPUT", P::AudOutput},
    {"AUDSOURCE", P::AudSource},
    {"SYSTEM", P::System},
    {"BIAS", P::Bias},
    {"LOCATION", P::Location},
    {"VAR", P::Var},
    {"TEXT", P::Text},
    {"TEXTCOUNT", P::TextCount},
    {"NUMBER", P::Number},
    {"NUMBERCOUNT", P::NumberCount},
    {"FLOAT", P::Float},
    {"FLOATCOUNT", P::FloatCount},
    {"CHANGED", P::Changed},
    {"HALCYRA", P::Halcyra},
    {"MIN", P::Min},
    {"MAX", P::Max},
    {"GAIN", P::Gain},
    {"PEDESTAL", P::Pedestal},
    {"GAMMA", P::Gamma},
    {"SATURATION", P::Saturation},
    {"HUE", P::Hue},
    {"DECRYPTKEY", P::DecryptKey},
    {"PARAMCOUNT", P::ParamCount},
    {"GENLOCKPRESENT", P::GenlockPresent},
    {"GENLOCKING", P::Genlocking},
    {"CURRENTFRAME", P::CurrentFrame},
    {"FILESETTINGS", P::FileSettings},
    {"FSFIRSTFRAME", P::FsFirstFrame},
    {"FSFRAMECOUNT", P::FsFrameCount},
    {"SUBOPTIONS", P::SubOptions},
    {"DMXOUTPUT", P::DmxOutput},
    {"DMXINPUT", P::DmxInput},
    {"TCPPORT", P::TcpPort},
    {"LVAR", P::LVar},
    {"GVAR", P::GVar},
    {"DIGOUTPUT", P::DigOutput},
    {"DIGINPUT", P::DigInput},
    {"ANAOUTPUT", P::AnaOutput},
    {"ANAINPUT", P::AnaInput},
    {"MIDIOUTPUT", P::MidiOutput},
    {"MIDIINPUT", P::MidiInput},
    {"FILE", P::File},
    {"REMOTEIO", P::RemoteIo},
    {"RANDOM", P::Random},
    {"SMPTE", P::Smpte},
    {"DISPLAY", P::Display},
    {"LEVEL", P::Level},
    {"BANK", P::Bank},
    {"OUTBUFFERCHANGED", P::OutBufferChanged},
    {"DISPLAYRATE", P::DisplayRate},
    {"SMTPUSERNAME", P::SmtpUserName},
    {"SMTPPASSWORD", P::SmtpPassword},
    {"SMTPPORT", P::SmtpPort},
    {"FROM", P::From},
    {"TO", P::To},
    {"CC", P::Cc},
    {"BCC", P::Bcc},
    {"REPLYTO", P::ReplyTo},
    {"THRESHOLD", P::Threshold},
    {"SAMPLECOUNT", P::SampleCount},
    {"SAMPLETHRESHOLD", P::SampleThreshold},
    {"FULFILLED", P::Fulfilled},
    {"RUNNING", P::Running},
    {"ITEMCOUNT", P::ItemCount},
    {"RESULT", P::Result},
    {"TIMEINFO", P::TimeInfo},
    {"XPOS", P::XPos},
    {"YPOS", P::YPos},
    {"WIDTH", P::Width},
    {"HEIGHT", P::Height},
    {"VISIBLE", P::Visible},
    {"FONTHEIGHT", P::FontHeight},
    {"FONTWIDTH", P::FontWidth},
    {"FONTWEIGHT", P::FontWeight},
    {"FONTITALIC", P::FontItalic},
    {"FONTNAME", P::FontName},
    {"FONTCOLOR", P::FontColor},
    {"IMAGEUPCOLOR", P::ImageUpColor},
    {"IMAGEOVERCOLOR", P::ImageOverColor},
    {"IMAGEDOWNCOLOR", P::ImageDownColor},
    {"TEXTUP", P::TextUp},
    {"TEXTDOWN", P::TextDown},
    {"TEXTOVER", P::TextOver},
    {"TEXTXPOS", P::TextXPos},
    {"TEXTYPOS", P::TextYPos},
    {"TEXTDOWNXPOS", P::TextDownXPos},
    {"TEXTDOWNYPOS", P::TextDownYPos},
    {"TEXTUPXPOS", P::TextUpXPos},
    {"TEXTUPYPOS", P::TextUpYPos},
    {"TEXTOVERXPOS", P::TextOverXPos},
    {"TEXTOVERYPOS", P::TextOverYPos},
    {"DRAGGABLE", P::Draggable},
    {"IMAGE", P::Image},
    {"IMAGEUP", P::ImageUp},
    {"IMAGEOVER", P::ImageOver},
    {"IMAGEDOWN", P::ImageDown},
    {"CARETIMAGE", P::CaretImage},
    {"CARETWIDTH", P::CaretWidth},
    {"CARETHEIGHT", P::CaretHeight},
    {"CARETFLASHSPEED", P::CaretFlashSpeed},
    {"MAXCHARS", P::MaxChars},
    {"DRAWBORDER", P::DrawBorder},
    {"BORDERCOLOR", P::BorderColor},
    {"CURSORVISIBLE", P::CursorVisible},
    {"BACKGROUNDCOLOR", P::BackgroundColor},
    {"MOUSELDOWN", P::MouseLDown},
    {"MOUSELUP", P::MouseLUp},
    {"MOUSERDOWN", P::MouseRDown},
    {"MOUSERUP", P::MouseRUp},
    {"MOUSEOVER", P::MouseOver},
    {"KEYDOWN", P::KeyDown},
    {"KEYUP", P::KeyUp},
    {"CHANGE", P::Change},
    {"VIDCAP", P::VidCap},
    {"VIDCAPSAVE", P::VidCapSave},
    {"LISTITEMCHANGE", P::ListItemChange},
    {"TEXTCHANGE", P::TextChange},
    {"SCROLLDIRECTION", P::ScrollDirection},
    {"SCROLLTIME", P::ScrollTime},
    {"SCROLLANGLE", P::ScrollAngle},
    {"SCROLLROTATIONCENTERX", P::ScrollRotationCenterX},
    {"SCROLLROTATIONCENTERY", P::ScrollRotationCenterY},
    {"SCROLLBARMAX", P::ScrollBarMax},
    {"SCROLLBARPOS", P::ScrollBarPos},
    {"SCROLLBARIMAGETOPBUTTON", P::ScrollBarImageTopButton},
    {"SCROLLBARIMAGEBOTTOMBUTTON", P::ScrollBarImageBottomButton},
    {"SCROLLBARIMAGETHUMB", P::ScrollBarImageThumb},
    {"SCROLLBARIMAGETRACK", P::ScrollBarImageTrack},
    {"SCROLLBARTHUMBINCREMENT", P::ScrollBarThumbIncrement},
    {"LISTBOXBACKGROUNDCOLOR", P::ListBoxBackgroundColor},
    {"LISTBOXITEMSVIEWCOUNT", P::ListBoxItemsViewCount},
    {"LISTBOXSELECTEDITEM", P::ListBoxSelectedItem},
    {"LISTBOXPICKITEM", P::ListBoxPickItem},
    {"LISTBOXITEMINDEX", P::ListBoxItemIndex},
    {"LISTBOXITEMCOLOR", P::ListBoxItemColor},
    {"LISTBOXITEMTEXT", P::ListBoxItemText},
    {"LISTBOXNEWITEM", P::ListBoxNewItem},
    {"LISTBOXNEWITEMTEXT", P::ListBoxNewItemText},
    {"LISTBOXNEWITEMCOLOR", P::ListBoxNewItemColor},
    {"LISTBOXNEWITEMINDEX", P::ListBoxNewItemIndex},
    {"LISTBOXNEWITEMADD", P::ListBoxNewItemAdd},
    {"LISTBOXDELETEITEM", P::ListBoxDeleteItem},
    {"COMBOBOXBUTTONWIDTH", P::ComboBoxButtonWidth},
    {"COMBOBOXBUTTONIMAGE", P::ComboBoxButtonImage},
    {"COMBOBOXROLLEDUPHEIGHT", P::ComboBoxRolledUpHeight},
    {"COMBOBOXROLLEDDOWNHEIGHT", P::ComboBoxRolledDownHeight},
    {"TEXTFEEDEREXCESSTEXT", P::TextFeederExcessText},
    {"TEXTFEEDERFLUSHBUFFER", P::TextFeederFlushBuffer},
    {"TEXTFEEDERMODE", P::TextFeederMode},
    {"DIGIINPUTSTATUS", P::DigiInputStatus},
    {"VIDEOSTATUSTEXT", P::VideoStatusText},
    {"DIAGNOSTICCONTROLCOUNT", P::DiagnosticControlCount},
    {"DIGIINPUTSTATUSCOUNT", P::DigiInputStatusCount},
    {"VIDEOSTATUSTEXTCOUNT", P::VideoStatusTextCount},
    {"DIAGNOSTICINDEX", P::DiagnosticIndex},
    {"DIGIINPUTINDEXES", P::DigiInputIndexes},
    {"VIDEOSTATUSINDEXES", P::VideoStatusIndexes},
    {"DATETIMEFORMAT", P::DateTimeFormat},
    {"SOURCETEXT", P::SourceText},
    {"CONTROLVARIABLES", P::ControlVariables},
    {"CONTROLVARIABLESHVX", P::ControlVariablesHvx},
    {"CONTROLVARIABLESXML", P::ControlVariablesXml},
    {"LABELFLASH", P::LabelFlash},
    {"SCROLLRATE", P::ScrollRate},
    {"REFRESHFILES", P::RefreshFiles},
    {"FOCUS", P::Focus},
    {"LISTBOXITEMCOUNT", P::ListBoxItemCount},
    {"LISTBOXSELECTEDITEMTEXT", P::ListBoxSelectedItemText},
    {"LISTBOXITEM", P::ListBoxItem},
    {"TYPE", P::Type},
    {"PARENT", P::Parent},
    {"ZORDER", P::ZOrder},
    {"CHANGEDIRECTORY", P::ChangeDirectory},
    {"DIRPATH", P::DirPath},
    {"DIRFILE", P::DirFile},
};

// Words that stand for a number. Several words share one, so a number cannot be turned back into
// its word. The classifier makes them plain Integer operands and asks this table before it tries
// the integer notations, so a lone "e" gives 1 although it is also a hexadecimal digit. They serve
// as indexes too: "VAR:true" reads as 1 and gives the 0-based index 0, while "VAR:false" is
// refused because 0 is below the first index.
constexpr WordEntry<int> kDirectives[] = {
    {"true", 1},        {"false", 0},     {"serialbreak", -1},
    {"n", 0},           {"e", 1},         {"o", 2},
    {"m", 3},           {"s", 4},         {"midi", 0},
    {"grassvalley", 1}, {"input", 0},     {"output", 1},
    {"loop", 0},        {"now", 1},       {"update", 2},
    {"append", 3},      {"memory", 4},    {"replace", 0},
    {"pileon", 1},      {"biasgross", 2}, {"biasfine", 3},
    {"momentary", 4},   {"latch", 5},     {"concontroller", 0},
    {"noteon", 1},      {"black", 0},     {"white", 1},
    {"red", 2},         {"green", 3},     {"blue", 4},
    {"time", 0},        {"smpte", 1},     {"number", 2},
    {"alpha", 3},       {"digalpha", 4},  {"unipolar", 0},
    {"bipolar", 1},     {"low", 0},       {"high", 1},
    {"generate", 1},    {"dmx512out", 0}, {"dmx512in", 1},
};

// These names are looked up whole, before a word is split at its dots. Split, "system.year" would
// start with "system", which is no resource type, and would be refused.
constexpr WordEntry<SystemVariableId> kSystemVariables[] = {
    {"system.year", S::Year},
    {"system.month", S::Month},
    {"system.day", S::Day},
    {"system.dow", S::DayOfWeek},
    {"system.hour", S::Hour},
    {"system.minute", S::Minute},
    {"system.second", S::Second},
    {"system.time", S::Time},
    {"system.date", S::Date},
    {"system.sunrise", S::Sunrise},
    {"system.sunset", S::Sunset},
    {"system.latitude", S::Latitude},
    {"system.longitude", S::Longitude},
    {"system.dst", S::DaylightSaving},
    {"system.random.number", S::RandomNumber},
    {"system.random.float", S::RandomFloat},
    {"system.random.list", S::RandomList},
    {"system.random.min", S::RandomMin},
    {"system.random.max", S::RandomMax},
    {"system.mediapath", S::MediaPath},
    {"system.hvxnumber", S::HvxNumber},
    {"system.serialnumber", S::SerialNumber},
};

// Days count from 1 for Sunday to 7 for Saturday and become Integer operands, so the names can
// stand wherever such a number is accepted.
constexpr WordEntry<int> kDayNames[] = {
    {"sunday", 1},   {"monday", 2}, {"tuesday", 3},  {"wednesday", 4},
    {"thursday", 5}, {"friday", 6}, {"saturday", 7},
};

// Two spellings may give one type, as ">=" and "=>" do. An operator is found only when it is a
// word by itself; the lookup does not search inside a longer word.
constexpr WordEntry<OperandType> kComparisonOperators[] = {
    {"==", T::Equal},
    {"=", T::Equal},
    {"!=", T::NotEqual},
    {"<>", T::NotEqual},
    {">", T::Greater},
    {"<", T::Less},
    {">=", T::GreaterOrEqual},
    {"=>", T::GreaterOrEqual},
    {"<=", T::LessOrEqual},
    {"=<", T::LessOrEqual},
    {"IN", T::In},
};

// Properties that a resource type accepts.
struct AcceptedProperty
{
    // Compared after the classifier has adjusted the id, not with the raw result of FindProperty.
    PropertyId property;
    // A row that names only the property takes the index or leaves it out; rows that are stricter
    // say so with kRequired or kForbidden.
    PropertyIndexRule index = PropertyIndexRule::Optional;
};

// Ties a resource type to its list. The span only refers to the list, so the list must have static
// storage, as the arrays below have.
struct TypeProperties
{
    OperandType type;
    std::span<const AcceptedProperty> properties;
};

// Short names for the two strict rules, which keep the rows of the lists readable.
constexpr PropertyIndexRule kRequired = PropertyIndexRule::Required;
constexpr PropertyIndexRule kForbidden = PropertyIndexRule::Forbidden;

// Here and in the lists below, a property without a rule is valid with or without an index: both
// "TASK:1.RUNNING" and "TASK:1.RUNNING:2" pass the check.
constexpr AcceptedProperty kTaskProperties[] = {{P::ParamCount}, {P::Running}, {P::Result}};
constexpr AcceptedProperty kAnaInputProperties[] = {{P::Resolution}, {P::Polarity}};
constexpr AcceptedProperty kAnaOutputProperties[] = {{P::Resolution}, {P::Polarity}, {P::Bias}};
// Shared by VAR, LVAR and GVAR, so a change here applies to the three of them.
constexpr AcceptedProperty kVariableProperties[] = {
    {P::Text},  {P::TextCount},  {P::Number},  {P::NumberCount},
    {P::Float}, {P::FloatCount}, {P::Changed},
};
constexpr AcceptedProperty kSerPortProperties[] = {
    {P::InBuffer}, {P::OutBuffer}, {P::InBufferCount}, {P::InBufferChanged}, {P::OutBufferCount},
    {P::BaudRate}, {P::DataBits},  {P::StopBits},      {P::Parity},          {P::Protocol},
};
constexpr AcceptedProperty kVidSourceProperties[] = {
    {P::Status}, {P::StatusText},   {P::Error},        {P::ErrorText},
    {P::Gain},   {P::Pedestal},     {P::Gamma},        {P::Saturation},
    {P::Hue},    {P::FileSettings}, {P::FsFirstFrame}, {P::FsFrameCount},
};
constexpr AcceptedProperty kAudSourceProperties[] = {
    {P::Format},    {P::Status},       {P::StatusText},   {P::Error},
    {P::ErrorText}, {P::FileSettings}, {P::FsFirstFrame}, {P::FsFrameCount},
};
constexpr AcceptedProperty kSmpteProperties[] = {
    {P::GenerateTime}, {P::FrameRate}, {P::Mode}, {P::Genlock}, {P::Display}, {P::DisplayRate},
};
constexpr AcceptedProperty kMidiInputProperties[] = {
    {P::InBuffer}, {P::InBufferCount}, {P::InBufferChanged}};
constexpr AcceptedProperty kMidiOutputProperties[] = {
    {P::OutBuffer}, {P::OutBufferCount}, {P::OutBufferChanged}};
constexpr AcceptedProperty kFileProperties[] = {{P::Location}};
constexpr AcceptedProperty kSampleRateProperties[] = {{P::SampleRate}};
// The strictest list: each row states a rule. "LOG:1.COMMANDS" is accepted and "LOG:1.COMMANDS:2"
// is not; "LOG:1.VIDOUTPUT:3" is accepted and "LOG:1.VIDOUTPUT" is not.
constexpr AcceptedProperty kLogProperties[] = {
    {P::Commands, kForbidden}, {P::Tasks, kForbidden},     {P::System, kForbidden},
    {P::TimeInfo, kForbidden}, {P::VidOutput, kRequired},  {P::VidSource, kRequired},
    {P::AudOutput, kRequired}, {P::AudSource, kRequired},  {P::Halcyra, kRequired},
    {P::DmxOutput, kRequired}, {P::DmxInput, kRequired},   {P::TcpPort, kRequired},
    {P::DigOutput, kRequired}, {P::DigInput, kRequired},   {P::AnaOutput, kRequired},
    {P::AnaInput, kRequired},  {P::MidiOutput, kRequired}, {P::MidiInput, kRequired},
    {P::File, kRequired},      {P::RemoteIo, kRequired},   {P::Random, kRequired},
    {P::Smpte, kRequired},     {P::Display, kRequired},    {P::Level, kRequired},
};
constexpr AcceptedProperty kDisplayProperties[] = {
    {P::Backlight}, {P::Contrast},  {P::Brightness}, {P::Row},
    {P::Error},     {P::ErrorText}, {P::Alignment},
};
constexpr AcceptedProperty kTcpPortProperties[] = {
    {P::InBuffer}, {P::OutBuffer},  {P::InBufferCount}, {P::InBufferChanged}, {P::OutBufferCount},
    {P::Status},   {P::StatusText}, {P::Error},         {P::ErrorText},
};
constexpr AcceptedProperty kPlaylistProperties[] = {{P::Entry}};
// Shared by AUDINPUT and REMOTEIO. Other lists repeat these four properties among their own, so a
// new status property has to be added to those separately.
constexpr AcceptedProperty kStatusProperties[] = {
    {P::Status}, {P::StatusText}, {P::Error}, {P::ErrorText}};
constexpr AcceptedProperty kAudOutputProperties[] = {
    {P::Resolution}, {P::Status},     {P::StatusText}, {P::Error},
    {P::ErrorText},  {P::SampleRate}, {P::AuxBuss},    {P::AuxBussLevel},
};
constexpr AcceptedProperty kVidOutputProperties[] = {
    {P::Genlock},
    {P::Cue},
    {P::Captioning},
    {P::Format},
    {P::CaptioningByteOrder},
    {P::Status},
    {P::StatusText},
    {P::Error},
    {P::ErrorText},
    {P::VideoLevel},
    {P::AudioLevel},
    {P::StillImage},
    {P::Gain},
    {P::Pedestal},
    {P::Gamma},
    {P::Saturation},
    {P::Hue},
    {P::DecryptKey},
    {P::GenlockPresent},
    {P::Genlocking},
    {P::CurrentFrame},
};
constexpr AcceptedProperty kHvxProperties[] = {{P::Var}};
constexpr AcceptedProperty kRandomProperties[] = {{P::Min}, {P::Max}};
constexpr AcceptedProperty kOptionsProperties[] = {{P::SubOptions}};
// The index is mandatory: "DMXMOD1:1.BANK:2" passes, "DMXMOD1:1.BANK" does not.
constexpr AcceptedProperty kDmxMod1Properties[] = {{P::Bank, kRequired}};
constexpr AcceptedProperty kEmailProperties[] = {
    {P::Status},       {P::StatusText},   {P::Error},    {P::ErrorText},
    {P::SmtpUserName}, {P::SmtpPassword}, {P::SmtpPort}, {P::From},
    {P::To},           {P::Cc},           {P::Bcc},      {P::ReplyTo},
};
constexpr AcceptedProperty kHysProcessorProperties[] = {
    {P::Threshold}, {P::SampleCount}, {P::SampleThreshold}, {P::Fulfilled}};
// Shared by the LIFO and FIFO processors; HYSPROCESSOR has its own list.
constexpr AcceptedProperty kQueueProcessorProperties[] = {{P::SampleCount}, {P::ItemCount}};

// SCREEN and OSD are not listed: they take every screen-control property.
constexpr TypeProperties kTypeProperties[] = {
    {T::Task, kTaskProperties},
    {T::AnaInput, kAnaInputProperties},
    {T::AnaOutput, kAnaOutputProperties},
    {T::Var, kVariableProperties},
    {T::LVar, kVariableProperties},
    {T::GVar, kVariableProperties},
    {T::SerPort, kSerPortProperties},
    {T::VidSource, kVidSourceProperties},
    {T::AudSource, kAudSourceProperties},
    {T::Smpte, kSmpteProperties},
    {T::MidiInput, kMidiInputProperties},
    {T::MidiOutput, kMidiOutputProperties},
    {T::File, kFileProperties},
    {T::DmxOutput, kSampleRateProperties},
    {T::Log, kLogProperties},
    {T::Display, kDisplayProperties},
    {T::TcpPort, kTcpPortProperties},
    {T::Playlist, kPlaylistProperties},
    {T::AudInput, kStatusProperties},
    {T::RemoteIo, kStatusProperties},
    {T::AudOutput, kAudOutputProperties},
    {T::VidOutput, kVidOutputProperties},
    {T::Hvx, kHvxProperties},
    {T::Random, kRandomProperties},
    {T::Options, kOptionsProperties},
    {T::DmxMod1, kDmxMod1Properties},
    {T::Email, kEmailProperties},
    {T::HysProcessor, kHysProcessorProperties},
    {T::LifoProcessor, kQueueProcessorProperties},
    {T::FifoProcessor, kQueueProcessorProperties},
};

// The token classifier has a test of its own for the same two types, with which it turns Text into
// ScreenText before it calls AcceptsProperty. The two tests must name the same types.
bool IsScreenControl(OperandType type)
{
    return type == T::Screen || type == T::Osd;
}

bool IsScreenProperty(PropertyId property)
{
    const auto number = static_cast<std::int32_t>(property);
    // Both bounds are exclusive. Membership follows from the number alone, so a screen property
    // must be numbered between the two bounds to be accepted, and any other id placed there would
    // be accepted as well.
    return number > kScreenPropertyFloor && number < kScreenPropertyCeiling;
}

bool IndexRuleHolds(PropertyIndexRule rule, bool hasIndex)
{
    // Past the Optional case the rule is Required or Forbidden, and the index must be present
    // exactly when it is Required. For Forbidden the right side is false, so the rule holds only
    // without an index.
    return rule == PropertyIndexRule::Optional || hasIndex == (rule == kRequired);
}

// One index per table, built on first use; the build is thread-safe.
template <const auto& Table> const auto& IndexOf()
{
    using Value = decltype(Table[0].value);
    // Each table is a separate template argument and so gets its own static index, even where two
    // tables have the same value type. The reference returned stays valid between calls.
    static const WordIndex<Value> index(Table);
    return index;
}

} // namespace

namespace Vocabulary {

// The word must come trimmed: a blank counts as part of it and makes the lookup fail. NotKeyword
// tells the tokeniser to try the word as an operand.
CommandOpcode FindCommandKeyword(std::string_view word)
{
    return IndexOf<kCommandKeywords>().Find(word).value_or(C::NotKeyword);
}

OperandType FindResourceType(std::string_view word)
{
    // None means that the word names no type, on which the classifier refuses the reference.
    return IndexOf<kResourceTypes>().Find(word).value_or(T::None);
}

PropertyId FindProperty(std::string_view word)
{
    // Says only that the word is a property of some kind; whether a given type takes it is for
    // AcceptsProperty to decide.
    return IndexOf<kProperties>().Find(word).value_or(P::None);
}

// The result is optional because no number is free to mean "not found": "false" is 0 and
// "serialbreak" is -1. Callers must test whether there is a value, not whether it is nonzero.
std::optional<int> FindDirective(std::string_view word)
{
    return IndexOf<kDirectives>().Find(word);
}

std::optional<SystemVariableId> FindSystemVariable(std::string_view word)
{
    return IndexOf<kSystemVariables>().Find(word);
}

std::optional<int> FindDayName(std::string_view word)
{
    // Full names only; a shortened day name is not found.
    return IndexOf<kDayNames>().Find(word);
}

OperandType FindComparisonOperator(std::string_view word)
{
    return IndexOf<kComparisonOperators>().Find(word).value_or(T::None);
}

// Expects the final property id, with Text already replaced by ScreenText for SCREEN and OSD, and
// hasIndex set when a ':' follows the property.
bool AcceptsProperty(OperandType type, PropertyId property, bool hasIndex)
{
    // Screen controls are settled here, before the table, and hasIndex plays no part for them.
    if (IsScreenControl(type))
        return IsScreenProperty(property);
    for (const TypeProperties& entry : kTypeProperties) {
        if (entry.type != type)
            continue;
        for (const AcceptedProperty& accepted : entry.properties) {
            // The first row for the property decides, so a second row with another rule would have
            // no effect.
            if (accepted.property == property)
                return IndexRuleHolds(accepted.index, hasIndex);
        }
        // A type has one row in the table; a further row for the same type would never be reached.
        return false;
    }
    // A type without a row takes no property at all: "DIGINPUT:1" is a valid reference,
    // "DIGINPUT:1.STATUS" is not.
    return false;
}

bool IsVariableType(OperandType type)
{
    // These are the types whose reference can stand as an index inside another one, as in
    // "TASK:VAR:3". The classifier then joins three words, "VAR", ":" and "3", into that index.
    return type == T::Var || type == T::LVar || type == T::GVar;
}

bool IsComparisonOperator(OperandType type)
{
    // Relies on the operators being numbered without a gap from Equal to In. An operator numbered
    // outside that range would be missed, and another type inside it would be taken for an
    // operator.
    return type >= T::Equal && type <= T::In;
}

bool StartsAliasLine(std::string_view line)
{
    // Every byte of the prefix is ASCII, below any lead byte, so the bytes
    // compare as characters.
    constexpr std::string_view prefix = "alias ";
    // The size is tested first because std::equal reads as many bytes of the line as the prefix
    // has. The blank belongs to the prefix: "Alias x" matches, while "alias" alone, "aliases" and
    // a line with leading blanks do not.
    return line.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), line.begin(), [](char expected, char ch) {
               // Only the line's character is folded, so the prefix itself must stay in lower
               // case.
               return expected == (ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch);
           });
}

} // namespace Vocabulary
