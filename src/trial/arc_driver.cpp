// The trial arc mode driver.
#include "trial/arc_driver.h"

#include "engine/cut_fill.h"
#include "engine/unit_scope.h"
#include "platform/errors.h"
#include "platform/window.h"
#include "plot/print_procedures.h"
#include "screen/file_utils.h"
#include "screen/key_names.h"
#include "trial/arc_graph.h"
#include "trial/arc_input_form.h"
#include "trial/arc_search.h"
#include "trial/mode_files.h"
#include "trial/output_options.h"
#include "workflow/output_files.h"

namespace kov {

namespace {

// Data lines per printed page; the same count is passed to PRINTER_OUT3.
constexpr int kPageRows = 80;

bool has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

}  // namespace

// Builds tagged page lines. PGS and LIN open a block, DAT carries one text line, PGE n ends page
// n, and DTE closes the file. c counts DAT lines since the last page start and p counts pages.
std::vector<std::string> trial_arc_page_lines(const ReportLines& header, const ReportLines& result,
                                              std::string& title) {
  std::vector<std::string> out;
  int c = 0, p = 0;
  auto dat = [&](const std::string& text) {
    out.push_back("DAT   " + text);
    ++c;
  };
  std::vector<std::string> headings;
  auto new_page = [&](const std::string& line, std::size_t& i, std::size_t skip) {
    ++p;
    c = 0;
    out.push_back("PGE  " + std::to_string(p));
    out.push_back("PGS   ");
    out.push_back("LIN   ");
    if (!has(line, "───")) {
      dat("");
      for (const std::string& h : headings) dat(h);
      dat(line);
    } else {
      i += skip;
    }
  };
  const std::size_t H = header.size();
  for (std::size_t i = 1; i <= H; ++i) {
    const std::string& line = header[i - 1];
    if (i == 1) {
      title = "        " + line;
      out.push_back("PGS   ");
      out.push_back("LIN   ");
      dat("");
      continue;
    }
    if (i == H) {
      dat(line);
      dat("");
      dat("");
      ++p;
      out.push_back("PGE  " + std::to_string(p));
      continue;
    }
    // Every 80 DAT lines a new page starts, which repeats the saved headings above the current
    // line unless that line is a rule line.
    if (c % kPageRows != 0)
      dat(line);
    else
      new_page(line, i, 2);
    // Headings are captured once: the line holding the coordinate-data mark and the two after it,
    // padded with empty strings past the end.
    if (i <= H && headings.empty() && has(header[i - 1], "座標デ－タ"))
      for (std::size_t k = i; k < i + 3; ++k) headings.push_back(k <= H ? header[k - 1] : "");
  }
  // The result part starts a fresh block with its own count and headings. Its pages repeat the
  // three lines after the calculation-result mark instead.
  c = 0;
  out.push_back("PGS   ");
  out.push_back("LIN   ");
  dat("");
  headings.clear();
  const std::size_t M = result.size();
  for (std::size_t i = 1; i <= M; ++i) {
    const std::string& line = result[i - 1];
    // Empty result lines are dropped and not counted.
    if (line.empty()) continue;
    if (c % kPageRows != 0) {
      // The three-point line gets two blank lines above and one below, four DAT lines in all.
      if (has(line, "円弧が通る３点座標")) {
        dat("");
        dat("");
        dat(line);
        dat("");
      } else {
        dat(line);
      }
    } else {
      new_page(line, i, 1);
    }
    if (i <= M && headings.empty() && has(result[i - 1], "計算結果"))
      for (std::size_t k = i + 1; k < i + 4; ++k) headings.push_back(k <= M ? result[k - 1] : "");
  }
  ++p;
  out.push_back("DTE  " + std::to_string(p));
  return out;
}

std::vector<std::string> trial_arc_report_lines(const ReportLines& header, const ReportLines& result) {
  std::vector<std::string> out(header.begin(), header.end());
  out.push_back("");
  out.push_back("");
  out.insert(out.end(), result.begin(), result.end());
  return out;
}

void FS_ECALC(const std::string& folder) {
  std::string file;
  UnitScope units;
  SlopeModel m;
  if (!open_mode_model(folder, " ＫＯＶ－Ｆｓ(円弧) for WIN  ver.1.1", file, m, units)) return;

  show_mode_step("<2>");
  int16_t found = 0;
  F_KFILE(folder, "", file, "CIR", found);
  show_mode_step("<3>");
  TrialArcSettings s;
  s.name = m.name;
  s.comment = m.comment;
  s.mode = m.formula;
  // A readable .CIR replaces s whole, including the name, comment and mode just set from the
  // model.
  if (found == 1) {
    try {
      s = read_trial_arc_settings(folder + file + ".CIR");
    } catch (const KovError&) {
      mode_message("設定ファイル " + file + ".CIR が読めません。内容を確認して下さい。");
      return;
    }
  }

  show_mode_step("<4>");
  PreviewFiles previews;
  write_mode_previews(folder, m, previews);
  show_mode_step("<4>");

  show_mode_step("<5>");
  KeyName key;
  FS_ENK_IN(folder, previews, file, s.mode, {m.xmin, m.xmax, m.ymin, m.ymax}, s, key);
  // Leaving the input form returns before any file is written.
  if (key == "F1" || key == "F2") return;

  // A false here only shows a message; the run goes on.
  if (!rebuild_mode_surface(m)) mode_message(kSurfaceTooLongMessage);
  ModeWorkFilesGuard guard(folder, {kTrialArcWorkFile});
  try {
    // The settings go both to the model's .CIR and to the work file named by kTrialArcWorkFile.
    write_trial_arc_settings(folder + file + ".CIR", s);
    write_trial_arc_settings(folder + kTrialArcWorkFile, s);
    write_mode_work_files(folder, m, {file, trial_mode_fill_dam(s.mode)});
  } catch (const KovError&) {
    mode_message("計算用ファイルを書き込めません。フォルダーを確認して下さい。");
    return;
  }

  ReportLines header, result;
  CandidateCircles circles;
  const TrialArcOutcome outcome = FS_MAIN_ECALC(folder, header, result, circles);
  if (!outcome.ok) {
    mode_message(outcome.error);
    return;
  }
  try {
    write_text_lines(folder + file + ".EPR", trial_arc_report_lines(header, result));

    win().cls();
    OutputChoices choices;
    FS_DE_IN2(folder, file, "試行円弧滑り面法", "EPR", choices);
    // The page file is written, printed at 80 lines a page, and then handed to F_NEWFILE.
    if (choices.data_print == 2) {
      std::string title;
      write_scratch_lines(folder + file + ".FP3", trial_arc_page_lines(header, result, title));
      PRINTER_OUT3(folder, file + ".FP3", "", title, "", 1600, kPageRows, 8);
      F_NEWFILE(folder, file + ".FP3");
    }
    if (choices.image_print == 2) FS_MAIN_GRAPHE(folder, "PRINTER", s, header, result, circles);
    if (choices.file_out == 1) F_NEWFILE(folder, file + ".EPR");
  } catch (const KovError&) {
    mode_message(kOutputFailedMessage);
  }
}

}  // namespace kov
