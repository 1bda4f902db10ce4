/*
 * Exercises the XML document, its nodes and the two readers below them. Most tests go round in a
 * circle: a document is built or loaded, written with ToString, read again by a second document
 * and compared through TextOf and Elements. Refusals show up as nil nodes, or as a false LoadXml
 * with an error text and an emptied document. The last test works one level lower, on XmlTree, and
 * holds the plain reader to the results of the full one, on fixed inputs and on seeded random
 * damage.
 */
#include "framework/Xml.h"

#include "framework/FolderItem.h"
#include "framework/XmlTree.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes; one of these stands for one refused
// character or byte.
const std::string kReplacement = "\xEF\xBF\xBD";

// Two tests share this list: one requires LoadXml to refuse each entry with an error, the other
// feeds the entries to both readers. An entry added here must therefore be XML that cannot load.
const std::vector<std::string> kMalformed = {
    "",
    "garbage",
    "<Quillonbarrow-Favoris><sauvegarde nom=\"A\"><source>x</sour",
    "<a><b></a></b>",
    "<a></b>",
    "<a/>trailing",
    "<a/><b/>",
    "<a x='1' x='2'/>",
    "<a x=1/>",
    "<a>&unknown;</a>",
    "<a>&#1;</a>",
    "<a>\xff</a>",
    "<a><!-- a -- b --></a>",
    "\x89PNG\r\n\x1a\n",
};

// The text of an element: the value of its first child, as the favourites reader takes it.
std::string TextOf(const fw::XmlNode& element) {
    // Gives the whole text only because adjacent text is read as one node, which
    // TextInPiecesIsOneNode checks. An element without children yields a nil node, and the empty
    // value in TrickyValuesReadBackUnchanged counts on that reading as "".
    return element.FirstChild().Value();
}

// The element children, skipping the text between them.
std::vector<fw::XmlNode> Elements(const fw::XmlNode& parent) {
    // Indexes in the result count elements only, so item i matches value i even where the writer
    // puts line breaks between the items.
    std::vector<fw::XmlNode> elements;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i).IsElement())
            elements.push_back(parent.Child(i));
    }
    return elements;
}

// Writes each value as the text and the attribute "v" of its own element, then reads the output.
void WriteAndRead(const std::vector<std::string>& values, fw::XmlDocument& reread) {
    fw::XmlDocument doc;
    fw::XmlNode root = doc.AppendChild(doc.CreateElement("root"));
    for (const std::string& value : values) {
        fw::XmlNode item = root.AppendChild(doc.CreateElement("item"));
        item.SetAttribute("v", value);
        item.AppendChild(doc.CreateTextNode(value));
    }
    const std::string text = doc.ToString();
    std::string error;
    // A gtest ASSERT leaves only the function it stands in, and that function must return void,
    // hence the output parameter. After a failure here the caller still runs on; its own ASSERT_EQ
    // on the item count stops it before it indexes.
    ASSERT_TRUE(reread.LoadXml(text, &error)) << error << "\n" << text;
}

// The whitespace cases need the writer's help: an XML parser turns a literal "\r" or "\r\n" into
// "\n", and a literal tab or line break in an attribute into a space. They come back unchanged
// only if written as character references. In text, "]]>" may not appear unescaped either.
TEST(XmlTest, TrickyValuesReadBackUnchanged) {
    const std::vector<std::string> values = {
        "Photos & <Vidéos>",
        "say \"hi\" and 'bye'",
        "a]]>b",
        "&amp; is already escaped",
        "<!-- not a comment -->",
        "été, Ärger, 日本語, 😀",
        "tab\there",
        "line one\nline two",
        "carriage\rreturn",
        "windows\r\nline",
        "  leading and trailing  ",
        " ",
        "\n\t \r",
        "",
    };
    fw::XmlDocument reread;
    WriteAndRead(values, reread);
    const std::vector<fw::XmlNode> items = Elements(reread.DocumentElement());
    ASSERT_EQ(items.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(TextOf(items[i]), values[i]) << "text " << i;
        EXPECT_EQ(items[i].GetAttribute("v"), values[i]) << "attribute " << i;
    }
}

