/*
 * Checks the text helpers on the recording screen with the built-in font. It covers centring,
 * RowText's wrapping into a box and its return value, the spaces BreakablePath puts in so RowText
 * can wrap a path, colour words in DrawColorText, DrawLCD's digit images, and the number
 * formatting of Punctuate and OrdinalNumber. Drawing tests read back the recorded draws, clearing
 * the record before each case so only that call's draws are compared.
 */
#include "common/text_helpers.h"
#include "recording_fixture.h"

#include <string>

namespace {

// The built-in font: 8 pixels a character, 16 high.
using TextHelpers = RecordingScreen;

// One recorded text draw: what was drawn and where.
struct Row {
    std::string text;
    float x, y;
};

std::vector<Row> DrawnRows() {
    std::vector<Row> rows;
    for (const auto& r : Texts()) rows.push_back({r.text, r.x, r.y});
    return rows;
}

TEST_F(TextHelpers, CenterText) {
    // CenterText puts the text's middle at x: 200 − 104 / 2 = 148, and 200 − 24 / 2 = 188.
    CenterText("abcdefghijklm", 200, 30); // 104 pixels wide
    CenterText("abc", 200, 30);           // 24: the halving is an integer division
    const auto rows = DrawnRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].x, 148);
    EXPECT_EQ(rows[0].y, 30);
    EXPECT_EQ(rows[1].x, 188);
}

// RowText(text, x, y, W, H, align, leading) draws rows 16 + leading pixels apart from (10, 20),
// each no wider than W. The expected result counts moves to a new row, including a last move that
// finds no room: three rows give 2 when the text ends, but 3 when the height runs out. A row must
// end inside the box, so with leading 1 a sixth row at 105 would end at 122, past 20 + 100. A row
// step of zero or less draws nothing and returns 0.
TEST_F(TextHelpers, RowTextWrapsCountsAndStops) {
    const struct {
        const char* what;
        std::string text;
        int W, H, align, leading, result;
        std::vector<Row> rows;
    } cases[] = {
        {"fits", "one two", 100, 100, 0, 0, 0, {{"one two", 10, 20}}},
        {"three lines",
         "aaaa bbbb cccc",
         40,
         100,
         0,
         0,
         2,
         {{"aaaa ", 10, 20}, {"bbbb ", 10, 36}, {"cccc", 10, 52}}},
        // "aaaa " is 40 wide; dropping its space makes it fit in 32
        {"trailing space dropped to fit",
         "aaaa bbbb",
         32,
         100,
         0,
         0,
         1,
         {{"aaaa", 10, 20}, {"bbbb", 10, 36}}},
        {"centred keeps the trailing space",
         "aa bb",
         24,
         100,
         1,
         0,
         1,
         {{"aa ", 10 + 12 - 12, 20}, {"bb", 10 + 12 - 8, 36}}},
        {"word wider than the box",
         "abcdefgh xy",
         40,
         50,
         0,
         0,
         3,
         {{"", 10, 20}, {"", 10, 36}, {"", 10, 52}}},
        {"height 100 at 17 a line",
         "a b c d e f g h",
         8,
         100,
         0,
         1,
         5,
         {{"a", 10, 20}, {"b", 10, 37}, {"c", 10, 54}, {"d", 10, 71}, {"e", 10, 88}}},
        {"line height 0", "a b c", 8, 100, 0, -16, 0, {}},
        {"negative line height", "a b c", 8, 100, 0, -20, 0, {}},
    };
    // Centred rows start at x + W / 2 − row width / 2: "aa " at 10 + 12 − 12 and "bb" at 10 + 12 −
    // 8.
    for (const auto& c : cases) {
        ClearRecorded();
        EXPECT_EQ(RowText(c.text, 10, 20, c.W, c.H, c.align, c.leading), c.result) << c.what;
        const auto rows = DrawnRows();
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].text, c.rows[i].text) << c.what << " row " << i;
            EXPECT_EQ(rows[i].x, c.rows[i].x) << c.what << " row " << i;
            EXPECT_EQ(rows[i].y, c.rows[i].y) << c.what << " row " << i;
        }
    }
}

