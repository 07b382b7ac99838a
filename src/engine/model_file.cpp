// The slope model file and its backup.
#include "engine/model_file.h"

#include <cmath>
#include <cstdio>

#include "engine/record_io.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/name_check.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

using namespace record_io;

namespace {

constexpr const char* kPointPicture = " #####.###";      // stratum and water lines
constexpr const char* kSlipPointPicture = "  #####.###"; // slip segment points

// Any int becomes two digits, negative values wrapping into 0..99: 123 gives "23", -3 gives "97".
std::string two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", ((v % 100) + 100) % 100);
  return buf;
}

std::string date_text(const DateTime& t) { return two(t.year % 100) + "/" + two(t.month) + "/" + two(t.day); }
std::string time_text(const DateTime& t) { return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second); }

void show_banner(const DateTime& t) {
  Window& w = win();
  w.cls();
  w.color(7);
  w.print_at(0, 0, "FILE OUT(3)");
  w.print_at(0, 1, "DATE(" + date_text(t) + ")  TIME(" + time_text(t) + ")");
}

// Writes entries 1 through count() + 1, one x and y per line; check_line covers the same entries,
// and read_points must consume the same number of lines.
void write_points(int ch, const Polyline& l, const char* picture) {
  int n = l.count();
  for (int i = 1; i <= n + 1; ++i)
    print_line(ch, format_picture(picture, l.x[i]) + format_picture(picture, l.y[i]));
}

void write_slip_point(int ch, Pt p) {
  print_line(ch, format_picture(kSlipPointPicture, p.x) + format_picture(kSlipPointPicture, p.y));
}

// Names the same file as model_file_path, without the folder, for the error texts.
std::string file_label(const std::string& name, ModelFileTarget t) {
  return t == ModelFileTarget::Backup ? std::string("BACKUP.FDT") : name + ".SF";
}

}  // namespace

std::string model_file_path(const std::string& folder, const std::string& name, ModelFileTarget target) {
  return folder + (target == ModelFileTarget::Backup ? std::string("BACKUP.FDT") : name + ".SF");
}

std::string work_file_comment_refusal(const std::string& comment) {
  // The text from quote_refusal is only tested for emptiness; the refusal shown is this fixed one.
  if (quote_refusal(comment).empty()) return "";
  return "コメントに \" は使えません。基本データ画面でコメントを直して下さい。";
}

std::string seismic_flag_of(const std::string& coefficient) { return text_value(coefficient) > 0 ? "Y" : "N"; }

bool fits_point_picture(float v) {
  // Any '%' in the formatted text is taken as a value too wide for the picture.
  return std::isfinite(v) && format_picture(kPointPicture, v).find('%') == std::string::npos;
}

