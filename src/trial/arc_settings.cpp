// The trial arc settings file.
#include "trial/arc_settings.h"

#include <cmath>

#include "engine/record_io.h"
#include "platform/files.h"
#include "screen/number_text.h"

namespace kov {

// Builds the text in the order read_trial_arc_settings reads it back: name and comment as raw
// lines, the mode through record_line, then one line carrying the four centre limits and the two
// steps separated by zones, then el, d, pfs and strength on a line each.
std::string trial_arc_settings_text(const TrialArcSettings& s) {
  std::string out;
  auto line = [&](const std::string& text) { out += text + "\r\n"; };
  line(s.name);
  line(s.comment);
  line(record_line({s.mode}));
  PrintedLine range;
  range.number(s.cx_min).zone().number(s.cx_max).zone().number(s.cy_min).zone().number(s.cy_max).zone();
  range.number(s.xd).zone().number(s.yd);
  line(range.str());
  line(printed_number_text(s.el));
  line(printed_number_text(s.d));
  line(printed_number_text(s.pfs));
  line(printed_number_text(s.strength));
  return out;
}

void write_trial_arc_settings(const std::string& path, const TrialArcSettings& s) {
  // A value without a number would be written as "*" and the file could not be read back.
  for (float v : {s.cx_min, s.cx_max, s.cy_min, s.cy_max, s.xd, s.yd, s.el, s.d, s.pfs})
    if (!std::isfinite(v)) throw KovError(file_error::Overflow, {}, 0, "a setting without a number");
  // The guard holds the channel number while the text is printed; the number is moved out of the
  // guard before the explicit close, so the guard no longer refers to the channel once it is
  // closed.
  record_io::ChannelGuard g;
  g.number = free_file_number();
  open_file(path, g.number, FileMode::Output, WriteSafety::ReplaceByRename);
  print_text(g.number, trial_arc_settings_text(s));
  const int ch = g.number;
  g.number = 0;
  close_file(ch);
}

TrialArcSettings read_trial_arc_settings(const std::string& path) {
  TrialArcSettings s;
  record_io::ChannelGuard g;
  g.number = free_file_number();
  open_file(path, g.number, FileMode::Input);
  const int ch = g.number;
  s.name = read_line(ch);
  s.comment = read_line(ch);
  s.mode = record_io::read_intact_text(ch);
  // Nine single fields are read one after another: the six values of the range line, then el, d
  // and pfs.
  for (float* v : {&s.cx_min, &s.cx_max, &s.cy_min, &s.cy_max, &s.xd, &s.yd, &s.el, &s.d, &s.pfs})
    *v = read_single_field(ch);
  // The strength is read as an integer field, not a single like the values before it.
  s.strength = read_int_field(ch);
  return s;
}

bool trial_mode_max_pr(const TrialModeCode& code) {
  // A code shorter than three characters yields a shorter key, which matches none of the codes, so
  // the mode counts as neither maximum Pr nor fill dam.
  const std::string k = code.substr(0, 3);
  return k == "CPx" || k == "CPD";
}

bool trial_mode_fill_dam(const TrialModeCode& code) {
  const std::string k = code.substr(0, 3);
  return k == "CDx" || k == "CPD";
}

// The empty check comes first because back() on an empty string is undefined.
bool trial_mode_show_all(const TrialModeCode& code) { return !code.empty() && code.back() == '2'; }

}  // namespace kov
