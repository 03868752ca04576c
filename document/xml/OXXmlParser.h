#pragma once

#include "document/xml/OXStringMap.h"
#include "document/xml/OXXmlAttribute.h"
#include "document/xml/OXXmlElement.h"
#include "document/xml/OXXmlNode.h"
#include "document/xml/OXXmlString.h"
#include "document/xml/XmlArena.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// A non-validating reader of a subset of XML: elements, attributes, text with entity
// references, CDATA sections, comments, processing instructions and "<!" declarations, the
// document type with its entity declarations included. The tree hangs under Root, named
// "[Root]", and stays until the next parse or the parser's destruction.
//
// Errors are reported one at a time to ErrorHandler, or to OnError when no handler is set, with
// a numbered code, a message, and the line and column where reading stopped; the caller of a
// parse only sees its result, non-zero for success and 0 for failure.
//
// The text is scanned in place, and lines are counted only when a report needs them. The tree's
// nodes and texts live in storage the tree owns (element and attribute names stored once each),
// freed with the tree.
class COXXmlParser
{
public:
    using ErrorHandlerFunction = int (*)(std::int32_t code, const char* message, std::int32_t line,
                                         std::int32_t column, void* context);

    // Error codes.
    static constexpr std::int32_t ErrorNullBuffer = 101;
    static constexpr std::int32_t ErrorEndOfBuffer = 102;
    static constexpr std::int32_t ErrorOutOfMemory = 103;
    static constexpr std::int32_t ErrorNoToken = 104;
    static constexpr std::int32_t ErrorIllegalCharacter = 105;
    static constexpr std::int32_t ErrorUnexpectedToken = 106;
    static constexpr std::int32_t ErrorMissingEndTag = 107;
    static constexpr std::int32_t ErrorBadEntity = 108;
    static constexpr std::int32_t ErrorBadInteger = 109;
    static constexpr std::int32_t ErrorMissingEndBracket = 110;
    static constexpr std::int32_t ErrorUnexpectedEndTag = 201;

    // A report's code and its printf format.
    struct ErrorMessage
    {
        std::int32_t Code;
        const char* Format;
    };

    // Token types.
    static constexpr std::int32_t TokenNone = -1;
    static constexpr std::int32_t TokenStartTag = 0;
    static constexpr std::int32_t TokenEndTagStart = 1;
    static constexpr std::int32_t TokenProcessingInstructionStart = 2;
    static constexpr std::int32_t TokenTagEnd = 4;
    static constexpr std::int32_t TokenEmptyElementEnd = 5;
    static constexpr std::int32_t TokenCommentStart = 6;
    static constexpr std::int32_t TokenMarkupStart = 7;
    static constexpr std::int32_t TokenCommentEnd = 8;
    static constexpr std::int32_t TokenEquals = 9;
    static constexpr std::int32_t TokenQuotationMark = 10;
    static constexpr std::int32_t TokenApostrophe = 11;
    static constexpr std::int32_t TokenNameOrText = 12;

    // Limits that keep hostile input from exhausting the stack or memory.
    static constexpr std::int32_t kMaxNestingDepth = 1000;
    static constexpr std::int64_t kMaxFileSize = std::int64_t{1} << 30;
    // Characters that entity references may produce in one parse, beyond the text's own length.
    static constexpr std::int64_t kEntityExpansionAllowance = std::int64_t{1} << 20;
    // Size of an error message, terminator included; longer messages are cut.
    static constexpr int kMessageSize = 512;

    COXXmlParser();
    COXXmlParser(const COXXmlParser&) = delete;
    COXXmlParser& operator=(const COXXmlParser&) = delete;
    virtual ~COXXmlParser();

    // Deletes the tree and forgets the text; the tree's memory is kept for the next parse.
    virtual void Reset();
    virtual const char* GetErrorText(std::int32_t code) const;
    // Resets the reading position; returns 1.
    virtual int Initialize();
    virtual int Finish();

    // Parses a zero-terminated text, which must stay valid until the call returns.
    int ParseBuffer(const char* text);
    // Reads the whole file and parses it; 0 when it cannot be opened, sized, allocated or read.
    int ParseFile(const char* path);

    // Where reading stopped: during a parse, at a report and after a failed parse.
    std::int32_t GetLine() const
    {
        CountPosition();
        return Line;
    }
    std::int32_t GetColumn() const
    {
        CountPosition();
        return Column;
    }
    std::int32_t GetToken() const { return Token; }

