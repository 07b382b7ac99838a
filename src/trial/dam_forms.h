// The input screens of the trial dam water level: the settings form beside the section
// preview (method, residual-water reference, reference layer, slip case, number of
// conditions) and the table of reservoir conditions.
#pragma once

#include <string>

#include "editors/sketch_records.h"
#include "screen/key_names.h"
#include "trial/dam_settings.h"

namespace kov {

// What the settings form shows beside its fields.
struct DamFormContext {
  std::string model_name;
  int strata = 0;  // N
  DataWindow window;
  int cases = 0;   // slip cases of the model
};

// The settings form. Ends with "ESC", "F1" or "F3" after the checks (case 1..cases,
// conditions 1..16, layer 0..N), or "F2" after a confirmed discard (settings unchanged).
void FS_DAM_IN1(const std::string& folder, const PreviewFiles& previews, const DamFormContext& ctx,
                DamSettings& s, KeyName& key);

// The condition table, rows 1..s.count. Ends with "ESC" or "F1" (cells taken), or "F2"
// after a confirmed discard (conditions unchanged).
void FS_DAM_IN2(const std::string& folder, const std::string& model_name, DamSettings& s, KeyName& key);

}  // namespace kov
