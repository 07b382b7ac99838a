// The trial dam water level mode driver.
#include "trial/dam_driver.h"

#include "engine/cut_fill.h"
#include "engine/record_io.h"
#include "engine/slip_shapes.h"
#include "engine/unit_scope.h"
#include "engine/work_files.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screen/file_utils.h"
#include "trial/dam_calc.h"
#include "trial/dam_forms.h"
#include "trial/dam_graph.h"
#include "trial/dam_outputs.h"
#include "trial/mode_files.h"
#include "trial/output_options.h"
#include "workflow/page_kit.h"

namespace kov {

// The settings start from the DamSettings defaults; only the reference layer comes from the model,
// its first residual condition.
DamSettings default_dam_settings(const SlopeModel& m) {
  DamSettings s;
  s.layer = m.residual_cond1;
  return s;
}

// Writes FSBAK.$$3 as three head records (segment count, target Fs, basis, fixed value; PFs, P, Q;
// the uplift values) and then four records per segment: shape with strength set, then the points
// p1, p2 and p3.
void write_dam_case_file(const std::string& folder, const SlipCase& c) {
  record_io::ChannelGuard g;
  g.number = free_file_number();
  open_file(folder + kWorkFile3, g.number, FileMode::Output);
  const int ch = g.number;
  write_record(ch, {static_cast<int>(c.segments.size()), c.target_fs, c.basis, c.fixed_value});
  write_record(ch, {c.pfs, c.restraint_p, c.external_q});
  write_record(ch, {c.alpha, c.uplift_switch, c.uplift_start, c.uplift_x, c.uplift_strength});
  for (const SlipSegment& s : c.segments) {
    write_record(ch, {s.shape, s.strength_set});
    for (const Pt* p : {&s.p1, &s.p2, &s.p3}) write_record(ch, {p->x, p->y});
  }
  // The guard's number is cleared before the explicit close, so the guard no longer holds the
  // channel once it is closed here.
  g.number = 0;
  close_file(ch);
}

void write_dam_files(const std::string& folder, const std::string& file, const SlopeModel& m, const DamSettings& s,
                     const std::vector<SlipCase>& cases) {
  // The same settings go into the model's .DAM file, which FS_DCALC reads back on the next run,
  // and into FSBAK.$$D, which the calculation reads.
  write_dam_settings(folder + file + ".DAM", s, true);
  write_dam_settings(folder + kDamWorkFile, s, false);
  // The dam settings take the place of the model's residual conditions; FSBAK.$$3 holds the
  // chosen case only, so FSBAK.$$1 counts one case.
  SlopeModel work = m;
  work.cases = 1;
  work.residual_cond2 = std::to_string(s.residual_ref);
  work.residual_cond1 = s.layer;
  write_mode_work_files(folder, work, {file, s.method != "F"});
  // slip_case is 1-based: case 2 is cases[1].
  write_dam_case_file(folder, cases.at(s.slip_case - 1));
}

void FS_DCALC(const std::string& folder) {
  std::string file;
  UnitScope units;
  SlopeModel m;
  if (!open_mode_model(folder, " ＫＯＶ－Ｆｓ(ダム湛水) for WIN  ver.1.1", file, m, units)) return;
  // The cases as the work file carries them: with the uplift line spliced in where it can be.
  const std::vector<SlipCase> cases = work_file_cases(m);

  show_mode_step("<2>");
  int16_t found = 0;
  // The .DAM file is read only when found comes back as 1; otherwise the defaults from the model
  // stay.
  F_KFILE(folder, "", file, "DAM", found);
  show_mode_step("<3>");
  DamSettings s = default_dam_settings(m);
  if (found == 1) {
    try {
      s = read_dam_settings(folder + file + ".DAM");
    } catch (const KovError&) {
      mode_message("設定ファイル " + file + ".DAM が読めません。内容を確認して下さい。");
      return;
    }
  }

  show_mode_step("<4>");
  PreviewFiles previews;
  write_mode_previews(folder, m, previews);
  // Case n is previewed in slot 11 + n, so case 1 uses slot 12, next to the groundwater line in
  // slot 11.
  for (int n = 1; n <= static_cast<int>(cases.size()); ++n) {
    // Slot 11 holds the groundwater line: the slip surfaces follow it.
    write_line_preview(folder, "SLIP_" + std::to_string(n) + ".GR", 11 + n, 4, "1", KEIJO_G(cases[n - 1].segments), m,
                       previews);
  }

  KeyName key;
  const DamFormContext ctx{file, m.strata_count(), {m.xmin, m.xmax, m.ymin, m.ymax}, static_cast<int>(cases.size())};
  // F1 or F2 on the settings form leaves the mode. On the condition table, F2 leaves the mode and
  // F1 goes back to the settings form. Any other key ends the loop and the calculation runs.
  for (;;) {
    FS_DAM_IN1(folder, previews, ctx, s, key);
    if (key == "F1" || key == "F2") return;
    FS_DAM_IN2(folder, file, s, key);
    if (key == "F2") return;
    if (key != "F1") break;
  }

  // A surface that cannot be rebuilt only gets the message; the run still goes on.
  if (!rebuild_mode_surface(m)) mode_message(kSurfaceTooLongMessage);
  // The guard is set up before the files are written, so it is in scope on every return below, the
  // failed write included.
  ModeWorkFilesGuard guard(folder, {kDamWorkFile, kWorkFile3});
  try {
    write_dam_files(folder, file, m, s, cases);
  } catch (const KovError&) {
    mode_message("計算用ファイルを書き込めません。フォルダーを確認して下さい。");
    return;
  }

  DamRun run;
  if (!FS_MAIN_DCALC(folder, run)) return;
  // The condition count is taken from the settings the calculation read back from FSBAK.$$D, not
  // from the form's copy in s.
  const int conditions = run.settings.count;
  try {
    write_dam_report(folder, file, run, conditions);

    win().cls();
    OutputChoices choices;
    FS_DE_IN2(folder, file, "試行ダム湛水法", "DPR", choices);
    // A choice of 2 prints the data sheet and 2 for the image draws the result sheet on the
    // printer. The report file is handed to F_NEWFILE only when file_out is 1.
    if (choices.data_print == 2) print_dam_sheet(folder, file, run, conditions);
    if (choices.image_print == 2) FS_MAIN_GRAPHD(folder, "PRINTER", run);
    if (choices.file_out == 1) F_NEWFILE(folder, file + ".DPR");
  } catch (const KovError&) {
    mode_message(kOutputFailedMessage);
  }
}

}  // namespace kov
