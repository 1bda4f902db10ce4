#pragma once

#include "framework/Color.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fw {

// Characters counted from 0: StartPos up to EndPos, EndPos itself left out.
struct Range {
    int StartPos = 0;
    int EndPos = 0;
    int Length() const { return EndPos - StartPos; }
};

// Text in one style. What a run leaves unset (no font, size 0, no colour) shows in the font, size
// and colour of the field that shows it.
struct StyleRun {
    std::string Text;
    std::string Font;
    int Size = 0; // pixels
    std::optional<Color> TextColor;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    // The text with no style set.
    static StyleRun Plain(std::string text) {
        StyleRun run;
        run.Text = std::move(text);
        return run;
    }
};

// Text made of style runs, kept in the order they were appended, empty ones too, so that a run's
// index is its place in that order. The text splits into paragraphs at its line ends (CR, LF or
// CR LF), each with an alignment of its own. Positions count characters.
class StyledText {
public:
    enum class Align { Default = 0, Left = 1, Center = 2, Right = 3 };

    StyledText();

    void AppendStyleRun(const StyleRun& run);
    int StyleRunCount() const { return static_cast<int>(runs_.size()); }
    // An index out of range gives an empty run, and an empty range that holds no position.
    const StyleRun& StyleRunAt(int index) const;
    Range StyleRunRange(int index) const;

    std::string Text() const;
    int Length() const { return length_; }

    int ParagraphCount() const { return static_cast<int>(alignments_.size()); }
    Align ParagraphAlignment(int index) const;
    void SetParagraphAlignment(int index, Align alignment);

private:
    std::vector<StyleRun> runs_;
    std::vector<int> starts_;
    std::vector<Align> alignments_;
    int length_ = 0;
    bool endsWithCR_ = false;
};

} // namespace fw
