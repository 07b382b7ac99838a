// The settings, case and result list files of the pile position mode.
#include "pile/pile_files.h"

#include "engine/record_io.h"
#include "engine/work_files.h"
#include "platform/files.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

using record_io::ChannelGuard;

// The guard holds the channel number while the records are written. It is zeroed just before the
// explicit close_file.
void write_pile_settings(const std::string& path, const PileSettings& s) {
  ChannelGuard g;
  g.number = free_file_number();
  open_file(path, g.number, FileMode::Output, WriteSafety::ReplaceByRename);
  const int ch = g.number;
  write_record(ch, {s.slip_case});
  // The method and the required force text share one record, joined by "/".
  write_record(ch, {s.method + "/" + s.required_force});
  write_record(ch, {s.uplift_strength});
  g.number = 0;
  close_file(ch);
}

// The read order mirrors the write order: case number, the text line, then the uplift strength.
PileSettings read_pile_settings(const std::string& path) {
  PileSettings s;
  ChannelGuard g;
  g.number = free_file_number();
  open_file(path, g.number, FileMode::Input);
  s.slip_case = read_int_field(g.number);
  const std::string text = record_io::read_intact_text(g.number);
  s.uplift_strength = read_int_field(g.number);
  int16_t count = 0;
  std::vector<std::string> parts(3);
  // MCOUNTER splits on "/" into 1-based parts. For example, "F/250" gives the method "F" and the
  // force "250". A line without "/" gives count 1, so the force stays empty.
  MCOUNTER(text, "/", count, parts);
  s.method = count >= 1 ? parts[1] : "";
  s.required_force = count >= 2 ? parts[2] : "";
  return s;
}

// The segment count comes first so that a reader knows how many four-record segments follow. The α
// record carries four zeros after α.
void write_pile_case_file(const std::string& folder, const SlipCase& c, const std::vector<SlipSegment>& segments) {
  ChannelGuard g;
  g.number = free_file_number();
  open_file(folder + kWorkFile3, g.number, FileMode::Output);
  const int ch = g.number;
  write_record(ch, {static_cast<int>(segments.size()), c.target_fs, c.basis, c.fixed_value});
  write_record(ch, {c.pfs, c.restraint_p, c.external_q});
  write_record(ch, {c.alpha, 0, 0, 0, 0});
  for (const SlipSegment& s : segments) {
    write_record(ch, {s.shape, s.strength_set});
    write_record(ch, {s.p1.x, s.p1.y});
    write_record(ch, {s.p2.x, s.p2.y});
    write_record(ch, {s.p3.x, s.p3.y});
  }
  g.number = 0;
  close_file(ch);
}

// Result lines stop at the first empty one. For example, {"a", "", "b"} keeps only "a".
std::vector<std::string> pile_list_lines(const std::string& file_name, const std::string& comment,
                                         const std::vector<std::string>& result_lines) {
  std::vector<std::string> lines{format_picture_text("ファイルネーム：&            &", file_name),
                                 format_picture_text("コ  メ  ン  ト：&                                &", comment),
                                 "", "", "【  結  果  】"};
  for (const std::string& l : result_lines) {
    if (l.empty()) break;
    lines.push_back(l);
  }
  return lines;
}

}  // namespace kov
