#pragma once

#include "framework/FolderItem.h"

#include <memory>
#include <string>

namespace fw {

class XmlDocument;
struct XmlTree;
struct XmlTreeNode;

// A node of an XmlDocument; a default-constructed node is nil. Reaching any child by index
// takes constant time.
class XmlNode {
public:
    XmlNode();
    ~XmlNode();
    XmlNode(const XmlNode&);
    XmlNode& operator=(const XmlNode&);

    bool IsNil() const;
    explicit operator bool() const { return !IsNil(); }
    bool IsElement() const;
    bool IsText() const;

    std::string Name() const;
    std::string LocalName() const;
    std::string Value() const; // a text node's text; "" for other nodes

    int ChildCount() const;
    XmlNode Child(int index) const; // 0-based; nil out of range
    XmlNode FirstChild() const;
    XmlNode AppendChild(const XmlNode& child);

    std::string GetAttribute(const std::string& name) const; // "" when missing
    void SetAttribute(const std::string& name, const std::string& value);

    // The node's text as a document's ToString writes it when the node lies that deep below the
    // document (its element at 0), with the line end after it; "" for nil.
    std::string ToString(int depth) const;

private:
    friend class XmlDocument;
    // A node is a place in its document's tree, which it keeps alive.
    struct Impl {
        std::shared_ptr<XmlTree> tree;
        XmlTreeNode* node = nullptr;
    };
    static XmlNode Wrap(const Impl& impl);
    Impl impl_;
};

// Text written into a document is always made well-formed: characters XML forbids and bytes
// that are not UTF-8 are replaced.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Deeper than this a document is refused: nothing the program writes comes close.
    static constexpr int MaxDepth = 64;

    // False when the text is not well-formed XML, or is nested deeper than MaxDepth; error then
    // says why. Takes time linear in the text's size.
    bool LoadXml(const std::string& text, std::string* error = nullptr);

    XmlNode CreateElement(const std::string& name);
    XmlNode CreateTextNode(const std::string& text);
    XmlNode AppendChild(const XmlNode& child);
    XmlNode FirstChild() const;
    XmlNode DocumentElement() const;
    int ChildCount() const;
    XmlNode Child(int index) const;

    std::string ToString() const;               // UTF-8, with an XML declaration
    bool SaveXml(const FolderItem& file) const; // atomic

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
