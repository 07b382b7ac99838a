// The slope model file: bytes written, reading back, unit warnings and bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "engine/model_file.h"
#include "engine/work_files.h"
#include "model_fixture.h"
#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

using namespace kov;
using namespace kov::test;

namespace {

using ModelFile = GoldenFileTest;

// The golden file with line `index` (0-based) replaced.
std::string with_line(std::string bytes, int index, const std::string& line) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = bytes.find("\r\n", start) + 2;
  std::size_t end = bytes.find("\r\n", start);
  return bytes.replace(start, end - start, line);
}

// TEST1.SF holding the bytes is refused with a message that starts as given, and the model
// in memory stays as it was.
void expect_refused(const std::string& bytes, const char* what, const std::string& message_start) {
  write_bytes("TEST1.SF", bytes);
  const SlopeModel original = test1_model();
  SlopeModel m = original;
  ModelFileResult r = read_model_file("", m, ModelFileTarget::Own);
  EXPECT_FALSE(r.ok) << what;
  EXPECT_EQ(r.error.rfind(message_start, 0), 0u) << what << ": " << cp932_to_utf8_lossy(r.error);
  EXPECT_EQ(m, original) << what;
}

}  // namespace

TEST_F(ModelFile, WritesTheModelAndItsBackupByteForByte) {
  SlopeModel m = test1_model();
  ModelFileResult r = write_model_file("", m, ModelFileTarget::Own);
  ASSERT_TRUE(r.ok) << r.error;
  r = write_model_file("", m, ModelFileTarget::Backup);
  ASSERT_TRUE(r.ok) << r.error;
  const std::string expected = golden("engine/TEST1.SF");
  EXPECT_EQ(read_bytes("TEST1.SF"), expected) << first_difference(expected, read_bytes("TEST1.SF"));
  EXPECT_EQ(read_bytes("BACKUP.FDT"), expected) << first_difference(expected, read_bytes("BACKUP.FDT"));
  EXPECT_EQ(win().row_text(0, 0, 11), "FILE OUT(3)");
  EXPECT_EQ(win().row_text(1, 0, 30), "DATE(26/12/14)  TIME(09:05:03)");
  // Nothing but the two files is left in the folder (the rename leaves no temporary).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST_F(ModelFile, TheFillStratumIsWrittenAsTheGroundSurface) {
  // The fill stratum's own line differs from the surface after fill and cut: the file
  // holds the surface, as in the golden file, and reads back with it in both places.
  SlopeModel m = test1_model();
  m.stratum[3].top = line_of({{0, 12}, {100, 12}});
  ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
  const std::string expected = golden("engine/TEST1.SF");
  EXPECT_EQ(read_bytes("TEST1.SF"), expected) << first_difference(expected, read_bytes("TEST1.SF"));
  EXPECT_NE(expected.find("     0.000    10.000\r\n    20.000    10.000\r\n    27.500    15.000\r\n"
                          "   100.000    15.250\r\n -9999.000     0.000\r\n"),
            std::string::npos);
  SlopeModel back;
  back.name = "TEST1";
  ASSERT_TRUE(read_model_file("", back, ModelFileTarget::Own).ok);
  EXPECT_EQ(back.stratum[3].top, m.surface);
  EXPECT_EQ(back.surface, m.surface);
}

TEST_F(ModelFile, ReadsBackWhatWasWritten) {
  write_bytes("TEST1.SF", golden("engine/TEST1.SF"));
  write_bytes("BACKUP.FDT", golden("engine/TEST1.SF"));
  SlopeModel m;
  m.name = "TEST1";
  ModelFileResult r = read_model_file("", m, ModelFileTarget::Own);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.warning, "");
  EXPECT_EQ(m, test1_model());

  // From the model's own file the chosen name stays; from the backup line 2 names it.
  write_bytes("OTHER.SF", golden("engine/TEST1.SF"));
  SlopeModel other;
  other.name = "OTHER";
  ASSERT_TRUE(read_model_file("", other, ModelFileTarget::Own).ok);
  EXPECT_EQ(other.name, "OTHER");
  other.name = "OTHER";
  ASSERT_TRUE(read_model_file("", other, ModelFileTarget::Backup).ok);
  EXPECT_EQ(other.name, "TEST1");
}

