// The glyph table: spot strokes, extents, totals and whole-table invariants.
#include "strokefont/glyph_lookup.h"
#include "strokefont/glyph_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace kov {
namespace {

// One expected stroke k of a glyph, counted from 1 as the lookup counts it, with its start (x1,
// y1) and its end (x2, y2).
struct Spot {
    const char* key;
    int k;
    float x1, y1, x2, y2;
};

// First and last strokes (and a few in between) of glyphs of every group, typed from their tables.
const Spot kSpots[] = {
    // symbols
    {"+", 1, 0.1f, 3.0f, 5.5f, 3.0f},
    {"+", 2, 2.8f, 5.0f, 2.8f, 1.0f},
    {"=", 1, 1.738f, 3.375f, 7.36f, 3.375f},
    {"=", 2, 1.738f, 2.25f, 7.36f, 2.25f},
    {"*", 2, 5.5f, 4.875f, 0.1f, 0.75f},
    {"-", 1, 3.68f, 3.0f, 0.867f, 3.0f},
    {"/", 1, 5.6f, 4.875f, 0.0f, 0.75f},
    {"\xA5", 1, 1.4f, 2.75f, 1.3f, 2.85f},
    {"\xA5", 6, 1.3f, 2.85f, 1.5f, 2.85f},
    {":", 7, 1.4f, 4.55f, 1.3f, 4.4500003f},
    {":", 11, 1.4f, 4.3500004f, 1.4f, 4.55f},
    {":", 12, 1.3f, 4.4500003f, 1.5f, 4.4500003f},
    {".", 1, 1.4f, 0.75f, 1.3f, 0.85f},
    {".", 6, 1.3f, 0.85f, 1.5f, 0.85f},
    {"(", 1, 2.7f, 5.3f, 1.8f, 4.5f},
    {"(", 3, 1.8f, 1.125f, 2.7f, 0.37f},
    {")", 1, 1.1f, 0.37f, 2.0f, 1.125f},
    {")", 3, 2.0f, 4.5f, 1.1f, 5.3f},
    {"<", 2, 0.9f, 3.0f, 2.0f, 0.7f},
    {">", 1, 2.8f, 0.7f, 3.9f, 3.0f},
    {"'", 1, 1.72125f, 4.5f, 2.28f, 5.25f},
    // digits
    {"0", 1, 1.445f, 5.25f, 0.877f, 4.5f},
    {"0", 8, 2.85f, 5.25f, 1.445f, 5.25f},
    {"1", 3, 1.971563f, 0.375f, 2.534063f, 0.375f},
    {"2", 1, 0.871875f, 3.75f, 0.8775f, 4.5f},
    {"2", 14, 0.846563f, 0.375f, 3.659062f, 0.375f},
    {"3", 1, 0.874687f, 4.125f, 0.8775f, 4.5f},
    {"3", 9, 2.835f, 3.0f, 1.71f, 3.0f},
    {"3", 10, 1.71f, 3.0f, 2.835f, 3.0f},
    {"3", 18, 0.852188f, 1.125f, 0.855f, 1.5f},
    {"4", 1, 3.133f, 5.25f, 0.855f, 1.5f},
    {"4", 3, 3.133f, 5.25f, 3.133f, 0.375f},
    {"5", 1, 3.414375f, 5.25f, 1.1475f, 5.25f},
    {"5", 15, 1.15f, 1.125f, 1.1475f, 1.5f},
    {"6", 1, 0.863437f, 2.625f, 1.289531f, 3.1875f},
    {"6", 16, 0.859219f, 2.0625f, 0.870469f, 3.5625f},
    {"6", 23, 2.991094f, 5.0625f, 3.40875f, 4.5f},
    {"7", 5, 2.266875f, 2.25f, 2.252813f, 0.375f},
    {"8", 1, 1.71f, 3.0f, 1.150313f, 3.375f},
    {"8", 23, 3.394687f, 2.625f, 2.835f, 3.0f},
    {"9", 1, 1.133438f, 1.125f, 1.411875f, 0.75f},
    {"9", 22, 3.394687f, 2.625f, 3.681562f, 3.375f},
    // capitals A to F
    {"A", 1, 0.568125f, 0.75f, 1.130625f, 0.75f},
    {"A", 5, 1.423125f, 2.25f, 3.110625f, 2.25f},
    {"B", 1, 1.164375f, 5.25f, 1.130625f, 0.75f},
    {"B", 14, 2.818125f, 0.75f, 0.849375f, 0.75f},
    {"C", 1, 3.695625f, 5.25f, 3.687187f, 4.125f},
    {"C", 12, 3.6675f, 1.5f, 3.673125f, 2.25f},
    {"D", 10, 2.536875f, 0.75f, 0.88f, 0.75f},
    {"E", 7, 3.42f, 0.75f, 3.42f, 1.5f},
    {"F", 1, 0.88f, 5.25f, 3.69f, 5.25f},
    {"F", 6, 2.835f, 3.375f, 2.835f, 2.625f},
    // capitals G to N
    {"G", 1, 3.40875f, 4.5f, 2.851875f, 5.25f},
    {"G", 14, 3.394687f, 2.625f, 3.380625f, 0.75f},
    {"H", 7, 3.112f, 0.75f, 3.68f, 0.75f},
    {"I", 1, 2.0f, 5.25f, 2.56f, 5.25f},
    {"J", 6, 1.13625f, 1.5f, 1.139063f, 1.875f},
    {"K", 6, 1.994063f, 3.375f, 3.380625f, 0.75f},
    {"L", 4, 3.661875f, 0.75f, 3.6675f, 1.5f},
    {"M", 1, 0.286875f, 0.75f, 0.849375f, 0.75f},
    {"M", 8, 3.661875f, 0.75f, 4.224375f, 0.75f},
    {"N", 6, 3.414375f, 5.25f, 3.976875f, 5.25f},
    // capitals O to R
    {"O", 1, 1.133438f, 1.125f, 0.855f, 1.5f},
    {"O", 16, 1.693125f, 0.75f, 1.133438f, 1.125f},
    {"P", 9, 2.835f, 3.0f, 1.16f, 3.0f},
    {"Q", 17, 1.414688f, 1.125f, 1.982813f, 1.875f},
    {"Q", 22, 3.943125f, 0.75f, 4.227188f, 1.125f},
    {"R", 10, 1.99125f, 3.0f, 3.661875f, 0.75f},
    // capitals S to Z
    {"S", 1, 3.695625f, 5.25f, 3.687187f, 4.125f},
    {"S", 17, 0.857813f, 1.875f, 0.849375f, 0.75f},
    {"T", 4, 2.28f, 5.25f, 2.28f, 0.75f},
    {"U", 8, 3.102188f, 1.125f, 3.39f, 1.5f},
    {"W", 7, 3.695625f, 5.25f, 4.258125f, 5.25f},
    {"X", 5, 3.66f, 5.25f, 0.88f, 0.75f},
    {"Y", 5, 2.26f, 2.625f, 2.26f, 0.75f},
    {"Z", 5, 3.661875f, 0.75f, 3.6675f, 1.5f},
    // small a to f
    {"a", 6, 3.11f, 2.625f, 1.988438f, 2.625f},
    {"a", 12, 2.536875f, 0.75f, 3.11f, 1.5f},
    {"b", 9, 1.974375f, 0.75f, 1.42f, 1.5f},
    {"d", 8, 3.1f, 1.5f, 3.1f, 5.25f},
    {"d", 10, 3.1f, 1.5f, 3.1f, 0.75f},
    {"e", 1, 1.141875f, 2.25f, 3.391875f, 2.25f},
    {"e", 9, 2.818125f, 0.75f, 3.102188f, 1.125f},
    {"f", 6, 0.871875f, 3.75f, 3.121875f, 3.75f},
    // small g to m
    {"g", 10, 3.389063f, 1.875f, 3.380625f, 0.75f},
    {"g", 13, 1.40625f, 0.0f, 1.127813f, 0.375f},
    {"i", 1, 2.289375f, 5.25f, 2.28375f, 4.5f},
    {"j", 6, 1.6875f, 0.0f, 1.409063f, 0.375f},
    {"k", 5, 3.121875f, 3.75f, 1.445f, 1.875f},
    {"m", 13, 3.380625f, 0.75f, 3.943125f, 0.75f},
    // small n to z
    {"n", 1, 1.153125f, 3.75f, 1.43f, 3.75f},
    {"n", 8, 3.099375f, 0.75f, 3.661875f, 0.75f},
    {"p", 2, 1.434375f, 3.75f, 1.40625f, 0.0f},
    {"q", 10, 3.107813f, 1.875f, 3.09375f, 0.0f},
    {"s", 1, 3.11625f, 3.0f, 3.119062f, 3.375f},
    {"s", 15, 1.133438f, 1.125f, 1.13625f, 1.5f},
    {"w", 5, 0.309375f, 3.75f, 0.871875f, 3.75f},
    {"w", 6, 3.684375f, 3.75f, 4.246875f, 3.75f},
    {"y", 7, 1.40625f, 0.0f, 1.127813f, 0.375f},
    {"z", 7, 3.380625f, 0.75f, 3.38625f, 1.5f},
    // label characters 断 to 抗
    {"断", 1, 0.64125f, 5.25f, 0.568125f, 0.375f},
    {"断", 14, 5.703751f, 5.25f, 6.828751f, 5.25f},
    {"断", 17, 7.363125f, 3.375f, 7.3125f, 0.0f},
    {"面", 1, 0.64125f, 5.25f, 8.516251f, 5.25f},
    {"面", 11, 3.3975f, 1.5f, 5.6475f, 1.5f},
    {"図", 4, 7.875f, 0.0f, 1.125f, 0.0f},
    {"図", 16, 4.53375f, 2.25f, 6.204375f, 1.125f},
    {"有", 9, 2.851875f, 2.625f, 6.789375f, 2.625f},
    {"抗", 12, 8.4375f, 0.0f, 8.454375f, 1.125f},
    // 抵 to β
    {"抵", 10, 6.266251f, 5.25f, 7.959374f, 5.625f},
    {"抵", 16, 8.488125f, 3.375f, 3.988125f, 3.375f},
    {"抵", 17, 2.8125f, 0.0f, 6.75f, 0.0f},
    {"効", 1, 2.896875f, 5.625f, 2.885625f, 4.875f},
    {"効", 15, 5.630625f, 0.375f, 5.0625f, 0.0f},
    {"力", 1, 0.624375f, 4.125f, 7.936874f, 4.125f},
    {"力", 8, 2.835f, 1.5f, 0.5625f, 0.0f},
    {"α", 1, 7.363125f, 3.375f, 6.789375f, 2.625f},
    {"α", 11, 6.76125f, 0.75f, 7.32375f, 0.75f},
    {"β", 3, 4.578751f, 5.25f, 5.703751f, 5.25f},
    {"β", 15, 2.835f, 1.5f, 2.84625f, 2.25f},
    // δ to り
    {"δ", 1, 5.11875f, 3.75f, 3.99375f, 3.75f},
    {"δ", 13, 5.703751f, 5.25f, 6.260625f, 4.875f},
    {"す", 1, 0.63f, 4.5f, 1.186875f, 4.125f},
    {"す", 17, 3.94875f, 0.75f, 2.255625f, 0.375f},
    {"べ", 6, 6.811874f, 4.125f, 6.255f, 4.5f},
    {"べ", 7, 7.948125f, 4.875f, 7.391251f, 5.25f},
    {"り", 14, 5.07375f, 0.75f, 3.380625f, 0.375f},
    // 地 to ー
    {"地", 9, 8.454375f, 1.125f, 8.443125f, 0.375f},
    {"地", 14, 6.271874f, 5.625f, 6.204375f, 1.125f},
    {"表", 4, 8.476875f, 2.625f, 0.601875f, 2.625f},
    {"表", 15, 7.875f, 0.0f, 8.4375f, 0.0f},
    {"ア", 2, 7.948125f, 4.875f, 7.936874f, 4.125f},
    {"ア", 8, 2.255625f, 0.375f, 1.693125f, 0.375f},
    {"ン", 6, 7.92f, 3.0f, 7.931251f, 3.75f},
    {"カ", 1, 1.186875f, 4.125f, 7.374374f, 4.125f},
    {"ー", 1, 1.175625f, 3.375f, 2.01375f, 3.0f},
    {"ー", 4, 6.519375f, 3.375f, 7.925625f, 3.375f},
};

// ASSERT_GE makes sure stroke k exists before element k is read. The comparisons are exact float
// equality, so each typed literal must be the very float the table holds.
TEST(GlyphTable, SpotStrokesMatchTheirTables) {
    for (const Spot& s : kSpots) {
        StrokeArrays a;
        ASSERT_GE(NUMBECTOR(s.key, a), s.k) << s.key;
        EXPECT_EQ(a.X1[s.k], s.x1) << s.key << " stroke " << s.k;
        EXPECT_EQ(a.Y1[s.k], s.y1) << s.key << " stroke " << s.k;
        EXPECT_EQ(a.X2[s.k], s.x2) << s.key << " stroke " << s.k;
        EXPECT_EQ(a.Y2[s.k], s.y2) << s.key << " stroke " << s.k;
    }
}

// Values a float step off the design grid are kept as they stand.
TEST(GlyphTable, OffGridValuesAreKept) {
    // 4.4500003f is not the float nearest 4.45. It is 5.3f - 0.85f worked out in single precision,
    // which is how the upper dot of ":" gets its y. A spot typed as 4.45 would therefore fail.
    EXPECT_NE(4.4500003f, 4.45f);
    EXPECT_EQ(5.3f - 0.85f, 4.4500003f);
    EXPECT_EQ(5.3f - 0.95f, 4.3500004f);
    // The label x values ending in ...251 or ...874 are each a float step away from the round grid
    // value. This is why the spots keep them exactly as they stand.
    EXPECT_NE(6.266251f, 6.26625f);
    EXPECT_NE(7.936874f, 7.936875f);
    EXPECT_NE(4.578751f, 4.57875f);
    EXPECT_NE(7.931251f, 7.93125f);
}

// A set of keys together with the bounding box over all of their strokes.
struct Extent {
    std::vector<const char*> keys;
    float xmin, xmax, ymin, ymax;
};

// Smallest and largest x and y over the strokes of the glyphs of the given keys.
Extent measure(const std::vector<const char*>& keys) {
    // The bounds start at opposite infinities, so the first endpoint sets all four. Example: "-"
    // has one stroke from (3.68, 3.0) to (0.867, 3.0), which gives x 0.867..3.68 and y 3.0..3.0. A
    // key with no glyph fails EXPECT_GT and adds no points.
    Extent e{keys, INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const char* key : keys) {
        StrokeArrays a;
        const int n = NUMBECTOR(key, a);
        EXPECT_GT(n, 0) << key;
        for (int k = 1; k <= n; ++k) {
            // Both endpoints of each stroke count, so a box edge can come from either the start or
            // the end of a stroke.
            for (float x : {a.X1[k], a.X2[k]}) e.xmin = std::min(e.xmin, x), e.xmax = std::max(e.xmax, x);
            for (float y : {a.Y1[k], a.Y2[k]}) e.ymin = std::min(e.ymin, y), e.ymax = std::max(e.ymax, y);
        }
    }
    return e;
}

// Single-key rows check one glyph. Group rows take one box over all the listed keys: for example,
// the symbols span x from 0.0 (the end of "/") to 7.36 (the end of "=").
TEST(GlyphTable, GlyphAndGroupExtents) {
    const Extent extents[] = {
        {{"+"}, 0.1f, 5.5f, 1.0f, 5.0f},
        {{"="}, 1.738f, 7.36f, 2.25f, 3.375f},
        {{"*"}, 0.1f, 5.5f, 0.75f, 4.875f},
        {{"-"}, 0.867f, 3.68f, 3.0f, 3.0f},
        {{"/"}, 0.0f, 5.6f, 0.75f, 4.875f},
        {{"・"}, 1.3f, 1.5f, 2.75f, 2.95f},
        {{":"}, 1.3f, 1.5f, 0.75f, 4.55f},
        {{"."}, 1.3f, 1.5f, 0.75f, 0.95f},
        {{"("}, 1.8f, 2.7f, 0.37f, 5.3f},
        {{")"}, 1.1f, 2.0f, 0.37f, 5.3f},
        {{"<"}, 0.9f, 2.0f, 0.7f, 5.3f},
        {{">"}, 2.8f, 3.9f, 0.7f, 5.3f},
        {{"'"}, 1.72125f, 2.28f, 4.5f, 5.25f},
        {{"0"}, 0.877f, 3.4f, 0.375f, 5.25f},
        {{"M"}, 0.286875f, 4.258125f, 0.75f, 5.25f},
        {{"S"}, 0.849375f, 3.695625f, 0.75f, 5.25f},
        {{"T"}, 0.59625f, 3.976875f, 0.75f, 5.25f},
        {{"U"}, 0.601875f, 3.976875f, 0.75f, 5.25f},
        {{"V"}, 0.601875f, 3.976875f, 0.75f, 5.25f},
        {{"W"}, 0.320625f, 4.258125f, 0.75f, 5.25f},
        {{"X"}, 0.568125f, 3.976875f, 0.75f, 5.25f},
        {{"Y"}, 0.601875f, 3.976875f, 0.75f, 5.25f},
        {{"Z"}, 0.849375f, 3.695625f, 0.75f, 5.25f},
        {{"a"}, 1.133438f, 3.380625f, 0.75f, 3.75f},
        {{"b"}, 1.164375f, 3.3975f, 0.75f, 5.25f},
        {{"c"}, 1.13625f, 3.3975f, 0.75f, 3.75f},
        {{"d"}, 1.4175f, 3.380625f, 0.75f, 5.25f},
        {{"e"}, 1.13625f, 3.3975f, 0.75f, 3.75f},
        {{"f"}, 0.871875f, 3.130312f, 0.75f, 5.25f},
        {{"g"}, 1.127813f, 3.684375f, 0.0f, 3.75f},
        {{"h"}, 1.130625f, 3.661875f, 0.75f, 5.25f},
        {{"i"}, 1.974375f, 2.536875f, 0.75f, 5.25f},
        {{"j"}, 1.409063f, 2.57f, 0.0f, 5.25f},
        {{"k"}, 1.130625f, 3.661875f, 0.75f, 5.25f},
        {{"l"}, 1.974375f, 2.536875f, 0.75f, 5.25f},
        {{"m"}, 0.568125f, 3.943125f, 0.75f, 3.75f},
        {{"w"}, 0.309375f, 4.246875f, 0.75f, 3.75f},
        {{"α"}, 2.266875f, 7.363125f, 0.75f, 3.75f},
        {{"β"}, 2.25f, 6.260625f, 0.0f, 5.25f},
        {{"δ"}, 2.829375f, 6.260625f, 0.75f, 5.25f},
        {{"ー"}, 1.175625f, 7.925625f, 3.0f, 3.375f},
        // groups
        {{"+", "=", "*", "-", "/", "・", ":", ".", "(", ")", "<", ">", "'"}, 0.0f, 7.36f, 0.37f, 5.3f},
        {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 0.846563f, 3.695625f, 0.375f, 5.25f},
        {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
          "S", "T", "U", "V", "W", "X", "Y", "Z"},
         0.286875f, 4.258125f, 0.75f, 5.25f},
        {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
          "s", "t", "u", "v", "w", "x", "y", "z"},
         0.309375f, 4.246875f, 0.0f, 5.25f},
        {{"断", "面", "図", "有", "抗"}, 0.568125f, 8.516251f, 0.0f, 5.625f},
        {{"抵", "効", "力"}, 0.5625f, 8.499374f, 0.0f, 5.625f},
        {{"δ", "す", "べ", "り"}, 0.6075f, 7.948125f, 0.375f, 5.25f},
        {{"地", "表"}, 0.57375f, 8.476875f, 0.0f, 5.625f},
        {{"ア", "ン", "カ", "ー"}, 0.635625f, 7.948125f, 0.375f, 5.25f},
        {{"断", "面", "図", "有", "抗", "抵", "効", "力", "す", "べ", "り", "地", "表", "ア", "ン", "カ", "ー"},
         0.5625f, 8.516251f, 0.0f, 5.625f},
        {{"α", "β", "δ"}, 2.25f, 7.363125f, 0.0f, 5.25f},
    };
    for (const Extent& want : extents) {
        const Extent got = measure(want.keys);
        // The first key names the row in failure messages.
        const std::string name = want.keys.front();
        EXPECT_EQ(got.xmin, want.xmin) << name;
        EXPECT_EQ(got.xmax, want.xmax) << name;
        EXPECT_EQ(got.ymin, want.ymin) << name;
        EXPECT_EQ(got.ymax, want.ymax) << name;
    }
}

