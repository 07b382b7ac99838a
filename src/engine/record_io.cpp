// Helpers shared by the model-file and work-file readers and writers.
#include "engine/record_io.h"

#include "platform/files.h"

namespace kov::record_io {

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
  if (v < lo || v > hi) throw BadFile{std::string(what) + "が範囲外です"};
  return v;
}

std::string reason_of(const KovError& e) {
  switch (e.number) {
    case file_error::PastEnd: return "途中で終わっています";
    case file_error::NotANumber:
    case file_error::Overflow: return "数値が正しくありません";
    case file_error::LineTooLong: return "行が長すぎます";
    case file_error::Missing: return "ファイルがありません";
    default: return "エラー" + std::to_string(e.number);
  }
}

}  // namespace kov::record_io
