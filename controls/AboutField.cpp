#include "controls/AboutField.h"

#include "framework/Application.h"
#include "framework/Streams.h"
#include "framework/Text.h"
#include "framework/Thread.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// The tags are ASCII, and so are the mark-up's brackets: bytes compare as characters.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int HexDigit(std::uint32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    return -1;
}

// The hexadecimal number at the start of a pair of characters; 0 when it begins with none.
int HexPair(const std::string& pair) {
    int value = 0;
    for (int i = 1; i <= fw::Len(pair); ++i) {
        const int digit = HexDigit(fw::Asc(fw::Mid(pair, i, 1)));
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

// "RRGGBB"; a pair that is missing or holds no hexadecimal digit gives 0.
fw::Color HexColour(const std::string& value) {
    return fw::RGB(HexPair(fw::Mid(value, 1, 2)), HexPair(fw::Mid(value, 3, 2)),
                   HexPair(fw::Mid(value, 5, 2)));
}

int FontSize(const std::string& value) {
    const std::int64_t size = fw::ToInteger(fw::Val(value));
    return static_cast<int>(std::clamp<std::int64_t>(size, INT_MIN, INT_MAX));
}

// Links come from text the program does not write: only web and mail addresses are opened,
// never a local file or another program's scheme.
bool OpensWithDesktop(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string scheme = Upper(url.substr(0, colon));
    return scheme == "HTTP" || scheme == "HTTPS" || scheme == "MAILTO";
}

} // namespace

AboutField::AboutField(fw::Window& window, std::string name)
    : fw::StyledField(window, std::move(name)) {
    SetReadOnly(true);
}

void AboutField::MakeFrom(const std::string& markup) {
    // Each reading replaces the whole text: links of an earlier one would point at runs of
    // another text.
    LinkAtStyle.clear();
    Link.clear();
    fw::StyledText styled;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = markup.find('[', from);
        if (open == std::string::npos)
            break;
        const std::size_t tagsEnd = markup.find_first_of("|=", open + 1);
        if (tagsEnd == std::string::npos)
            break;
        const bool hasValue = markup[tagsEnd] == '|';
        const std::size_t equals = hasValue ? markup.find('=', tagsEnd + 1) : tagsEnd;
        if (equals == std::string::npos)
            break;
        const std::size_t close = markup.find(']', equals + 1);
        if (close == std::string::npos)
            break;
        const std::string tags = Upper(markup.substr(open + 1, tagsEnd - open - 1));
        const std::string value = hasValue ? markup.substr(tagsEnd + 1, equals - tagsEnd - 1) : "";
        const auto has = [&tags](const char* tag) { return tags.find(tag) != std::string::npos; };

        styled.AppendStyleRun(fw::StyleRun::Plain(markup.substr(from, open - from)));

        fw::StyleRun run;
        if (hasValue) {
            if (has("URL")) {
                run.TextColor = fw::RGB(0, 0, 255);
                run.Underline = true;
                LinkAtStyle.push_back(styled.StyleRunCount());
                Link.push_back(value);
            } else {
                if (has("C"))
                    run.TextColor = HexColour(value);
                if (has("S"))
                    run.Size = FontSize(value);
                if (has("P"))
                    run.Font = value;
            }
        }
        run.Bold = has("B");
        run.Underline = has("U");
        run.Italic = has("I");
        if (has("H1")) {
            run.Bold = true;
            run.Size = 20;
        } else if (has("H2")) {
            run.TextColor = fw::RGB(96, 96, 96);
            run.Italic = true;
            run.Size = 11;
        } else if (has("H3")) {
            run.Underline = true;
            run.Bold = true;
            run.Size = 14;
        }
        run.Text = markup.substr(equals + 1, close - equals - 1);
        styled.AppendStyleRun(run);

        const int paragraph = styled.ParagraphCount() - 1;
        if (has("G"))
            styled.SetParagraphAlignment(paragraph, fw::StyledText::Align::Left);
        if (has("M"))
            styled.SetParagraphAlignment(paragraph, fw::StyledText::Align::Center);
        if (has("D"))
            styled.SetParagraphAlignment(paragraph, fw::StyledText::Align::Right);

        from = close + 1;
        fw::Yield();
    }
    styled.AppendStyleRun(fw::StyleRun::Plain(markup.substr(from)));
    SetStyledText(styled);
}

void AboutField::ReadTextFile(const fw::FolderItemPtr& file) {
    if (!file || !file->Exists())
        return;
    const fw::TextInputStreamPtr stream = file->OpenAsTextFile();
    MakeFrom(stream ? fw::ValidUtf8(stream->ReadAll()) : std::string());
}

// The toolkit places the insertion point after it reports the press: the point under the click
// stands for it.
bool AboutField::Event_MouseDown(int x, int y) {
    const int position = CharPosAtXY(x, y);
    for (std::size_t k = 0; k < LinkAtStyle.size(); ++k) {
        fw::Yield();
        const fw::Range range = GetStyledText().StyleRunRange(LinkAtStyle[k]);
        if (range.StartPos < position && position < range.EndPos) {
            OpenLink(k);
            break;
        }
    }
    return false;
}

void AboutField::OpenLink(std::size_t k) {
    // The window's handler may read new text into the field.
    const std::string text = GetStyledText().StyleRunAt(LinkAtStyle[k]).Text;
    const std::string url = Link[k];
    if (LinkClicked && LinkClicked(text, url))
        return;
    if (OpensWithDesktop(url))
        fw::ShowURL(url);
}
