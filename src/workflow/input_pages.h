// The input page sequence of one slope model: the pages in their fixed order with F1 back,
// F2 discard and F3 redraw, the ground surface after fill and cut with its preview file,
// and the uplift settings handed to the slip coordinate page through TEMP.XXX.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editors/sketch_records.h"
#include "engine/slope_model.h"
#include "workflow/pages.h"

namespace kov {

inline constexpr const char* kUpliftHandoverFile = "TEMP.XXX";

// What the sequence keeps besides the model while a model is edited.
struct PageSession {
  PreviewFiles previews = PreviewFiles(kPreviewFileSlots);
  // Per case: the segments beyond a lowered segment count.
  std::array<std::vector<SlipSegment>, kMaxCases + 1> spare{};
  // The per-case coordinate lines (the ground surface after fill and cut on top).
  StrataLines case_lines{};
};

enum class PageOutcome { Finished, Abandoned };

// Runs the pages on the model in place, from the basic data page.
PageOutcome run_input_pages(const std::string& folder, SlopeModel& m, PageSession& s);

// Builds the ground surface after fill and cut from the shapes (a surface beyond the point
// capacity is told and the surface stays the top natural line), then writes BankCut.GR.
void build_surface_preview(const std::string& folder, SlopeModel& m, PreviewFiles& previews);

// Writes TEMP.XXX for a case with the uplift on.
void write_uplift_handover(const std::string& folder, const UpliftSettings& u);
// Reads TEMP.XXX and deletes it; false (settings untouched) when it is absent or unreadable.
bool take_uplift_handover(const std::string& folder, UpliftSettings& u);

}  // namespace kov
