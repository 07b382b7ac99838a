// The plain slope-stability calculation of one model at a time: the model menu, reading a
// model (backup, model file or new), the input pages, saving, the work files and the
// calculation run.
#pragma once

#include <string>
#include <vector>

#include "engine/report_lines.h"
#include "engine/slope_model.h"
#include "workflow/input_pages.h"

namespace kov {

// One visit of the model menu: the model and everything that lives as long as the visit.
struct ModelVisit {
  std::string folder;  // the working folder, ending in "\"
  SlopeModel model;
  PageSession pages;
  CalcReport report;   // the results of the last calculation
  // Batch processing: the last output kind (0 before any) and target, the chosen model
  // names and the comments of the processed models.
  int batch_kind = 0;
  std::string batch_target;
  std::vector<std::string> batch_names, batch_comments;
  // The folders a failed save moved the visit to, in turn; its work files went there.
  std::vector<std::string> other_folders;
};

// The visit; returns when the user chooses 5 (or batch processing ends it), with the folders
// besides `folder` that its saves moved it to.
std::vector<std::string> FS_INPUT1(const std::string& folder);
// The model menu: 1..5.
void FS_INP_M1(int& choice);

// What the menu cycle resets before the menu is shown; the method, residual conditions,
// calculation range, carried unit values, fill and cut shapes, uplift settings and the
// reserved values of the strength sets keep the values of the last model.
void reset_model_for_menu(SlopeModel& m);

// The unit question for a reader's warning: prints it below the reader's lines and waits
// for Y/y (true) or N/n (false).
bool ask_unit_question(const std::string& warning);

// The calculation step: the result containers afresh, then the run. hard_copy_offer 1 for
// an interactive run. False when the run could not start (v.report.error says why).
bool run_calculation(ModelVisit& v, int hard_copy_offer);

}  // namespace kov