TEST_F(ModelFile, UnitWarnings) {
  const std::string file = golden("engine/TEST1.SF");
  struct Case {
    const char* what;
    const char* flag;
    const char* selector;
    std::string line3;
    float gamma_t;
    std::string warning;
  };
  const std::string unit_differs = "単位系が異なりますが、続けますか？";
  const std::string factor_differs = "ＳＩ単位系ですが変換率が異なります。続けますか？";
  const std::string may_differ = "単位系が異なる可能性があります。続けますか？";
  const Case cases[] = {
      {"same units", "Y", "1", R"("26/12/14","09:05:03","Y/1/1/ 1.5/-2")", 18, ""},
      {"program in tf", "N", "1", R"("26/12/14","09:05:03","Y/1/1/ 1.5/-2")", 18, unit_differs},
      {"other SI factor", "Y", " 2", R"("26/12/14","09:05:03","Y/1/1/ 1.5/-2")", 18, factor_differs},
      {"both differ: the factor wins", "N", "2", R"("26/12/14","09:05:03","Y/1/1/ 1.5/-2")", 18, factor_differs},
      {"tf file, other factor", "N", "2", R"("26/12/14","09:05:03","N/1/1/ 0/ 0")", 18, ""},
      {"no unit information, SI, gamma 18", "Y", "1", R"("26/12/14","09:05:03","")", 18, ""},
      {"no unit information, SI, gamma 1.8", "Y", "1", R"("26/12/14","09:05:03","")", 1.8f, may_differ},
      {"no unit information, SI, gamma 4", "Y", "1", R"("26/12/14","09:05:03","")", 4, ""},
      {"no unit information, tf, gamma 4", "N", "1", R"("26/12/14","09:05:03","")", 4, may_differ},
      {"no unit information, tf, gamma 1.8", "N", "1", R"("26/12/14","09:05:03","")", 1.8f, ""},
  };
  for (const Case& k : cases) {
    std::string bytes = with_line(file, 2, k.line3);
    bytes = with_line(bytes, 12, k.gamma_t == 18 ? "18,8,19" : k.gamma_t == 4 ? "4,8,19" : "1.8,8,19");
    write_bytes("TEST1.SF", bytes);
    SiFlag = k.flag;
    SiFactorSel = k.selector;
    SlopeModel m;
    m.name = "TEST1";
    ModelFileResult r = read_model_file("", m, ModelFileTarget::Own);
    ASSERT_TRUE(r.ok) << k.what << ": " << r.error;
    EXPECT_EQ(r.warning, k.warning) << k.what;
  }
  // Without unit information: the program's units, no range, no carried values.
  SiFlag = "N";
  SiFactorSel = "3";
  write_bytes("TEST1.SF", with_line(file, 2, R"("26/12/14","09:05:03","")"));
  SlopeModel m;
  m.name = "TEST1";
  ASSERT_TRUE(read_model_file("", m, ModelFileTarget::Own).ok);
  EXPECT_EQ(m.unit_flag, "N");
  EXPECT_EQ(m.unit_selector, "3");
  EXPECT_EQ(m.calc_range, "");
  EXPECT_EQ(m.carried1, 0);
  EXPECT_EQ(m.carried2, 0);
  // A shorter unit information leaves the missing items empty.
  write_bytes("TEST1.SF", with_line(file, 2, R"("26/12/14","09:05:03","Y/2")"));
  ASSERT_TRUE(read_model_file("", m, ModelFileTarget::Own).ok);
  EXPECT_EQ(m.unit_selector, "2");
  EXPECT_EQ(m.calc_range, "");
  EXPECT_EQ(m.carried1, 0);
}

TEST_F(ModelFile, PointListEdges) {
  SlopeModel m = test1_model();
  // Cut only: the natural top line is written and read back (and taken as the surface).
  m.fill_switch = 2;
  m.cut_switch = 1;
  m.strata = 2;
  m.stratum[2].top = line_of({{0, 10}, {30, 10}, {100, 15}});
  m.surface = line_of({{0, 8}, {100, 8}});
  // Exactly 600 points, and an empty groundwater line.
  std::vector<Pt> full;
  for (int i = 0; i < kMaxPoints; ++i) full.push_back({float(i), float(i % 7)});
  m.stratum[1].top = line_of(full);
  m.water = Polyline();
  ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
  const std::string bytes = read_bytes("TEST1.SF");
  EXPECT_NE(bytes.find("   599.000     4.000\r\n -9999.000     0.000\r\n"), std::string::npos);
  // The groundwater line is its terminator alone, right before the first case.
  EXPECT_NE(bytes.find("   100.000    15.000\r\n -9999.000     0.000\r\n -9999.000     0.000\r\n2,0,1,0\r\n"),
            std::string::npos);
  SlopeModel back;
  back.name = "TEST1";
  ASSERT_TRUE(read_model_file("", back, ModelFileTarget::Own).ok);
  EXPECT_EQ(back.stratum[1].top.count(), kMaxPoints);
  EXPECT_EQ(back.stratum[1].top, m.stratum[1].top);
  EXPECT_EQ(back.stratum[2].top, m.stratum[2].top);
  EXPECT_EQ(back.surface, m.stratum[2].top);
  EXPECT_EQ(back.water.count(), 0);
}

