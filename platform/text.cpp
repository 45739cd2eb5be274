/*
 * Converts between text and numbers and cuts strings. Positions in Mid start at 1, and spaces and
 * letter case follow ASCII rules alone, whatever the locale.
 */
#include "platform/text.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

static bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

int32_t TextToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    // The sign comes before the base prefix: "-$1F" gives -31.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t base = 10;
    // % selects binary and $ selects hexadecimal. Digits stop at the first character not valid for
    // the base, so "%102" gives 2.
    if (i < text.size() && text[i] == '%')
        base = 2, ++i;
    else if (i < text.size() && text[i] == '$')
        base = 16, ++i;
    uint32_t value = 0; // unsigned arithmetic wraps at 32 bits by definition
    for (; i < text.size(); ++i) {
        const unsigned char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= base) break;
        value = value * base + digit;
    }
    // Negation wraps too: "-2147483648" gives the smallest int32, and "4294967295" becomes -1 on
    // the cast.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

double TextToFloat(const std::string& text) {
    // Parsed in the C locale, so '.' is the decimal point whatever the program's locale is; the
    // locale object is made once.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text.c_str(), nullptr, cLocale);
}

std::string IntToText(int64_t v) {
    return std::to_string(v);
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 32) ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32) --b;
    return s.substr(a, b - a);
}

std::string Left(const std::string& s, int n) {
    if (n <= 0) return "";
    return s.substr(0, static_cast<size_t>(n));
}

std::string Mid(const std::string& s, int pos, int n) {
    // A start before 1 still ends where it would have: the count shrinks by the overhang.
    if (pos < 1) {
        // For Mid("abcdef", -1, 4), pos -1 takes 2 from n, which leaves "ab".
        if (n >= 0) n += pos - 1;
        pos = 1;
    }
    if (static_cast<size_t>(pos) > s.size()) return "";
    if (n < 0) return s.substr(pos - 1);
    return s.substr(pos - 1, static_cast<size_t>(n));
}

std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}