TEST(GlyphTable, TotalsAndLayout) {
    int keys = 0, strokes = 0, largest = 0, smallest = 1000;
    std::set<std::string_view> distinct;
    // The raw entries must be packed with no gaps: each entry's first index equals the running
    // total of strokes before it. Entry 1 ("＋") starts at 0 with 2 strokes, so entry 2 starts at 2
    // and entry 3 at 4.
    for (int i = 0; i < kGlyphEntryCount; ++i) {
        const GlyphEntry& e = kGlyphEntries[i];
        EXPECT_EQ(e.first, strokes) << i;  // each entry's strokes follow the previous entry's
        strokes += e.count;
        largest = std::max<int>(largest, e.count);
        smallest = std::min<int>(smallest, e.count);
        // Empty key slots are skipped. 107 keys over 95 entries means 12 keys come beyond each
        // entry's first one, and the set check proves no key is used twice.
        for (std::string_view k : e.keys) {
            if (k.empty()) continue;
            ++keys;
            distinct.insert(k);
        }
        EXPECT_FALSE(e.keys[0].empty()) << i;
    }
    // The counted total must match the stroke-array constant. The largest count, 23, must be
    // within kStrokeArrayBound, because a lookup writes elements 1..n.
    EXPECT_EQ(kGlyphEntryCount, 95);
    EXPECT_EQ(keys, 107);
    EXPECT_EQ(distinct.size(), 107u);
    EXPECT_EQ(strokes, 856);
    EXPECT_EQ(kGlyphStrokeCount, 856);
    EXPECT_EQ(largest, 23);
    EXPECT_EQ(smallest, 1);
    EXPECT_LE(largest, kStrokeArrayBound);

    // Table order at the group boundaries (entry numbers from 1).
    const std::pair<int, const char*> order[] = {
        {1, "＋"}, {8, "."}, {13, "’"}, {14, "0"}, {23, "9"}, {24, "A"}, {49, "Z"}, {50, "a"},
        {75, "z"}, {76, "断"}, {83, "力"}, {84, "α"}, {86, "δ"}, {87, "す"}, {95, "ー"},
    };
    // Entries are numbered from 1 here, hence entry - 1. For example, entry 14 "0" starts the
    // digits and entry 24 "A" starts the letters.
    for (const auto& [entry, key] : order) EXPECT_EQ(kGlyphEntries[entry - 1].keys[0], key) << entry;
    // Letters from entry 24 on have one key each.
    for (int i = 23; i < kGlyphEntryCount; ++i) EXPECT_TRUE(kGlyphEntries[i].keys[1].empty()) << i;
}

