#include "compiler/AliasList.h"

#include "framework/core/CodePage.h"
#include "language/Vocabulary.h"

#include <cctype>

namespace {

// An alias line starts with the keyword and one blank.
constexpr int kAliasLinePrefixLength = 6;

} // namespace

CString CAliasList::WithoutBrackets(const CString& name)
{
    // No bracket byte at all is the common case; a byte that looks like one
    // may still be a trail byte, which CString::Remove leaves alone.
    if (name.Str().find_first_of("[]") == std::string::npos)
        return name;
    CString stripped = name;
    stripped.Remove('[');
    stripped.Remove(']');
    return stripped;
}

// Folds as CString::MakeUpper and removes as CString::Remove do: a
// double-byte character is kept whole, whatever its trail byte looks like.
void CAliasList::FoldKey(std::string_view name, bool withoutBrackets, std::string& key)
{
    key.clear();
    if (!CodePage::HasLeadBytes()) {
        for (const char ch : name) {
            if (!withoutBrackets || (ch != '[' && ch != ']'))
                key.push_back(ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
        }
        return;
    }
    const int length = static_cast<int>(name.size());
    for (int i = 0; i < length;) {
        const int size = CodePage::CharLength(name.data(), length, i);
        const char ch = name[static_cast<size_t>(i)];
        if (size > 1)
            key.append(name.substr(static_cast<size_t>(i), static_cast<size_t>(size)));
        else if (!withoutBrackets || (ch != '[' && ch != ']'))
            key.push_back(ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
        i += size;
    }
}

std::string CAliasList::Key(const CString& name)
{
    std::string key;
    FoldKey(name.Str(), false, key);
    return key;
}

// A stored name that holds a bracket is never found: brackets are removed
// from every name looked for.
const CString* CAliasList::Find(std::string_view name) const
{
    const Entry* entry = FindEntry(name);
    return entry != nullptr ? &entry->Root : nullptr;
}

const CAliasList::Entry* CAliasList::FindEntry(std::string_view name) const
{
    FoldKey(name, true, m_lookupKey);
    const auto found = m_index.find(m_lookupKey);
    return found != m_index.end() ? &m_entries[static_cast<size_t>(found->second)] : nullptr;
}

BOOL CAliasList::Lookup(const CString& name, CString& root) const
{
    const CString* found = Find(name);
    root = found != nullptr ? *found : CString();
    return found != nullptr;
}

BOOL CAliasList::SetAlias(const CString& name, const CString& root, const AliasOrigin& origin)
{
    if (name.FindOneOf("[]") >= 0 || Find(name) != nullptr)
        return FALSE;
    Append(name, root, origin);
    return TRUE;
}

BOOL CAliasList::AddFromLine(const CString& line)
{
    CString name;
    CString root;
    if (!ParseAliasLine(line, name, root) || Find(name) != nullptr)
        return FALSE;
    Append(name, root);
    return TRUE;
}

void CAliasList::RemoveFromLine(const CString& line)
{
    CString name;
    if (!RemovedAliasName(line, name))
        return;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].Name.Compare(name) == 0) {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            RebuildIndex();
            return;
        }
    }
}

// The first entry of a name is the one the index keeps.
void CAliasList::Append(const CString& name, const CString& root, const AliasOrigin& origin)
{
    m_entries.push_back({name, root, origin});
    m_index.emplace(Key(name), static_cast<int>(m_entries.size() - 1));
}

void CAliasList::RemoveAll()
{
    m_entries.clear();
    m_index.clear();
}

void CAliasList::RebuildIndex()
{
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.emplace(Key(m_entries[i].Name), static_cast<int>(i));
}

bool CAliasList::StartsAliasLine(const CString& line)
{
    return Vocabulary::StartsAliasLine(line.Str());
}

bool CAliasList::ParseAliasLine(const CString& line, CString& name, CString& root)
{
    if (!StartsAliasLine(line))
        return false;
    const CString rest = line.Mid(kAliasLinePrefixLength);
    if (rest.IsEmpty())
        return false;
    const int blank = rest.Find(' ');
    name = blank >= 0 ? rest.Left(blank) : CString();
    root = blank >= 0 ? rest.Mid(blank) : rest;
    return !root.IsEmpty();
}

bool CAliasList::MayDefine(const CString& line, const CString& name)
{
    const std::string& text = line.Str();
    const std::string& wanted = name.Str();
    // A line without a blank after the prefix has the empty name too.
    if (wanted.empty())
        return StartsAliasLine(line);
    // The name runs from the prefix to the first blank, so a blank follows it.
    const size_t end = kAliasLinePrefixLength + wanted.size();
    if (text.size() <= end || text[end] != ' ' || !StartsAliasLine(line))
        return false;
    // ASCII bytes compare folded; any other byte is left to the full compare.
    for (size_t i = 0; i < wanted.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(text[kAliasLinePrefixLength + i]);
        const unsigned char b = static_cast<unsigned char>(wanted[i]);
        if (a >= 0x80 || b >= 0x80)
            continue;
        if (std::tolower(a) != std::tolower(b))
            return false;
    }
    return true;
}

bool CAliasList::RemovedAliasName(const CString& line, CString& name)
{
    if (!StartsAliasLine(line)) {
        name = line;
        return true;
    }
    const CString rest = line.Mid(kAliasLinePrefixLength);
    if (rest.IsEmpty())
        return false;
    const int blank = rest.Find(' ');
    name = blank >= 0 ? rest.Left(blank) : CString();
    return true;
}
