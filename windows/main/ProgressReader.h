#pragma once

#include <string>

// Follows the progress output of one rsync pass as it arrives. The output is a run of fields
// ended by carriage returns; only the two newest complete fields matter, and keeping them costs
// time in proportion to the new output only.
class ProgressFields {
public:
    void Reset();
    void Append(const std::string& newOutput);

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
    std::string text;        // the file name, or the file's percentage as written
    bool hasOverall = false; // the field also gives the overall progress
    double overall = 0;      // percent of the pass, 0 to 100
};

ProgressReport ReadProgressField(const std::string& field);
