#include "framework/Xml.h"

#include "framework/XmlTree.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fw {

namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool IsAscii(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

std::string ToUtf8(QStringView s) {
    // Names and most values are ASCII: copied without a detour through a byte array.
    if (IsAscii(s)) {
        std::string ascii(static_cast<std::size_t>(s.size()), '\0');
        std::transform(s.begin(), s.end(), ascii.begin(),
                       [](QChar c) { return static_cast<char>(c.unicode()); });
        return ascii;
    }
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool IsXmlChar(char16_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD);
}

// Text is made legal for XML 1.0 before it enters a document: bad UTF-8 is replaced by the
// decoder, forbidden characters and lone surrogates here.
std::string XmlText(const std::string& s) {
    // Most values are printable ASCII, which needs nothing replaced.
    if (std::all_of(s.begin(), s.end(), [](char c) {
            return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
        }))
        return s;
    QString text = FromUtf8(s);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
        } else if (!IsXmlChar(c)) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return ToUtf8(text);
}

// A name is accepted when our own reader reads it back as exactly that name, so whatever the
// writer puts out re-parses.
bool CheckXmlName(const std::string& utf8) {
    const QString name = FromUtf8(utf8);
    if (ToUtf8(name) != utf8)
        return false;
    QXmlStreamReader reader(QStringLiteral("<") + name + QStringLiteral("/>"));
    reader.setNamespaceProcessing(false);
    if (!reader.readNextStartElement() || reader.qualifiedName() != name ||
        !reader.attributes().isEmpty())
        return false;
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// A document writer uses a handful of names over and over: each is checked once.
bool IsXmlName(const std::string& utf8) {
    constexpr std::size_t kRemembered = 1024;
    thread_local std::unordered_set<std::string> accepted;
    if (accepted.count(utf8))
        return true;
    if (!CheckXmlName(utf8))
        return false;
    if (accepted.size() < kRemembered)
        accepted.insert(utf8);
    return true;
}

} // namespace

namespace {

using Kind = XmlTreeNode::Kind;

// Qt's reader compares each attribute with every earlier one of its element and applies the
// defaults of a document type to every element, so a tag with very many attributes, or a large
// document type, would cost time that grows with the square of the file. Neither is ever needed:
// such documents are refused before Qt sees them, in one pass over the bytes. Bytes only matter
// where they are ASCII, so this holds in UTF-16 too.
constexpr std::size_t kMaxAttributes = 1024;
constexpr std::size_t kMaxDocumentTypeBytes = 65536;

bool SkipPast(const std::string& text, std::size_t& i, const char* end) {
    const std::size_t found = text.find(end, i);
    if (found == std::string::npos)
        return false;
    i = found + std::char_traits<char>::length(end);
    return true;
}

// Counts the start tags on the way, the most elements the document can hold.
bool TagsAreModest(const std::string& text, std::size_t& startTags, std::string* error) {
    startTags = 0;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        const std::size_t start = i;
        // Most are tags: told apart by the byte after '<' before any longer comparison.
        const char next = i + 1 < text.size() ? text[i + 1] : 0;
        if (next == '!' && text.compare(i, 4, "<!--") == 0) {
            if (!SkipPast(text, i, "-->"))
                return true;
        } else if (next == '!' && text.compare(i, 9, "<![CDATA[") == 0) {
            if (!SkipPast(text, i, "]]>"))
                return true;
        } else if (next == '?') {
            if (!SkipPast(text, i, "?>"))
                return true;
        } else {
            const bool documentType = next == '!';
            startTags += !documentType && next != '/';
            char quote = 0;
            int brackets = 0;
            std::size_t equals = 0;
            for (++i; i < text.size(); ++i) {
                const char c = text[i];
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++equals;
                } else if (c == '[') {
                    ++brackets;
                } else if (c == ']') {
                    --brackets;
                } else if (c == '>' && (!documentType || brackets <= 0)) {
                    break;
                }
            }
            if (documentType && i - start > kMaxDocumentTypeBytes) {
                if (error)
                    *error = "the document type declaration is too large";
                return false;
            }
            if (!documentType && equals > kMaxAttributes) {
                if (error)
                    *error = "an element has too many attributes";
                return false;
            }
        }
    }
    return true;
}

std::string ReaderError(const QXmlStreamReader& reader, const std::string& what) {
    return "line " + std::to_string(reader.lineNumber()) + ", column " +
           std::to_string(reader.columnNumber()) + ": " + what;
}

} // namespace

