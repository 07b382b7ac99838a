// The calculation work files.
#include "engine/work_files.h"

#include <algorithm>
#include <cmath>

#include "engine/model_file.h"
#include "engine/record_io.h"
#include "engine/uplift.h"
#include "platform/files.h"
#include "screen/number_text.h"

namespace kov {

using namespace record_io;

namespace {

// Writes and reads the three calculation work files. write_calc_work_files checks the model and
// then writes the files in order, each through its own writer; write_file3 takes its cases from
// work_file_cases, which splices each case's uplift line in with CORD_CO. Reading goes through
// read_work_files, which fills a local CalcWorkData file by file and moves it into the caller's
// only after every requested file is read, so a failure leaves the caller's data as it was. Each
// reader takes its fields in the order the matching writer puts them, so a change to one side must
// be made on the other. apply_water_substitute works on data already read.
void write_line_records(int ch, const Polyline& l) {
  int n = l.count();
  // Writes n + 1 records, one for each of points 1..n and one for the entry at n + 1 that follows
  // them.
  for (int i = 1; i <= n + 1; ++i) write_record(ch, {l.x[i], l.y[i]});
}

// The integer a text's value gives when it is stored; 0 when it does not fit.
int stored_int(const std::string& text) {
  double v = text_value(text);
  return fits_int16(v) ? to_int16(v) : 0;
}

// One record per line of FSBAK.$$1; read_file1 takes the same fields back one at a time.
void write_file1(int ch, const SlopeModel& m) {
  // A groundwater line of 0 or 1 points gives flag 1, which apply_water_substitute later replaces
  // by a flat line.
  const int water_flag = m.water.count() <= 1 ? 1 : 2;
  write_record(ch, {m.name});
  write_record(ch, {m.comment});
  write_record(ch, {m.xmax, m.ymax, m.xmin, m.ymin});
  write_record(ch, {m.cases, m.pore_model});
  write_record(ch, {static_cast<float>(text_value(m.slice_interval)), stored_int(m.residual_cond2)});
  write_record(ch, {m.formula, m.hwl, m.lwl, m.residual_ratio});
  // The two empty trailing fields are read and dropped by read_file1.
  write_record(ch, {seismic_flag_of(m.seismic_coef), m.seismic_coef, "", ""});
  // The constant 1 is read back as first_stratum; the trailing 0 is read and dropped.
  write_record(ch, {m.residual_cond1, 1, m.strata_count(), 0.0f});
  write_record(ch, {water_flag, static_cast<float>(text_value(m.calc_range)), m.carried1, m.carried2, 0.0f});
  write_record(ch, {m.fill_switch, m.cut_switch});
  // Fill first, then cut, six fields each, in the order read_shape takes them back.
  for (const FillCutShape* s : {&m.fill, &m.cut})
    write_record(ch, {s->toe_x, s->toe_y, s->gradient, s->berm_width, s->steps, s->step_height});
}

// Per stratum, the unit weights and the c and phi of every strength set come first; then all
// stratum lines; then the groundwater line.
void write_file2(int ch, const SlopeModel& m) {
  const int n = m.strata_count();
  // Formula "D" writes (gamma_t, 0, gamma_sat), any other formula (gamma_t, gamma_w, 0).
  const bool dam = m.formula == "D";
  for (int s = 1; s <= n; ++s) {
    const Stratum& st = m.stratum[s];
    if (dam)
      write_record(ch, {st.gamma_t, 0.0f, st.gamma_sat});
    else
      write_record(ch, {st.gamma_t, st.gamma_w, 0.0f});
    for (int k = 1; k <= kMaxStrengthSets; ++k) write_record(ch, {st.sets[k].c, st.sets[k].phi});
  }
  // The top stratum's line is replaced by m.surface when fill or cut is on, so the surface must be
  // current before writing.
  for (int s = 1; s <= n; ++s)
    write_line_records(ch, (s == n && (m.fill_on() || m.cut_on())) ? m.surface : m.stratum[s].top);
  write_line_records(ch, m.water);
}

void write_file3(int ch, const SlopeModel& m) {
  for (const SlipCase& c : work_file_cases(m)) {
    // The count is taken after splicing, so it tells the reader how many four-record segment
    // groups follow.
    write_record(ch, {static_cast<int>(c.segments.size()), c.target_fs, c.basis, c.fixed_value});
    write_record(ch, {c.pfs, c.restraint_p, c.external_q});
    write_record(ch, {c.alpha, c.uplift_switch, c.uplift_start, c.uplift_x, c.uplift_strength});
    for (const SlipSegment& g : c.segments) {
      write_record(ch, {g.shape, g.strength_set});
      write_record(ch, {g.p1.x, g.p1.y});
      write_record(ch, {g.p2.x, g.p2.y});
      write_record(ch, {g.p3.x, g.p3.y});
    }
  }
}

void read_file1(int ch, WorkGeneral& g) {
  g.name = read_record_text(ch);
  g.comment = read_record_text(ch);
  g.xmax = read_single_field(ch);
  g.ymax = read_single_field(ch);
  g.xmin = read_single_field(ch);
  g.ymin = read_single_field(ch);
  // Cases must lie in 0..kMaxCases; the label names the field in the error.
  g.cases = read_count(ch, 0, kMaxCases, "すべり面数");
  g.pore_model = read_int_field(ch);
  g.slice_interval = read_single_field(ch);
  g.residual_cond2 = read_int_field(ch);
  g.formula = read_record_text(ch);
  g.hwl = read_number_text(ch);
  g.lwl = read_number_text(ch);
  g.residual_ratio = read_number_text(ch);
  g.seismic_flag = read_record_text(ch);
  g.seismic_coef = read_number_text(ch);
  read_record_text(ch);
  read_record_text(ch);
  g.residual_cond1 = read_int_field(ch);
  g.first_stratum = read_int_field(ch);
  g.strata = read_count(ch, 1, kMaxStrata, "地層数");
  // Checked only after the strata count is read, since the upper bound is that count; the BadFile
  // is turned into a message by read_work_files.
  if (g.residual_cond1 < 0 || g.residual_cond1 > g.strata) throw BadFile{"残留条件が範囲外です"};
  read_single_field(ch);
  g.water_flag = read_int_field(ch);
  g.calc_range = read_single_field(ch);
  g.carried1 = read_single_field(ch);
  g.carried2 = read_single_field(ch);
  read_single_field(ch);
  g.fill_switch = read_int_field(ch);
  g.cut_switch = read_int_field(ch);
  g.fill = read_shape(ch);
  g.cut = read_shape(ch);
}

// Needs general.strata, so FSBAK.$$1 must already be read into the same data.
void read_file2(int ch, CalcWorkData& d) {
  const int n = d.general.strata;
  for (int s = 1; s <= n; ++s) {
    WorkStratum& st = d.strata[s];
    st.w1 = read_single_field(ch);
    st.w2 = read_single_field(ch);
    st.w3 = read_single_field(ch);
    for (int k = 1; k <= kMaxStrengthSets; ++k) {
      st.c[k] = read_single_field(ch);
      st.phi[k] = read_single_field(ch);
    }
  }
  for (int s = 1; s <= n; ++s) d.strata[s].line = read_points(ch);
  d.water = read_points(ch);
}

// Each case is read with at most kMaxWorkSegments segments.
void read_file3(int ch, int cases, CalcWorkData& d) {
  d.cases.clear();
  for (int i = 0; i < cases; ++i) d.cases.push_back(read_case(ch, kMaxWorkSegments));
}

// Reads the first `files` of the three; FSBAK.$$3 with `cases` cases, or as many as
// FSBAK.$$1 counts when negative.
WorkFilesResult read_work_files(const std::string& folder, CalcWorkData& d, int files, int cases) {
  WorkFilesResult r;
  CalcWorkData data;
  const char* names[] = {kWorkFile1, kWorkFile2, kWorkFile3};
  for (int f = 0; f < files; ++f) {
    ChannelGuard g;
    try {
      g.number = free_file_number();
      open_file(folder + names[f], g.number, FileMode::Input);
      if (f == 0) read_file1(g.number, data.general);
      if (f == 1) read_file2(g.number, data);
      // With cases negative, the count is the one FSBAK.$$1 gave earlier in the same loop.
      if (f == 2) read_file3(g.number, cases < 0 ? data.general.cases : cases, data);
    } catch (const KovError& e) {
      r.error = std::string("計算用ファイル ") + names[f] + " が読めません（" + reason_of(e) + "）。";
      return r;
    } catch (const BadFile& e) {
      r.error = std::string("計算用ファイル ") + names[f] + " が読めません（" + e.reason + "）。";
      return r;
    }
  }
  // Reached only when every requested file was read.
  d = std::move(data);
  r.ok = true;
  return r;
}

}  // namespace

std::vector<SlipCase> work_file_cases(const SlopeModel& m) {
  std::vector<SlipCase> out;
  // Cases 1..m.cases, capped at kMaxCases.
  for (int i = 1; i <= m.cases && i <= kMaxCases; ++i) {
    SlipCase c = m.slip[i];
    if (c.uplift_switch == 2) {
      UpliftLine line = case_uplift_line(m, c);
      // An uplift line that could not be built is empty, and one point cannot form a segment; such
      // a case is written as entered.
      if (line.count() >= 2) {
        // Clamping before rounding keeps the value in int range: 2.6 gives set 3, 1e10 gives 100.
        int set = static_cast<int>(std::lround(std::clamp(c.uplift_strength, -100.0f, 100.0f)));
        std::vector<SlipSegment> spliced = CORD_CO(c.segments, set, line);
        // A spliced case beyond the engines' segment table is written without the line.
        if (spliced.size() <= static_cast<std::size_t>(kMaxWorkSegments)) c.segments = std::move(spliced);
      }
    }
    out.push_back(std::move(c));
  }
  return out;
}

WorkFilesResult write_calc_work_files(const std::string& folder, const SlopeModel& m) {
  WorkFilesResult r;
  // The comment check runs only when the model itself passes; on any refusal no file is opened.
  r.error = model_write_problem(m);
  if (r.error.empty()) r.error = work_file_comment_refusal(m.comment);
  if (!r.error.empty()) return r;
  // Set before any file is written, and kept even when a write later fails.
  GraphXMax = m.xmax;
  GraphYMax = m.ymax;
  const char* names[] = {kWorkFile1, kWorkFile2, kWorkFile3};
  void (*writers[])(int, const SlopeModel&) = {write_file1, write_file2, write_file3};
  // A failure stops at that file; the files before it have already been written and closed.
  for (int f = 0; f < 3; ++f) {
    ChannelGuard g;
    try {
      g.number = free_file_number();
      open_file(folder + names[f], g.number, FileMode::Output);
      writers[f](g.number, m);
      const int ch = g.number;
      g.number = 0;
      close_file(ch);
    } catch (const KovError& e) {
      r.error = std::string("計算用ファイル ") + names[f] + " を書き込めません（" + reason_of(e) + "）。";
      return r;
    }
  }
  r.ok = true;
  return r;
}

WorkFilesResult read_calc_work_files(const std::string& folder, CalcWorkData& d) {
  return read_work_files(folder, d, 3, -1);
}

WorkFilesResult read_calc_work_files(const std::string& folder, CalcWorkData& d, int cases) {
  // A negative count reads no cases instead of the count FSBAK.$$1 gives.
  return read_work_files(folder, d, 3, std::max(cases, 0));
}

WorkFilesResult read_calc_model_files(const std::string& folder, CalcWorkData& d) {
  // Only two files are read, so the case count is never used.
  return read_work_files(folder, d, 2, 0);
}

void apply_water_substitute(CalcWorkData& d) {
  // Substitution happens when the flag is 1 or the line has at most one point, whatever the other
  // says.
  if (d.general.water_flag != 1 && d.water.count() > 1) return;
  // The clamp keeps a bad strata count inside the table.
  const Polyline& top = d.strata[std::clamp(d.general.strata, 1, kMaxStrata)].line;
  int n = top.count();
  // A top line running from x 10 to 120 gives the water line (10, -9) to (120, -9); an empty top
  // line gives (0, -9) twice.
  float first = n >= 1 ? top.x[1] : 0, last = n >= 1 ? top.x[n] : 0;
  d.water.assign({{first, -9}, {last, -9}});
}

}  // namespace kov
