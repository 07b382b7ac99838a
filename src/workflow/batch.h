// Batch processing of the model menu: the user picks an output kind, for the graphs an
// output target, and model files of the working folder; each model is read, handed over
// and calculated without questions, and the chosen output is produced for it.
#pragma once

#include <string>
#include <vector>

#include "screen/key_names.h"

namespace kov {

struct ModelVisit;

inline constexpr int kMaxBatchModels = 500;

// Output kinds of the batch menu.
namespace batch_kind {
inline constexpr int ResultSheet = 1, SectionCtan = 2, Resistance = 3, DataSheet = 4, ReportFile = 5, Back = 6;
}

// The batch menu (sets PrintSetupFlag to "ON"); kind 1..6.
void FS_INP_PR1(int& kind, const std::string& title);
// The output-target form: target "PRINTER", "XDF" or "DXF"; key "F2" when abandoned.
void FS_INP_PR2(const std::string& folder, const std::string& title, std::string& target, KeyName& key);
// The file table of the model files of the folder, pre-marked from names; out: the names
// marked "Y" in table order, each once (at most 500), unchanged when key is "F2".
void FS_INP_PR3(const std::string& folder, const std::string& caption, std::vector<std::string>& names,
                KeyName& key);

// A model the run could not produce: its name and why; or, when produced, a model whose
// output left a notice (a printed data sheet whose spreadsheet rows failed) and the notice.
struct BatchSkip {
  std::string name, reason;
  bool produced = false;
};

// The batch run of one kind over the chosen model names in the visit's folder; the legend
// comments of a data-sheet run are collected in v.batch_comments. Models that cannot be
// read, handed over, calculated or drawn are skipped and returned; the run goes on. A
// printed data sheet whose rows the spreadsheet file could not take is returned too, as
// produced.
std::vector<BatchSkip> run_batch(ModelVisit& v, int kind, const std::vector<std::string>& names);

// Item 4 of the model menu; true when the visit ends (F2 confirmed in a form).
bool FS_BATCH(ModelVisit& v);

}  // namespace kov
