// Batch processing: the batch menu, the output-target form, the file table and the run.
#include "workflow/batch.h"

#include <algorithm>

#include "editors/grid_engine.h"
#include "engine/cut_fill.h"
#include "engine/model_file.h"
#include "engine/record_io.h"
#include "engine/spreadsheet_export.h"
#include "engine/unit_scope.h"
#include "engine/work_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "plot/print_procedures.h"
#include "screen/data_folder_menu.h"
#include "screen/file_utils.h"
#include "screen/folder_chooser.h"
#include "screen/form_screen.h"
#include "screen/framed_menu.h"
#include "screen/string_helpers.h"
#include "workflow/graph_resistance.h"
#include "workflow/graph_result_sheet.h"
#include "workflow/graph_section_ctan.h"
#include "workflow/model_driver.h"
#include "workflow/output_files.h"

namespace kov {

namespace {

const char* const kBatchTitle = " <1> 多層地盤安定計算/ ④ 一 括 処 理 /";

// Indexed by batch kind 1..5, with element 0 an unused blank, so FS_BATCH can look up the
// file-table caption with the menu's kind directly. Kind 6 (Back) returns before the lookup.
const char* const kCaptions[] = {"", "横A4グラフ作成", "Ｃ／φ　＆　総括表", "有効抵抗力グラフ", "プリントアウト",
                                 "ファイルアウト"};

// Wraps F_DRVGET so the folder's display name can be built inline in help and grid texts.
std::string folder_name_of(const std::string& folder) {
  std::string name;
  F_DRVGET(folder, name);
  return name;
}

// The model comment, name, date and time at the head of a model file; blanks when the
// file cannot be read.
struct FileHead {
  std::string comment, date, time;
};
// The second text field of the header is read and dropped, so date and time come from the third
// and fourth. A field read before a failure keeps its text, and the later ones stay empty.
FileHead read_file_head(const std::string& path) {
  FileHead h;
  int ch = 0;
  try {
    ch = free_file_number();
    open_file(path, ch, FileMode::Input);
    h.comment = read_line(ch);
    read_text_field(ch);
    h.date = read_text_field(ch);
    h.time = read_text_field(ch);
    close_file(ch);
  } catch (const KovError&) {
    // ch is still 0 if free_file_number itself threw, so only a channel that was obtained and is
    // open gets closed.
    if (ch != 0 && file_is_open(ch)) close_file(ch);
  }
  return h;
}

// Case and surrounding blanks are ignored, so " y " and "Y" both count. Anything else, including
// an empty cell, is not marked.
bool marked(const std::string& cell) { return upper_ascii(trim_blanks(cell)) == "Y"; }

// Sets the CSV option for the run of a data sheet and clears it again, also on an error.
class CsvRun {
 public:
  // run_batch holds one guard for its whole model loop. The destructor runs when that inner block
  // ends, before the legend is printed, and also if an exception leaves the block.
  explicit CsvRun(bool on) : on_(on) {
    if (on_) CsvOption = "OK";
  }
  ~CsvRun() {
    if (on_) CsvOption = "";
  }
  // Copying is removed so only one guard can ever clear the option.
  CsvRun(const CsvRun&) = delete;
  CsvRun& operator=(const CsvRun&) = delete;

