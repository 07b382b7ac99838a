// The trial dam water level mode FS_DCALC: choose a plain-mode model, ask for the trial
// settings and the reservoir conditions, calculate every condition and produce the report
// (.DPR), the data sheet and the result sheet the user asks for.
#pragma once

#include <string>
#include <vector>

#include "engine/slope_model.h"
#include "trial/dam_settings.h"

namespace kov {

// Runs the mode in the working folder (a path ending with "\").
void FS_DCALC(const std::string& folder);

// The settings a model starts with when it has no .DAM file.
DamSettings default_dam_settings(const SlopeModel& m);

// Writes FSBAK.$$3 of the folder with the one slip case (uplift segments already in).
void write_dam_case_file(const std::string& folder, const SlipCase& c);

// Writes the model's .DAM file (`file` + ".DAM"), FSBAK.$$D, FSBAK.$$1, $$2 and $$3 (the
// chosen one of `cases`, the cases as the work file carries them) for the calculation.
// KovError on a failure of the files.
void write_dam_files(const std::string& folder, const std::string& file, const SlopeModel& m, const DamSettings& s,
                     const std::vector<SlipCase>& cases);

}  // namespace kov
