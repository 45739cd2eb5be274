#pragma once
// Text is Latin-1 bytes end to end: one char per character, the money sign is byte 0xA4.
#include <cstdint>
#include <string>

inline constexpr char MONEY_SIGN = '\xA4';

// Skips leading white space, takes a sign, then "%" binary, "$" hex or decimal digits up to the
// first other character; 0 without digits; wraps to 32 bits instead of overflowing.
int32_t TextToInt(const std::string& text);
// As C's atof, in the C locale whatever the process locale is.
double TextToFloat(const std::string& text);
// A number as the games show it: plainly.
std::string IntToText(int64_t v);

// Drops the characters with codes 0 to 32 at both ends.
std::string Trim(const std::string& s);
// Positions count from 1 and clamp to the text; never throw.
std::string Left(const std::string& s, int n);
std::string Mid(const std::string& s, int pos, int n = -1);
// Lower case of A-Z only; other bytes stay as they are.
std::string Lower(const std::string& s);