// The checks run in a fixed order and the first problem found is returned.
std::string model_write_problem(const SlopeModel& m) {
  if (m.cases < 0 || m.cases > kMaxCases) return "すべり面数が範囲外です（１～１０）。";
  if (m.layers < 1 || m.layers > kMaxLayers) return "地層数が範囲外です（１～５）。";
  if (auto p = name_refusal(m.name); !p.empty()) return p;
  // The comment is line 1, a plain line; the other texts are quoted.
  for (const std::string* s : {&m.comment, &m.formula, &m.hwl, &m.lwl, &m.residual_ratio, &m.seismic_coef,
                               &m.slice_interval, &m.residual_cond2, &m.calc_range}) {
    // The comment is exempt only from the quote check; every text, the comment included, is
    // refused when it holds CR or LF.
    if (s != &m.comment) {
      if (auto p = quote_refusal(*s); !p.empty()) return p;
    }
    if (s->find_first_of("\r\n") != std::string::npos) return "文字列に改行は使えません。";
  }
  // Every number must read back as itself: no infinite value, no number text whose value
  // lies beyond a single.
  static const std::string kBeyond = "扱える範囲を超える数値があります。データを確認して下さい。";
  // Each numeric text must have a value that fits a single, so that it reads back as written.
  for (const std::string* s : {&m.hwl, &m.lwl, &m.residual_ratio, &m.seismic_coef, &m.slice_interval,
                               &m.residual_cond2, &m.calc_range})
    if (!fits_single(text_value(*s))) return kBeyond;
  // These reals are checked only for being finite; coordinates go through check_line and the
  // segment points below.
  std::vector<float> reals = {m.xmax, m.ymax, m.xmin, m.ymin, m.carried1, m.carried2};
  for (const FillCutShape* f : {&m.fill, &m.cut})
    reals.insert(reals.end(), {f->toe_x, f->toe_y, f->gradient, f->berm_width, f->steps, f->step_height});
  // Strata beyond kMaxStrata are not checked here.
  for (int s = 1; s <= m.strata_count() && s <= kMaxStrata; ++s) {
    const Stratum& st = m.stratum[s];
    reals.insert(reals.end(), {st.gamma_t, st.gamma_w, st.gamma_sat});
    for (int k = 1; k <= kMaxStrengthSets; ++k) {
      reals.insert(reals.end(), {st.sets[k].c, st.sets[k].phi});
      reals.insert(reals.end(), st.sets[k].reserved.begin(), st.sets[k].reserved.end());
    }
  }
  for (int i = 1; i <= m.cases; ++i) {
    const SlipCase& c = m.slip[i];
    reals.insert(reals.end(), {c.target_fs, c.basis, c.fixed_value, c.pfs, c.restraint_p, c.external_q, c.alpha,
                               c.uplift_switch, c.uplift_start, c.uplift_x, c.uplift_strength});
  }
  for (float v : reals)
    if (!std::isfinite(v)) return kBeyond;
  auto check_line = [](const Polyline& l) -> std::string {
    int n = l.count();
    for (int i = 1; i <= n + 1; ++i)
      for (float v : {l.x[i], l.y[i]})
        if (!fits_point_picture(v))
          return "座標値" + number_text(v) + "は扱える範囲（-9999.999～99999.999）を超えています。";
    return "";
  };
  const int n = m.strata_count();
  for (int s = 1; s <= n; ++s) {
    // For the last stratum with the fill switched on, the surface is checked, since that is what
    // write_model_body writes in its place.
    const Polyline& l = (s == n && m.fill_on()) ? m.surface : m.stratum[s].top;
    if (auto p = check_line(l); !p.empty()) return p;
  }
  if (auto p = check_line(m.water); !p.empty()) return p;
  for (int i = 1; i <= m.cases; ++i) {
    const SlipCase& c = m.slip[i];
    // The segment count is capped before its points are checked.
    if (c.segments.size() > static_cast<std::size_t>(kMaxSegments)) return "すべり面の区間数が２０を超えています。";
    for (const SlipSegment& g : c.segments)
      for (Pt p : {g.p1, g.p2, g.p3})
        for (float v : {p.x, p.y})
          if (!fits_point_picture(v))
            return "座標値" + number_text(v) + "は扱える範囲（-9999.999～99999.999）を超えています。";
  }
  return "";
}