// Builds the tree from the stream reader, keeping text made only of blanks: such values are
// real. Time and memory are linear in the text's size.
bool ReadFullXml(const std::string& text, XmlTree& tree, std::string* error) {
    std::size_t startTags = 0;
    if (!TagsAreModest(text, startTags, error))
        return false;
    // The text outlives the reader: read in place, not copied.
    QXmlStreamReader reader(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    reader.setNamespaceProcessing(false);
    XmlTreeNode* const document = &tree.root;
    XmlTreeNode* current = document;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > XmlDocument::MaxDepth) {
                if (error)
                    *error = ReaderError(reader, "the document is nested too deeply");
                return false;
            }
            XmlTreeNode* element = tree.NewElement(ToUtf8(reader.qualifiedName()));
            const QXmlStreamAttributes attributes = reader.attributes();
            if (!attributes.isEmpty()) {
                auto& kept = tree.ExtraOf(*element).attributes;
                kept.reserve(static_cast<std::size_t>(attributes.size()));
                for (const QXmlStreamAttribute& attribute : attributes)
                    kept.emplace_back(ToUtf8(attribute.qualifiedName()), ToUtf8(attribute.value()));
            }
            // The document element's children are the most common to be many: room for all of
            // them is reserved, and pages that stay unused are never touched.
            if (current == document && startTags > 1)
                tree.ExtraOf(*element).children.reserve(startTags - 1);
            tree.Append(current, element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current->parent;
            break;
        case QXmlStreamReader::Characters:
            // Outside the root only blanks can occur; a document keeps no text there.
            if (current == document)
                break;
            // Entity references and CDATA sections arrive in pieces: one text node.
            if (XmlTreeNode* last = current->LastChild(); last && last->kind == Kind::Text) {
                *last->text += ToUtf8(reader.text());
            } else {
                XmlTreeNode* node = tree.New(Kind::Text, ToUtf8(reader.text()));
                tree.Append(current, node);
            }
            break;
        case QXmlStreamReader::Comment: {
            XmlTreeNode* node = tree.New(Kind::Comment, ToUtf8(reader.text()));
            tree.Append(current, node);
            break;
        }
        case QXmlStreamReader::ProcessingInstruction: {
            XmlTreeNode* node =
                tree.New(Kind::ProcessingInstruction, ToUtf8(reader.processingInstructionTarget()));
            if (const QStringView data = reader.processingInstructionData(); !data.isEmpty())
                tree.ExtraOf(*node).data = ToUtf8(data);
            tree.Append(current, node);
            break;
        }
        default:
            break;
        }
    }
    if (!reader.hasError())
        return true;
    if (error)
        *error = ReaderError(reader, ToUtf8(reader.errorString()));
    return false;
}

namespace {

// The characters that Escape may write otherwise, told by one look-up.
bool NeedsEscapeCheck(char c) {
    static constexpr auto kTable = [] {
        std::array<bool, 256> table{};
        for (const unsigned char special : {'&', '<', '>', '\r', '"', '\n', '\t'})
            table[special] = true;
        return table;
    }();
    return kTable[static_cast<unsigned char>(c)];
}

void Escape(std::string_view text, bool attribute, std::string& out) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!NeedsEscapeCheck(c))
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // A reader turns a line end into a line feed, and blanks in an attribute into spaces.
        case '\r':
            out += "&#13;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
        }
    }
    out.append(text, plain, text.size() - plain);
}

bool HoldsText(const XmlTreeNode& node) {
    return node.extra && std::any_of(node.extra->children.begin(), node.extra->children.end(),
                                     [](const XmlTreeNode* c) { return c->kind == Kind::Text; });
}

// Elements that hold only elements are indented two blanks a level; an element that holds text
// is written exactly as it stands, since blanks there are part of the values.
void Write(const XmlTreeNode& node, int indent, std::string& out) {
    const std::size_t margin = indent < 0 ? 0 : static_cast<std::size_t>(indent);
    switch (node.kind) {
    case Kind::Document:
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
            Write(*node.ChildAt(i), 0, out);
        return;
    case Kind::Text:
        Escape(*node.text, false, out);
        return;
    case Kind::Comment:
        out.append(margin, ' ').append("<!--").append(*node.text).append("-->");
        break;
    case Kind::ProcessingInstruction:
        out.append(margin, ' ').append("<?").append(*node.text);
        if (!node.Data().empty())
            out.append(" ").append(node.Data());
        out.append("?>");
        break;
    case Kind::Element: {
        out.append(margin, ' ').append("<").append(*node.text);
        if (const auto* attributes = node.AttributesIfAny()) {
            for (const auto& [name, value] : *attributes) {
                out.append(" ").append(name).append("=\"");
                Escape(value, true, out);
                out += '"';
            }
        }
        if (node.ChildCount() == 0) {
            out += "/>";
            break;
        }
        out += ">";
        const bool inline_ = indent < 0 || HoldsText(node);
        if (!inline_)
            out += "\n";
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
            Write(*node.ChildAt(i), inline_ ? -1 : indent + 2, out);
        out.append(inline_ ? 0 : margin, ' ').append("</").append(*node.text).append(">");
        break;
    }
    }
    if (indent >= 0)
        out += "\n";
}

} // namespace

struct XmlDocument::Impl {
    std::shared_ptr<XmlTree> tree = std::make_shared<XmlTree>();

    XmlNode Wrap(XmlTreeNode* node) const { return XmlNode::Wrap({tree, node}); }
};

XmlNode::XmlNode() = default;
XmlNode::~XmlNode() = default;
XmlNode::XmlNode(const XmlNode& other) = default;
XmlNode& XmlNode::operator=(const XmlNode& other) = default;

XmlNode XmlNode::Wrap(const Impl& impl) {
    XmlNode node;
    node.impl_ = impl;
    return node;
}

