#pragma once
// The frame of a game's asset validator: runs each group of checks on the game folder (a group
// that throws counts as one failure and the others still run), then writes the previews, and
// prints "N passed, M failed". Gives the program's exit status.
#include <string>
#include <vector>

class Report;

struct CheckStep {
    const char* name;
    void (*run)(const std::string& root, Report& r);
};

int RunValidator(const char* tool, const std::string& root, const std::vector<CheckStep>& steps,
                 void (*previews)(const std::string& root, const std::string& out),
                 const std::string& out);