namespace {

// Lines 1 to 16 of the model file.
void write_model_body(int ch, const SlopeModel& m, const DateTime& t) {
  // Five items joined by "/"; read_model_file splits them back as items 1..5 with MCOUNTER, so
  // their order must stay.
  const std::string unit_info = SiFlag + "/" + SiFactorSel + "/" + m.calc_range + "/" + number_text(m.carried1) +
                                "/" + number_text(m.carried2);
  // Written as a bare line, not a record; the reader takes it back with read_line.
  print_line(ch, m.comment);
  write_record(ch, {m.name});
  write_record(ch, {date_text(t), time_text(t), unit_info});
  write_record(ch, {m.xmax, m.ymax, m.xmin, m.ymin});
  write_record(ch, {m.cases, m.pore_model});
  write_record(ch, {m.fill_switch, m.cut_switch});
  write_record(ch, {m.formula, m.hwl, m.lwl, m.residual_ratio});
  write_record(ch, {seismic_flag_of(m.seismic_coef), m.seismic_coef, m.slice_interval});
  write_record(ch, {m.residual_cond2});
  const int n = m.strata_count();
  // The fixed 1 is read back into first_stratum; every record here must follow the order
  // read_model_file expects.
  write_record(ch, {m.residual_cond1, 1, n, m.layers});
  for (const FillCutShape* s : {&m.fill, &m.cut})
    write_record(ch, {s->toe_x, s->toe_y, s->gradient, s->berm_width, s->steps, s->step_height});
  for (int s = 1; s <= n; ++s) {
    const Stratum& st = m.stratum[s];
    write_record(ch, {st.gamma_t, st.gamma_w, st.gamma_sat});
    for (int k = 1; k <= kMaxStrengthSets; ++k) {
      const StrengthSet& set = st.sets[k];
      write_record(ch, {set.c, set.phi});
      write_record(ch, {set.reserved[0], set.reserved[1], set.reserved[2], set.reserved[3]});
      write_record(ch, {set.reserved[4], set.reserved[5], set.reserved[6], set.reserved[7]});
    }
  }
  // The fill stratum is written as the ground surface after fill and cut.
  for (int s = 1; s <= n; ++s) write_points(ch, (s == n && m.fill_on()) ? m.surface : m.stratum[s].top, kPointPicture);
  write_points(ch, m.water, kPointPicture);
  for (int i = 1; i <= m.cases; ++i) {
    const SlipCase& c = m.slip[i];
    // The segment count comes first so the reader knows how many segment groups follow.
    write_record(ch, {static_cast<int>(c.segments.size()), c.target_fs, c.basis, c.fixed_value});
    write_record(ch, {c.pfs, c.restraint_p, c.external_q});
    write_record(ch, {c.alpha, c.uplift_switch, c.uplift_start, c.uplift_x, c.uplift_strength});
    for (const SlipSegment& sg : c.segments) {
      write_record(ch, {sg.shape, sg.strength_set});
      write_slip_point(ch, sg.p1);
      write_slip_point(ch, sg.p2);
      write_slip_point(ch, sg.p3);
    }
  }
}

}  // namespace

ModelFileResult write_model_file(const std::string& folder, const SlopeModel& m, ModelFileTarget target) {
  ModelFileResult r;
  // Validation runs before the clock is read or any file is opened, so a refused model writes
  // nothing.
  r.error = model_write_problem(m);
  if (!r.error.empty()) return r;
  const DateTime t = now();
  if (target == ModelFileTarget::Own) show_banner(t);
  ChannelGuard g;
  try {
    g.number = free_file_number();
    open_file(model_file_path(folder, m.name, target), g.number, FileMode::Output, WriteSafety::ReplaceByRename);
    write_model_body(g.number, m, t);
    const int ch = g.number;
    // The guard's number is cleared just before close_file, so the guard no longer names the
    // channel once it is closed here.
    g.number = 0;
    close_file(ch);
  } catch (const KovError& e) {
    // The old file stays: the new one was written beside it and is dropped.
    r.error = "モデルファイル " + file_label(m.name, target) + " を書き込めません（" + file_error_text(e) + "）。";
    r.file_error = e.number;
    return r;
  }
  r.ok = true;
  return r;
}

