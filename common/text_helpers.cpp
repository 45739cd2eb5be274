#include "common/text_helpers.h"

#include <cstdint>

#include "common/program_globals.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/numbers.h"
#include "platform/text.h"

int CenterText(const std::string& str, int x, int y) {
    DrawText(str, static_cast<float>(x - TextWidth(str) / 2), static_cast<float>(y));
    return 0;
}

// The text up to and including its first space; all of it when it has none.
static std::string FirstWord(const std::string& s) {
    const size_t space = s.find(' ');
    return space == std::string::npos ? s : s.substr(0, space + 1);
}

static void DrawRow(const std::string& line, int X, int Y, int W, int align, int row,
                    int lineHeight) {
    const int x = align == 0 ? X : X + W / 2 - TextWidth(line) / 2;
    DrawText(line, static_cast<float>(x), static_cast<float>(Y + row * lineHeight));
}

int RowText(std::string A, int X, int Y, int W, int H, int align, int Leading) {
    const int lineHeight = TextHeight(A) + Leading;
    if (lineHeight <= 0) return 0; // no row would ever fill the box
    int lines = 0;
    std::string line;
    while (!A.empty()) {
        std::string word = FirstWord(A);
        size_t consumed = word.size();
        // Dropping the word's trailing space may be what makes it fit.
        if (TextWidth(line + word) > W) {
            const std::string bare = Trim(word);
            if (TextWidth(line + bare) <= W) {
                word = bare;
                consumed = bare.size() + 1;
            }
        }
        if (TextWidth(line + word) > W) {
            DrawRow(line, X, Y, W, align, lines, lineHeight);
            lines += 1;
            line.clear();
        } else {
            line += word;
            A.erase(0, consumed < A.size() ? consumed : A.size());
        }
        if ((lines + 1) * lineHeight > H) break;
    }
    if (!line.empty() && (lines + 1) * lineHeight <= H)
        DrawRow(line, X, Y, W, align, lines, lineHeight);
    return lines;
}

// The last row that RowText makes of A in width W (an empty one after a word too wide on its
// own, which RowText answers with empty rows).
static std::string LastRowOf(std::string A, int W) {
    std::string line;
    while (!A.empty()) {
        std::string word = FirstWord(A);
        size_t consumed = word.size();
        if (TextWidth(line + word) > W && TextWidth(line + Trim(word)) <= W) {
            word = Trim(word);
            consumed = word.size() + 1;
        }
        if (TextWidth(line + word) > W) {
            if (line.empty()) return "";
            line.clear();
        } else {
            line += word;
            A.erase(0, consumed < A.size() ? consumed : A.size());
        }
    }
    return line;
}

std::string BreakablePath(const std::string& path, int W, const std::string& before) {
    std::string out;
    // The row as RowText fills it: the end of the text before the path, then the path's parts.
    std::string row = LastRowOf(before, W);
    // Whether a row ending here needs a space of its own: not at the start of the path, where
    // the text's space ends the row, nor after a space of the path itself.
    bool needsSpace = false;
    auto endRow = [&] {
        if (needsSpace) out += ' ';
        row.clear();
        needsSpace = false;
    };
    size_t start = 0;
    while (start < path.size()) {
        // A part ends after a "/" or at a space of the path, where RowText may end a row too.
        const size_t stop = path.find_first_of("/ ", start);
        const size_t end = stop == std::string::npos ? path.size() : stop + 1;
        std::string part = path.substr(start, end - start);
        start = end;
        const bool spaced = part.back() == ' ';
        if (spaced) part.pop_back();
        if (!row.empty() && TextWidth(row + part) > W) endRow();
        for (const char c : part) {
            if (!row.empty() && TextWidth(row + c) > W) endRow();
            row += c;
            out += c;
            needsSpace = true;
        }
        if (spaced) {
            // RowText drops a space that would not fit: the row ends there.
            out += ' ';
            if (TextWidth(row + ' ') > W)
                row.clear();
            else
                row += ' ';
            needsSpace = false;
        }
    }
    return out;
}

// Sets the colour from a word written [r,g,b]: r before the first comma, g after it and b
// between the second comma and the last character, each read as far as it has digits.
static void SetColorWord(const std::string& word) {
    const size_t comma1 = word.find(',');
    const size_t comma2 = comma1 == std::string::npos ? comma1 : word.find(',', comma1 + 1);
    const int r = TextToInt(word.substr(1, comma1 == std::string::npos ? comma1 : comma1 - 1));
    const int g = comma1 == std::string::npos ? 0 : TextToInt(word.substr(comma1 + 1));
    int b = 0;
    if (comma2 != std::string::npos && comma2 + 1 < word.size())
        b = TextToInt(word.substr(comma2 + 1, word.size() - comma2 - 2));
    SetColor(r, g, b);
}

int DrawColorText(std::string a, int X, int Y, int /*width*/) {
    int x = X;
    while (!a.empty()) {
        const std::string chunk = FirstWord(a);
        const std::string trimmed = Trim(chunk);
        if (!trimmed.empty() && trimmed[0] == '[') {
            SetColorWord(trimmed);
            // The space after the colour word stays and is drawn next: step back over it.
            x -= TextWidth(" ");
            a.erase(0, trimmed.size());
        } else {
            DrawText(chunk, static_cast<float>(x), static_cast<float>(Y));
            x += TextWidth(chunk);
            a.erase(0, chunk.size());
        }
    }
    return 0;
}

std::string Punctuate(int n, const std::string& separator) {
    const int64_t wide = n;
    std::string str = IntToText(wide < 0 ? -wide : wide);
    std::string result;
    while (str.size() >= 3) {
        result = str.substr(str.size() - 3) + result;
        str.erase(str.size() - 3);
        if (!str.empty()) result = separator + result;
    }
    return (wide < 0 ? "-" : "") + str + result;
}

int DrawLCD(std::string txt, int x, int y, float numberwidth, float numberheight, int spacing,
            int fill) {
    if (static_cast<int>(txt.size()) < fill) txt.insert(0, fill - txt.size(), '0');
    const Image& zero = LCDletters[0];
    SetScale(numberwidth / static_cast<float>(ImageWidth(zero)),
             numberheight / static_cast<float>(ImageHeight(zero)));
    for (const char c : txt) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
        DrawImage(LCDletters[digit], static_cast<float>(x), static_cast<float>(y));
        x += spacing;
    }
    SetScale(1, 1);
    return 0;
}

std::string OrdinalNumber(const std::string& number) {
    const char last = number.empty() ? '0' : number.back();
    switch (last) {
    case '1':
        return "st";
    case '2':
        return "nd";
    case '3':
        return "rd";
    default:
        return "th";
    }
}
