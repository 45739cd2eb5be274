/*
 * Provides checks shared by both games' validators; Load and CheckSoundFile record decode failures
 * in the Report and return nullopt rather than throwing.
 */
#include "tools/asset_kit/file_checks.h"

#include "tools/asset_kit/check_report.h"

#include <algorithm>
#include <cmath>

namespace {

// Mean absolute difference between two pixel columns (or rows) of all four channels.
double LineDiff(const Picture& p, int a, int b, bool columns) {
    // Each pixel adds up to 4·255, so the mean per line lies between 0 and 1020, and n is the
    // length of the line.
    double sum = 0;
    int n = columns ? p.height : p.width;
    for (int i = 0; i < n; ++i) {
        int x0 = columns ? a : i, y0 = columns ? i : a, x1 = columns ? b : i, y1 = columns ? i : b;
        sum += std::abs(p.R(x0, y0) - p.R(x1, y1)) + std::abs(p.G(x0, y0) - p.G(x1, y1)) +
               std::abs(p.B(x0, y0) - p.B(x1, y1)) + std::abs(p.A(x0, y0) - p.A(x1, y1));
    }
    return sum / n;
}

} // namespace

std::optional<Picture> Load(const std::string& root, const std::string& rel, Report& r) {
    try {
        Picture p = ReadPicture(root + "/" + rel);
        // A name ending ".jpg" must hold a JPEG, and any other name must hold a PNG.
        r.Check(p.jpeg == rel.ends_with(".jpg"), rel + ": format matches its name");
        return p;
    } catch (const std::exception& e) {
        r.Check(false, e.what());
        return std::nullopt;
    }
}

int Luma(const Picture& p, int x, int y) {
    // The integer weights are 3:6:1 for R, G and B, divided by 10 and truncated, so white gives
    // 255.
    return (p.R(x, y) * 3 + p.G(x, y) * 6 + p.B(x, y)) / 10;
}

bool Seamless(const Picture& p) {
    double inner = 0;
    for (int k = 1; k < 9; ++k) {
        // Eight evenly spaced neighbouring pairs of columns and eight of rows, taken at tenths of
        // the size, give 16 samples.
        inner += LineDiff(p, k * p.width / 10, k * p.width / 10 + 1, true);
        inner += LineDiff(p, k * p.height / 10, k * p.height / 10 + 1, false);
    }
    inner /= 16;
    // The seam is the last line against the first, and it may be up to 2.5 times the mean inner
    // difference plus 2. An inner mean of 4 allows 12.
    return LineDiff(p, p.width - 1, 0, true) <= 2.5 * inner + 2 &&
           LineDiff(p, p.height - 1, 0, false) <= 2.5 * inner + 2;
}

int MinChannel(const Picture& p) {
    // Alpha is ignored, so transparent pixels count as well.
    int m = 255;
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        m = std::min({m, int(p.rgba[i]), int(p.rgba[i + 1]), int(p.rgba[i + 2])});
    return m;
}

bool HasPureBlack(const Picture& p) {
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        if (p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0 && p.rgba[i + 3] > 0)
            return true;
    return false;
}

std::optional<Sound> CheckSoundFile(const std::string& root, const std::string& rel,
                                    float maxSeconds, bool quiet, Report& r) {
    try {
        Sound s = ReadOgg(root + "/" + rel);
        // The sample count over the rate gives a duration, and that count is in frames only for
        // mono, which the next check requires.
        float seconds = static_cast<float>(s.samples.size()) / s.rate;
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::abs(v));
        // The floor of 1e-6 makes silence -120 dB rather than the log of zero. 0.5 dB above full
        // scale is tolerated.
        float db = 20 * std::log10(std::max(peak, 1e-6f));
        r.Check(s.channels == 1 && seconds > 0.05f && seconds <= maxSeconds,
                rel + ": mono and short");
        r.Check(db <= 0.5f && db > -30, rel + ": level within full scale and audible");
        if (quiet) r.Check(db <= -10 && db >= -16, rel + ": quiet (about -12 dBFS)");
        return s;
    } catch (const std::exception& e) {
        r.Check(false, e.what());
        return std::nullopt;
    }
}
