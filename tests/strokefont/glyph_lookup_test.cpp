// The glyph lookup: which text finds a glyph, what a call writes and what it leaves alone.
#include "strokefont/glyph_lookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kov {
namespace {

// Arrays whose every element holds a value no glyph has, so any write shows.
StrokeArrays marked() {
    StrokeArrays a;
    for (int i = 0; i <= kStrokeArrayBound; ++i) {
        a.X1[i] = 1000.0f + i;
        a.Y1[i] = 2000.0f + i;
        a.X2[i] = 3000.0f + i;
        a.Y2[i] = 4000.0f + i;
    }
    return a;
}

bool same_element(const StrokeArrays& a, const StrokeArrays& b, int i) {
    return std::memcmp(&a.X1[i], &b.X1[i], sizeof(float)) == 0 &&
           std::memcmp(&a.Y1[i], &b.Y1[i], sizeof(float)) == 0 &&
           std::memcmp(&a.X2[i], &b.X2[i], sizeof(float)) == 0 &&
           std::memcmp(&a.Y2[i], &b.Y2[i], sizeof(float)) == 0;
}

struct KeyCount {
    const char* key;
    int n;
};

// Every key of the table with the stroke count its glyph has.
const KeyCount kAllKeys[] = {
    {"＋", 2}, {"+", 2}, {"＝", 2}, {"=", 2}, {"×", 2}, {"*", 2}, {"-", 1}, {"－", 1},
    {"/", 1}, {"／", 1}, {"・", 6}, {"\xA5", 6}, {":", 12}, {"：", 12}, {".", 6},
    {"(", 3}, {"（", 3}, {")", 3}, {"）", 3}, {"<", 2}, {"＜", 2}, {">", 2}, {"＞", 2},
    {"’", 1}, {"'", 1},
    {"0", 8}, {"1", 3}, {"2", 14}, {"3", 18}, {"4", 3}, {"5", 15}, {"6", 23}, {"7", 5},
    {"8", 23}, {"9", 22},
    {"A", 5}, {"B", 14}, {"C", 12}, {"D", 10}, {"E", 7}, {"F", 6}, {"G", 14}, {"H", 7},
    {"I", 3}, {"J", 6}, {"K", 7}, {"L", 4}, {"M", 8}, {"N", 6}, {"O", 16}, {"P", 9},
    {"Q", 22}, {"R", 11}, {"S", 17}, {"T", 5}, {"U", 11}, {"V", 6}, {"W", 7}, {"X", 6},
    {"Y", 6}, {"Z", 5},
    {"a", 12}, {"b", 9}, {"c", 7}, {"d", 11}, {"e", 9}, {"f", 6}, {"g", 13}, {"h", 8},
    {"i", 4}, {"j", 6}, {"k", 7}, {"l", 3}, {"m", 13}, {"n", 8}, {"o", 8}, {"p", 10},
    {"q", 11}, {"r", 7}, {"s", 15}, {"t", 5}, {"u", 9}, {"v", 4}, {"w", 6}, {"x", 6},
    {"y", 7}, {"z", 7},
    {"断", 17}, {"面", 11}, {"図", 16}, {"有", 9}, {"抗", 12}, {"抵", 17}, {"効", 15},
    {"力", 8}, {"α", 11}, {"β", 15}, {"δ", 13}, {"す", 17}, {"べ", 7}, {"り", 14},
    {"地", 14}, {"表", 15}, {"ア", 8}, {"ン", 6}, {"カ", 9}, {"ー", 4},
};

TEST(GlyphLookup, KeysAreTheStatedCp932Bytes) {
    const std::pair<std::string, std::string> bytes[] = {
        {"・", "\x81\x45"}, {"×", "\x81\x7E"}, {"’", "\x81\x66"}, {"断", "\x92\x66"},
        {"面", "\x96\xCA"}, {"図", "\x90\x7D"}, {"有", "\x97\x4C"}, {"抗", "\x8D\x52"},
        {"抵", "\x92\xEF"}, {"効", "\x8C\xF8"}, {"力", "\x97\xCD"}, {"α", "\x83\xBF"},
        {"β", "\x83\xC0"}, {"δ", "\x83\xC2"}, {"す", "\x82\xB7"}, {"べ", "\x82\xD7"},
        {"り", "\x82\xE8"}, {"地", "\x92\x6E"}, {"表", "\x95\x5C"}, {"ア", "\x83\x41"},
        {"ン", "\x83\x93"}, {"カ", "\x83\x4A"}, {"ー", "\x81\x5B"},
    };
    for (const auto& [literal, hex] : bytes) EXPECT_EQ(literal, hex);
}

TEST(GlyphLookup, EveryKeyGivesItsStrokeCount) {
    EXPECT_EQ(std::size(kAllKeys), 107u);
    for (const KeyCount& c : kAllKeys) {
        StrokeArrays a = marked();
        EXPECT_EQ(NUMBECTOR(c.key, a), c.n) << c.key;
    }
}

// A call writes elements 1..n and nothing else: not element 0, nothing above n.
TEST(GlyphLookup, WritesOnlyElementsOneToN) {
    for (const KeyCount& c : kAllKeys) {
        const StrokeArrays before = marked();
        StrokeArrays a = before;
        const int n = NUMBECTOR(c.key, a);
        ASSERT_LE(n, 23) << c.key;
        EXPECT_TRUE(same_element(a, before, 0)) << c.key;
        for (int i = 1; i <= n; ++i) EXPECT_FALSE(same_element(a, before, i)) << c.key << " " << i;
        for (int i = n + 1; i <= kStrokeArrayBound; ++i)
            EXPECT_TRUE(same_element(a, before, i)) << c.key << " " << i;
    }
}

TEST(GlyphLookup, TextWithoutAKeyGivesZeroAndWritesNothing) {
    const char* none[] = {
        "",            // empty
        "12", "LW", "AB", "Pr", "ST", "ab", "gh", "地表",  // two characters
        "１", "Ａ", "ａ", "Ｌ", "Ｒ", "Ｓ", "ｇ", "ｎ",  // full-width digits and letters
        "．", "＊",    // full-width full stop and asterisk are no keys
        "\xB1",        // half-width katakana a
        "\x81", "\x83", "\x82", "\x92", "\x95",  // lone lead bytes
        "+ ", " +", "\x81\x7B\x81\x7B",          // a key never matches part of the text
        "\x5C",                                  // the trail byte of 表 alone
    };
    for (const char* text : none) {
        const StrokeArrays before = marked();
        StrokeArrays a = before;
        EXPECT_EQ(NUMBECTOR(text, a), 0) << text;
        for (int i = 0; i <= kStrokeArrayBound; ++i) EXPECT_TRUE(same_element(a, before, i)) << text;
    }
    // An embedded NUL makes a text longer than its key.
    StrokeArrays a = marked();
    EXPECT_EQ(NUMBECTOR(std::string_view("+\0", 2), a), 0);
    EXPECT_EQ(NUMBECTOR(std::string_view("\x81\x7B\0", 3), a), 0);
}

TEST(GlyphLookup, CaseAndWidthAreNotFolded) {
    StrokeArrays upper, lower;
    EXPECT_EQ(NUMBECTOR("A", upper), 5);
    EXPECT_EQ(NUMBECTOR("a", lower), 12);
    EXPECT_NE(upper.X1[1], lower.X1[1]);
    // The lone trail byte of ア is the Latin A.
    StrokeArrays trail;
    EXPECT_EQ(NUMBECTOR("\x41", trail), 5);
    EXPECT_EQ(NUMBECTOR("N", upper), 6);
    EXPECT_EQ(NUMBECTOR("n", lower), 8);
    EXPECT_EQ(NUMBECTOR("O", upper), 16);
    EXPECT_EQ(NUMBECTOR("o", lower), 8);
    EXPECT_NE(upper.X1[1], lower.X1[1]);
}

// Both keys of a two-key entry give the same strokes, bit for bit.
TEST(GlyphLookup, PairedKeysGiveIdenticalGlyphs) {
    const std::pair<const char*, const char*> pairs[] = {
        {"＋", "+"}, {"＝", "="}, {"×", "*"}, {"-", "－"}, {"/", "／"}, {"・", "\xA5"},
        {":", "："}, {"(", "（"}, {")", "）"}, {"<", "＜"}, {">", "＞"}, {"’", "'"},
    };
    for (const auto& [first, second] : pairs) {
        StrokeArrays a = marked(), b = marked();
        const int n = NUMBECTOR(first, a);
        ASSERT_GT(n, 0) << first;
        ASSERT_EQ(NUMBECTOR(second, b), n) << second;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << first << " " << second;
    }
}

// The second lookup overwrites 1..n2 only; n2+1..n1 still hold the first glyph's strokes.
TEST(GlyphLookup, ElementsAboveTheCountKeepEarlierStrokes) {
    const std::pair<const char*, const char*> sequences[] = {
        {"8", "1"}, {"B", "A"}, {"Q", "P"}, {"S", "T"}, {"m", "l"}, {"s", "t"},
        {"抵", "力"}, {"表", "ｱ"}, {"5", "'"}, {"B", "AB"},
    };
    for (const auto& [first, second] : sequences) {
        StrokeArrays only_first = marked();
        const int n1 = NUMBECTOR(first, only_first);
        StrokeArrays only_second = marked();
        const int n2 = NUMBECTOR(second, only_second);
        ASSERT_GT(n1, n2) << first << " " << second;

        StrokeArrays a = marked();
        ASSERT_EQ(NUMBECTOR(first, a), n1);
        ASSERT_EQ(NUMBECTOR(second, a), n2);
        EXPECT_TRUE(same_element(a, only_first, 0));
        for (int i = 1; i <= n2; ++i) EXPECT_TRUE(same_element(a, only_second, i)) << second << i;
        for (int i = n2 + 1; i <= kStrokeArrayBound; ++i)
            EXPECT_TRUE(same_element(a, only_first, i)) << first << " " << second << " " << i;
    }
}

TEST(GlyphLookup, AfterEightTheOneWritesThreeStrokes) {
    StrokeArrays a{};  // zeros, as a caller creates them
    ASSERT_EQ(NUMBECTOR("8", a), 23);
    ASSERT_EQ(NUMBECTOR("1", a), 3);
    // Stroke 4 and stroke 23 of "8", typed from its chain.
    EXPECT_EQ(a.X1[4], 0.8775f);
    EXPECT_EQ(a.Y1[4], 4.5f);
    EXPECT_EQ(a.X2[4], 1.161563f);
    EXPECT_EQ(a.Y2[4], 4.875f);
    EXPECT_EQ(a.X1[23], 3.394687f);
    EXPECT_EQ(a.Y2[23], 3.0f);
    // Stroke 3 of "1" is its foot; element 24 upward still zero.
    EXPECT_EQ(a.X1[3], 1.971563f);
    EXPECT_EQ(a.X2[3], 2.534063f);
    EXPECT_EQ(a.X1[24], 0.0f);
    EXPECT_EQ(a.X1[0], 0.0f);
}

}  // namespace
}  // namespace kov