 private:
  bool on_;
};

// One model of a run; "" when its output was produced, else why not. A produced output
// may leave a notice (a data sheet whose spreadsheet rows failed).
std::string run_one(ModelVisit& v, int kind, const std::string& name, UnitScope& units,
                    const std::string& program_flag, const std::string& program_selector, std::string& notice) {
  SlopeModel& m = v.model;
  // The visit's model is reset before each file, so no field of the previous model survives into
  // one whose file leaves it unset.
  m = SlopeModel{};
  m.name = name;
  // A file without unit information reads with the program's units, not the last model's.
  units.apply(program_flag, program_selector);
  // The file is read under the program's units applied just above. A read failure becomes this
  // model's skip reason.
  ModelFileResult r = read_model_file(v.folder, m, ModelFileTarget::Own);
  if (!r.ok) return r.error;
  std::string flag = m.unit_flag;
  // A first-stratum gamma_t below 4 forces flag "N" whatever the file says. For example, 1.8 gives
  // "N", while 18.0 keeps the file's flag.
  if (m.stratum[1].gamma_t < 4) flag = "N";
  units.apply(flag, m.unit_selector);
  // The ground surface is rebuilt only when fill or cut is on. Too many points ends this model
  // with the surface message.
  if ((m.fill_on() || m.cut_on()) && build_ground_surface(m) == SurfaceStatus::TooManyPoints)
    return kSurfaceTooLongMessage;
  WorkFilesResult w = write_calc_work_files(v.folder, m);
  if (!w.ok) return w.error;

  // This check comes after the work files are written but before the calculation. The notice waits
  // for a key, so an otherwise unattended run stops once for each such model.
  if ((kind == batch_kind::SectionCtan || kind == batch_kind::Resistance) &&
      (m.formula == "Y" || m.formula == "M" || m.formula == "YM")) {
    Window& win_ = win();
    win_.cls();
    win_.print("");
    win_.print("現在のファイル < " + name + " >");
    win_.print("有効抵抗力ではヤンブー法、Ｍ＆Ｐ法は扱いません");
    win_.print("<<Hit AnyKey!>>");
    win_.wait_key();
    return "有効抵抗力ではヤンブー法、Ｍ＆Ｐ法は扱いません";
  }

  // A failed calculation skips the model with the report's error as the reason.
  if (!run_calculation(v, 0)) return v.report.error;
  // The three graph kinds return their drawing routine's own reason, which is empty when drawn.
  // The data sheet and the report file reach the empty return below.
  switch (kind) {
    case batch_kind::ResultSheet:
      return FS_MAIN_GRAPH(v.folder, v.batch_target, v.report);
    case batch_kind::SectionCtan:
      return FS_MAIN_GRAPH2(v.folder, v.batch_target, v.report);
    case batch_kind::Resistance:
      return FS_MAIN_GRAPH3(v.folder, v.batch_target, v.report);
    case batch_kind::DataSheet:
      print_data_sheet(v.folder, name, v.report);
      // Only a printed sheet gets its line in the legend.
      v.batch_comments.push_back(m.comment);
      // The sheet is printed; a row the spreadsheet file missed is still told.
      notice = v.report.spreadsheet_error;
      break;
    default:
      // ReportFile, and any other kind reaching here, writes the report file.
      write_report_file(v.folder, name, v.report);
      break;
  }
  return "";
}

// The models the run skipped, then the printed ones with a notice, on a cleared screen;
// waits for a key.
void show_skipped(const std::vector<BatchSkip>& listed) {
  // With nothing listed there is no screen and no key wait.
  if (listed.empty()) return;
  std::vector<const BatchSkip*> parts[2];
  // parts[0] collects the skipped models and parts[1] the produced ones with a notice, each in run
  // order.
  for (const BatchSkip& s : listed) parts[s.produced ? 1 : 0].push_back(&s);
  // Each part gets 24 names when alone and 11 when both are shown. For example, 30 skipped models
  // alone show 24 names plus a line counting the 6 others.
  const std::size_t room = parts[0].empty() || parts[1].empty() ? 24 : 11;
  const char* const headings[] = {" 次のファイルは処理できませんでした。",
                                  " 次のファイルのデータシートは印刷しましたが、表計算ファイルに行を書き込めませんでした。"};
  Window& w = win();
  w.cls();
  w.color(6);
  for (int part = 0; part < 2; ++part) {
    const std::vector<const BatchSkip*>& these = parts[part];
    if (these.empty()) continue;
    w.print("");
    w.print(headings[part]);
    const std::size_t shown = std::min(these.size(), room);
    for (std::size_t i = 0; i < shown; ++i) w.print("  < " + these[i]->name + " > " + these[i]->reason);
    if (shown < these.size()) w.print("  ほか " + std::to_string(these.size() - shown) + " ファイル");
  }
  w.print("");
  w.print(" <<Hit AnyKey!>>");
  w.wait_key();
}

}  // namespace

void FS_INP_PR1(int& kind, const std::string& title) {
  // The flag is set before the menu and is not reset in this file.
  PrintSetupFlag = "ON";
  int colour = 7;
  // Element 0 is blank, so the six items are numbered 1..6, and the last one matches
  // batch_kind::Back.
  INP_MENU(6, kind, colour,
           {"", "   ①　 グ  ラ  フ  作  成　（ 解析結果 　）  ", "   ②　 グ ラ フ 作 成（ 断面 ＆ Ｃ・φ図 ）  ",
            "   ③　 グ ラ フ 作 成（ 断面 ＆ 有効抵抗力 ）", "   ④　 デ－タシート プリント アウト 　 　    ",
            "   ⑤　 デ－タシート ファイル アウト（*.fpr)  ", "     　 前  画  面　へ　戻  る            　  "},
           std::vector<int>(7, 18), {0, 4, 6, 8, 10, 12, 14}, title);
}

void FS_INP_PR2(const std::string& folder, const std::string& title, std::string& target, KeyName& key) {
  // An empty or unknown target presets choice 0. On leaving, any choice other than 2 or 3 becomes
  // "PRINTER".
  int preset = target == "PRINTER" ? 1 : target == "XDF" ? 2 : target == "DXF" ? 3 : 0;
  FKeyLabels labels(13);
  labels[1] = "前頁";
  labels[2] = "破棄";
  labels[11] = "次頁";
  for (;;) {
    FormFieldSpec f;
    f.add_choice("出力方法", " プリンター $ ＸＤＦ $ ＤＸＦ $", preset, 6, 6, 25, 6);
    f.help[1] = {"", " PRINTER ：”通常使うプリンター”への出力", " 拡張子XDF：イッツCADのファイルで出力（下記ﾌｫﾙﾀﾞｰへ格納）",
                 " 拡張子DXF：オートCADのファイルで出力（下記ﾌｫﾙﾀﾞｰへ格納）", " < " + folder_name_of(folder) + " >"};
    INP_SLM4(1, {0, -1, -1}, 7, f, title, labels, key);
    // The choice is kept before the F2 check, so a refused discard redraws the form with the
    // user's last choice.
    preset = f.choices[1];
    if (key == "F2") {
      // A confirmed discard returns with key "F2" and the target unchanged.
      if (ask_discard()) return;
      continue;
    }
    target = preset == 2 ? "XDF" : preset == 3 ? "DXF" : "PRINTER";
    return;
  }
}

void FS_INP_PR3(const std::string& folder, const std::string& caption, std::vector<std::string>& names,
                KeyName& key) {
  Window& w = win();
  w.color(6);
  w.cls();
  int16_t found = 0;
  std::vector<std::string> listed, dates, times;
  std::vector<float> sizes;
  // The loop below reads listed, dates and times from index 1 up to found.
  F_SEARCH(folder, "", "SF", found, listed, dates, times, sizes);
  // When there are more than kMaxBatchModels files, the user is told and only the first
  // kMaxBatchModels rows are filled.
  if (found > kMaxBatchModels) {
    show_notice("モデルファイルが " + std::to_string(found) + " あります。最初の " + std::to_string(kMaxBatchModels) +
                " ファイルだけを表示します。");
    found = kMaxBatchModels;
  }
  // At least 10 rows, so a small folder still shows a full page. Blank rows are never collected,
  // because their name is empty.
  GridCells cells(std::max<int>(found, 10), 5);
  for (int i = 1; i <= found; ++i) {
    const FileHead head = read_file_head(folder + listed[i] + ".SF");
    cells(i, 1) = listed[i];
    cells(i, 2) = head.comment;
    cells(i, 3) = head.date;
    cells(i, 4) = head.time;
    // Pre-marking compares trimmed names, so the names of a previous run mark their rows again.
    // Names without a file here simply drop out.
    const std::string name = trim_blanks(listed[i]);
    for (const std::string& chosen : names)
      if (trim_blanks(chosen) == name) {
        cells(i, 5) = "Y";
        break;
      }
  }

  const std::vector<std::string> headers = {"", " FILE　", " タイトル", " 年/月/日", " 時/分/秒", " Y/N "};
  const std::vector<std::string> pictures = {"", " &        &", " &                            & ", " &       &",
                                             " &       &", "  &  & "};
  // The row keys move whole rows, so a mark stays with its file.
  GridVariant variant;
  variant.help_lines = 3;
  variant.row_numbers = RowNumbers::Widening;
  variant.whole_row_keys = true;
  const GridTexts texts{"安定計算デ－タ出力<" + caption + ">  選択(Y/N) ",
                        {"　Yes（ Y or y ）：デ－タを出力　する　　ファイル",
                         "　他　　　　　　 ：デ－タを出力　しない　ファイル",
                         "  フォルダーは< " + folder_name_of(folder) + " >です。"},
                        &headers,
                        &pictures};
  GridSettings s;
  s.left = 2;
  s.header_row = 3;
  s.columns = 5;
  s.rows = cells.rows();
  s.color_base = 7;
  s.end_flags = {0, -1, -1};
  FKeyLabels labels(13);
  for (;;) {
    // These settings and labels are set again on each pass, so the grid shown after a refused
    // discard starts again at column 5 with a 10-row page.
    s.direction = 0;
    s.first_column = 5;
    s.page_rows = 10;
    labels[1] = "前頁";
    labels[2] = "破棄";
    labels[11] = "次頁";
    run_grid(variant, s, texts, cells, labels, key);
    // Any key other than F2 ends editing and the marks are collected. After F2, only a reply of
    // "Y" or "y" leaves with names untouched.
    if (key != "F2") break;
    w.color(7);
    w.cls();
    w.print("");
    w.print("");
    const std::string reply = w.input_line("   本当に破棄してもよいですか？ [ Y / N ] ==>");
    if (reply == "Y" || reply == "y") return;
  }
  // Rows move whole, so a model can stand on two rows: each is chosen once, at its first.
  names.clear();
  // Collection stops once kMaxBatchModels names are taken.
  for (int r = 1; r <= cells.rows() && static_cast<int>(names.size()) < kMaxBatchModels; ++r) {
    const std::string name = trim_blanks(cells(r, 1));
    if (marked(cells(r, 5)) && !name.empty() && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  }
}

std::vector<BatchSkip> run_batch(ModelVisit& v, int kind, const std::vector<std::string>& names) {
  std::vector<BatchSkip> skipped;
  {
    // Only a data-sheet run turns the CSV option on, and it stays on for the whole loop.
    const CsvRun csv(kind == batch_kind::DataSheet);
    UnitScope units;  // the program's units again after the run
    // The program's unit flag and selector are captured once, before any model changes them. Each
    // run_one applies them again before reading its file.
    const std::string flag = SiFlag, selector = SiFactorSel;
    for (const std::string& name : names) {
      std::string why, notice;
      // A KovError from one model becomes that model's reason, so the loop goes on with the next
      // name.
      try {
        why = run_one(v, kind, name, units, flag, selector, notice);
      } catch (const KovError& e) {
        abandon_plot();  // a drawing cut short is not kept
        why = "ファイルを処理できません（" + record_io::reason_of(e) + "）。";
      }
      // A reason means a skip, and a produced model with a notice is listed with produced true. A
      // clean model adds nothing.
      if (!why.empty())
        skipped.push_back({name, why});
      else if (!notice.empty())
        skipped.push_back({name, notice, true});
    }
  }
  // The legend is printed after the CSV guard has cleared its option, and only when at least one
  // sheet was printed. Its header is the first report header line, or empty.
  if (kind == batch_kind::DataSheet && !v.batch_comments.empty()) {
    try {
      print_legend(v.batch_comments, v.report.ReportHeaderLines.empty() ? "" : v.report.ReportHeaderLines.front());
    } catch (const KovError& e) {
      // A legend failure is listed under kLegendFile, like a skipped model.
      skipped.push_back({kLegendFile, "凡例を印刷できません（" + record_io::reason_of(e) + "）。"});
    }
  }
  return skipped;
}

bool FS_BATCH(ModelVisit& v) {
  Window& w = win();
  // Names are cleared once per visit. They then persist across menu passes and pre-mark the next
  // file table.
  v.batch_names.clear();
  v.batch_comments.clear();
  for (;;) {
    int kind = 0;
    FS_INP_PR1(kind, kBatchTitle);
    // Any kind outside 1..5 clears the screen and returns false, so the visit continues.
    if (kind == batch_kind::Back || kind < 1 || kind > batch_kind::Back) {
      w.cls();
      return false;
    }
    KeyName key;
    // Only the three graph kinds ask for an output target. The data-sheet and report-file kinds
    // keep whatever target was set before.
    if (kind <= batch_kind::Resistance) {
      FS_INP_PR2(v.folder, kBatchTitle, v.batch_target, key);
      // A discard confirmed in either form ends the whole visit.
      if (key == "F2") return true;
    }
    FS_INP_PR3(v.folder, kCaptions[kind], v.batch_names, key);
    if (key == "F2") return true;
    v.batch_kind = kind;
    // With no names marked, nothing runs and the menu shows again.
    if (!v.batch_names.empty()) {
      v.batch_comments.clear();
      show_skipped(run_batch(v, kind, v.batch_names));
    }
    w.cls();
  }
}

}  // namespace kov
