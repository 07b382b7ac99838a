// The .DAM file of the trial dam water level.
#include "trial/dam_settings.h"

#include "engine/record_io.h"
#include "platform/files.h"

namespace kov {

// Lines go out in the order read_dam_settings reads them: the five header items, then the comment,
// HWL, LWL and mu of each condition; slot 0 of the conditions array is never written.
std::string dam_settings_text(const DamSettings& s) {
  std::string out;
  auto line = [&out](std::initializer_list<RecordItem> items) { out += record_line(items) + "\r\n"; };
  line({s.slip_case});
  line({s.count});
  line({s.method});
  line({s.residual_ref});
  line({s.layer});
  for (int c = 1; c <= s.count && c <= kMaxDamConditions; ++c) {
    const WaterCondition& w = s.conditions[c];
    line({w.comment});
    line({w.hwl});
    line({w.lwl});
    line({w.mu});
  }
  return out;
}

void write_dam_settings(const std::string& path, const DamSettings& s, bool keep_old) {
  record_io::ChannelGuard g;
  g.number = free_file_number();
  open_file(path, g.number, FileMode::Output, keep_old ? WriteSafety::ReplaceByRename : WriteSafety::Direct);
  print_text(g.number, dam_settings_text(s));
  // Clearing g.number before close_file leaves the guard holding no channel once the file is
  // closed here.
  const int ch = g.number;
  g.number = 0;
  close_file(ch);
}

DamSettings read_dam_settings(const std::string& path) {
  record_io::ChannelGuard g;
  g.number = free_file_number();
  open_file(path, g.number, FileMode::Input);
  const int ch = g.number;
  DamSettings s;
  s.slip_case = read_int_field(ch);
  s.count = read_int_field(ch);
  // The count is checked before the loop so that conditions[c] stays within slots 1..16 of the
  // array.
  if (s.count < 0 || s.count > kMaxDamConditions) throw KovError(file_error::NotANumber, "DAM", 0);
  s.method = record_io::read_intact_text(ch);
  s.residual_ref = read_int_field(ch);
  s.layer = read_int_field(ch);
  for (int c = 1; c <= s.count; ++c) {
    WaterCondition& w = s.conditions[c];
    w.comment = record_io::read_intact_text(ch);
    w.hwl = read_single_field(ch);
    w.lwl = read_single_field(ch);
    w.mu = read_single_field(ch);
  }
  return s;
}

}  // namespace kov
