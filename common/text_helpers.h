#pragma once
// Drawing and formatting text in the current font and colour: centring, word wrap, inline
// colour changes, thousands separators, LCD digits and English ordinal suffixes.
#include <string>

// Draws str with its horizontal centre on x and its top at y.
int CenterText(const std::string& str, int x, int y);
// Draws A word-wrapped into the box (X, Y, W, H), left-aligned (align 0) or centred, with
// Leading extra pixels between lines; gives the number of lines drawn before the last one.
// Words end at spaces; a word wider than W on its own fills the box with empty lines. A line
// height of 0 or less draws nothing and gives 0.
int RowText(std::string A, int X, int Y, int W, int H, int align, int Leading);
// A path as RowText can wrap it: a space after a "/" wherever the next part would make the row
// wider than W, and within a part wider than W on its own, and nowhere else. before is the text
// that comes ahead of the path in the same RowText call (ending with its space), so that every
// space falls where a row ends: the path's first row continues the text's last one.
std::string BreakablePath(const std::string& path, int W, const std::string& before = "");
// Draws a on one line from (X, Y), word by word; a word written [r,g,b] sets the colour
// instead of being drawn. width plays no part (there is no wrapping).
int DrawColorText(std::string a, int X, int Y, int width);
// n in decimal with separator after every third digit from the right ("1,234,567"). A negative
// number keeps its sign in front of the grouped digits.
std::string Punctuate(int n, const std::string& separator);
// Draws the digits of txt with the LCDletters images, each scaled to numberwidth x
// numberheight, spacing pixels apart, padded on the left with "0" to fill digits. A character
// that is not a digit shows as 0. The scale is left at (1, 1).
int DrawLCD(std::string txt, int x, int y, float numberwidth, float numberheight, int spacing,
            int fill);
// "st", "nd", "rd" or "th" by the last character of number alone (so 11 gives "st").
std::string OrdinalNumber(const std::string& number);