TEST_F(ModelFile, CoordinatesBeyondThePicturesAreRefused) {
  struct Case {
    float v;
    bool fits;
  };
  const Case cases[] = {{12345.678f, true}, {99999.99f, true}, {100000, false}, {123456, false},
                        {-9999.999f, true}, {-10000, false},    {0.0005f, true},   {-9999, true}};
  for (const Case& k : cases) EXPECT_EQ(fits_point_picture(k.v), k.fits) << k.v;

  SlopeModel m = test1_model();
  ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
  const std::string before = read_bytes("TEST1.SF");
  m.slip[1].segments[0].p2.x = 123456;
  ModelFileResult r = write_model_file("", m, ModelFileTarget::Own);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("123456"), std::string::npos);
  EXPECT_EQ(read_bytes("TEST1.SF"), before);  // the old file stands

  m = test1_model();
  m.water = line_of({{-10000, 0}});
  EXPECT_FALSE(write_model_file("", m, ModelFileTarget::Own).ok);
  m = test1_model();
  m.hwl = "1\"2";
  EXPECT_FALSE(write_model_file("", m, ModelFileTarget::Own).ok);
  m = test1_model();
  m.name = "..\\X";
  EXPECT_FALSE(write_model_file("", m, ModelFileTarget::Own).ok);
  m = test1_model();
  m.slip[2].segments.resize(kMaxSegments + 1);
  EXPECT_FALSE(write_model_file("", m, ModelFileTarget::Own).ok);
  EXPECT_EQ(read_bytes("TEST1.SF"), before);
}

TEST_F(ModelFile, AFailedWriteKeepsTheOldFile) {
  std::filesystem::create_directory("TEST1.SF");  // a folder where the file should go
  ModelFileResult r = write_model_file("", test1_model(), ModelFileTarget::Own);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(std::filesystem::is_directory("TEST1.SF"));
  r = write_model_file("NOFOLDER\\", test1_model(), ModelFileTarget::Backup);
  EXPECT_FALSE(r.ok);
}

TEST_F(ModelFile, BadFilesGiveAnErrorAndLeaveTheModel) {
  const std::string file = golden("engine/TEST1.SF");
  const std::string pts601 = [] {
    std::string s;
    for (int i = 0; i < 601; ++i) s += "     1.000     1.000\r\n";
    return s;
  }();
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated in the header", file.substr(0, 60)},
      {"truncated in a line", file.substr(0, file.find(" -9999.000") + 4)},
      {"truncated in the last case", file.substr(0, file.size() - 30)},
      {"foreign text", "hello\r\nworld\r\n"},
      {"overflowed coordinate", with_line(file, 42, "%123456.000     0.000")},
      {"more than 600 points", with_line(file, 42, pts601.substr(0, pts601.size() - 2))},
      {"eleven cases", with_line(file, 4, "11,1")},
      {"no layers", with_line(file, 9, "0,1,1,0")},
      {"too many segments", with_line(file, 69, "21,1.2,2,25")},
      {"number too large", with_line(file, 4, "99999,1")},
      {"binary", std::string("\x00\xff\x81\r\n\x1a", 6)},
  };
  const SlopeModel original = test1_model();
  for (const Case& k : cases) expect_refused(k.bytes, k.what, "モデルファイル TEST1.SF が読めません");
  std::filesystem::remove("TEST1.SF");
  SlopeModel m = original;
  ModelFileResult r = read_model_file("", m, ModelFileTarget::Own);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("ファイルがありません"), std::string::npos);

  // A backup naming a path is refused.
  write_bytes("BACKUP.FDT", with_line(file, 1, R"("..\EVIL")"));
  EXPECT_FALSE(read_model_file("", m, ModelFileTarget::Backup).ok);
  EXPECT_EQ(m.name, "TEST1");
}

