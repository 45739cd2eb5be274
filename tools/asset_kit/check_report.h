#pragma once
// The validator's tally: every check prints a line only when it fails, and the run ends with
// a summary line "N passed, M failed".
#include <string>

class Report {
  public:
    void Section(const std::string& name) { section_ = name; }
    // Counts a check; prints the message when it fails. Gives ok.
    bool Check(bool ok, const std::string& what);
    int Failed() const { return failed_; }
    int Passed() const { return passed_; }

  private:
    std::string section_;
    int passed_ = 0, failed_ = 0;
};