TEST(XmlTest, ForbiddenCharactersAndBadBytesAreReplaced) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // The count of marks depends on the kind of error. U+FFFE and U+FFFF are well-formed UTF-8, so
    // six bytes give two marks, one per character. The encoded surrogate is not, so its three
    // bytes give three marks. The NUL case passes its length, 3 + 1 + 3 = 7, because a plain
    // literal would end at the NUL.
    const std::vector<Case> cases = {
        {"a\x01z", "a" + kReplacement + "z"},
        {std::string("nul\0end", 7), "nul" + kReplacement + "end"},
        {"\x1b[0m", kReplacement + "[0m"},
        {"\x7f\xc2\x85", "\x7f\xc2\x85"},                          // DEL and NEL are allowed
        {"\xEF\xBF\xBE\xEF\xBF\xBF", kReplacement + kReplacement}, // U+FFFE, U+FFFF
        {"x\xffy", "x" + kReplacement + "y"},
        {"cut \xC3", "cut " + kReplacement},
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement}, // an encoded lone surrogate
        {"\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
    };
    // All inputs go into one document, so a bad byte that swallowed the markup after it would also
    // upset the neighbouring items or the load itself.
    std::vector<std::string> inputs;
    for (const Case& c : cases)
        inputs.push_back(c.input);
    fw::XmlDocument reread;
    WriteAndRead(inputs, reread);
    const std::vector<fw::XmlNode> items = Elements(reread.DocumentElement());
    ASSERT_EQ(items.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(TextOf(items[i]), cases[i].expected) << "text " << i;
        EXPECT_EQ(items[i].GetAttribute("v"), cases[i].expected) << "attribute " << i;
    }
}

TEST(XmlTest, NamesXmlForbidsAreRefused) {
    fw::XmlDocument doc;
    for (const std::string name : {"", "a b", "1st", "a/><b", "a x='1'", "a&b", "bad\xff"})
        EXPECT_TRUE(doc.CreateElement(name).IsNil()) << name;
    fw::XmlNode root = doc.AppendChild(doc.CreateElement("Quillonbarrow-Favoris"));
    ASSERT_FALSE(root.IsNil());
    // The refused names are judged by the written output: a single one let through would make the
    // document unreadable or add an attribute. The valid "nom" comes last, to show that refusals
    // do not disturb later calls.
    root.SetAttribute("x y", "1");
    root.SetAttribute("", "2");
    root.SetAttribute("q=\"3\" r", "4");
    root.SetAttribute("nom", "kept");

    fw::XmlDocument reread;
    std::string error;
    ASSERT_TRUE(reread.LoadXml(doc.ToString(), &error)) << error << "\n" << doc.ToString();
    EXPECT_EQ(reread.DocumentElement().GetAttribute("nom"), "kept");
    // Written out raw, the third name would give q="3" r="4", which is well-formed and loads
    // without error. Only asking for "q" tells that the name was refused.
    EXPECT_EQ(reread.DocumentElement().GetAttribute("q"), "");
}

TEST(XmlTest, AppendingThatWouldBreakTheDocumentIsRefused) {
    fw::XmlDocument doc;
    fw::XmlNode root = doc.AppendChild(doc.CreateElement("root"));
    fw::XmlNode child = root.AppendChild(doc.CreateElement("child"));
    fw::XmlNode text = child.AppendChild(doc.CreateTextNode("t"));
    // The checks below expect nil results, which a nil child or text would also produce, so both
    // are confirmed as real nodes first.
    ASSERT_FALSE(child.IsNil());
    ASSERT_TRUE(text.IsText());

    // In order: a second root, text outside the root, an ancestor put under its descendant, a node
    // put under itself, a child for a text node, a nil node, and a node that another document
    // created.
    EXPECT_TRUE(doc.AppendChild(doc.CreateElement("second")).IsNil());
    EXPECT_TRUE(doc.AppendChild(doc.CreateTextNode("stray")).IsNil());
    EXPECT_TRUE(child.AppendChild(root).IsNil());
    EXPECT_TRUE(child.AppendChild(child).IsNil());
    EXPECT_TRUE(text.AppendChild(doc.CreateElement("inside")).IsNil());
    EXPECT_TRUE(child.AppendChild(fw::XmlNode()).IsNil());
    fw::XmlDocument other;
    EXPECT_TRUE(child.AppendChild(other.CreateElement("foreign")).IsNil());

    fw::XmlDocument reread;
    ASSERT_TRUE(reread.LoadXml(doc.ToString()));
    // Reading the output back shows that the refused calls left nothing behind: one root, one
    // child, and in it only the text "t".
    EXPECT_EQ(reread.ChildCount(), 1);
    const std::vector<fw::XmlNode> elements = Elements(reread.DocumentElement());
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].Name(), "child");
    EXPECT_EQ(Elements(elements[0]).size(), 0u);
    EXPECT_EQ(TextOf(elements[0]), "t");
}