TEST_F(ModelFile, NumbersBeyondASingleAreRefused) {
  const std::string file = golden("engine/TEST1.SF");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"a wet unit weight of 1e39", with_line(file, 12, "1e39,8,19")},
      {"a window of -2.7E+39", with_line(file, 3, "100,50,-2.7E+39,-10")},
      {"an HWL text of 1E+39", with_line(file, 6, R"("F","1E+39","",".5")")},
      {"a seismic coefficient of 1D+400", with_line(file, 7, R"("Y","1D+400","2")")},
      {"a carried real of 1e39", with_line(file, 2, R"("26/12/14","09:05:03","Y/1/1/ 1e39/-2")")},
  };
  const SlopeModel original = test1_model();
  for (const Case& k : cases)
    expect_refused(k.bytes, k.what, "モデルファイル TEST1.SF が読めません（数値が正しくありません）。");
  // 1E+38 is a single and reads as it stands.
  write_bytes("TEST1.SF", with_line(file, 12, "1E+38,8,19"));
  SlopeModel m = original;
  ASSERT_TRUE(read_model_file("", m, ModelFileTarget::Own).ok);
  EXPECT_EQ(m.stratum[1].gamma_t, 1e38f);

  // Nothing that would read back as another number is written.
  ASSERT_TRUE(write_model_file("", original, ModelFileTarget::Own).ok);
  const std::string before = read_bytes("TEST1.SF");
  const std::function<void(SlopeModel&)> edits[] = {
      [](SlopeModel& x) { x.stratum[1].gamma_t = std::numeric_limits<float>::infinity(); },
      [](SlopeModel& x) { x.fill.toe_x = std::numeric_limits<float>::quiet_NaN(); },
      [](SlopeModel& x) { x.slip[1].pfs = -std::numeric_limits<float>::infinity(); },
      [](SlopeModel& x) { x.hwl = "1e39"; },
      [](SlopeModel& x) { x.slice_interval = "2D+400"; },
  };
  for (const auto& edit : edits) {
    SlopeModel x = original;
    edit(x);
    ModelFileResult r = write_model_file("", x, ModelFileTarget::Own);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(cp932_to_utf8(r.error).has_value());
  }
  EXPECT_EQ(read_bytes("TEST1.SF"), before);
}

