// The pile position mode driver.
#include "pile/pile_mode.h"

#include <algorithm>
#include <cmath>

#include "engine/cut_fill.h"
#include "engine/plane_geometry.h"
#include "engine/progress_view.h"
#include "engine/slip_shapes.h"
#include "engine/unit_scope.h"
#include "engine/work_files.h"
#include "pile/pile_files.h"
#include "pile/pile_form.h"
#include "pile/pile_graph.h"
#include "pile/pile_judgement.h"
#include "platform/errors.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "plot/print_procedures.h"
#include "screen/file_choosers.h"
#include "screen/file_utils.h"
#include "screen/number_text.h"
#include "trial/mode_files.h"
#include "trial/output_options.h"
#include "workflow/output_files.h"
#include "workflow/page_kit.h"

namespace kov {

namespace {

// Each numbered step clears the screen first, so only the latest marker stays visible.
void show_step(const char* step) {
  Window& w = win();
  w.cls();
  w.print(step);
}

// A message on a cleared screen and a wait for a key.
void tell(const std::vector<std::string>& lines) {
  Window& w = win();
  w.cls();
  w.color(6);
  w.print("");
  for (const std::string& l : lines) w.print(l);
  w.print("< Hit Anykey!! >");
  w.wait_key();
  w.color(7);
}

// The position is fixed, so each boundary's result overwrites the last one in the same place and
// the scan shows its progress there.
void show_position(float x, int i, float fs) {
  win().print_at(70, 2, format_using("X=####  Fs(###)=#####.##   ", {x, i, fs}));
}

// Deletes the work files on every way out once they are written.
struct WorkFilesGuard {
  std::string folder;
  bool armed = false;
  // The guard deletes only once armed. A KovError from the delete is swallowed, so no exception
  // leaves the destructor, even while another one is unwinding.
  ~WorkFilesGuard() {
    if (!armed) return;
    try {
      delete_mode_work_files(folder, kWorkFile3);
    } catch (const KovError&) {
    }
  }
};

// The section of the model on the screen while the first calculation runs.
void draw_section(const SlopeModel& m, const std::string& file, const StrataLines& lines, int strata) {
  ProgressWindow box{m.xmin, m.xmax, m.ymin, m.ymax};
  const SectionWindow view = fit_progress_view(box.xmin, box.ymin, box.xmax, box.ymax);
  P_OPEN("CONS:");
  win().color(7);
  show_progress_titles("  ＫＯＶ－１ 斜面安定解析 /" + std::string(" <") + file + ">", m.comment);
  draw_progress_box();
  draw_progress_levels(view, box, static_cast<float>(text_value(m.hwl)), static_cast<float>(text_value(m.lwl)));
  draw_progress_grid(view, box, progress_grid_step(box.ymin, box.ymax));
  auto draw = [&](const Polyline& l, int line_type, int colour) {
    // Points are 1-based, and at most kMaxPoints are drawn. Segment i joins point i to point i+1.
    const int n = std::min(l.count(), kMaxPoints);
    for (int i = 1; i < n; ++i) G_LINE(l.at(i), l.at(i + 1), line_type, colour, view);
  };
  // The last stratum line is drawn with line type 0 in colour 7, every other one with type 1 in
  // colour 6.
  for (int s = 1; s <= strata; ++s) draw(lines[s], s == strata ? 0 : 1, s == strata ? 7 : 6);
  draw(m.water, 4, 3);
}

std::string position_text(float x) { return format_picture("杭位置 X=####.## ：", x); }

}  // namespace

float fs2_after_jump_rule(float fs, std::optional<float> previous) {
  // A jump of more than this between neighbouring Fs2 values never enters the results.
  constexpr float kFs2Jump = 5;
  // For example, previous = 2.0 and fs = 8.0 differ by 6, more than 5, so 2.0 is returned. With fs
  // = 7.0 the gap is exactly 5, and 7.0 stands.
  if (previous && std::fabs(double(fs) - *previous) > kFs2Jump) return *previous;
  return fs;
}

std::vector<ScanFailure> scan_boundaries(const ScanInput& in, PileBoundaries& b) {
  std::vector<ScanFailure> failures;
  StrataLines lines = in.lines;
  // The stratum count is clamped into 0..kMaxStrata, and the view points at this local copy of the
  // lines.
  const StrataView view{std::clamp(in.strata, 0, kMaxStrata), &lines};
  std::optional<float> previous;
  // previous is set only by boundaries that calculated, so after a failure the jump rule compares
  // with the last successful Fs2.
  for (int i = 1; i < b.n; ++i) {
    const float x = b.x[i];
    int mode = 0;
    const UpliftLine line = HANE_CO(x, mode, view, in.uplift_strength, in.phi, in.segments);
    std::string reason;
    float fs = 0;
    if (line.count() < 2) {
      reason = "跳ね上がり線が作れません。";
    } else {
      const std::vector<SlipSegment> slip = CORD_CO(in.segments, in.uplift_strength, line);
      if (slip.size() > static_cast<std::size_t>(kMaxWorkSegments)) {
        reason = "跳ね上がりすべり面の区間数が２１を超えます。";
      } else {
        // Each position overwrites the case file with its own uplift slip just before its FsOnly
        // calculation.
        write_pile_case_file(in.folder, in.slip_case, slip);
        PileCalcResult r = FS_MAIN_PCALC(in.folder, in.method, b, {}, PileCalcMode::FsOnly);
        if (r.status != PileCalcStatus::Ok)
          reason = r.message.empty() ? "計算できません。" : r.message.front();
        else
          fs = r.fs;
      }
    }
    if (!reason.empty()) {
      // Not judged possible there; the position is told after the scan.
      failures.push_back({i, position_text(x) + reason});
      // A failed position records Fs2 = 0 and leaves `previous` untouched.
      b.fs2[i] = 0;
      show_position(x, i, 0);
      continue;
    }
    fs = fs2_after_jump_rule(fs, previous);
    b.fs2[i] = fs;
    previous = fs;
    show_position(x, i, fs);
  }
  return failures;
}

void FS_PCALC(const std::string& folder) {
  // RequiredForceText is a shared global. It is cleared here, set from the settings, edited by the
  // form and then copied back into the settings.
  RequiredForceText.clear();
  std::string file;
  FSELECT02(" ＫＯＶ－Ｆｓ(杭適正位置) for WIN  ver.1.1", folder, "SF", file);
  Window& w = win();
  if (file.empty()) {
    w.print("ファイルがありません");
    w.print("< Hit Anykey!! >");
    w.wait_key();
    return;
  }

  show_step("<1>");
  UnitScope units;
  SlopeModel m;
  std::string error;
  if (!read_mode_model(folder, file, m, error)) {
    tell({error});
    return;
  }
  // A surface that cannot be rebuilt is only reported, and the mode goes on.
  if (!rebuild_mode_surface(m)) tell({kSurfaceTooLongMessage});
  const int strata = std::clamp(m.strata_count(), 1, kMaxStrata);
  StrataLines lines;
  AUTOCHANGE_CXY(m, lines);
  const std::vector<SlipCase> cases = work_file_cases(m);  // with their own uplift lines
  units.apply(m);

  show_step("<2>");
  int16_t found = 0;
  // Only found == 1 reads the settings file; otherwise PileSettings keeps its initial values.
  F_KFILE(folder, "", file, "KUI", found);
  show_step("<3>");
  PileSettings settings;
  if (found == 1) {
    try {
      settings = read_pile_settings(folder + file + ".KUI");
    } catch (const KovError&) {
      tell({"設定ファイル " + file + ".KUI が読めません。", "計算式、ケース番号、強度番号は初期値で始めます。"});
      settings = PileSettings{};
    }
  }
  RequiredForceText = settings.required_force;

  show_step("<4>");
  PreviewFiles previews;
  write_mode_previews(folder, m, previews);
  // This mode keeps the groundwater line in slot 10 and the slip cases from slot 11.
  previews[10] = previews[11];
  previews[11].clear();
  show_step("<5>");
  // Case i goes into preview slot 10 + i, which is why slot 11 was emptied first.
  for (int i = 1; i <= static_cast<int>(cases.size()); ++i)
    write_line_preview(folder, "SLIP_" + std::to_string(i) + ".GR", 10 + i, 4, "1", KEIJO_G(cases[i - 1].segments),
                       m, previews);

  KeyName key;
  PileFormView view{folder, previews, file, strata, model_window(m), m.cases};
  FS_PILE_IN(view, settings.method, settings.slip_case, settings.uplift_strength, key);
  // F1 and F2 leave before anything is written, so no work files exist yet for the guard to
  // delete.
  if (key == "F1" || key == "F2") return;
  settings.required_force = RequiredForceText;
  if (settings.slip_case < 1 || settings.slip_case > static_cast<int>(cases.size())) return;
  const SlipCase& chosen = cases[settings.slip_case - 1];

  // The guard is armed before the first write, so every later return, including failures after
  // partial writes, removes the work files.
  WorkFilesGuard guard{folder, true};
  try {
    write_pile_settings(folder + file + ".KUI", settings);
    write_mode_work_files(folder, m, {file, settings.method == "D"});
    draw_section(m, file, lines, strata);
    write_pile_case_file(folder, chosen, chosen.segments);
  } catch (const KovError&) {
    tell({"計算用ファイルを書き込めません。フォルダーを確認して下さい。"});
    return;
  }

  const float pfs = chosen.pfs;
  PileBoundaries b;
  // The Whole run supplies Pr and the sums. The Boundaries run, given those sums, then fills b's
  // boundary values. A Refused status returns without a message.
  const PileCalcResult whole = FS_MAIN_PCALC(folder, settings.method, b, {}, PileCalcMode::Whole);
  if (whole.status != PileCalcStatus::Ok) {
    if (whole.status != PileCalcStatus::Refused) tell(whole.message);
    return;
  }
  const float pr = whole.pr;
  // Boundary 0 shows the whole-case Fs in the same place the scan overwrites later.
  show_position(b.x[0], 0, whole.fs);
  FS_MAIN_PCALC(folder, settings.method, b, whole.sums, PileCalcMode::Boundaries);

  ScanInput scan{folder, settings.method, chosen, chosen.segments, strata, lines, phi_table(m),
                 settings.uplift_strength};
  std::vector<ScanFailure> failures;
  try {
    failures = scan_boundaries(scan, b);
  } catch (const KovError&) {
    tell({"計算用ファイルを書き込めません。フォルダーを確認して下さい。"});
    return;
  }
  if (!failures.empty()) {
    std::vector<std::string> text{"次の杭位置では跳ね上がりすべりを計算できません（Ｆｓ２は０とします）。"};
    for (const ScanFailure& f : failures) text.push_back(f.reason);
    tell(text);
  }

  std::vector<std::string> result;
  // The judgement writes the replaced Fs values and both word lists into b, and the graph below
  // reads them from there.
  PCALC_HANTEI(b, pr, pfs, result);

  w.cls();
  w.color(6);
  OutputChoices choices;
  FS_DE_IN2(folder, file, "", "PTK", choices);
  const std::vector<std::string> list = pile_list_lines(file, m.comment, result);
  try {
    // Each output runs only when its choice is 2. A KovError in one skips every output after it.
    if (choices.data_print == 2) {
      write_scratch_lines(folder + kPileListFile, list);
      PRINTER_OUT0(folder, kPileListFile, "<杭位置適正>", "", 8);
      F_NEWFILE(folder, kPileListFile);
    }
    if (choices.file_out == 2) write_text_lines(folder + file + ".PTK", list);
    if (choices.image_print == 2) {
      PileGraphInput g;
      g.folder = folder;
      g.method = settings.method;
      g.slip_case = settings.slip_case;
      g.uplift_strength = settings.uplift_strength;
      // The graph input points at the local b, which lives until FS_MAIN_GRAPHP returns.
      g.boundaries = &b;
      g.strata = strata;
      g.lines = lines;
      g.water = m.water;
      g.segments = chosen.segments;
      g.phi = phi_table(m);
      g.pr = pr;
      g.pfs = pfs;
      FS_MAIN_GRAPHP(g);
    }
  } catch (const KovError&) {
    tell({kOutputFailedMessage});
  }
}

}  // namespace kov