// Checks every stored stroke of every entry. Each stroke must lie inside the box x 0..8.516251 and
// y 0..5.625, and none may have zero length.
TEST(GlyphTable, WholeTableInvariants) {
    for (int i = 0; i < kGlyphEntryCount; ++i) {
        const GlyphEntry& e = kGlyphEntries[i];
        for (int k = 0; k < e.count; ++k) {
            const GlyphStroke& s = kGlyphStrokes[e.first + k];
            const std::string where = std::string(e.keys[0]) + " stroke " + std::to_string(k + 1);
            for (float x : {s.x1, s.x2}) {
                EXPECT_GE(x, 0.0f) << where;
                EXPECT_LE(x, 8.516251f) << where;
            }
            for (float y : {s.y1, s.y2}) {
                EXPECT_GE(y, 0.0f) << where;
                EXPECT_LE(y, 5.625f) << where;
                EXPECT_LT(y, 6.0f) << where;
            }
            EXPECT_FALSE(s.x1 == s.x2 && s.y1 == s.y2) << "zero length: " << where;
            // Only the middle bar of "3" is drawn twice (back along itself).
            for (int j = 0; j < k; ++j) {
                // Each stroke k is compared with every earlier stroke j of the same glyph, in both
                // directions. The only repeat allowed is stroke 10 of "3", which goes back along
                // stroke 9: (2.835, 3) to (1.71, 3), then the reverse.
                const GlyphStroke& t = kGlyphStrokes[e.first + j];
                const bool same = t.x1 == s.x1 && t.y1 == s.y1 && t.x2 == s.x2 && t.y2 == s.y2;
                const bool reversed = t.x1 == s.x2 && t.y1 == s.y2 && t.x2 == s.x1 && t.y2 == s.y1;
                if (same || reversed) {
                    EXPECT_EQ(e.keys[0], "3") << where << " repeats stroke " << j + 1;
                    EXPECT_TRUE(reversed && j == 8 && k == 9) << where;
                }
            }
            // Digits: y on the 0.1875 grid; letters, labels and Greek: y on the 0.375 grid.
            if (i >= 13) {
                // Indices 13..22 are the digits, on a 0.1875 step; everything from index 23 is on
                // a 0.375 step. The symbols, indices 0..12, are not checked, since they hold
                // values like 0.37 and 5.3. fmod gives exactly 0 because these multiples are exact
                // binary fractions, for example 5.0625 = 27 × 0.1875.
                const double step = i < 23 ? 0.1875 : 0.375;
                for (float y : {s.y1, s.y2}) EXPECT_EQ(std::fmod(double(y), step), 0.0) << where;
            }
        }
    }
}