bool XmlNode::IsNil() const {
    return !impl_.node;
}

bool XmlNode::IsElement() const {
    return impl_.node && impl_.node->kind == Kind::Element;
}

bool XmlNode::IsText() const {
    return impl_.node && impl_.node->kind == Kind::Text;
}

std::string XmlNode::Name() const {
    if (!impl_.node)
        return "";
    switch (impl_.node->kind) {
    case Kind::Document:
        return "#document";
    case Kind::Text:
        return "#text";
    case Kind::Comment:
        return "#comment";
    default:
        return *impl_.node->text;
    }
}

std::string XmlNode::LocalName() const {
    if (!IsElement())
        return "";
    const std::string& name = *impl_.node->text;
    const std::size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

std::string XmlNode::Value() const {
    return IsText() ? *impl_.node->text : std::string();
}

int XmlNode::ChildCount() const {
    return impl_.node ? static_cast<int>(impl_.node->ChildCount()) : 0;
}

XmlNode XmlNode::Child(int index) const {
    if (!impl_.node || index < 0 || index >= ChildCount())
        return XmlNode();
    return Wrap({impl_.tree, impl_.node->ChildAt(static_cast<std::size_t>(index))});
}

XmlNode XmlNode::FirstChild() const {
    return Child(0);
}

// Refuses what would make the document ill-formed or cyclic: children of anything but an
// element, nodes of another document, and a node put inside itself.
XmlNode XmlNode::AppendChild(const XmlNode& child) {
    XmlTreeNode* const parent = impl_.node;
    XmlTreeNode* const node = child.impl_.node;
    if (!IsElement() || !node || node->kind == Kind::Document || child.impl_.tree != impl_.tree ||
        node->IsAncestorOrSelfOf(parent))
        return XmlNode();
    impl_.tree->Append(parent, node);
    return child;
}

std::string XmlNode::GetAttribute(const std::string& name) const {
    const auto* attributes = IsElement() ? impl_.node->AttributesIfAny() : nullptr;
    if (!attributes)
        return "";
    for (const auto& [key, value] : *attributes) {
        if (std::string_view(key) == name)
            return std::string(value);
    }
    return "";
}

void XmlNode::SetAttribute(const std::string& name, const std::string& value) {
    if (!IsElement() || !IsXmlName(name))
        return;
    auto& attributes = impl_.tree->ExtraOf(*impl_.node).attributes;
    const auto found = std::find_if(attributes.begin(), attributes.end(), [&name](const auto& a) {
        return std::string_view(a.first) == name;
    });
    if (found != attributes.end())
        found->second = XmlText(value);
    else
        attributes.emplace_back(name, XmlText(value));
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::LoadXml(const std::string& text, std::string* error) {
    // Nodes of the document before stay whole for whoever holds them, in a document of their
    // own.
    auto tree = std::make_shared<XmlTree>();
    bool ok = ReadPlainXml(text, *tree);
    if (!ok) {
        tree = std::make_shared<XmlTree>();
        ok = ReadFullXml(text, *tree, error);
    }
    impl_->tree = ok ? std::move(tree) : std::make_shared<XmlTree>();
    return ok;
}

// Nil for a name XML does not allow: such an element could not be written.
XmlNode XmlDocument::CreateElement(const std::string& name) {
    if (!IsXmlName(name))
        return XmlNode();
    return impl_->Wrap(impl_->tree->NewElement(name));
}

XmlNode XmlDocument::CreateTextNode(const std::string& text) {
    return impl_->Wrap(impl_->tree->New(Kind::Text, XmlText(text)));
}

// The document takes one element, its root; text has no place outside it.
XmlNode XmlDocument::AppendChild(const XmlNode& child) {
    XmlTreeNode* const node = child.impl_.node;
    const XmlNode root = DocumentElement();
    if (!child.IsElement() || child.impl_.tree != impl_->tree || (root && root.impl_.node != node))
        return XmlNode();
    if (!root)
        impl_->tree->Append(&impl_->tree->root, node);
    return child;
}

XmlNode XmlDocument::FirstChild() const {
    return Child(0);
}

XmlNode XmlDocument::DocumentElement() const {
    const XmlTreeNode& root = impl_->tree->root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (root.ChildAt(i)->kind == Kind::Element)
            return impl_->Wrap(root.ChildAt(i));
    }
    return XmlNode();
}

int XmlDocument::ChildCount() const {
    return static_cast<int>(impl_->tree->root.ChildCount());
}

XmlNode XmlDocument::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        return XmlNode();
    return impl_->Wrap(impl_->tree->root.ChildAt(static_cast<std::size_t>(index)));
}

std::string XmlNode::ToString(int depth) const {
    std::string out;
    if (impl_.node)
        Write(*impl_.node, 2 * std::max(depth, 0), out);
    return out;
}

std::string XmlDocument::ToString() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Write(impl_->tree->root, 0, out);
    return out;
}

bool XmlDocument::SaveXml(const FolderItem& file) const {
    return AtomicWriteFile(file.Path(), ToString());
}

} // namespace fw