TEST(XmlTest, OutputIsUtf8WithOneDeclaration) {
    fw::XmlDocument doc;
    // The byte E9 is é in ISO-8859-1 but malformed as UTF-8 here, so the text can only come out
    // right if the declared encoding is followed.
    ASSERT_TRUE(doc.LoadXml("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xe9t\xe9</a>"));
    EXPECT_EQ(TextOf(doc.DocumentElement()), "été");
    const std::string text = doc.ToString();
    // rfind with position 0 can match only at the very start, so this means "begins with". The
    // search from position 1 then finds any second declaration, such as the loaded one kept beside
    // the new one.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    EXPECT_EQ(text.find("<?xml", 1), std::string::npos) << text;
    EXPECT_NE(text.find("<a>été</a>"), std::string::npos) << text;
}

TEST(XmlTest, ANodeWritesItselfAsItsDocumentWritesIt) {
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<list version='1'><item a='x&amp;y'><name>one</name><empty/></item>"
                            "<item><name> two\n</name></item></list>"));
    const fw::XmlNode root = doc.DocumentElement();
    const std::string rootText = root.ToString(0);
    EXPECT_EQ(doc.ToString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + rootText);
    // The argument is the nesting level, at two spaces a level: at level 1 the item starts after
    // two spaces and its children after four. An element holding just text stays on one line,
    // since added whitespace would become part of that text.
    const std::string first = root.Child(0).ToString(1);
    EXPECT_EQ(first, "  <item a=\"x&amp;y\">\n    <name>one</name>\n    <empty/>\n  </item>\n");
    // The parent's output is its tags around its children's output one level deeper, so a node can
    // be written alone and still match the document byte for byte.
    EXPECT_EQ(rootText, "<list version=\"1\">\n" + first + root.Child(1).ToString(1) + "</list>\n");
    EXPECT_EQ(fw::XmlNode().ToString(1), "");
}