// Float ulps between two positive values.
std::int64_t ulps(float a, float b) {
    // The float bits are copied into integers. For positive floats, integer order matches value
    // order, so the difference counts the representable steps between the two values. This holds
    // only when both values are non-negative.
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    return std::llabs(std::int64_t(ia) - ib);
}

// The last fifteen glyphs: x within two float steps of 0.5625 c + 0.005625 r, y = 0.375 r.
TEST(GlyphTable, LastGlyphsSitOnTheSlantedGrid) {
    // Each x should be 0.5625·c plus a slant of 0.005625 per row r. Example: 力 stroke 1 starts at
    // (0.624375, 4.125), so r = 11. The slant is 0.061875, the rest is 0.5625, so c = 1 and the
    // grid value is 0.624375.
    for (const char* key : {"抵", "効", "力", "α", "β", "δ", "す", "べ", "り", "地", "表", "ア",
                            "ン", "カ", "ー"}) {
        StrokeArrays a;
        const int n = NUMBECTOR(key, a);
        // ー also uses half columns. Its stroke 1 ends at (2.01375, 3.0), so r = 8, and (2.01375 -
        // 0.045) / 0.5625 = 3.5.
        const double column_step = std::string(key) == "ー" ? 0.5 : 1.0;
        for (int k = 1; k <= n; ++k) {
            for (auto [x, y] : {std::pair{a.X1[k], a.Y1[k]}, std::pair{a.X2[k], a.Y2[k]}}) {
                // y must sit on a whole row of 0.375 before the column is worked out from x.
                const double r = double(y) / 0.375;
                ASSERT_EQ(r, std::round(r)) << key << k;
                // The slant is removed first, then the result is rounded to the nearest allowed
                // column step.
                const double c = std::round((x - 0.005625 * r) / 0.5625 / column_step) * column_step;
                EXPECT_GE(c, 1.0) << key << k;
                EXPECT_LE(c, 15.0) << key << k;
                const float grid = float(0.5625 * c + 0.005625 * r);
                // Two float steps of tolerance let through values like 抵 stroke 10's 6.266251,
                // which sits beside the grid value 6.26625 (r = 14, c = 11).
                EXPECT_LE(ulps(x, grid), 2) << key << " stroke " << k << " x " << x;
            }
        }
    }
}

