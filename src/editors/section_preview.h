// The section preview beside the point grid and the forms: a framed preview window with a
// numbered coordinate grid, over which the model's preview files are drawn. It is drawn in
// three stages, in this order, so that a screen can add lines of its own between them.
#pragma once

#include "editors/sketch_records.h"

namespace kov {

// The grid step in whole metres for a data window of width w (> 0).
float grid_step(float w);

// Stage 1: sets PlotDevice to "" (screen only, left so) and draws the coordinate grid of
// the view with its tick numbers; at most 200 lines each way.
void preview_grid(const SectionView& view);
// Stage 2: the frame of the preview window in plot colour 2.
void preview_frame(const SectionView& view);
// Stage 3: the preview files named in entries 1..30, in that order, each at scale 1;
// empty names and files that cannot be read are passed over.
void preview_files(const PreviewFiles& files);

// All three stages.
void draw_section_preview(const SectionView& view, const PreviewFiles& files);

}  // namespace kov
