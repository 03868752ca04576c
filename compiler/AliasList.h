// CAliasList: the aliases of a show as a build sees them, a name and the root
// text it stands for, in the order they were defined. Names are looked up
// without regard to ASCII case and with square brackets removed from the name
// looked for, through a hash index, so a show's hundreds of aliases cost one
// probe per word during alias expansion.
//
// The rules of alias lines ("alias name root") live here too, so the
// document's own list follows the same rules as the build's.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CTask;

// Where an alias was defined: the task of its alias line (an identity only,
// never followed) and the line's row, and whether the task keeps its texts
// protected, so that the alias is never written or shown in clear either.
// Task names and aliases entered in the editor have no line.
struct AliasOrigin
{
    CTask* Task = nullptr;
    int Row = -1;
    bool Protected = false;
};

class CAliasList
{
public:
    struct Entry
    {
        CString Name;
        CString Root;
        AliasOrigin Origin;
    };

    // The root of the first alias whose name equals name, with every "[" and
    // "]" removed from name, ignoring ASCII case; null when there is none.
    const CString* Find(const CString& name) const { return Find(std::string_view(name.Str())); }
    const CString* Find(std::string_view name) const;
    // As Find, the whole entry.
    const Entry* FindEntry(std::string_view name) const;
    // As Find: TRUE and the root, or FALSE and the empty text.
    BOOL Lookup(const CString& name, CString& root) const;
    // Appends the pair unless the name holds a square bracket or already has
    // an alias (the first definition stays).
    BOOL SetAlias(const CString& name, const CString& root, const AliasOrigin& origin = {});
    // Appends the alias that an alias line committed in the editor defines
    // (see ParseAliasLine); FALSE when it is no such line or the name exists.
    BOOL AddFromLine(const CString& line);
    // Removes the first alias whose name equals the line's alias name (or the
    // whole line, when it is no alias line) exactly.
    void RemoveFromLine(const CString& line);
    void Append(const CString& name, const CString& root, const AliasOrigin& origin = {});
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const Entry& GetAt(int index) const { return m_entries.at(static_cast<size_t>(index)); }

    // The rules of alias lines, shared with the document.
    //
    // name without any "[" or "]".
    static CString WithoutBrackets(const CString& name);
    // True when the first six characters are "alias " in any case.
    static bool StartsAliasLine(const CString& line);
    // The alias of a line as the cell editor commits it: the name is the text
    // after "alias " up to the first blank (empty when there is none), the
    // root the rest from that blank on, blank included (the whole rest when
    // there is no blank). False for no alias line, or an empty rest or root.
    static bool ParseAliasLine(const CString& line, CString& name, CString& root);
    // False when ParseAliasLine cannot give the line the name (compared
    // without regard to case): a test of a few bytes, for walks over every
    // line of a show. True says only that it may.
    static bool MayDefine(const CString& line, const CString& name);
    // The name whose alias a removed line took away: the alias line's name,
    // or the whole line when it is no alias line. False when an alias line
    // has nothing after "alias ".
    static bool RemovedAliasName(const CString& line, CString& name);

private:
    // The index key of a name: its ASCII letters upper-cased, and with
    // withoutBrackets its single-byte "[" and "]" left out, written into key.
    static void FoldKey(std::string_view name, bool withoutBrackets, std::string& key);
    static std::string Key(const CString& name);
    void RebuildIndex();

    std::vector<Entry> m_entries;
    // Key of a name to the position of the first entry with that name.
    std::unordered_map<std::string, int> m_index;
    // Room for the key of a name looked for, kept to spare an allocation per word.
    mutable std::string m_lookupKey;
};
