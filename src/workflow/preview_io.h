// The preview files of the input pages, seen without the editors' headers: the list of
// their names and the writer of one line as a preview file.
#pragma once

#include <string>
#include <vector>

namespace kov {

// Names of the preview files; entries 1 to 30 are drawn, an empty entry has no file.
using PreviewFiles = std::vector<std::string>;
inline constexpr int kPreviewSlots = 31;

// The model's drawing window in metres.
struct PreviewWindow {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Writes points 1..n of x and y (element 0 unused) as the preview file `path`.
void write_preview(const std::string& path, int colour, const std::string& line_type, const std::vector<float>& x,
                   const std::vector<float>& y, int n, const PreviewWindow& window);

}  // namespace kov