// Looks the glyph up into fresh arrays and returns stroke k as a GlyphStroke. EXPECT_GE records a
// failure when the glyph has fewer than k strokes, but it does not stop the test.
GlyphStroke stroke(const char* key, int k) {
    StrokeArrays a;
    EXPECT_GE(NUMBECTOR(key, a), k) << key;
    return {a.X1[k], a.Y1[k], a.X2[k], a.Y2[k]};
}

bool equal(const GlyphStroke& a, const GlyphStroke& b, bool reversed) {
    // When reversed, b's endpoints are swapped first. memcmp then demands bit-identical floats
    // rather than close ones.
    const GlyphStroke c = reversed ? GlyphStroke{b.x2, b.y2, b.x1, b.y1} : b;
    return std::memcmp(&a, &c, sizeof a) == 0;
}

// Pieces that glyphs share are the same values, not near copies.
TEST(GlyphTable, SharedPiecesAreIdentical) {
    // Describes a run of count strokes in glyph a, starting at a_first, that equals a run in glyph
    // b starting at b_first.
    struct Shared {
        const char* a;
        int a_first;
        const char* b;
        int b_first;
        int count;
        bool reversed;  // b runs the other way: stroke a_first + i is b_first - i reversed
    };
    // Example: {"8", 16, "3", 17, 6, true} means strokes 16..21 of "8" equal strokes 17, 16, … 12
    // of "3", each one reversed.
    const Shared shared[] = {
        {"2", 2, "3", 2, 5, false},  {"2", 2, "8", 4, 5, false},  {"8", 16, "3", 17, 6, true},
        {"1", 3, "9", 3, 1, false},  {"1", 3, "5", 12, 1, true},  {"'", 1, "1", 1, 1, false},
        {".", 1, ":", 1, 6, false},  {"B", 2, "P", 3, 6, false},  {"B", 2, "R", 3, 7, false},
        {"B", 3, "O", 8, 2, false},  {"B", 3, "Q", 8, 2, false},  {"B", 12, "O", 13, 2, false},
        {"B", 11, "C", 12, 1, true}, {"O", 1, "Q", 1, 16, false}, {"C", 3, "G", 2, 2, false},
        {"C", 6, "G", 6, 4, false},  {"D", 8, "G", 12, 2, true},  {"D", 1, "E", 1, 1, false},
        {"D", 1, "F", 3, 1, false},  {"H", 2, "K", 2, 1, false},  {"H", 2, "L", 2, 1, false},
        {"H", 2, "R", 1, 1, false},  {"A", 1, "N", 1, 1, false},  {"K", 1, "L", 1, 2, false},
        {"K", 2, "R", 1, 2, false},  {"K", 3, "P", 1, 1, false},  {"R", 11, "Q", 21, 1, false},
        {"β", 3, "δ", 12, 2, false},
    };
    for (const Shared& s : shared) {
        for (int i = 0; i < s.count; ++i) {
            // For a reversed run, b's stroke index counts down while a's counts up.
            const int kb = s.reversed ? s.b_first - i : s.b_first + i;
            EXPECT_TRUE(equal(stroke(s.a, s.a_first + i), stroke(s.b, kb), s.reversed))
                << s.a << " " << s.a_first + i << " / " << s.b << " " << kb;
        }
    }
}