    // The entity table, case-insensitive, holding gt, lt, amp, apos and quot after construction
    // and what document type declarations add.
    COXStringMap Entities;
    // A mismatched end tag fails the parse.
    std::int32_t StrictEndTags = 1;
    COXXmlElement Root;
    ErrorHandlerFunction ErrorHandler = nullptr;
    void* ErrorContext = nullptr;

protected:
    virtual XmlNodePointer<COXXmlNode> ParseProcessingInstruction();
    virtual XmlNodePointer<COXXmlNode> ParseMarkup();
    virtual XmlNodePointer<COXXmlNode> ParseComment();
    virtual XmlNodePointer<COXXmlNode> ParseText();
    virtual XmlNodePointer<COXXmlElement> ParseStartTag(COXXmlElement* parent, bool& empty);
    // Non-zero ends the element named elementName without its own end tag. Asked with the name
    // of a start tag read inside it (startTag 1: the new element then goes to the parent), of an
    // end tag that does not close it (startTag 0: the parent then reads that end tag), or with
    // null at the end of the text (the element then ends there).
    virtual int ClosesElement(const char* elementName, const char* otherName, int startTag);
    // Non-zero discards element, just read with its start tag, and its content.
    virtual int RejectElement(COXXmlElement* element, int empty);
    // Non-zero skips the end tag of that name as if it were not there.
    virtual int IgnoreEndTag(const char* name);
    virtual void AddChildNode(COXXmlElement* element, XmlNodePointer<COXXmlNode> node);
    virtual int ParseAttributes(COXXmlElement* element);
    virtual int ParseContent(COXXmlElement* element, std::int32_t depth);
    virtual int ParseEndTag(COXXmlString& name);
    // The value of an entity name, or null when it has none.
    virtual const char* DecodeEntity(const char* name);
    virtual int OnError(std::int32_t code, const char* message, std::int32_t line,
                        std::int32_t column, void* context);

    // Formats a message and hands it on with the current line and column.
    void Report(std::int32_t code, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;

    template <typename... Arguments>
    void Report(const ErrorMessage& message, Arguments... arguments)
    {
        if constexpr (sizeof...(Arguments) == 0)
            Report(message.Code, "%s", message.Format);
        else
            Report(message.Code, message.Format, arguments...);
    }

    // A node of the tree, in the tree's storage.
    template <typename Node, typename... Arguments>
    XmlNodePointer<Node> MakeNode(Arguments&&... arguments)
    {
        void* memory = Arena.allocate(sizeof(Node), alignof(Node));
        Node* node = new (memory) Node(std::forward<Arguments>(arguments)...);
        node->FromArena = true;
        return XmlNodePointer<Node>(node);
    }
    XmlNodePointer<COXXmlElement> MakeElement();
    // Sets text to a copy of length characters in the tree's storage.
    void StoreText(COXXmlString& text, const char* characters, std::size_t length);

private:
    // An element or an end tag that ended the element before it and now belongs to its parent.
    struct CarriedItem
    {
        XmlNodePointer<COXXmlElement> Element;
        bool Empty = false;
        COXXmlString EndTag;
        bool HasEndTag = false;
    };

    // The steps of ParseBuffer on a text of that length.
    int ParseWholeText(const char* text, std::size_t length);
    void CountPosition() const;
    char Peek() const;
    bool LooksAt(const char* text) const;
    char Step();
    void Advance(std::int32_t count);
    void StepBack();
    bool ReadToken();
    void SkipSpace();

    int ParseContentToken(COXXmlElement* element, std::int32_t depth, bool& ended);
    int ParseChildElement(COXXmlElement* element, std::int32_t depth, bool& ended);
    int PlaceElement(COXXmlElement* element, std::int32_t depth,
                     XmlNodePointer<COXXmlElement> child, bool empty, bool& ended);
    int ParseClosingTag(COXXmlElement* element, std::int32_t depth, bool& ended);
    int CloseWith(COXXmlElement* element, std::int32_t depth, const COXXmlString& name,
                  bool& ended);
    int TakeCarried(COXXmlElement* element, std::int32_t depth, bool& ended);
    int ParseChildNode(COXXmlElement* element, XmlNodePointer<COXXmlNode> node);
    int ParseAttribute(COXXmlElement* element);
    int ReadAttributeValue(COXXmlElement* element, COXXmlAttribute& attribute);
    int ReadName(COXXmlString& name);
    int ReadQuoted(char quote, COXXmlString& value);
    int ReadInteger(std::int32_t& value);
    int ReadUntil(const char* terminator, COXXmlString& text);
    // Stores characters from start to the cursor with their line breaks read as line feeds.
    void StoreLines(COXXmlString& text, const char* start, const char* stop);
    bool ParsePlainText(COXXmlNode& node);
    int AppendEntityReference(COXXmlString& text);
    XmlNodePointer<COXXmlNode> ReadNode(std::int32_t type, const char* terminator,
                                        const ErrorMessage& endMessage);
    XmlNodePointer<COXXmlNode> ParseDocumentType();
    int ParseInternalSubset();
    int CopyLiteral(COXXmlString& text);
    const char* SubsetSkipTerminator();
    int ReadDeclaration(COXXmlString& text);
    int AddEntityDeclaration(const COXXmlString& declaration);
    const char* DecodeCharacterReference(const char* digits);
    int ParseTopLevel();

    std::int32_t Token = TokenNone;
    const char* Buffer = nullptr;
    const char* Cursor = nullptr;
    // The terminator of the text.
    const char* End = nullptr;
    // Line and Column hold the position of CountedTo; CountPosition brings them to the cursor.
    mutable std::int32_t Line = 0;
    mutable std::int32_t Column = 0;
    mutable const char* CountedTo = nullptr;
    CarriedItem Carried;
    // The storage of the tree under Root; emptied only once the tree is destroyed (Reset and the
    // destructor).
    CXmlArena Arena;
    std::int64_t EntityBudget = 0;
    // Collects the characters of a text that needs decoding before it is stored.
    COXXmlString Scratch;
    char CharacterValue[2] = {};
};
