// The model of a trial or pile mode and its work files.
#include "trial/mode_files.h"

#include <algorithm>

#include "engine/cut_fill.h"
#include "engine/model_file.h"
#include "engine/plane_geometry.h"
#include "engine/record_io.h"
#include "engine/unit_scope.h"
#include "engine/work_files.h"
#include "platform/files.h"
#include "screen/file_choosers.h"
#include "screen/file_utils.h"
#include "screen/number_text.h"
#include "platform/window.h"
#include "workflow/page_kit.h"

namespace kov {

// The model is read into a local copy, so m is left unchanged by each refusal and is replaced only
// at the end.
bool read_mode_model(const std::string& folder, const std::string& file, SlopeModel& m, std::string& error) {
  SlopeModel read;
  read.name = file;
  const ModelFileResult r = read_model_file(folder, read, ModelFileTarget::Own);
  if (!r.ok) {
    error = r.error;
    return false;
  }
  // The mode's work file holds the comment in a quoted record.
  error = work_file_comment_refusal(read.comment);
  if (!error.empty()) return false;
  read.strata = read.strata_count();
  // For example, a γt of 1.8 in stratum 1 sets the flag to "N" even when the file says SI.
  if (read.stratum[1].gamma_t < 4) read.unit_flag = "N";
  m = std::move(read);
  return true;
}

// The order is: chooser, a message for no choice, step "<1>", the read, and only after a good read
// the units taken from the model.
bool open_mode_model(const std::string& folder, const std::string& title, std::string& file, SlopeModel& m,
                     UnitScope& units) {
  FSELECT02(title, folder, "SF", file);
  if (file.empty()) {
    Window& w = win();
    w.print("ファイルがありません");
    w.print("< Hit Anykey!! >");
    w.wait_key();
    return false;
  }
  show_mode_step("<1>");
  std::string error;
  if (!read_mode_model(folder, file, m, error)) {
    mode_message(error);
    return false;
  }
  units.apply(m.unit_flag, m.unit_selector);
  return true;
}

void write_mode_previews(const std::string& folder, const SlopeModel& m, PreviewFiles& previews) {
  // Every slot is emptied first, so a preview left from an earlier model with more strata does not
  // stay in the list.
  previews.assign(kPreviewFileSlots, "");
  const int n = m.strata_count();
  for (int s = 1; s <= n; ++s) {
    const bool top = s == n;
    // The top stratum shows the built surface when fill or cut is on, which matches the line
    // written to FSBAK.$$2 for it.
    const Polyline& line = top && (m.fill_on() || m.cut_on()) ? m.surface : m.stratum[s].top;
    write_line_preview(folder, "GRND0" + std::to_string(s) + ".GR", s, top ? 7 : 6, top ? "0" : "1", line.points(), m,
                       previews);
  }
  // A groundwater line of 0 or 1 point gets no preview, and slot 11 stays empty.
  if (m.water.count() >= 2) write_line_preview(folder, "WATER.GR", 11, 3, "0", m.water.points(), m, previews);
}

bool rebuild_mode_surface(SlopeModel& m) {
  // With both switches off the stored surface is left alone and the call succeeds.
  if (!m.fill_on() && !m.cut_on()) return true;
  const XRange window{m.xmin, m.xmax};
  // The natural line is the top of stratum `layers`, clamped to 1..kMaxLayers, so a layer count of
  // 0 reads the top of stratum 1.
  const Polyline& natural = m.stratum[std::clamp(m.layers, 1, kMaxLayers)].top;
  Polyline surface = m.surface;
  // A fill with a zero gradient, step height or berm width is skipped, and the surface keeps its
  // value as read.
  if (m.fill_on() && m.fill.gradient != 0 && m.fill.step_height != 0 && m.fill.berm_width != 0) {
    Polyline built;
    // A failure returns before m.surface is assigned, so a half-built surface is never stored.
    if (F_CB_IN(window, m.fill, natural, built, kFill) != SurfaceStatus::Built) return false;
    surface = built;
  }
  // The cut needs no berm width, unlike the fill.
  if (m.cut_on() && m.cut.gradient != 0 && m.cut.step_height != 0) {
    // With the fill on the cut is made in the surface as it now stands, else in the natural line.
    const Polyline base = m.fill_on() ? surface : natural;
    Polyline built;
    if (F_CB_IN(window, m.cut, base, built, kCut) != SurfaceStatus::Built) return false;
    surface = built;
  }
  // Reached only when every shape that was set built successfully.
  m.surface = surface;
  return true;
}

namespace {

void write_points(int ch, const Polyline& l) {
  const int n = l.count();
  // The loop runs to count()+1, so the entry just past the last point is written as well.
  for (int i = 1; i <= n + 1; ++i) write_record(ch, {l.x[i], l.y[i]});
}

// Text that does not fit a 16-bit integer is stored as 0; for example "70000" gives 0, and "1"
// gives 1.
int stored_int(const std::string& text) {
  const double v = text_value(text);
  return fits_int16(v) ? to_int16(v) : 0;
}

}  // namespace

void write_mode_work_files(const std::string& folder, const SlopeModel& m, const ModeWorkFiles& how) {
  const int n = m.strata_count();
  {
    record_io::ChannelGuard g;
    g.number = free_file_number();
    open_file(folder + kWorkFile1, g.number, FileMode::Output);
    const int ch = g.number;
    write_record(ch, {how.name});
    write_record(ch, {m.comment});
    write_record(ch, {m.xmax, m.ymax, m.xmin, m.ymin});
    write_record(ch, {m.cases, m.pore_model});
    write_record(ch, {static_cast<float>(text_value(m.slice_interval)), stored_int(m.residual_cond2)});
    write_record(ch, {"", m.hwl, m.lwl, m.residual_ratio});
    write_record(ch, {seismic_flag_of(m.seismic_coef), m.seismic_coef, "", ""});
    write_record(ch, {m.residual_cond1, m.first_stratum, n, 0.0f});
    write_record(ch, {0, static_cast<float>(text_value(m.calc_range)), m.carried1, m.carried2, 0.0f});
    write_record(ch, {m.fill_switch, m.cut_switch});
    for (const FillCutShape* s : {&m.fill, &m.cut})
      write_record(ch, {s->toe_x, s->toe_y, s->gradient, s->berm_width, s->steps, s->step_height});
    g.number = 0;
    close_file(ch);
  }
  // The graph bounds are set only after FSBAK.$$1 has been fully written.
  GraphXMax = m.xmax;
  GraphYMax = m.ymax;
  record_io::ChannelGuard g;
  g.number = free_file_number();
  open_file(folder + kWorkFile2, g.number, FileMode::Output);
  const int ch = g.number;
  for (int s = 1; s <= n; ++s) {
    const Stratum& st = m.stratum[s];
    // The second or third slot holds the weight below water; read_mode_work_files picks w3 or w2
    // by the same choice.
    if (how.dam_weights)
      write_record(ch, {st.gamma_t, 0.0f, st.gamma_sat});
    else
      write_record(ch, {st.gamma_t, st.gamma_w, 0.0f});
    // Each stratum writes all kMaxStrengthSets (c, φ) pairs, used or not, so the reader can count
    // records.
    for (int k = 1; k <= kMaxStrengthSets; ++k) write_record(ch, {st.sets[k].c, st.sets[k].phi});
  }
  // The strata lines follow all the weights, in stratum order, with the water line last.
  for (int s = 1; s <= n; ++s) write_points(ch, s == n && (m.fill_on() || m.cut_on()) ? m.surface : m.stratum[s].top);
  write_points(ch, m.water);
  g.number = 0;
  close_file(ch);
}

void delete_mode_work_files(const std::string& folder, const std::string& own) {
  for (const std::string& f : {std::string(kWorkFile1), std::string(kWorkFile2), own}) F_NEWFILE(folder, f);
}

ModeWorkFilesGuard::ModeWorkFilesGuard(std::string folder, std::vector<std::string> own)
    : folder_(std::move(folder)), own_(std::move(own)) {}

// Errors are caught inside the loop, so one file that fails does not stop the others from being
// deleted, and the destructor never throws.
ModeWorkFilesGuard::~ModeWorkFilesGuard() {
  std::vector<std::string> files{kWorkFile1, kWorkFile2};
  files.insert(files.end(), own_.begin(), own_.end());
  for (const std::string& f : files) {
    try {
      F_NEWFILE(folder_, f);
    } catch (const KovError&) {
      // a file that cannot be deleted stays; the menu deletes the work files when it is left
    }
  }
}

namespace {

// Only points 1..count() are copied, so the entry past the last point that write_points adds is
// dropped.
std::vector<Pt> points_of(const Polyline& l) {
  std::vector<Pt> out;
  const int n = l.count();
  out.reserve(n);
  for (int i = 1; i <= n; ++i) out.push_back(l.at(i));
  return out;
}

}  // namespace

// The data is built in a local and moved into d only on success, so d is untouched when false is
// returned.
bool read_mode_work_files(const std::string& folder, bool fill_dam, ModeWorkData& d, std::string& error) {
  CalcWorkData w;
  const WorkFilesResult r = read_calc_model_files(folder, w);
  if (!r.ok) {
    error = r.error;
    return false;
  }
  // Name and comment stay out: a mode takes those of its own settings.
  const WorkGeneral& g = w.general;
  ModeWorkData read;
  read.xmax = g.xmax, read.ymax = g.ymax, read.xmin = g.xmin, read.ymin = g.ymin;
  read.cases = g.cases, read.pore_model = g.pore_model, read.slice_interval = g.slice_interval;
  read.residual2 = g.residual_cond2, read.residual1 = g.residual_cond1;
  read.formula = g.formula, read.hwl = g.hwl, read.lwl = g.lwl, read.mu = g.residual_ratio;
  read.seismic_flag = g.seismic_flag, read.k = g.seismic_coef;
  read.strata = g.strata, read.water_flag = g.water_flag, read.fill_switch = g.fill_switch;
  for (int s = 1; s <= g.strata; ++s) {
    const WorkStratum& st = w.strata[s];
    read.gamma_t[s] = st.w1;
    // With fill_dam the third weight (γsat in the dam layout) is taken, otherwise the second (γw).
    read.gamma_below[s] = fill_dam ? st.w3 : st.w2;
    for (int k = 1; k <= kMaxStrengthSets; ++k) {
      // The tables are turned around to [set][stratum] from the file's per-stratum order.
      read.c[k][s] = st.c[k];
      read.phi[k][s] = st.phi[k];
    }
    read.lines[s] = points_of(st.line);
  }
  read.water = points_of(w.water);
  d = std::move(read);
  return true;
}

void substitute_mode_water(ModeWorkData& d) {
  // The line is kept only when the flag is not 1 and it has two or more points; for example, flag
  // 0 with one point is replaced.
  if (d.water_flag != 1 && d.water.size() > 1) return;
  // The clamp keeps a strata count of 0 or above 11 within the array, reading lines[1] or
  // lines[11].
  const std::vector<Pt>& top = d.lines[std::clamp(d.strata, 1, kModeStrataSlots)];
  // An empty top line gives the degenerate line from (0, -9) to (0, -9).
  const float first = top.empty() ? 0 : top.front().x, last = top.empty() ? 0 : top.back().x;
  d.water = {{first, -9}, {last, -9}};
}

void show_mode_step(const char* step) {
  Window& w = win();
  w.cls();
  w.print(step);
}

void mode_message(const std::string& text) {
  Window& w = win();
  w.cls();
  w.color(6);
  w.print("");
  w.print(text);
  w.print("< Hit Anykey!! >");
  w.wait_key();
  // The colour is set back to 7 after the key, so later screens print in the normal colour.
  w.color(7);
}

}  // namespace kov