// A path wraps after its "/" where it can, inside a part where it must, and nowhere else.
TEST_F(TextHelpers, BreakablePathGivesRowsThatFit) {
    // BreakablePath returns the path with spaces put in where a row may break. The expected rows
    // are joined by single spaces, and RowText on the result must then draw exactly those rows
    // once trailing spaces are dropped. Width 48 holds six 8-pixel characters, so "abcdefghijkl"
    // is cut into two parts of six.
    const struct {
        const char* what;
        std::string path;
        int W;
        std::vector<std::string> rows;
    } cases[] = {
        {"fits", "/a/b.txt", 80, {"/a/b.txt"}},
        {"after slashes",
         "/home/player/.local/save.txt",
         120,
         {"/home/player/", ".local/save.txt"}},
        {"a part too long", "/d/abcdefghijkl", 48, {"/d/", "abcdef", "ghijkl"}},
        {"no slash", "save.txt", 32, {"save", ".txt"}},
        {"empty", "", 32, {}},
    };
    for (const auto& c : cases) {
        const std::string broken = BreakablePath(c.path, c.W);
        std::string expected;
        for (const auto& row : c.rows) expected += (expected.empty() ? "" : " ") + row;
        EXPECT_EQ(broken, expected) << c.what;
        ClearRecorded();
        RowText(broken, 10, 20, c.W, 1000, 0, 0);
        std::vector<std::string> drawn;
        for (const auto& r : DrawnRows()) drawn.push_back(r.text);
        for (auto& row : drawn)
            if (!row.empty() && row.back() == ' ') row.pop_back();
        EXPECT_EQ(drawn, c.rows) << c.what << ": RowText keeps the rows";
    }
}

// Whether rows drawn by RowText spell the text: each row as it stands in the text, the rows
// meeting where the text has a space or where a space was put in to end a row, never elsewhere.
bool RowsSpell(const std::vector<Row>& rows, const std::string& text) {
    // at walks the text: each row, less its trailing spaces, must stand at at, and then one space
    // of the text is skipped. A space put in mid-row fails the compare, a space put in at a row
    // end was trimmed, and any text left over makes the result false.
    size_t at = 0;
    for (const auto& r : rows) {
        std::string row = r.text;
        while (!row.empty() && row.back() == ' ') row.pop_back();
        if (text.compare(at, row.size(), row) != 0) return false;
        at += row.size();
        if (at < text.size() && text[at] == ' ') at++;
    }
    return at == text.size();
}

// A path after other text: its rows go on from where the text's last row ends, so every space
// put into it ends a row, and none shows inside a row; the path's own spaces stay as they are.
TEST_F(TextHelpers, BreakablePathAfterTextPutsSpacesOnlyAtRowEnds) {
    const struct {
        const char* what;
        std::string before, path, after;
        int W;
    } cases[] = {
        {"path begins a row", "", "/home/player/.local/share/trundell/save.txt", ".", 120},
        {"path continues a row", "It was kept as ", "/home/player/.local/share/trundell/save.txt",
         ", and saved.", 160},
        {"first part moves to the next row", "Your progress file is a link to ",
         "/averyveryverylongfolder/trundell/save.txt", ".", 200},
        {"a part wider than a row", "Kept as ", "/tmp/abcdefghijklmnopqrstuvwxyz0123456789/x", ".",
         96},
        {"spaces in the path", "Your progress file is a link to ",
         "/work/test-output/14505/another home of the player/.local/share/trundell/save.txt",
         ", but this run's data folder is /tmp.", 340},
        {"a space of the path at a row end", "ab ", "/cd efgh/ij/klmnop qrs/t", "", 64},
        {"a space of the path ends the text's row", "xxxxx ", "ab cdefgh/ij", "", 80},
    };
    for (const auto& c : cases) {
        // And after any longer text ahead: the row the path starts on may end anywhere.
        for (int more = 0; more * 8 <= c.W; more++) {
            const std::string before = std::string(more, 'x') + (more ? " " : "") + c.before;
            const std::string broken = BreakablePath(c.path, c.W, before);
            std::string path = broken;
            // Erasing spaces from both shows that the other characters are kept in order;
            // RowsSpell checks where the spaces fall.
            std::erase(path, ' ');
            std::string plain = c.path;
            std::erase(plain, ' ');
            EXPECT_EQ(path, plain) << c.what << ": only spaces are put in";
            ClearRecorded();
            RowText(before + broken + c.after, 10, 20, c.W, 1000, 0, 0);
            const auto rows = DrawnRows();
            // A row may be at most one 8-pixel character wider than W, which leaves room for a
            // trailing space.
            for (const auto& r : rows) EXPECT_LE(TextWidth(r.text), c.W + 8) << c.what;
            EXPECT_TRUE(RowsSpell(rows, before + c.path + c.after))
                << c.what << " after " << more << " more: " << broken;
        }
    }
}

