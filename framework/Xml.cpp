#include "framework/Xml.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace fw {

namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string ToUtf8(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A default QDomDocument is a null handle until something is created in it; this one is real.
QDomDocument NewDocument() {
    return QDomDocument(QDomDocumentType());
}

bool IsXmlChar(char16_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD);
}

// QDom writes whatever it is given, so text is made legal for XML 1.0 before it enters a document:
// bad UTF-8 is replaced by the decoder, forbidden characters and lone surrogates here.
QString XmlText(const std::string& s) {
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
    return text;
}

// A name is accepted when our own reader reads it back as exactly that name, so whatever the
// writer puts out re-parses.
bool IsXmlName(const QString& name) {
    QXmlStreamReader reader(QStringLiteral("<") + name + QStringLiteral("/>"));
    reader.setNamespaceProcessing(false);
    if (!reader.readNextStartElement() || reader.qualifiedName() != name ||
        !reader.attributes().isEmpty())
        return false;
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QString LocalPart(const QString& name) {
    const qsizetype colon = name.lastIndexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

// QDomNodeList::item crashes for a negative index.
QDomNode ChildAt(const QDomNode& node, int index) {
    return index < 0 ? QDomNode() : node.childNodes().item(index);
}

bool IsAncestorOrSelf(const QDomNode& candidate, QDomNode node) {
    for (; !node.isNull(); node = node.parentNode()) {
        if (node == candidate)
            return true;
    }
    return false;
}

// Builds the tree from the stream reader instead of QDomDocument::setContent, which drops text
// made only of blanks and would lose such values.
bool Parse(const std::string& text, QDomDocument& doc, std::string* error) {
    QXmlStreamReader reader(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    reader.setNamespaceProcessing(false);
    QDomNode current = doc;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QDomElement element = doc.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(),
                                     attribute.value().toString());
            current.appendChild(element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            // Outside the root only blanks can occur; a DOM keeps no text there.
            if (current.isDocument())
                break;
            // Entity references and CDATA sections arrive in pieces: one text node, as a DOM
            // reader gives after normalising.
            if (QDomNode last = current.lastChild(); last.isText())
                last.toText().appendData(reader.text().toString());
            else
                current.appendChild(doc.createTextNode(reader.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            current.appendChild(doc.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            current.appendChild(
                doc.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (!reader.hasError())
        return true;
    if (error) {
        *error = "line " + std::to_string(reader.lineNumber()) + ", column " +
                 std::to_string(reader.columnNumber()) + ": " + ToUtf8(reader.errorString());
    }
    return false;
}

} // namespace

struct XmlNode::Impl {
    QDomNode node;
};

struct XmlDocument::Impl {
    QDomDocument doc = NewDocument();
};

XmlNode::XmlNode() : impl_(std::make_unique<Impl>()) {}
XmlNode::~XmlNode() = default;
XmlNode::XmlNode(const XmlNode& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}

XmlNode& XmlNode::operator=(const XmlNode& other) {
    impl_->node = other.impl_->node;
    return *this;
}

XmlNode XmlNode::Wrap(const Impl& impl) {
    XmlNode node;
    *node.impl_ = impl;
    return node;
}

bool XmlNode::IsNil() const {
    return impl_->node.isNull();
}

bool XmlNode::IsElement() const {
    return impl_->node.isElement();
}

bool XmlNode::IsText() const {
    return impl_->node.isText();
}

std::string XmlNode::Name() const {
    return ToUtf8(impl_->node.nodeName());
}

std::string XmlNode::LocalName() const {
    return impl_->node.isElement() ? ToUtf8(LocalPart(impl_->node.nodeName())) : std::string();
}

std::string XmlNode::Value() const {
    return impl_->node.isText() ? ToUtf8(impl_->node.nodeValue()) : std::string();
}

int XmlNode::ChildCount() const {
    return impl_->node.childNodes().count();
}

XmlNode XmlNode::Child(int index) const {
    return Wrap({ChildAt(impl_->node, index)});
}

XmlNode XmlNode::FirstChild() const {
    return Wrap({impl_->node.firstChild()});
}

// Refuses what would make the document ill-formed or cyclic: children of a text node, nodes of
// another document, and a node put inside itself.
XmlNode XmlNode::AppendChild(const XmlNode& child) {
    QDomNode& parent = impl_->node;
    const QDomNode& node = child.impl_->node;
    if (!parent.isElement() || node.isNull() || node.ownerDocument() != parent.ownerDocument() ||
        IsAncestorOrSelf(node, parent))
        return XmlNode();
    return Wrap({parent.appendChild(node)});
}

std::string XmlNode::GetAttribute(const std::string& name) const {
    return ToUtf8(impl_->node.toElement().attribute(FromUtf8(name)));
}

void XmlNode::SetAttribute(const std::string& name, const std::string& value) {
    const QString attributeName = FromUtf8(name);
    QDomElement element = impl_->node.toElement();
    if (!element.isNull() && IsXmlName(attributeName))
        element.setAttribute(attributeName, XmlText(value));
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::LoadXml(const std::string& text, std::string* error) {
    QDomDocument doc = NewDocument();
    if (!Parse(text, doc, error)) {
        impl_->doc = NewDocument();
        return false;
    }
    impl_->doc = doc;
    return true;
}

// Nil for a name XML does not allow: such an element could not be written.
XmlNode XmlDocument::CreateElement(const std::string& name) {
    const QString elementName = FromUtf8(name);
    if (!IsXmlName(elementName))
        return XmlNode();
    return XmlNode::Wrap({impl_->doc.createElement(elementName)});
}

XmlNode XmlDocument::CreateTextNode(const std::string& text) {
    return XmlNode::Wrap({impl_->doc.createTextNode(XmlText(text))});
}

// The document takes one element, its root; text has no place outside it.
XmlNode XmlDocument::AppendChild(const XmlNode& child) {
    const QDomNode& node = child.impl_->node;
    const QDomElement root = impl_->doc.documentElement();
    if (!node.isElement() || node.ownerDocument() != impl_->doc || (!root.isNull() && root != node))
        return XmlNode();
    return XmlNode::Wrap({impl_->doc.appendChild(node)});
}

XmlNode XmlDocument::FirstChild() const {
    return XmlNode::Wrap({impl_->doc.firstChild()});
}

XmlNode XmlDocument::DocumentElement() const {
    return XmlNode::Wrap({impl_->doc.documentElement()});
}

int XmlDocument::ChildCount() const {
    return impl_->doc.childNodes().count();
}

XmlNode XmlDocument::Child(int index) const {
    return XmlNode::Wrap({ChildAt(impl_->doc, index)});
}

std::string XmlDocument::ToString() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ToUtf8(impl_->doc.toString(2));
}

bool XmlDocument::SaveXml(const FolderItem& file) const {
    return AtomicWriteFile(file.Path(), ToString());
}

} // namespace fw
