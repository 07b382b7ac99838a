// Helpers shared by the model-file and work-file readers and writers.
#pragma once

#include <string>

#include "engine/slope_model.h"
#include "platform/errors.h"

namespace kov::record_io {

// A file that is not what this program writes; reason in Japanese.
struct BadFile {
  std::string reason;
};

// Closes a channel on every way out (a replace-by-rename output left by an error is
// dropped by the file service since its write failed).
struct ChannelGuard {
  int number = 0;
  ~ChannelGuard();
};

// Reads "x, y" number pairs up to and including the terminator entry; more than 600
// points throw BadFile rather than reading the rest out of step.
Polyline read_points(int ch);
// An integer item within lo..hi, else BadFile "<what>が範囲外です".
int read_count(int ch, int lo, int hi, const char* what);
// The six values of a fill or cut shape in the files' order.
FillCutShape read_shape(int ch);
// One slip case group: the segment count (0..max_segments), the eleven case values and
// each segment's shape, strength set and three points.
SlipCase read_case(int ch, int max_segments);
// A text field that the program writes back into a quoted record; BadFile when it would
// not come back the same (a double quote in it).
std::string read_record_text(int ch);
// The same for the readers whose callers take KovError alone (the trial and pile settings):
// such a text raises error 27.
std::string read_intact_text(int ch);
// The same for a text that holds a number as typed (its value, the number it starts with,
// is taken later); BadFile also when that value is beyond a single.
std::string read_number_text(int ch);
// BadFile when a text that holds a number as typed cannot be kept (number_text_fits): its
// value is beyond a single.
void refuse_bad_number_text(const std::string& text);
// The reason a file error gives, in Japanese.
std::string reason_of(const KovError& e);
std::string reason_of(int error_number);

}  // namespace kov::record_io
