// Entry procedures of the analyses that the slope-stability menus reach upward (trial dam
// water level, trial arcs, pile position) and the batch processing of the model menu. The
// program fills the slots at start; an empty slot tells the user that the function is not
// available yet.
#pragma once

#include <functional>
#include <string>

namespace kov {

struct ModelVisit;

struct WorkflowEntries {
  std::function<void(const std::string& folder)> dam_water_level;  // FS_DCALC
  std::function<void(const std::string& folder)> trial_arc;        // FS_ECALC
  std::function<void(const std::string& folder)> pile_position;    // FS_PCALC
  // Batch processing of the model menu; true when the visit ends with it (F2 in its forms).
  std::function<bool(ModelVisit& visit)> batch;
};

WorkflowEntries& workflow_entries();

}  // namespace kov
