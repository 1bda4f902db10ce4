/*
 * Builds styled text by appending runs and answers questions about runs and paragraphs by index.
 * AppendStyleRun does the counting once, keeping starts, length and paragraph alignments in step
 * with the runs, so the range lookups need only the run's own length. An index out of range reads
 * as an empty or default value, and setting its alignment does nothing.
 */
#include "framework/StyledText.h"

#include "framework/Text.h"

namespace fw {

// Empty text is already one paragraph, so there is one alignment more than there are line ends.
StyledText::StyledText() : alignments_(1, Align::Default) {}

void StyledText::AppendStyleRun(const StyleRun& run) {
    runs_.push_back(run);
    starts_.push_back(length_);
    length_ += Len(run.Text);
    for (char c : run.Text) {
        // CR LF is one line end, also where a run ends with the CR and the next begins with the LF.
        if (c == '\r' || (c == '\n' && !endsWithCR_))
            alignments_.push_back(Align::Default);
        endsWithCR_ = c == '\r';
    }
}

const StyleRun& StyledText::StyleRunAt(int index) const {
    static const StyleRun none;
    return index >= 0 && index < StyleRunCount() ? runs_[index] : none;
}

Range StyledText::StyleRunRange(int index) const {
    if (index < 0 || index >= StyleRunCount())
        return {};
    return {starts_[index], starts_[index] + Len(runs_[index].Text)};
}

std::string StyledText::Text() const {
    std::string text;
    for (const StyleRun& run : runs_)
        text += run.Text;
    return text;
}

StyledText::Align StyledText::ParagraphAlignment(int index) const {
    return index >= 0 && index < ParagraphCount() ? alignments_[index] : Align::Default;
}

void StyledText::SetParagraphAlignment(int index, Align alignment) {
    if (index >= 0 && index < ParagraphCount())
        alignments_[index] = alignment;
}

} // namespace fw
