#pragma once
// Switching a test process to a locale whose decimal mark is a comma, so that a test can show a
// reader ignores the process locale.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

// An installed German locale, or one compiled into the test output folder's subfolder `name`
// (one per test program, since programs run at once). False when neither can be had.
inline bool UseCommaLocale(const std::string& name) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
    const std::string dir = std::string(TEST_OUTPUT_DIR) + "/locales/" + name;
    std::filesystem::create_directories(dir);
    const std::string build = "localedef -i de_DE -f ISO-8859-1 '" + dir + "/de_DE' 2>/dev/null";
    if (std::system(build.c_str()) != 0) return false;
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE") != nullptr;
}

// Back to the saved locale, from the usual locale folder.
inline void RestoreLocale(const std::string& saved) {
    std::setlocale(LC_ALL, saved.c_str());
    unsetenv("LOCPATH");
}
