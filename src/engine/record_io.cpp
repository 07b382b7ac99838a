// Helpers shared by the model-file and work-file readers and writers.
#include "engine/record_io.h"

#include "platform/files.h"
#include "screen/number_text.h"

namespace kov::record_io {

// Only a positive channel that is still open is closed. A KovError from close_file is swallowed
// because a throw from a destructor during unwinding would end the program.
ChannelGuard::~ChannelGuard() {
  if (number > 0 && file_is_open(number)) {
    try {
      close_file(number);
    } catch (const KovError&) {
    }
  }
}

Polyline read_points(int ch) {
  Polyline l;
  // Entries start at index 1. Both fields are read before the test, so the terminator's y is
  // consumed and the terminator itself is stored. Running past the last index without a terminator
  // throws.
  for (int i = 1; i < Polyline::kEntries; ++i) {
    float x = read_single_field(ch);
    float y = read_single_field(ch);
    l.x[i] = x;
    l.y[i] = y;
    if (x == NoValue) return l;
  }
  throw BadFile{"点数が６００を超えています"};
}

int read_count(int ch, int lo, int hi, const char* what) {
  int v = read_int_field(ch);
  // Both bounds are inclusive: lo = 0, hi = 20 accepts 0 and 20 and rejects 21.
  if (v < lo || v > hi) throw BadFile{std::string(what) + "が範囲外です"};
  return v;
}

FillCutShape read_shape(int ch) {
  FillCutShape s;
  s.toe_x = read_single_field(ch);
  s.toe_y = read_single_field(ch);
  s.gradient = read_single_field(ch);
  s.berm_width = read_single_field(ch);
  s.steps = read_single_field(ch);
  s.step_height = read_single_field(ch);
  return s;
}

SlipCase read_case(int ch, int max_segments) {
  SlipCase c;
  int segments = read_count(ch, 0, max_segments, "すべり面の区間数");
  // The list order is the order the values appear in the file; reordering it would read every
  // field into the wrong member.
  for (float* v : {&c.target_fs, &c.basis, &c.fixed_value, &c.pfs, &c.restraint_p, &c.external_q, &c.alpha,
                   &c.uplift_switch, &c.uplift_start, &c.uplift_x, &c.uplift_strength})
    *v = read_single_field(ch);
  // The count was checked against max_segments above, so the vector cannot grow beyond it; the
  // segments are then filled in place.
  c.segments.assign(segments, {});
  for (SlipSegment& g : c.segments) {
    g.shape = read_int_field(ch);
    g.strength_set = read_int_field(ch);
    for (Pt* p : {&g.p1, &g.p2, &g.p3}) {
      p->x = read_single_field(ch);
      p->y = read_single_field(ch);
    }
  }
  return c;
}

void refuse_bad_number_text(const std::string& text) {
  if (!number_text_fits(text)) throw BadFile{"数値が正しくありません"};
}

std::string read_record_text(int ch) {
  bool intact = true;
  // read_text_field sets intact to false when the text could not be read back unchanged.
  std::string text = read_text_field(ch, intact);
  if (!intact) throw BadFile{"文字列に \" は使えません"};
  return text;
}

std::string read_intact_text(int ch) {
  bool intact = true;
  std::string text = read_text_field(ch, intact);
  // Raised as KovError rather than BadFile because these callers catch only KovError.
  if (!intact) throw KovError(file_error::Failed, {}, 0, "a text holding a double quote");
  return text;
}

std::string read_number_text(int ch) {
  std::string text = read_record_text(ch);
  refuse_bad_number_text(text);
  return text;
}

namespace {

// What an error number tells by itself; "" for the others.
std::string known_reason(int error_number) {
  switch (error_number) {
    case file_error::PastEnd: return "途中で終わっています";
    case file_error::NotANumber:
    case file_error::Overflow: return "数値が正しくありません";
    case file_error::LineTooLong: return "行が長すぎます";
    case file_error::Missing: return "ファイルがありません";
    case file_error::DiskFull: return "ディスクの空き容量が足りません";
    default: return {};
  }
}

}  // namespace

std::string reason_of(const KovError& e) {
  const std::string known = known_reason(e.number);
  // Error numbers that known_reason does not cover fall back to the platform's own text for the
  // error.
  return known.empty() ? file_error_text(e) : known;
}

std::string reason_of(int error_number) {
  const std::string known = known_reason(error_number);
  // Without a KovError to describe, an unknown number is shown as "エラー " followed by the number.
  return known.empty() ? "エラー " + std::to_string(error_number) : known;
}

}  // namespace kov::record_io