ModelFileResult read_model_file(const std::string& folder, SlopeModel& model, ModelFileTarget source) {
  ModelFileResult r;
  const std::string path = model_file_path(folder, model.name, source);
  if (source == ModelFileTarget::Own) show_banner(now());
  // Everything is read into a copy; the caller's model is replaced only after the whole file has
  // been read.
  SlopeModel m = model;
  ChannelGuard g;
  try {
    g.number = free_file_number();
    const int ch = g.number;
    open_file(path, ch, FileMode::Input);
    m.comment = read_line(ch);
    std::string name = read_record_text(ch);
    // The name record is taken only from the backup, and only when name_refusal accepts it; the
    // own file keeps the caller's name.
    if (source == ModelFileTarget::Backup) {
      if (!name_refusal(name).empty()) throw BadFile{"モデル名が正しくありません"};
      m.name = name;
    }
    read_record_text(ch);  // date
    read_record_text(ch);  // time
    std::string unit_info = read_record_text(ch);

    const std::string flag = trim_blanks(SiFlag), selector = trim_blanks(SiFactorSel);
    const bool no_unit_info = unit_info.empty();
    std::vector<std::string> items(6);
    // Without unit information the current flag and selector are taken and items 3 to 5 stay
    // empty, so calc_range becomes "" and both carried values take the value of an empty text.
    if (no_unit_info) {
      items[1] = flag;
      items[2] = selector;
    } else {
      int16_t count = 0;
      MCOUNTER(unit_info, "/", count, items);
      // Items past the count MCOUNTER reports are cleared, so a shorter list leaves the later
      // items empty rather than stale.
      items.resize(std::max<std::size_t>(items.size(), 6));
      for (int i = count + 1; i <= 5; ++i) items[i].clear();
      if (items[1] != flag) r.warning = "単位系が異なりますが、続けますか？";
      // When the flag in the file is "Y" and both the flag and the selector differ, this second
      // question replaces the first.
      if (items[2] != selector && items[1] == "Y") r.warning = "ＳＩ単位系ですが変換率が異なります。続けますか？";
    }
    // Items 3 to 5 each pass refuse_bad_number_text before they are stored or turned into numbers.
    for (int i = 3; i <= 5; ++i) refuse_bad_number_text(items[i]);
    m.unit_flag = items[1];
    m.unit_selector = items[2];
    m.calc_range = items[3];
    m.carried1 = static_cast<float>(text_value(items[4]));
    m.carried2 = static_cast<float>(text_value(items[5]));

    m.xmax = read_single_field(ch);
    m.ymax = read_single_field(ch);
    m.xmin = read_single_field(ch);
    m.ymin = read_single_field(ch);
    // read_count takes the bounds and a field name used in its message.
    m.cases = read_count(ch, 0, kMaxCases, "すべり面数");
    m.pore_model = read_int_field(ch);
    m.fill_switch = read_int_field(ch);
    m.cut_switch = read_int_field(ch);
    m.formula = read_record_text(ch);
    m.hwl = read_number_text(ch);
    m.lwl = read_number_text(ch);
    m.residual_ratio = read_number_text(ch);
    m.seismic_flag = read_record_text(ch);
    m.seismic_coef = read_number_text(ch);
    m.slice_interval = read_number_text(ch);
    m.residual_cond2 = read_number_text(ch);
    m.residual_cond1 = read_int_field(ch);
    m.first_stratum = read_int_field(ch);
    m.strata = read_int_field(ch);
    m.layers = read_count(ch, 1, kMaxLayers, "地層数");
    m.fill = read_shape(ch);
    m.cut = read_shape(ch);
    const int n = m.strata_count();
    for (int s = 1; s <= n; ++s) {
      Stratum& st = m.stratum[s];
      st.gamma_t = read_single_field(ch);
      st.gamma_w = read_single_field(ch);
      st.gamma_sat = read_single_field(ch);
      for (int k = 1; k <= kMaxStrengthSets; ++k) {
        st.sets[k].c = read_single_field(ch);
        st.sets[k].phi = read_single_field(ch);
        for (float& v : st.sets[k].reserved) v = read_single_field(ch);
      }
    }
    if (no_unit_info) {
      // A wet unit weight below 4 can only be in tf/m3.
      float gt = m.stratum[1].gamma_t;
      // Example: flag "Y" with a first-stratum γt of 1.8 warns, as does flag "N" with 18.
      if ((flag == "Y" && gt < 4) || (flag == "N" && gt >= 4)) r.warning = "単位系が異なる可能性があります。続けますか？";
    }
    for (int s = 1; s <= n; ++s) {
      m.stratum[s].top = read_points(ch);
      // With fill or cut switched on, the last stratum's line is also taken as the ground surface,
      // since the writer puts the surface there when the fill is on.
      if (s == n && (m.fill_on() || m.cut_on())) m.surface = m.stratum[s].top;
    }
    m.water = read_points(ch);
    for (int i = 1; i <= m.cases; ++i) m.slip[i] = read_case(ch, kMaxSegments);
  } catch (const KovError& e) {
    // Any warning gathered so far is dropped, so a failed read reports only its error.
    r.warning.clear();
    r.error = "モデルファイル " + file_label(model.name, source) + " が読めません（" + reason_of(e) + "）。";
    return r;
  } catch (const BadFile& e) {
    r.warning.clear();
    r.error = "モデルファイル " + file_label(model.name, source) + " が読めません（" + e.reason + "）。";
    return r;
  }
  // Only a read that reaches here replaces the caller's model, warnings included in the result.
  model = m;
  r.ok = true;
  return r;
}

}  // namespace kov
