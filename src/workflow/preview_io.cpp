// The writer of one preview file.
#include "workflow/preview_io.h"

#include "editors/sketch_records.h"

namespace kov {

void write_preview(const std::string& path, int colour, const std::string& line_type, const std::vector<float>& x,
                   const std::vector<float>& y, int n, const PreviewWindow& w) {
  XYDATA(path, colour, line_type, x, y, n, DataWindow{w.xmin, w.xmax, w.ymin, w.ymax});
}

}  // namespace kov