TEST(XmlTest, NavigationFollowsTheDocument) {
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<?xml version=\"1.0\"?>\n"
                            "<!-- written by hand -->\n"
                            "<?editor mark?>\n"
                            "<f:Quillonbarrow-Favoris xmlns:f=\"urn:x\" version=\"1.0\">\n"
                            "  <f:sauvegarde nom=\"A\"><source>x</source></f:sauvegarde>\n"
                            "  <sauvegarde nom=\"B\"/>\n"
                            "</f:Quillonbarrow-Favoris>\n"));
    // The comment, the processing instruction and the root. Neither the XML declaration nor the
    // line breaks between them count as children.
    EXPECT_EQ(doc.ChildCount(), 3);
    const fw::XmlNode first = doc.FirstChild();
    EXPECT_FALSE(first.IsNil());
    EXPECT_FALSE(first.IsElement());
    EXPECT_EQ(first.LocalName(), "");

    const fw::XmlNode root = doc.DocumentElement();
    EXPECT_EQ(root.Name(), "f:Quillonbarrow-Favoris");
    EXPECT_EQ(root.LocalName(), "Quillonbarrow-Favoris");
    EXPECT_EQ(root.GetAttribute("version"), "1.0");
    EXPECT_EQ(root.GetAttribute("missing"), "");

    // Text between the elements is kept as nodes, as a DOM does.
    ASSERT_EQ(root.ChildCount(), 5);
    // The five children alternate: text, element, text, element, text. The elements are thus at 1
    // and 3, and 5 is the first index past the end, which gives a nil node just as -1 does.
    EXPECT_TRUE(root.Child(0).IsText());
    EXPECT_EQ(root.Child(0).Value(), "\n  ");
    EXPECT_EQ(root.Child(1).LocalName(), "sauvegarde");
    EXPECT_EQ(root.Child(1).GetAttribute("nom"), "A");
    EXPECT_EQ(TextOf(root.Child(1).FirstChild()), "x");
    EXPECT_EQ(root.Child(3).GetAttribute("nom"), "B");
    EXPECT_EQ(root.Child(3).ChildCount(), 0);
    EXPECT_TRUE(root.Child(3).FirstChild().IsNil());
    // An element's own value is empty although it has content; text must be taken from its text
    // node.
    EXPECT_EQ(root.Child(1).Value(), "");
    EXPECT_TRUE(root.Child(5).IsNil());
    EXPECT_TRUE(root.Child(-1).IsNil());
    EXPECT_TRUE(fw::XmlDocument().DocumentElement().IsNil());
}

TEST(XmlTest, TextInPiecesIsOneNode) {
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<a>x &amp; y<![CDATA[ <z> ]]>&#13;&#x1F600;</a>"));
    ASSERT_EQ(doc.DocumentElement().ChildCount(), 1);
    // The pieces join as "x & y", then " <z> " from the CDATA section, then the two character
    // references. The "\r" survives because line-ending normalisation touches only literal
    // characters, not references.
    EXPECT_EQ(TextOf(doc.DocumentElement()), "x & y <z> \r😀");
}

TEST(XmlTest, MalformedTextIsRejected) {
    const std::vector<std::string>& inputs = kMalformed;
    for (const std::string& input : inputs) {
        // A new document and error text for each input, so that nothing left from the previous one
        // can satisfy the checks.
        fw::XmlDocument doc;
        std::string error;
        EXPECT_FALSE(doc.LoadXml(input, &error)) << input;
        EXPECT_FALSE(error.empty()) << input;
        EXPECT_TRUE(doc.DocumentElement().IsNil()) << input;
    }
}

TEST(XmlTest, FailedLoadLeavesAnEmptyDocument) {
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<old/>"));
    // The earlier content is not kept when a load fails: a caller that wants it must load into a
    // second document.
    EXPECT_FALSE(doc.LoadXml("<new>"));
    EXPECT_EQ(doc.ChildCount(), 0);
}

TEST(XmlTest, SaveXmlReplacesTheFileWhole) {
    testing_support::Sandbox sandbox;
    const std::string folder = sandbox.MakeFolder("data");
    const std::string path = sandbox.Write("data/Saves.xml", "old content that is longer than new");
    fw::XmlDocument doc;
    doc.AppendChild(doc.CreateElement("root")).SetAttribute("nom", "Photos & co");
    const fw::FolderItemPtr file = fw::FolderItem::FromPath(path);
    ASSERT_TRUE(doc.SaveXml(*file));
    EXPECT_EQ(sandbox.Read(path), doc.ToString());
    // The folder holds just the saved file, so saving may not leave a temporary file beside it.
    EXPECT_EQ(fw::FolderItem::FromPath(folder)->Count(), 1);

    // The parent folder does not exist; saving reports false and does not count on the folder
    // being made.
    const fw::FolderItemPtr nowhere = fw::FolderItem::FromPath(folder + "/missing/Saves.xml");
    EXPECT_FALSE(doc.SaveXml(*nowhere));
}

} // namespace

// Nested(2) gives "<a><a></a></a>", so depth counts the root as 1.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

