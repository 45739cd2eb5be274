/*
 * Reads characters.ini the way the game's loader scans it. ReadKinds finds each "[...]" header
 * line in order and, for every one, pulls its fields through IniValue, which finds the first
 * header with that name (any case) and looks at lines until the next header. Missing or unreadable
 * numbers come out as 0, since strtof and atoi give 0 on text they cannot parse.
 */
#include "tools/kelmora_assets/kinds.h"

#include "tools/asset_kit/files.h"

#include <cstdlib>

const std::vector<std::string>& WeaponCatalogue() {
    static const std::vector<std::string> names = {
        "Sniper Rifle", "Assault Rifle", "Lancer",     "Grenade Launcher",
        "Katana",       "Fire Staff",    "Melee Staff"};
    return names;
}

std::string IniValue(const std::vector<std::string>& lines, const std::string& section,
                     const std::string& key) {
    std::string header = "[" + Lower(section) + "]";
    size_t i = 0;
    while (i < lines.size() && Lower(lines[i]) != header) ++i;
    for (++i; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t eq = line.find('=');
        // A line without '=' gets an empty key, so it never matches a named key.
        std::string k = eq == std::string::npos ? "" : Trim(line.substr(0, eq));
        if (Lower(k) == Lower(key))
            return Trim(line.substr(eq == std::string::npos ? line.size() : eq + 1));
        if (!line.empty() && line[0] == '[') break;
    }
    return "";
}

std::vector<Kind> ReadKinds(const std::string& iniText) {
    std::vector<std::string> lines = SplitLines(iniText);
    std::vector<Kind> kinds;
    for (const std::string& raw : lines) {
        std::string t = Trim(raw);
        if (t.empty() || t[0] != '[') continue;
        Kind k;
        // The name is the trimmed header minus its first and last characters, so "[Scout]" gives
        // "Scout".
        k.name = t.size() >= 2 ? t.substr(1, t.size() - 2) : "";
        k.image = IniValue(lines, k.name, "image");
        // Always four entries, weapon1 to weapon4, each "" when the key is absent.
        for (int slot = 1; slot <= 4; ++slot)
            k.weapons.push_back(IniValue(lines, k.name, "weapon" + std::to_string(slot)));
        k.speed = std::strtof(IniValue(lines, k.name, "speed").c_str(), nullptr);
        k.health = std::strtof(IniValue(lines, k.name, "health").c_str(), nullptr);
        k.size = std::strtof(IniValue(lines, k.name, "size").c_str(), nullptr);
        k.power = std::strtof(IniValue(lines, k.name, "power").c_str(), nullptr);
        k.price = std::atoi(IniValue(lines, k.name, "price").c_str());
        k.attackType = IniValue(lines, k.name, "attacktype");
        kinds.push_back(k);
    }
    return kinds;
}
