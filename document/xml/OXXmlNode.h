#pragma once

#include "document/xml/OXXmlString.h"

#include <cstdint>
#include <memory>

class COXXmlElement;

// One node of the parsed tree. Text is the name of an element or an attribute and the content
// of every other node.
class COXXmlNode
{
public:
    static constexpr std::int32_t TypeAttribute = 0;
    static constexpr std::int32_t TypeCData = 1;
    static constexpr std::int32_t TypeComment = 2;
    static constexpr std::int32_t TypeElement = 3;
    // Any other "<!" ... ">" declaration, the document type declaration included.
    static constexpr std::int32_t TypeMarkup = 4;
    static constexpr std::int32_t TypeText = 5;
    static constexpr std::int32_t TypeProcessingInstruction = 6;

    explicit COXXmlNode(std::int32_t type) : Type(type) {}
    COXXmlNode(const COXXmlNode&) = delete;
    COXXmlNode& operator=(const COXXmlNode&) = delete;
    virtual ~COXXmlNode() = default;

    // The parent when it is an element, else null.
    COXXmlElement* GetParentElement() const;
    void SetText(const char* text) { Text.Assign(text); }

    COXXmlString Text;
    std::int32_t Type;
    COXXmlElement* Parent = nullptr;
    // The value kind of an attribute; 0 in every other node.
    std::int32_t ValueKind = 0;
    // Made by the parser in its tree's storage, which frees the memory; the node is only
    // destroyed, never deleted.
    bool FromArena = false;
};

// Destroys a node, whether the parser's storage or the heap holds it.
void DestroyXmlNode(COXXmlNode* node);

struct XmlNodeDeleter
{
    void operator()(COXXmlNode* node) const { DestroyXmlNode(node); }
};

// A node that is not in a tree yet.
template <typename Node> using XmlNodePointer = std::unique_ptr<Node, XmlNodeDeleter>;