TEST(XmlTest, NestingDeeperThanTheLimitIsRefused) {
    fw::XmlDocument doc;
    // The limit is inclusive: MaxDepth levels load and one more is refused. The depth of 300000
    // shows that far deeper input also ends in an error rather than in exhausted stack.
    EXPECT_TRUE(doc.LoadXml(Nested(fw::XmlDocument::MaxDepth)));
    std::string error;
    for (int depth : {fw::XmlDocument::MaxDepth + 1, 300000}) {
        EXPECT_FALSE(doc.LoadXml(Nested(depth), &error)) << depth;
        EXPECT_NE(error.find("nested"), std::string::npos) << error;
        EXPECT_TRUE(doc.DocumentElement().IsNil());
    }
}

// Shapes whose cost would grow faster than the file: a tag with a vast number of attributes,
// a vast document type.
TEST(XmlTest, TagsOfNoRealFileAreRefused) {
    // Each value holds a ">", so a check that takes the first ">" for the end of the tag would see
    // one attribute instead of 5000.
    std::string attributes = "<a";
    for (int i = 0; i < 5000; ++i)
        attributes += " a" + std::to_string(i) + "='>'";
    const std::string doctype =
        "<!DOCTYPE a [<!ATTLIST a " + std::string(70000, 'x') + " CDATA 'v'>]><a/>";
    for (const std::string& text : {attributes + "/>", doctype}) {
        fw::XmlDocument doc;
        std::string error;
        EXPECT_FALSE(doc.LoadXml(text, &error));
        EXPECT_FALSE(error.empty());
    }
    // The counterpart: a small document type with an entity still loads, and brackets in a value
    // or equals signs in a comment do not set off the refusals.
    fw::XmlDocument doc;
    EXPECT_TRUE(doc.LoadXml("<!DOCTYPE a [<!ENTITY e 'v'>]><a x='&e;' y=\"[>]\"><!-- = = --></a>"));
    EXPECT_EQ(doc.DocumentElement().GetAttribute("x"), "v");
}

TEST(XmlTest, AppendingANodeThatHasAParentMovesIt) {
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<root><first/><second/></root>"));
    const fw::XmlNode root = doc.DocumentElement();
    // Both arguments are looked up before the move. Afterwards the indexes shift: "second",
    // formerly child 1, is child 0 and holds "first".
    root.Child(1).AppendChild(root.Child(0));
    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.Child(0).Name(), "second");
    EXPECT_EQ(root.Child(0).Child(0).Name(), "first");
    // Root is two levels above "first", so the test for a cycle must climb all ancestors, not just
    // the parent.
    EXPECT_TRUE(root.Child(0).Child(0).AppendChild(root).IsNil());
}

