/*
 * Reads XML in one forward pass, building nodes straight into the caller's tree, and returns false
 * at the first thing outside a narrow plain form. The parsing methods share one cursor, i_: each
 * starts where the last one stopped and, on success, leaves it just past what it read. Element
 * calls Attributes and then Content, which calls Element again for children, so the recursion
 * follows the nesting and MaxDepth bounds it. Failure rolls nothing back: nodes appended before it
 * stay in the tree, so after false the tree may hold part of a document.
 */
#include "framework/Text.h"
#include "framework/Xml.h"
#include "framework/XmlTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {
namespace {

using Kind = XmlTreeNode::Kind;

// The full reader's own limit on attributes, so that such tags go to it and are refused there.
constexpr std::size_t kMaxPlainAttributes = 1024;

bool IsBlank(char c) {
    // A carriage return would have to be read as a line feed: left to the full reader.
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsNameStart(char c) {
    // Spelled-out ranges keep the answer independent of the locale; a byte from 0x80 up fits none
    // of them, whether char is signed or not.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A character that every XML reader takes as it stands; others are left to the full reader.
bool IsPlainChar(std::uint32_t code) {
    // A carriage return passes here for the sake of Reference, where a numeric reference may give
    // one; Char refuses the raw byte itself.
    if (code < 0x20)
        return code == '\t' || code == '\n' || code == '\r';
    if (code >= 0x7F && code <= 0x9F)
        return false;
    if ((code >= 0xD800 && code <= 0xDFFF) || (code >= 0xFDD0 && code <= 0xFDEF))
        return false;
    // The mask finds the last two codes of each plane: 0xFFFE and 0x1FFFF both give 0xFFFE.
    return (code & 0xFFFE) != 0xFFFE && code <= 0x10FFFF;
}

// Text that stands for itself: neither markup, nor a reference, nor a byte that needs a closer
// look.
bool IsPlainTextByte(char c) {
    // '>' must end a run so that Content can look for "]]" before it. Bytes from 0x80 up fail the
    // range test and go to Char, which decodes them.
    return (c >= 0x20 && c < 0x7F && c != '<' && c != '&' && c != ']' && c != '>') || c == '\t' ||
           c == '\n';
}

class PlainReader {
public:
    PlainReader(const std::string& text, XmlTree& tree) : text_(text), tree_(tree) {}

    bool Read() {
        // Comes before the blanks because XML allows a declaration only at the very start; after a
        // blank, Element meets '<?' and fails.
        SkipDeclaration();
        SkipBlanks();
        if (!Element(&tree_.root, 1))
            return false;
        SkipBlanks();
        // Anything but blanks after the root, even a comment or a second element, leaves the
        // cursor short of the end and fails.
        return i_ == text_.size();
    }

private:
    // compare cuts the range at the end of the text, so a shorter tail is just unequal. It throws
    // when i_ is beyond size(), so i_ must never be moved past the end.
    bool At(std::string_view s) const { return text_.compare(i_, s.size(), s) == 0; }

    void SkipBlanks() {
        while (i_ < text_.size() && IsBlank(text_[i_]))
            ++i_;
    }

    // The declaration in the form the program writes it; any other form leaves '<?' behind,
    // which no element starts with.
    void SkipDeclaration() {
        for (std::string_view declaration :
             {R"(<?xml version="1.0" encoding="UTF-8"?>)", R"(<?xml version="1.0"?>)",
              R"(<?xml version='1.0' encoding='UTF-8'?>)", R"(<?xml version='1.0'?>)"}) {
            if (At(declaration)) {
                i_ += declaration.size();
                return;
            }
        }
    }

    bool Name(std::string& name) {
        const std::size_t start = i_;
        if (i_ >= text_.size() || !IsNameStart(text_[i_]))
            return false;
        while (i_ < text_.size() && IsNameChar(text_[i_]))
            ++i_;
        // A colon, a letter beyond ASCII or anything else unusual ends the name here and fails
        // what follows.
        name.assign(text_, start, i_ - start);
        return true;
    }

    // One character of text or of an attribute value, appended to out; false when it is not
    // plain. A reference is decoded.
    bool Char(std::string& out) {
        // The caller has made sure that i_ is inside the text.
        const auto byte = static_cast<unsigned char>(text_[i_]);
        if (byte == '&')
            return Reference(out);
        if (byte < 0x80) {
            if (!IsPlainChar(byte) || byte == '\r')
                return false;
            out += static_cast<char>(byte);
            ++i_;
            return true;
        }
        // The lead byte gives the length and the top bits, each following byte six more: 0xC3 0xA9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        std::size_t length = 0;
        std::uint32_t code = 0;
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
        } else {
            return false;
        }
        if (i_ + length > text_.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text_[i_ + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses a code written in more bytes than it needs: 0xC0 0xAF decodes to 0x2F, below the
        // 0x80 that two bytes must reach.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || !IsPlainChar(code))
            return false;
        out.append(text_, i_, length);
        i_ += length;
        return true;
    }

    bool Reference(std::string& out) {
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [entity, character] : kEntities) {
            if (At(entity)) {
                out += character;
                i_ += entity.size();
                return true;
            }
        }
        if (!At("&#"))
            return false;
        std::size_t k = i_ + 2;
        const bool hex = k < text_.size() && text_[k] == 'x';
        k += hex ? 1 : 0;
        const std::size_t digits = k;
        std::uint32_t code = 0;
        // Eight digits at most keep code within 32 bits, as 0xFFFFFFFF still fits; a ninth is left
        // at k and fails the test for ';'. Hex digits 4 and 1 give 4 * 16 + 1 = 65, an 'A'.
        for (; k < text_.size() && k - digits < 8; ++k) {
            const char c = text_[k];
            int value = -1;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                value = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                value = c - 'A' + 10;
            if (value < 0)
                break;
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
        }
        if (k == digits || k >= text_.size() || text_[k] != ';' || !IsPlainChar(code))
            return false;
        out += Chr(code);
        i_ = k + 1;
        return true;
    }

    bool AttributeValue(std::string& value) {
        if (i_ >= text_.size() || (text_[i_] != '"' && text_[i_] != '\''))
            return false;
        const char quote = text_[i_++];
        while (i_ < text_.size() && text_[i_] != quote) {
            const std::size_t run = i_;
            while (i_ < text_.size() && text_[i_] != quote && text_[i_] != '\t' &&
                   text_[i_] != '\n' && IsPlainTextByte(text_[i_]))
                ++i_;
            value.append(text_, run, i_ - run);
            if (i_ >= text_.size() || text_[i_] == quote)
                break;
            // Blanks in a value would be read as spaces: left to the full reader.
            const char c = text_[i_];
            // Only raw blanks are refused: a reference to a tab or line feed starts with '&', and
            // Char keeps the character it stands for.
            if (c == '<' || c == '\t' || c == '\n' || !Char(value))
                return false;
        }
        if (i_ >= text_.size())
            return false;
        ++i_;
        return true;
    }

    bool Attributes(XmlTreeNode& element) {
        while (true) {
            const std::size_t before = i_;
            SkipBlanks();
            if (i_ >= text_.size())
                return false;
            // Left unread, so that Element can tell '>' from '/>'.
            if (text_[i_] == '>' || text_[i_] == '/')
                return true;
            std::string name, value;
            // An unmoved cursor means that no blank came before the name, as in a="1"b="2", which
            // XML forbids. Names starting with xmlns would declare namespaces, which this reader
            // does not handle.
            if (i_ == before || !Name(name) || name.compare(0, 5, "xmlns") == 0)
                return false;
            SkipBlanks();
            if (i_ >= text_.size() || text_[i_] != '=')
                return false;
            ++i_;
            SkipBlanks();
            if (!AttributeValue(value))
                return false;
            auto& attributes = tree_.ExtraOf(element).attributes;
            if (attributes.size() >= kMaxPlainAttributes)
                return false;
            // XML forbids a repeated name in one tag. The scan is linear for each new attribute,
            // and the limit above bounds its cost.
            for (const auto& attribute : attributes)
                if (std::string_view(attribute.first) == name)
                    return false;
            attributes.emplace_back(std::move(name), std::move(value));
        }
    }

    // The element that starts here, with all it holds, appended to parent.
    bool Element(XmlTreeNode* parent, int depth) {
        // The root has depth 1, so an element at depth 64 is still read, and one at 65 fails
        // before a node is made for it.
        if (depth > XmlDocument::MaxDepth || !At("<"))
            return false;
        ++i_;
        std::string name;
        if (!Name(name))
            return false;
        XmlTreeNode* element = tree_.NewElement(std::move(name));
        tree_.Append(parent, element);
        if (!Attributes(*element))
            return false;
        if (At("/>")) {
            i_ += 2;
            return true;
        }
        if (!At(">"))
            return false;
        ++i_;
        return Content(element, depth);
    }

    bool Content(XmlTreeNode* element, int depth) {
        // Gathers text across runs and references until the next '<', so "a&amp;b" becomes one
        // text node, "a&b".
        std::string text;
        while (i_ < text_.size()) {
            const std::size_t run = i_;
            while (i_ < text_.size() && IsPlainTextByte(text_[i_]))
                ++i_;
            text.append(text_, run, i_ - run);
            if (i_ >= text_.size())
                break;
            const char c = text_[i_];
            if (c != '<') {
                // Looks back in the source, not in the decoded text, so brackets written as
                // references do not count. The test on i_ keeps i_ - 2 from wrapping below zero.
                if (c == '>' && i_ >= 2 && text_.compare(i_ - 2, 2, "]]") == 0)
                    return false;
                if (!Char(text))
                    return false;
                continue;
            }
            if (!text.empty()) {
                tree_.Append(element, tree_.New(Kind::Text, std::move(text)));
                // A moved-from string has no certain value, so it is emptied before the text after
                // the child is gathered.
                text.clear();
            }
            if (At("</"))
                return EndTag(*element);
            if (!Element(element, depth + 1))
                return false;
        }
        // The input ran out before this element's end tag.
        return false;
    }

    bool EndTag(const XmlTreeNode& element) {
        i_ += 2;
        std::string name;
        if (!Name(name) || name != *element.text)
            return false;
        SkipBlanks();
        if (!At(">"))
            return false;
        ++i_;
        return true;
    }

    // Both are only referred to and must outlive the reader, which ReadPlainXml makes for a single
    // call.
    const std::string& text_;
    XmlTree& tree_;
    std::size_t i_ = 0;
};

} // namespace

bool ReadPlainXml(const std::string& text, XmlTree& tree) {
    return PlainReader(text, tree).Read();
}

} // namespace fw
