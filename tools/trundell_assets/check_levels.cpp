// "levels.ini": headers "[1]" to "[N]" in order without gaps, only the keys the game reads,
// and levels that can be won: waves at the odd states before `finallevel`, waiting times only at
// the even states before it, `finallevel` one of 2, 4, 6 and 8. Values are read with the
// game's own lookup.
#include "common/ini.h"
#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/files.h"
#include "tools/trundell_assets/checks.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// Strips spaces, tabs and carriage returns, so CRLF lines compare cleanly; an all-blank line
// becomes "".
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string LowerCase(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsNumber(const std::string& s) {
    // Digits only, so a sign or decimal point makes the value fail; "007" passes.
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

std::set<std::string> KnownKeys() {
    // Five fixed keys plus 11 × 4 numbered ones ("0melee" to "10timer") make 49 known keys.
    std::set<std::string> keys = {"skyr", "skyg", "skyb", "seed", "finallevel"};
    for (int i = 0; i <= 10; ++i)
        for (const char* k : {"melee", "ranged", "thrower", "timer"})
            keys.insert(std::to_string(i) + k);
    return keys;
}

// The layout of the file; gives the number of sections.
int CheckLayout(const std::string& text, Report& r) {
    std::set<std::string> known = KnownKeys(), seen;
    int sections = 0;
    bool headersOk = true, keysOk = true, uniqueOk = true;
    for (const std::string& raw : SplitLines(text)) {
        std::string line = Trim(raw);
        if (line.empty()) continue;
        if (line[0] == '[') {
            ++sections;
            // The header is compared untrimmed, so "[3] " or a skipped number such as "[1]"
            // followed by "[3]" fails.
            headersOk = headersOk && raw == "[" + std::to_string(sections) + "]";
            // Clearing per section means a key may repeat across levels but not within one.
            seen.clear();
            continue;
        }
        size_t eq = line.find('=');
        // A line without '=' gets an empty key, which is not known, so it fails keysOk.
        std::string key = eq == std::string::npos ? "" : LowerCase(Trim(line.substr(0, eq)));
        std::string value = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
        // A key line before the first header fails through sections > 0.
        keysOk = keysOk && sections > 0 && known.count(key) && IsNumber(value);
        uniqueOk = uniqueOk && seen.insert(key).second;
    }
    r.Check(headersOk, "levels.ini: headers exactly [1] to [N] in order, without gaps");
    r.Check(keysOk, "levels.ini: every line a known key with a whole number, inside a level");
    r.Check(uniqueOk, "levels.ini: no key twice in a level (the first would win)");
    return sections;
}

struct Level {
    int sky[3], seed, finalState;
    int melee[11], ranged[11], thrower[11], timer[11];
    double Strength() const {
        double s = 0;
        // Ranged enemies count 1.5 and throwers 2.5; 4 melee, 2 ranged and 1 thrower give 4 + 3 +
        // 2.5 = 9.5.
        for (int i = 0; i <= 10; ++i) s += melee[i] + 1.5 * ranged[i] + 2.5 * thrower[i];
        return s;
    }
};

Level Read(const std::string& file, int n) {
    std::string name = std::to_string(n);
    // Value-initialising zeroes every field before the lookups fill it.
    Level l{};
    l.sky[0] = GetINIInt(file, name, "skyr");
    l.sky[1] = GetINIInt(file, name, "skyg");
    l.sky[2] = GetINIInt(file, name, "skyb");
    l.seed = GetINIInt(file, name, "seed");
    l.finalState = GetINIInt(file, name, "finallevel");
    for (int i = 0; i <= 10; ++i) {
        l.melee[i] = GetINIInt(file, name, std::to_string(i) + "melee");
        l.ranged[i] = GetINIInt(file, name, std::to_string(i) + "ranged");
        l.thrower[i] = GetINIInt(file, name, std::to_string(i) + "thrower");
        l.timer[i] = GetINIInt(file, name, std::to_string(i) + "timer");
    }
    return l;
}

void CheckLevel(const Level& l, int n, Report& r) {
    std::string at = "level [" + std::to_string(n) + "]: ";
    int f = l.finalState;
    r.Check(f == 2 || f == 4 || f == 6 || f == 8, at + "finallevel is 2, 4, 6 or 8");
    bool waves = true, timers = true;
    for (int s = 0; s <= 10; ++s) {
        int enemies = l.melee[s] + l.ranged[s] + l.thrower[s];
        // For f = 4 only states 1 and 3 may have enemies, and they must have at least one; states
        // 0, 2 and 4 to 10 must have none.
        bool wave = s % 2 == 1 && s < f;
        waves = waves && (wave ? enemies > 0 : enemies == 0) && l.melee[s] >= 0 &&
                l.ranged[s] >= 0 && l.thrower[s] >= 0;
        // A timer at the final state would move the script past it before the field is clear.
        bool waiting = s % 2 == 0 && s > 0 && s < f;
        // For f = 4 only state 2 may hold a waiting time (any value of 0 or more); state 0 and
        // states 4 and above must hold 0.
        timers = timers && (waiting ? l.timer[s] >= 0 : l.timer[s] == 0);
    }
    r.Check(waves, at + "a wave at every odd state before finallevel and nowhere else");
    r.Check(timers, at + "waiting times only at the even states before finallevel");
    r.Check(std::all_of(l.sky, l.sky + 3, [](int c) { return c >= 0 && c <= 255; }),
            at + "sky colour within 0..255");
}

} // namespace

void CheckLevels(const std::string& root, Report& r) {
    const std::string file = root + "/levels.ini";
    if (!r.Check(Exists(file), "levels.ini: exists")) return;
    int n = CheckLayout(ReadText(file), r);
    // Accepts 6 to 12 sections.
    r.Check(n >= 6 && n <= 12, "levels.ini: about eight levels");
    std::set<int> seeds;
    double previous = 0;
    bool rising = true;
    for (int i = 1; i <= n; ++i) {
        Level l = Read(file, i);
        CheckLevel(l, i, r);
        // The seed must be positive and must not appear in any earlier level.
        r.Check(l.seed > 0 && seeds.insert(l.seed).second,
                "level [" + std::to_string(i) + "]: a seed of its own");
        // The comparison is strict and previous starts at 0, so level 1 needs a strength above 0
        // and equal neighbours fail.
        rising = rising && l.Strength() > previous;
        previous = l.Strength();
    }
    r.Check(rising, "levels.ini: every level sends more enemies than the one before");
}
