// The printer display list GRAPH.$$$: a header line, then five comma-record lines a record.
#include "platform/files.h"
#include "plot/plot_internal.h"

namespace kov::plot_detail {

namespace {

// A double quote would end the quoted item early when the list is read back; it is
// written as the full-width quote instead.
std::string quotable(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"')
      out += "\x81\x68";
    else
      out += c;
  }
  return out;
}

}  // namespace

DisplayListAppender::DisplayListAppender() : number_(free_file_number()) {
  open_file(kDisplayList, number_, FileMode::Append);
}

DisplayListAppender::~DisplayListAppender() {
  if (!open_) return;
  try {
    close_file(number_);
  } catch (...) {
    // already leaving by an error
  }
}

void DisplayListAppender::close() {
  if (!open_) return;
  open_ = false;
  close_file(number_);
}

void DisplayListAppender::write(const DisplayRecord& r) {
  write_record(number_, {r.tag});
  write_record(number_, {r.x1, r.y1, r.x2, r.y2});
  write_record(number_, {r.size, r.colour, r.a, r.b});
  write_record(number_, {quotable(r.text)});
  write_record(number_, {r.style, r.pen});
}

void append_display_record(const DisplayRecord& r) {
  DisplayListAppender list;
  list.write(r);
  list.close();
}

void start_display_list() {
  int number = free_file_number();
  open_file(kDisplayList, number, FileMode::Output);
  print_line(number, " ***  temporay  graph  file *** ");
  close_file(number);
}

}  // namespace kov::plot_detail