// The upper dot of ":" is the lower dot reflected in y = 2.65, computed in single precision.
TEST(GlyphTable, ColonUpperDotIsTheLowerOneReflected) {
    // Strokes 1..6 are the lower dot and 7..12 the upper one. Example: stroke 1 y1 0.75 gives
    // 4.55, and y2 0.85 gives 4.4500003, matching the spots for stroke 7.
    for (int k = 1; k <= 6; ++k) {
        const GlyphStroke lower = stroke(":", k), upper = stroke(":", k + 6);
        EXPECT_EQ(upper.x1, lower.x1) << k;
        EXPECT_EQ(upper.x2, lower.x2) << k;
        EXPECT_EQ(upper.y1, 5.3f - lower.y1) << k;
        EXPECT_EQ(upper.y2, 5.3f - lower.y2) << k;
    }
}

// Where strokes join into one pen path, and where a path starts afresh.
TEST(GlyphTable, ChainsJoinWhereStated) {
    // True only when stroke k starts exactly where stroke k - 1 ended.
    auto joined = [](const char* key, int k) {  // stroke k starts where stroke k - 1 ended
        const GlyphStroke a = stroke(key, k - 1), b = stroke(key, k);
        return a.x2 == b.x1 && a.y2 == b.y1;
    };
    // S, e, s and り are each one unbroken chain from stroke 1. In X and H, no stroke starts where
    // the previous one ended.
    for (int k = 2; k <= 17; ++k) EXPECT_TRUE(joined("S", k)) << k;
    for (int k = 2; k <= 9; ++k) EXPECT_TRUE(joined("e", k)) << k;
    for (int k = 2; k <= 15; ++k) EXPECT_TRUE(joined("s", k)) << k;
    for (int k = 2; k <= 14; ++k) EXPECT_TRUE(joined("り", k)) << k;
    for (int k = 2; k <= 6; ++k) EXPECT_FALSE(joined("X", k)) << k;
    for (int k = 2; k <= 7; ++k) EXPECT_FALSE(joined("H", k)) << k;

    // Each returns one endpoint as a pair, so the checks below compare both coordinates exactly.
    auto start = [](const char* key, int k) { GlyphStroke s = stroke(key, k); return std::pair{s.x1, s.y1}; };
    auto end = [](const char* key, int k) { GlyphStroke s = stroke(key, k); return std::pair{s.x2, s.y2}; };
    // The closed outlines of O, 0 and o return to their first point, and 図 closes its frame on
    // stroke 4.
    EXPECT_EQ(end("O", 16), start("O", 1));
    EXPECT_EQ(end("0", 8), start("0", 1));
    EXPECT_EQ(end("o", 8), start("o", 1));
    EXPECT_EQ(end("図", 4), start("図", 1));
    // These joins meet a stroke that is not the previous one, for example 面 strokes 2 and 7 end at
    // the same point.
    EXPECT_EQ(end("面", 7), end("面", 2));
    EXPECT_EQ(end("9", 22), end("9", 7));
    // Strokes 1 and 3 of "4" both start at (3.133, 5.25).
    EXPECT_EQ(start("4", 3), start("4", 1));
    EXPECT_EQ(start("g", 10), end("g", 7));
    EXPECT_EQ(start("δ", 9), end("δ", 8));
    EXPECT_EQ(start("δ", 9), start("δ", 1));
    EXPECT_EQ(start("d", 10), start("d", 8));
}

}  // namespace
}  // namespace kov
