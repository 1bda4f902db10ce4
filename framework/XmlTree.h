#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw {

// The tree is our own: children in a vector, so that reaching the i-th child costs the same
// whatever i is. A node's string is kept by its document, element names once for all elements
// of that name; attributes, a processing instruction's data and children sit out of line, only
// in nodes that have any. The nodes of a document live in blocks that the document owns, and
// what they hold out of line in its arena, all freed at once: a node costs one small slot, not
// allocations of its own.
struct XmlTreeNode {
    enum class Kind : unsigned char { Document, Element, Text, Comment, ProcessingInstruction };
    using Attributes = std::pmr::vector<std::pair<std::pmr::string, std::pmr::string>>;
    using Children = std::pmr::vector<XmlTreeNode*>;

    // Made in the document's arena, and never destroyed but with it.
    struct Extra {
        explicit Extra(std::pmr::memory_resource* arena)
            : data(arena), attributes(arena), children(arena) {}
        std::pmr::string data; // a processing instruction's data
        Attributes attributes;
        Children children;
    };

    Kind kind = Kind::Document;
    // An element's name, a processing instruction's target, a text's or a comment's value; none
    // for the document.
    std::string* text = nullptr;
    Extra* extra = nullptr;
    XmlTreeNode* parent = nullptr;

    XmlTreeNode(Kind k, std::string* t) : kind(k), text(t) {}

    std::size_t ChildCount() const { return extra ? extra->children.size() : 0; }
    XmlTreeNode* ChildAt(std::size_t index) const { return extra->children[index]; }
    XmlTreeNode* LastChild() const { return ChildCount() ? extra->children.back() : nullptr; }

    const Attributes* AttributesIfAny() const { return extra ? &extra->attributes : nullptr; }
    std::string_view Data() const { return extra ? std::string_view(extra->data) : ""; }

    void Remove(const XmlTreeNode* child) {
        if (!extra)
            return;
        Children& children = extra->children;
        const auto found = std::find(children.begin(), children.end(), child);
        if (found != children.end())
            children.erase(found);
    }

    bool IsAncestorOrSelfOf(const XmlTreeNode* node) const {
        for (; node; node = node->parent) {
            if (node == this)
                return true;
        }
        return false;
    }
};

static_assert(sizeof(XmlTreeNode) <= 32, "millions of nodes are read at once: keep them small");

// Every node a document has made, read or created; nodes handed out keep it alive. A block's
// slots are built only as they are taken, so a large document touches no memory ahead.
struct XmlTree {
    static constexpr std::size_t kBlockSize = 16384;

    // First, so that it goes last: the nodes' out-of-line parts live in it.
    std::pmr::monotonic_buffer_resource arena;
    XmlTreeNode root{XmlTreeNode::Kind::Document, nullptr};
    std::vector<XmlTreeNode*> blocks;
    std::size_t usedInLastBlock = kBlockSize;
    std::deque<std::string> strings;
    std::unordered_map<std::string_view, std::string*> names;
    std::string* lastName = nullptr;

    XmlTree() = default;
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;

    ~XmlTree() {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const std::size_t used = b + 1 == blocks.size() ? usedInLastBlock : kBlockSize;
            std::destroy_n(blocks[b], used);
            std::allocator<XmlTreeNode>().deallocate(blocks[b], kBlockSize);
        }
    }

    XmlTreeNode::Extra& ExtraOf(XmlTreeNode& node) {
        if (!node.extra) {
            void* room = arena.allocate(sizeof(XmlTreeNode::Extra), alignof(XmlTreeNode::Extra));
            node.extra = new (room) XmlTreeNode::Extra(&arena);
        }
        return *node.extra;
    }

    void Append(XmlTreeNode* parent, XmlTreeNode* child) {
        if (child->parent)
            child->parent->Remove(child);
        child->parent = parent;
        ExtraOf(*parent).children.push_back(child);
    }

    XmlTreeNode* Place(XmlTreeNode::Kind kind, std::string* text) {
        if (usedInLastBlock == kBlockSize) {
            blocks.push_back(std::allocator<XmlTreeNode>().allocate(kBlockSize));
            usedInLastBlock = 0;
        }
        XmlTreeNode* node = std::construct_at(blocks.back() + usedInLastBlock, kind, text);
        ++usedInLastBlock;
        return node;
    }

    // Siblings mostly share a name: the last one is tried before the table.
    XmlTreeNode* NewElement(std::string name) {
        if (!lastName || *lastName != name) {
            auto found = names.find(name);
            if (found == names.end()) {
                std::string* kept = &strings.emplace_back(std::move(name));
                found = names.emplace(*kept, kept).first;
            }
            lastName = found->second;
        }
        return Place(XmlTreeNode::Kind::Element, lastName);
    }

    XmlTreeNode* New(XmlTreeNode::Kind kind, std::string text) {
        return Place(kind, &strings.emplace_back(std::move(text)));
    }
};

// Reads the documents that the program writes, and any other in the same plain form (UTF-8;
// elements, attributes, text and character references only), straight from the bytes. False
// for anything beyond that form, well-formed or not, which is then for the full reader to judge:
// what it reads it reads as the full reader would.
bool ReadPlainXml(const std::string& text, XmlTree& tree);

// Reads any document with Qt's reader; false, with the reason in error, when it is not
// well-formed or is beyond the limits of XmlDocument.
bool ReadFullXml(const std::string& text, XmlTree& tree, std::string* error);

} // namespace fw
