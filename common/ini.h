#pragma once
// One value from a text file of "[section]" headers and "key = value" lines. No cache: every
// call opens the file and scans it from the top. Sections and keys compare without regard to
// case (A-Z only); a header must be the whole line, with nothing before or after it. Only the
// first section of a name is searched, and of two equal keys in it the first wins.
// A file that cannot be opened, or that is larger than MAX_INI_BYTES, stops the program with a
// message naming it.
#include <cstddef>
#include <string>

class Stream;

// Every lookup reads the whole file again, so a loader's start-up time grows with the square of
// the file: the games' INI files are a few KB with lines under 100 bytes, and a file past these
// bounds is damaged or hostile.
inline constexpr size_t MAX_INI_BYTES = size_t(16) << 10;
inline constexpr size_t MAX_INI_LINE = 1024;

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
// Before a loader's lookups: stops the program, naming the file, when it cannot be opened, is
// larger than MAX_INI_BYTES, has a line longer than MAX_INI_LINE, or is UTF-16 text (whose zero
// bytes would end every line, so that no header or key could ever be found).
void CheckINIFile(const std::string& file);
