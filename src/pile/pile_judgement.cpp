// The judgement of the pile positions and the result list.
#include "pile/pile_judgement.h"

#include "platform/program_state.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"
#include "screen/text_viewer.h"

namespace kov {

namespace {

// The rule is built once, before any list is made, as 33 copies of the line character; w71 then
// pads it to the 71-wide field.
const std::string kRule = [] {
  std::string s;
  for (int i = 0; i < 33; ++i) s += "─";
  return s;
}();

// Left-aligned in a field of `width` bytes.
std::string field(const std::string& text, int width) {
  // The picture is `width` characters long: two ampersands around width−2 blanks. A width below 2
  // would make the blank count negative, so callers keep it at 2 or more.
  return format_picture_text("&" + std::string(width - 2, ' ') + "&", text);
}

std::string w71(const std::string& text) { return field(text, 71); }

// " ####.###" with its over/under text and the comparison with PFs.
std::string fs_text(float& fs, float pfs) {
  // A negative fs is written back through the reference as kPileSafeFs before the PFs comparison.
  // For example, fs = −0.5 and pfs = 1.2 give " under 0  OK". A value over 10 keeps its number and
  // is still compared: fs = 12 gives " over 10  OK".
  std::string text = format_picture(" ####.###", fs);
  if (fs < 0) {
    text = " under 0 ";
    fs = kPileSafeFs;
  } else if (fs > 10) {
    text = " over 10 ";
  }
  return text + (fs < pfs ? " NG" : " OK");
}

std::string trimmed(const char* picture, float v) { return trim_blanks(format_picture(picture, v)); }

}  // namespace

BoundaryJudgement PCALC_HAN0(float& fs1, float pr_mountain, float& fs2, float ru, float pr, float pfs) {
  BoundaryJudgement j;
  const std::string pr_text = format_picture(" ########.##", pr_mountain);
  const std::string fs1_text = fs_text(fs1, pfs), fs2_text = fs_text(fs2, pfs);

  std::string ru_text;
  // The product is taken in double and then narrowed to float; pile_result_lines computes 0.7×Pr
  // the same way. For example, pr = 100 gives 70: Ru = 120 is GOOD, 80 is SEMIGOOD and 50 is NG.
  const float pr07 = static_cast<float>(0.7f * double(pr));
  if (ru >= pr) {
    j.ru_word = "GOOD";
    ru_text = "クサビ杭 & せん断杭領域";
  } else if (pr07 <= ru) {
    j.ru_word = "SEMIGOOD";
    ru_text = "クサビ杭領域（変形係数の低減必要）";
  } else {
    j.ru_word = "NG";
    ru_text = "抑え杭領域";
  }
  // Only the NG word gets " NG" after the Ru figure; SEMIGOOD shows " OK" like GOOD.
  const std::string ru_field = format_picture(j.ru_word == "NG" ? " #########.## NG" : " #########.## OK", ru);

  // Only Fs2 below PFs is NG, whatever Fs1 is, and that text leaves out the Ru region. Only Fs1
  // below PFs is SEMIGOOD.
  if (fs1 >= pfs && fs2 >= pfs) {
    j.fs_word = "GOOD";
    j.text = "杭推奨領域              ／" + ru_text;
  } else if (fs1 < pfs && fs2 >= pfs) {
    j.fs_word = "SEMIGOOD";
    j.text = "杭可能(杭の谷側不安定)  ／" + ru_text;
  } else {
    j.fs_word = "NG";
    j.text = "杭不可能(杭山側で跳ね上げ)";
  }
  // Both texts are padded to 69 bytes so that, after the 11-byte X picture, each list line lines
  // up.
  j.text = field(j.text, 69);
  j.values = field(ru_field + " " + fs1_text + " " + fs2_text + " " + pr_text, 69);
  return j;
}

std::vector<std::string> pile_result_lines(PileBoundaries& b, float pr, float pfs) {
  std::vector<std::string> lines;
  const float pr07 = static_cast<float>(0.7f * double(pr));
  lines.push_back(w71(kRule));
  lines.push_back(w71("計画安全率 PFs = " + trimmed("########.##", pfs)));
  lines.push_back(w71("必要抑止力 Pr  = " + trimmed("########.##", pr) + ForceUnit));
  lines.push_back(w71("      0.7×Pr  = " + trimmed("########.##", pr07) + ForceUnit));
  lines.push_back(w71(kRule));
  const std::string blank(73, ' ');
  lines.push_back(blank);
  std::vector<std::string> values;
  // Only interior boundaries 1..n−1 are judged. Each judgement writes the replaced Fs1 and Fs2
  // back into b, so later drawing sees 1000000 where Fs was negative.
  for (int i = 1; i < b.n; ++i) {
    BoundaryJudgement j = PCALC_HAN0(b.fs1[i], b.pr_mountain[i], b.fs2[i], b.ru[i], pr, pfs);
    lines.push_back(format_picture("X=####.##  ", b.x[i]) + j.text);
    values.push_back(format_picture("####.## ", b.x[i]) + j.values);
    b.ru_word[i] = j.ru_word;
    b.fs_word[i] = j.fs_word;
  }
  lines.push_back(blank);
  lines.push_back(blank);
  lines.push_back(w71("   X            Ru        Fs1(谷側)    Fs2(跳上)      Pr(山側)    "));
  lines.push_back(w71(kRule));
  // The value rows are collected during the loop but placed after the column heading, below all
  // the judgement texts.
  lines.insert(lines.end(), values.begin(), values.end());
  lines.push_back(w71(kRule));
  return lines;
}

void PCALC_HANTEI(PileBoundaries& b, float pr, float pfs, std::vector<std::string>& lines) {
  lines = pile_result_lines(b, pr, pfs);
  // The viewer gets the list shifted by one, with an empty entry at index 0 ahead of the first
  // line.
  std::vector<std::string> shown{""};
  shown.insert(shown.end(), lines.begin(), lines.end());
  std::string key;
  INP_VIEW0("  ☆ 杭 の 適 正 位 置          << ESC / END >> ", 23, static_cast<int>(lines.size()), 7, shown, key);
}

}  // namespace kov
