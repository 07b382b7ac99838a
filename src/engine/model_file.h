// The slope model file: the model's own .SF file and its backup BACKUP.FDT, written and
// read in the same text format.
#pragma once

#include <string>

#include "engine/slope_model.h"

namespace kov {

enum class ModelFileTarget {
  Own,     // folder + model name + ".SF"
  Backup,  // folder + "BACKUP.FDT"
};

// The file a target names.
std::string model_file_path(const std::string& folder, const std::string& name, ModelFileTarget target);

struct ModelFileResult {
  bool ok = false;
  std::string warning;  // a question on the units to ask before going on ("" none)
  std::string error;    // why the file could not be written or read (Japanese)
  int file_error = 0;   // the file service's error behind it, 0 none (67 a full disk)
};

// True when the value can be written with the point pictures (five integer positions,
// four for a negative value, three decimals).
bool fits_point_picture(float v);
// Why the model cannot be written so that it reads back ("" when it can): a coordinate
// beyond the point pictures, a count beyond its capacity, a text that would break its record.
std::string model_write_problem(const SlopeModel& m);

// Why the comment cannot go into the quoted record of a calculation's work file ("" when it
// can): a double quote, which the model file itself keeps on its plain first line.
std::string work_file_comment_refusal(const std::string& comment);

// Writes the whole model, replacing the file by rename. Writes nothing and returns the
// problem when model_write_problem finds one. For the model's own file it shows the
// "FILE OUT(3)" banner with the date and time first.
ModelFileResult write_model_file(const std::string& folder, const SlopeModel& m, ModelFileTarget target);

// Reads the model's own file (named after m.name) or the backup into m. A corrupt,
// truncated or foreign file gives ok = false with the error and leaves m unchanged.
ModelFileResult read_model_file(const std::string& folder, SlopeModel& m, ModelFileTarget source);

// "Y" when the value of the seismic coefficient text is greater than 0, else "N".
std::string seismic_flag_of(const std::string& coefficient);

}  // namespace kov
