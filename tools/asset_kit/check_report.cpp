/*
 * Counts passing and failing checks, printing each failure with its section name.
 */
#include "tools/asset_kit/check_report.h"

#include <cstdio>

bool Report::Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed_;
    } else {
        ++failed_;
        std::printf("FAILED [%s] %s\n", section_.c_str(), what.c_str());
    }
    return ok;
}
