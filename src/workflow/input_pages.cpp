// The input page sequence.
#include "workflow/input_pages.h"

#include "engine/cut_fill.h"
#include "engine/uplift.h"
#include "platform/files.h"
#include "screen/data_folder_menu.h"
#include "screen/file_utils.h"
#include "workflow/page_kit.h"

namespace kov {

namespace {

// The steps of the sequence.
enum Step { Basic = 1, Strength, Strata, Fill, Cut, Water, Case, Segments, Coordinates, Done };

// Switch and start become 2 only when exactly 2, otherwise 1. Strength is truncated within 1..3,
// so 2.7 gives 2, while 0 or 4 gives 1.
UpliftSettings uplift_of(const SlipCase& c) {
  UpliftSettings u;
  u.uplift = c.uplift_switch == 2 ? 2 : 1;
  u.start = c.uplift_start == 2 ? 2 : 1;
  u.x = c.uplift_x;
  u.strength = c.uplift_strength >= 1 && c.uplift_strength <= 3 ? static_cast<int>(c.uplift_strength) : 1;
  return u;
}

// Only start, x and strength go back; the case's uplift switch is not written from u.
void store_uplift(const UpliftSettings& u, SlipCase& c) {
  c.uplift_start = static_cast<float>(u.start);
  c.uplift_x = u.x;
  c.uplift_strength = static_cast<float>(u.strength);
}

}  // namespace

// The surface is rebuilt from the current cut and fill first. Too many points shows a notice, but
// the preview is still written.
void build_surface_preview(const std::string& folder, SlopeModel& m, PreviewFiles& previews) {
  if (build_ground_surface(m) == SurfaceStatus::TooManyPoints) page_message({kSurfaceTooLongMessage, "  < Hit Any Key! >"});
  // Step B: only a terminated list is drawn.
  write_line_preview(folder, "BankCut.GR", 29, 2, "0", m.surface.points(), m, previews);
}

void write_uplift_handover(const std::string& folder, const UpliftSettings& u) {
  // Four records: the marker 2, start, x and strength; u.uplift is not written. A failed write
  // drops the file and rethrows.
  int ch = free_file_number();
  open_file(folder + kUpliftHandoverFile, ch, FileMode::Output);
  try {
    write_record(ch, {2});
    write_record(ch, {u.start});
    write_record(ch, {u.x});
    write_record(ch, {u.strength});
  } catch (...) {
    abandon_file(ch);
    throw;
  }
  close_file(ch);
}

// With no file, or a folder of that name, returns false and leaves u untouched. Otherwise the file
// is removed after reading whether or not the read worked, so it is taken once; u changes only on
// a full read.
bool take_uplift_handover(const std::string& folder, UpliftSettings& u) {
  const std::string path = folder + kUpliftHandoverFile;
  if (!path_exists(path) || folder_exists(path)) return false;
  UpliftSettings read;
  int ch = 0;
  bool ok = true;
  try {
    ch = free_file_number();
    open_file(path, ch, FileMode::Input);
    read.uplift = read_int_field(ch);
    read.start = read_int_field(ch);
    read.x = read_single_field(ch);
    read.strength = read_int_field(ch);
    close_file(ch);
  } catch (const KovError&) {
    if (ch > 0 && file_is_open(ch)) abandon_file(ch);
    ok = false;
  }
  F_NEWFILE(folder, kUpliftHandoverFile);
  if (ok) u = read;
  return ok;
}

// Steps through the input pages: F2 on any page abandons, F1 goes back and other keys move
// forward. i is the case being edited, set to 1 after the water page and advanced after the
// coordinates page until it passes m.cases.
PageOutcome run_input_pages(const std::string& folder, SlopeModel& m, PageSession& s) {
  int step = Basic;
  int i = 0;
  UpliftSettings uplift;
  std::string x_range;
  KeyName key;
  while (step != Done) {
    switch (step) {
      case Basic:
        FS_KISO_1(folder, m, key);
        // F1 on the first page stays on it. Leaving forward recounts the strata from the model.
        if (key == "F2") return PageOutcome::Abandoned;
        if (key != "F1") {
          m.strata = m.strata_count();
          step = Strength;
        }
        break;
      case Strength:
        FS_KISO_2(folder, m, key);
        if (key == "F2") return PageOutcome::Abandoned;
        step = key == "F1" ? Basic : Strata;
        break;
      case Strata:
        FS_KISO_3(folder, m, s.previews, key);
        if (key == "F2") return PageOutcome::Abandoned;
        step = key == "F1" ? Strength : Fill;
        break;
      case Fill:
        // Fill and Cut are skipped when their option is off. F3 keeps the step, so the page
        // reopens with a fresh preview. Leaving Fill forward rebuilds the surface again for the
        // next page.
        if (!m.fill_on()) {
          step = Cut;
          break;
        }
        build_surface_preview(folder, m, s.previews);
        FS_KISO_4(folder, m, s.previews, key);
        if (key == "F2") return PageOutcome::Abandoned;
        if (key == "F1") {
          step = Strata;
        } else if (key != "F3") {
          build_surface_preview(folder, m, s.previews);
          step = Cut;
        }
        break;
      case Cut:
        if (!m.cut_on()) {
          step = Water;
          break;
        }
        build_surface_preview(folder, m, s.previews);
        FS_KISO_5(folder, m, s.previews, key);
        if (key == "F2") return PageOutcome::Abandoned;
        if (key == "F1") {
          step = m.fill_on() ? Fill : Strata;
        } else if (key != "F3") {
          step = Water;
        }
        break;
      case Water:
        if (m.fill_on() || m.cut_on()) build_surface_preview(folder, m, s.previews);
        FS_KISO_6(folder, m, s.previews, key);
        if (key == "F2") return PageOutcome::Abandoned;
        if (key == "F1") {
          step = Strata;
        } else {
          i = 1;
          step = Case;
        }
        break;
      case Case:
        // F1 on a later case reopens the previous case. On case 1 it returns to Fill, which passes
        // on to Cut or Water when those are off.
        FS_KISO_7(folder, m, i, s.spare[i], key);
        if (key == "F2") return PageOutcome::Abandoned;
        if (key == "F1") {
          if (i >= 2) {
            --i;
          } else {
            step = Fill;
          }
        } else {
          step = Segments;
        }
        break;
      case Segments:
        // Range and uplift are reloaded from the case on each entry, so F1 from the second page
        // restarts from what store_uplift kept.
        x_range = HANI_XX(m);
        uplift = uplift_of(m.slip[i]);
        FS_KISO_8(folder, m, i, uplift, x_range, key);
        if (key == "F2") return PageOutcome::Abandoned;
        if (key == "F1") {
          step = Case;
          break;
        }
        FS_KISO_82(folder, m, i, uplift, x_range, key);
        // Runs before the F2 check, so an abandoning key still keeps the page's settings in the
        // model.
        store_uplift(uplift, m.slip[i]);
        if (key == "F2") return PageOutcome::Abandoned;
        if (key != "F1") step = Coordinates;
        break;
      case Coordinates:
        try {
          // The hand-over is written from the case's stored settings when its switch is 2 and
          // removed otherwise. A file error only shows a notice, and the page still opens.
          if (m.slip[i].uplift_switch == 2) {
            write_uplift_handover(folder, uplift_of(m.slip[i]));
          } else {
            F_NEWFILE(folder, kUpliftHandoverFile);  // a stale hand-over never draws a line
          }
        } catch (const KovError& e) {
          // Only the page's uplift line depends on it; the settings stay in the model.
          const std::string error = "（エラー " + std::to_string(e.number) + "）。";
          show_notice(std::string(kUpliftHandoverFile) +
                      (m.slip[i].uplift_switch == 2 ? " を書き込めません" + error + "跳ね上がり線は表示されません。"
                                                    : " を削除できません" + error));
        }
        AUTOCHANGE_CXY(m, s.case_lines);
        FS_KISO_9(folder, m, s.previews, i, s.case_lines, key);
        if (key == "F2") return PageOutcome::Abandoned;
        if (key == "F1") {
          step = Segments;
        } else if (++i > m.cases) {
          step = Done;
        } else {
          step = Case;
        }
        break;
    }
  }
  return PageOutcome::Finished;
}

}  // namespace kov