// Texts an older program wrote for a value without a number ("1.#IND", "1.#INF") read as
// 1 up to the "#": a number item followed directly by "#" refuses the file. Other text after
// a number item is ignored, and a text that holds a number as typed is kept as it stands,
// its value the number it starts with.
TEST_F(ModelFile, LegacyNumberItemsAreRefusedAndNumberTextsKept) {
  const std::string file = golden("engine/TEST1.SF");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"a stratum point's y", with_line(file, 41, "   100.000    1.#IND")},
      {"a window bound", with_line(file, 3, "100,1.#INF,0,-10")},
      {"a case's PFs", with_line(file, 70, "-1.#IND,0,0")},
  };
  for (const Case& k : cases)
    expect_refused(k.bytes, k.what, "モデルファイル TEST1.SF が読めません（数値が正しくありません）。");

  const struct {
    const char* what;
    std::string bytes;
    std::function<bool(const SlopeModel&)> read;
  } kept[] = {
      {"a number with letters after it", with_line(file, 3, "100,50m,0,-10"),
       [](const SlopeModel& m) { return m.xmax == 100 && m.ymax == 50 && m.xmin == 0 && m.ymin == -10; }},
      {"the seismic coefficient K", with_line(file, 7, R"("Y","1.#INF","2")"),
       [](const SlopeModel& m) { return m.seismic_coef == "1.#INF" && m.slice_interval == "2"; }},
      {"HWL with its unit", with_line(file, 6, R"("F","10m","",".5")"),
       [](const SlopeModel& m) { return m.hwl == "10m"; }},
      {"HWL", with_line(file, 6, R"("F","1.#IND","",".5")"),
       [](const SlopeModel& m) { return m.hwl == "1.#IND" && m.residual_ratio == ".5"; }},
      {"a carried real", with_line(file, 2, R"("26/12/14","09:05:03","Y/1/1/ 1.#QNAN/-2")"),
       [](const SlopeModel& m) { return m.carried1 == 1 && m.carried2 == -2; }},
      {"blanks around a number and an empty text",
       with_line(with_line(file, 7, R"("Y"," .15 ","2")"), 6, R"("F","","",".5")"),
       [](const SlopeModel& m) { return m.seismic_coef == " .15 " && m.hwl.empty(); }},
  };
  for (const auto& k : kept) {
    write_bytes("TEST1.SF", k.bytes);
    SlopeModel m;
    m.name = "TEST1";
    ModelFileResult r = read_model_file("", m, ModelFileTarget::Own);
    ASSERT_TRUE(r.ok) << k.what << ": " << cp932_to_utf8_lossy(r.error);
    EXPECT_TRUE(k.read(m)) << k.what;
  }

  // Such a text is written back as it stands.
  for (auto edit : {+[](SlopeModel& x) { x.seismic_coef = "1.#INF"; }, +[](SlopeModel& x) { x.lwl = "3m"; }}) {
    SlopeModel m = test1_model();
    edit(m);
    ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
    SlopeModel back;
    back.name = "TEST1";
    ASSERT_TRUE(read_model_file("", back, ModelFileTarget::Own).ok);
    EXPECT_EQ(back, m);
  }
}

TEST_F(ModelFile, TextsHoldingADoubleQuoteAreRefusedAndTheRestRoundTrip) {
  const std::string file = golden("engine/TEST1.SF");
  // Hand-edited texts that a save would change or read back out of step.
  const std::string cases[] = {
      with_line(file, 6, R"("F"x","12.5","",".5")"),
      with_line(file, 6, R"("F",12"5,"",".5")"),
      with_line(file, 2, R"("26/12/14","09:05:03","Y/1/1"/ 1.5/-2")"),
  };
  const SlopeModel original = test1_model();
  for (const std::string& bytes : cases) {
    write_bytes("TEST1.SF", bytes);
    SlopeModel m = original;
    ModelFileResult r = read_model_file("", m, ModelFileTarget::Own);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "モデルファイル TEST1.SF が読めません（文字列に \" は使えません）。") << cp932_to_utf8_lossy(r.error);
    EXPECT_EQ(m, original);
  }

  // A quote after a lone lead byte is a quote too: refused on writing.
  for (const std::string& text : {std::string("表\x81\""), std::string("\x81\",9")}) {
    SlopeModel m = original;
    m.lwl = text;
    EXPECT_FALSE(write_model_file("", m, ModelFileTarget::Own).ok);
  }

  // Commas, colons, 5C second bytes and a lone lead byte at the end survive a save.
  SlopeModel m = original;
  m.comment = "表計算, 10:30 ソ\x81";
  m.formula = "F,: ソ\x81";
  m.lwl = "-2.5 ";
  ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
  SlopeModel back;
  back.name = "TEST1";
  ASSERT_TRUE(read_model_file("", back, ModelFileTarget::Own).ok);
  EXPECT_EQ(back.comment, m.comment);
  EXPECT_EQ(back.formula, m.formula);
  EXPECT_EQ(back.lwl, m.lwl);
}

// The comment is line 1, a plain line: a hand-edited or older file whose comment holds a
// double quote opens, and a save writes it back as it was. The calculation's work file
// holds the comment in a quoted record, so the calculation is refused with a message.
TEST_F(ModelFile, ACommentHoldingADoubleQuoteOpensAndIsSavedAsItWas) {
  const std::string file = with_line(golden("engine/TEST1.SF"), 0, "例題 \"均質\" 斜面 \"");
  write_bytes("TEST1.SF", file);
  SlopeModel m;
  m.name = "TEST1";
  ModelFileResult r = read_model_file("", m, ModelFileTarget::Own);
  ASSERT_TRUE(r.ok) << cp932_to_utf8_lossy(r.error);
  EXPECT_EQ(m.comment, "例題 \"均質\" 斜面 \"");
  EXPECT_EQ(m.stratum[1].gamma_t, test1_model().stratum[1].gamma_t);  // the rest in step

  ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
  EXPECT_EQ(read_bytes("TEST1.SF"), file) << first_difference(file, read_bytes("TEST1.SF"));
  ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Backup).ok);
  EXPECT_EQ(read_bytes("BACKUP.FDT"), file);

  const WorkFilesResult w = write_calc_work_files("", m);
  EXPECT_FALSE(w.ok);
  EXPECT_EQ(w.error, "コメントに \" は使えません。基本データ画面でコメントを直して下さい。")
      << cp932_to_utf8_lossy(w.error);
  EXPECT_FALSE(std::filesystem::exists("FSBAK.$$1"));
}

TEST_F(ModelFile, EveryPrefixOfAFileIsReadSafely) {
  const std::string file = golden("engine/TEST1.SF");
  // Up to the last line: a cut inside its last number still reads as a number.
  for (std::size_t n = 0; n + 24 < file.size(); n += 7) {
    write_bytes("TEST1.SF", file.substr(0, n));
    SlopeModel m;
    m.name = "TEST1";
    EXPECT_FALSE(read_model_file("", m, ModelFileTarget::Own).ok) << n;
  }
}

TEST(SeismicFlag, FromTheCoefficientText) {
  EXPECT_EQ(seismic_flag_of(".15"), "Y");
  EXPECT_EQ(seismic_flag_of("0"), "N");
  EXPECT_EQ(seismic_flag_of("-1"), "N");
  EXPECT_EQ(seismic_flag_of(""), "N");
  EXPECT_EQ(seismic_flag_of("abc"), "N");
}
