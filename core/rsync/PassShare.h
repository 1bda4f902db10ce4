#pragma once

#include <string>

// How much of one rsync pass is done, read from every field of its output in turn. With the
// whole file list built first, rsync names the entries of the list ("N files to consider"),
// says after each file how many are still to check ("to-chk=R/T") and how much of the file under
// way it has copied ("  45%"); older rsync writes the pass's share itself ("46% of").
class PassShare {
public:
    void Reset();
    void Read(const std::string& field);
    // Whole percents of the pass, 0 to 100; never less than before in the pass.
    int Percent() const { return percent_; }
    // The figure to show with the labels: where both of the two newest fields report progress,
    // the labels keep the older one's report, and so does the figure.
    int ShownPercent() const { return lastReports_ && !previousReports_ ? percent_ : beforeLast_; }

private:
    void RaiseTo(double percent);
    double ShareWith(double fileDone) const;

    // The entries of the list and those checked, the transfer's root left out: it is checked
    // first, and a pass of one file then follows that file alone.
    long entries_ = 0;
    long checked_ = 0;
    int percent_ = 0;
    // The percent before the newest field was read, and which of the two newest fields report
    // progress.
    int beforeLast_ = 0;
    bool lastReports_ = false;
    bool previousReports_ = false;
};
