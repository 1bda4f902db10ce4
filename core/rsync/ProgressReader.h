#pragma once

#include <functional>
#include <string>

// Follows the progress output of one rsync pass as it arrives. The output is a run of fields
// ended by carriage returns; the two newest complete fields are kept, each complete field can be
// looked at once, and both cost time in proportion to the new output only.
class ProgressFields {
public:
    void Reset();
    void Append(const std::string& newOutput,
                const std::function<void(const std::string&)>& eachField = nullptr);

    // The newest complete field and the one before it; "" when there is none.
    const std::string& Newest() const { return newest_; }
    const std::string& Previous() const { return previous_; }

private:
    std::string unfinished_; // the text after the last carriage return
    std::string newest_;
    std::string previous_;
};

// What one field of the output reports.
struct ProgressReport {
    enum class Kind { Nothing, FileName, FileProgress, Overall };
    Kind kind = Kind::Nothing;
    std::string text;   // the file name, or the file's percentage as written
    double overall = 0; // percent of the pass, for Overall
};

ProgressReport ReadProgressField(const std::string& field);
