#pragma once
// Fighter kinds as the game reads them from characters.ini: section headers are whole lines
// "[name]", keys are looked up case-insensitively within the first section of that name.
#include <string>
#include <vector>

#include "platform/text.h" // Lower, Trim

struct Kind {
    std::string name, image, attackType;
    float speed = 0, health = 0, size = 0, power = 0;
    int price = 0;
    std::vector<std::string> weapons; // the values of weapon1..weapon4, "" where missing
};

// The weapon catalogue in its fixed order.
const std::vector<std::string>& WeaponCatalogue();

// The value of a key as the game's INI lookup gives it ("" when missing).
std::string IniValue(const std::vector<std::string>& lines, const std::string& section,
                     const std::string& key);
// Every kind in section order, found the way the game's loader scans the file.
std::vector<Kind> ReadKinds(const std::string& iniText);
