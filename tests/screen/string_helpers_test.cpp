// String helpers and the name checks.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "screen/name_check.h"
#include "screen/string_helpers.h"

using namespace kov;

namespace {

std::vector<std::string> split(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> parts(3, "old");
  int16_t count = -1;
  MCOUNTER(text, delimiter, count, parts);
  EXPECT_GE(parts.size(), static_cast<std::size_t>(count) + 1);
  EXPECT_EQ(parts[0], "old");
  return std::vector<std::string>(parts.begin() + 1, parts.begin() + 1 + count);
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> w(2);
  int16_t count = -1;
  MCOUNT_SPACE(text, count, w);
  return std::vector<std::string>(w.begin() + 1, w.begin() + 1 + count);
}

std::string replaced(std::string text, const std::string& a, const std::string& b) {
  REPLACE(text, a, b);
  return text;
}

using V = std::vector<std::string>;

}  // namespace

TEST(StringHelpers, Trim) {
  EXPECT_EQ(trim_blanks(" 　a b　 "), "a b");
  EXPECT_EQ(trim_blanks("　"), "");
  EXPECT_EQ(trim_blanks("\x83\x81\x40"), "\x83\x81\x40");  // メ then "@": not a full-width blank
  EXPECT_EQ(upper_ascii("abz\x83\x61"), "ABZ\x83\x61");    // second bytes untouched
}

TEST(StringHelpers, Mcounter) {
  EXPECT_EQ(split("", "/"), V{""});
  EXPECT_EQ(split("2024/03/05", "/"), (V{"2024", "03", "05"}));
  EXPECT_EQ(split("2024/03/05/", "/"), (V{"2024", "03", "05", ""}));
  EXPECT_EQ(split(" 2024 / 03 /　05 ", "/"), (V{"2024", "03", "05"}));
  EXPECT_EQ(split("MODEL.SF", "."), (V{"MODEL", "SF"}));
  EXPECT_EQ(split("DATA\\SUB\\", "\\"), (V{"DATA", "SUB", ""}));
  EXPECT_EQ(split("a//b", "/"), (V{"a", "", "b"}));
  EXPECT_EQ(split("a/b", "//"), V{"a/b"});  // a longer delimiter never matches
  EXPECT_EQ(split("表A", "\\"), (V{"\x95", "A"}));  // byte by byte: the second byte 5C splits
  EXPECT_EQ(split(std::string(300, '/'), "/").size(), 301u);
}

TEST(StringHelpers, McountSpace) {
  EXPECT_EQ(words("  one two   three  "), (V{"one", "two", "three"}));
  EXPECT_EQ(words("x"), V{"x"});
  EXPECT_EQ(words(""), V{});
  EXPECT_EQ(words("    "), V{});
  EXPECT_EQ(words("a　b c"), (V{"a　b", "c"}));  // a full-width blank belongs to the word
}

TEST(StringHelpers, Replace) {
  EXPECT_EQ(replaced("abc", "x", "y"), "abc");
  EXPECT_EQ(replaced("a==>", "==>", " のとき逆算値 "), "a のとき逆算値 ");
  EXPECT_EQ(replaced("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(replaced("（Ｃ）（Ｄ）", "（", " ( "), " ( Ｃ） ( Ｄ）");
  EXPECT_EQ(replaced("ab", "b", "bb"), "abb");  // the replacement is not searched again
  EXPECT_EQ(replaced("x", "", "y"), "x");
  // "ア" is 83 41: an "A" is found only where a character starts
  EXPECT_EQ(replaced("\x83\x41" "A", "A", "B"), "\x83\x41" "B");
  EXPECT_EQ(replaced("λ=1×2", "λ", "Ramda"), "Ramda=1×2");
}

TEST(StringHelpers, TrimstrAndSort) {
  std::string r;
  TRIMSTR(" 1 , 2 ,3 ", ",", r);
  EXPECT_EQ(r, "123");

  std::vector<std::string> one{"", "z"};
  float m = -1;
  STR_SORT(one, 1, m);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(one[1], "z");

  std::vector<std::string> list{"zero", "b", "a", "b", "b", "\x95\x5c", "ab"};
  STR_SORT(list, 6, m);
  EXPECT_EQ(m, 4);
  // sorted: a ab b b b 表; the distinct ones first, the rest keep their sorted values
  EXPECT_EQ(list, (V{"zero", "a", "ab", "b", "\x95\x5c", "b", "\x95\x5c"}));
  STR_SORT(list, 0, m);
  EXPECT_EQ(m, 0);
}

TEST(NameCheck, RefusesNamesThatWouldChangeAPath) {
  for (const char* ok : {"MODEL1", "表", "表計算", "a.b", "データ 1"}) {
    EXPECT_EQ(name_refusal(ok), "") << cp932_to_utf8_lossy(ok);
  }
  for (const char* bad : {"a\\b", "a/b", "C:x", "..", "a..b", "a\"b", "a\tb", "\x7f", "\x81", "a<b", "a>b", "a|b",
                          "a*b", "a?b"}) {
    std::string m = name_refusal(bad);
    EXPECT_FALSE(m.empty()) << cp932_to_utf8_lossy(bad);
    EXPECT_TRUE(cp932_to_utf8(m).has_value());
  }
  EXPECT_EQ(quote_refusal("表 text"), "");
  EXPECT_FALSE(quote_refusal("say \"x\"").empty());
  // A double quote is never the second byte of a character: after a lone lead byte it is
  // still a quote, and so are "/" and ":" in a name.
  for (const char* bad : {"\x81\"", "ab\x81\",x", "\x95\x5c\x81\""}) EXPECT_FALSE(quote_refusal(bad).empty()) << bad;
  EXPECT_EQ(name_refusal("\x81/x"), name_refusal("a/b"));
  EXPECT_EQ(name_refusal("\x81:x"), name_refusal("a/b"));
}
