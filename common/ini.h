#pragma once
// One value from a text file of "[section]" headers and "key = value" lines. No cache: every
// call opens the file and scans it from the top. Sections and keys compare without regard to
// case (A-Z only); a header must be the whole line, with nothing before or after it. Only the
// first section of a name is searched, and of two equal keys in it the first wins.
// A file that cannot be opened stops the program with a message naming it.
#include <string>

class Stream;

// The trimmed value, or "" when the section or key is not found.
std::string GetINIString(const std::string& file, const std::string& section,
                         const std::string& parameter);
// The value as an integer: "true" 1 and "false" 0 in any case, otherwise as TextToInt reads it
// ("%" binary, "$" hex, digits up to the first other character, 0 without any).
int GetINIInt(const std::string& file, const std::string& section, const std::string& parameter);
// The value as C's atof reads it in the C locale, in single precision; 0 without a number.
float GetINIFloat(const std::string& file, const std::string& section,
                  const std::string& parameter);
// Reads past a UTF-8 byte-order mark at the start of the stream: editors put one in front of
// text files, and the first header line would not match with it.
void SkipByteOrderMark(Stream& in);
