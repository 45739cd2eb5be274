/*
 * Runs each check step in its own section and turns a thrown exception into one failed check, so
 * later steps still run. Previews are built the same way. The tally is then printed, and the
 * function returns 0 only when no check failed.
 */
#include "tools/asset_kit/validator.h"

#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/files.h"

#include <cstdio>
#include <exception>

int RunValidator(const char* tool, const std::string& root, const std::vector<CheckStep>& steps,
                 void (*previews)(const std::string& root, const std::string& out),
                 const std::string& out) {
    Report r;
    for (const CheckStep& step : steps) {
        r.Section(step.name);
        try {
            step.run(root, r);
        } catch (const std::exception& e) {
            r.Check(false, std::string("stopped: ") + e.what());
        }
    }
    r.Section("previews");
    try {
        MakeDirs(out);
        previews(root, out);
        r.Check(true, "previews");
    } catch (const std::exception& e) {
        r.Check(false, std::string("previews: ") + e.what());
    }
    std::printf("%s: previews in %s\n", tool, out.c_str());
    std::printf("%d passed, %d failed\n", r.Passed(), r.Failed());
    return r.Failed() == 0 ? 0 : 1;
}