namespace {

// A tree written out with every kind, name, attribute and text in full.
std::string Dump(const fw::XmlTreeNode& node) {
    // The brackets make empty and blank values visible, and a node without text prints differently
    // from one whose text is empty. Attributes are printed as they are iterated, so a difference
    // in their order counts as a difference between trees.
    std::string out = "(";
    out += std::to_string(static_cast<int>(node.kind));
    if (node.text)
        out.append("[").append(*node.text).append("]");
    if (const auto* attributes = node.AttributesIfAny()) {
        for (const auto& [name, value] : *attributes)
            out.append(" ").append(name).append("=[").append(value).append("]");
    }
    out.append("[").append(node.Data()).append("]");
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        out += Dump(*node.ChildAt(i));
    return out + ")";
}

// What the plain reader takes, the full reader takes too, and reads the same way.
void ExpectReadAsTheFullReaderReadsIt(const std::string& input) {
    // The plain reader may refuse anything, and then there is nothing to compare. What it may not
    // do is accept input that the full reader refuses, or build another tree from it.
    fw::XmlTree plain;
    if (!fw::ReadPlainXml(input, plain))
        return;
    fw::XmlTree full;
    std::string error;
    ASSERT_TRUE(fw::ReadFullXml(input, full, &error)) << error << "\n" << input;
    EXPECT_EQ(Dump(plain.root), Dump(full.root)) << input;
}

TEST(XmlTest, ThePlainReaderReadsAsTheFullReader) {
    const std::vector<std::string> inputs = {
        "<a/>",
        "<a />",
        "<a / >",
        "<a></a >",
        "<a x='1'/>",
        "<a x = \"1\"  y='2'>t</a>",
        "<a x=\"1\"y=\"2\"/>",
        "<a x='&lt;&amp;&gt;&quot;&apos;&#9;&#10;&#13;&#x41;'/>",
        "<a x='a\tb'/>",
        "<a x='a\nb'/>",
        "<a x='<'/>",
        "<a>x &amp; y &#233; &#xE9; &#x1F600; &#0; &#xD800; &#x110000; &#65;</a>",
        "<a>&#;</a>",
        "<a>&#x;</a>",
        "<a>&#12345678901;</a>",
        "<a>&amp</a>",
        "<a>]]></a>",
        "<a>]] ></a>",
        "<a>> ></a>",
        "<a>caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80</a>",
        "<a>\xc3</a>",
        "<a>\xc0\xaf</a>",
        "<a>\xed\xa0\x80</a>",
        "<a>\xef\xbf\xbe</a>",
        "<a>\x7f</a>",
        "<a>\x01</a>",
        "<a>line\r\nend</a>",
        "<a>\n  <b>  </b>\n</a>\n",
        "  <a/>  ",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>",
        "<?xml version='1.0'?><a/>",
        "<?xml version=\"1.1\"?><a/>",
        " <?xml version=\"1.0\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>",
        "\xef\xbb\xbf<a/>",
        "<a:b/>",
        "<a xmlns='u'/>",
        "<\xc3\xa9/>",
        "<a-b.c_d1/>",
        "<1a/>",
        "<a><b><c/></b></a>",
        "<a><!-- c --></a>",
        "<a><![CDATA[x]]></a>",
        "<a><?p d?></a>",
        "<!DOCTYPE a><a/>",
        "<a>",
        "<",
    };
    for (const std::vector<std::string>* list : {&inputs, &kMalformed})
        for (const std::string& input : *list)
            ExpectReadAsTheFullReaderReadsIt(input);

    // The program's own file, cut and spliced at random.
    fw::XmlDocument doc;
    // A small document in the program's own shape, with values that need escapes for markup, for
    // whitespace and for neither but hold multi-byte characters.
    fw::XmlNode root = doc.AppendChild(doc.CreateElement("Quillonbarrow-Favoris"));
    root.SetAttribute("version", "1.0");
    for (const std::string& value :
         {std::string("A & B <c> \"d\" 'e'"), std::string("\t\r\n x"), std::string("Été 😀")}) {
        fw::XmlNode favourite = root.AppendChild(doc.CreateElement("sauvegarde"));
        favourite.SetAttribute("nom", value);
        favourite.AppendChild(doc.CreateElement("source")).AppendChild(doc.CreateTextNode(value));
        favourite.AppendChild(doc.CreateElement("everyday"));
    }
    const std::string text = doc.ToString();
    fw::XmlTree own;
    // Since a refusal by the plain reader passes the comparison silently, this makes sure that the
    // undamaged text is really compared.
    EXPECT_TRUE(fw::ReadPlainXml(text, own)) << "what the program writes takes the plain path";
    ExpectReadAsTheFullReaderReadsIt(text);
    const std::string pieces[] = {"<", ">", "&", ";",    "'",   "\"",   "/",   " ", "\n",
                                  "=", "x", "#", "\xc3", "]]>", "</a>", "<b>", "&#"};
    // A fixed seed, and a generator whose sequence the C++ standard defines, so a failing round
    // comes back on the next run.
    std::mt19937 random(13);
    for (int round = 0; round < 3000; ++round) {
        // Damage does not add up: each round starts from the intact text and either erases one to
        // three bytes, which may cut a character in half, or inserts one piece. The position is
        // below the size, so both calls are in range, and erase stops at the end by itself.
        std::string mutated = text;
        const std::size_t at = random() % mutated.size();
        if (random() % 2)
            mutated.erase(at, 1 + random() % 3);
        else
            mutated.insert(at, pieces[random() % std::size(pieces)]);
        ExpectReadAsTheFullReaderReadsIt(mutated);
    }
}

} // namespace