// "Hello " is 48 pixels wide from 100, so the colour word starts at 148. The space after it is
// drawn one space back, at 140, and "World" at 148, both in the word's colour, while "Hello "
// keeps the colour set before.
TEST_F(TextHelpers, DrawColorTextChangesColourBetweenWords) {
    SetColor(10, 20, 30);
    DrawColorText("Hello [255,0,0] World", 100, 50, 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Hello ");
    EXPECT_EQ(texts[0].x, 100);
    EXPECT_EQ(texts[0].state.r, 10);
    // The space after the colour word is drawn where the colour word began, minus a space:
    // one space between the words.
    EXPECT_EQ(texts[1].text, " ");
    EXPECT_EQ(texts[1].x, 140);
    EXPECT_EQ(texts[2].text, "World");
    EXPECT_EQ(texts[2].x, 148);
    EXPECT_EQ(texts[2].y, 50);
    for (int i : {1, 2}) {
        EXPECT_EQ(texts[i].state.r, 255);
        EXPECT_EQ(texts[i].state.g, 0);
        EXPECT_EQ(texts[i].state.b, 0);
    }
}

// Each component is read up to its first non-digit, so "12x" gives 12. A word without commas sets
// green and blue to 0, and the last colour word stays set after the call.
TEST_F(TextHelpers, DrawColorTextReadsEachComponentUpToItsFirstNonDigit) {
    DrawColorText("[12x,34,56] [7] a", 0, 0, 0);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 7); // the second word had no commas: green and blue 0
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    const auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].state.r, 12);
    EXPECT_EQ(texts[0].state.g, 34);
    EXPECT_EQ(texts[0].state.b, 56);
}

// DrawLCD pads the text on the left with 0 digits up to the fill count and draws one LCDletters
// image per digit, 12 pixels apart. It scales the 10 by 20 digit images to 15 by 10 and puts the
// scale back to 1 afterwards. Fill is a minimum: "123" with fill 2 keeps all three digits.
TEST_F(TextHelpers, DrawLCDPadsScalesAndRestoresTheScale) {
    const struct {
        const char* txt;
        int fill;
        std::vector<int> digits;
    } cases[] = {
        {"7", 2, {0, 7}},
        {"123", 2, {1, 2, 3}},
        {"-5", 0, {0, 5}}, // a character that is no digit shows as 0
        {"", 3, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        ClearRecorded();
        DrawLCD(c.txt, 30, 40, 15, 10, 12, c.fill);
        const auto images = RecordedOfKind(DrawKind::Image);
        ASSERT_EQ(images.size(), c.digits.size()) << c.txt;
        for (size_t i = 0; i < images.size(); ++i) {
            EXPECT_TRUE(images[i].image == LCDletters[c.digits[i]]) << c.txt << " " << i;
            EXPECT_EQ(images[i].x, 30 + 12 * static_cast<int>(i));
            EXPECT_EQ(images[i].y, 40);
            EXPECT_EQ(images[i].state.scaleX, 1.5f); // 15 / 10
            EXPECT_EQ(images[i].state.scaleY, 0.5f); // 10 / 20
        }
        float sx, sy;
        GetScale(sx, sy);
        EXPECT_EQ(sx, 1);
        EXPECT_EQ(sy, 1);
    }
}

// Digits are grouped in threes from the right and joined by the given separator, with the sign
// kept in front. The smallest int, whose magnitude passes the largest int, is formatted in full.
TEST(TextFormatting, Punctuate) {
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {1234567, "1,234,567"},
        {999, "999"},
        {1000, "1,000"},
        {0, "0"},
        {100000, "100,000"},
        {12, "12"},
        {-1234, "-1,234"},
        {-123, "-123"},
        {2147483647, "2,147,483,647"},
        {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(Punctuate(c.n, ","), c.text) << c.n;
    EXPECT_EQ(Punctuate(1234567, "."), "1.234.567");
}

// The suffix follows the last digit alone: 11, 12 and 13 take "st", "nd" and "rd" like 1, 2 and 3,
// and an empty or non-digit string takes "th".
TEST(TextFormatting, OrdinalNumber) {
    const struct {
        const char *number, *suffix;
    } cases[] = {{"1", "st"},  {"2", "nd"},  {"3", "rd"},  {"4", "th"},  {"10", "th"},
                 {"11", "st"}, {"12", "nd"}, {"13", "rd"}, {"14", "th"}, {"20", "th"},
                 {"21", "st"}, {"", "th"},   {"x", "th"}};
    for (const auto& c : cases) EXPECT_EQ(OrdinalNumber(c.number), c.suffix) << c.number;
}

} // namespace
