// The model-file and work-file readers. The first byte chooses the reader: bit 0 clear, the
// model file (bit 1: its own .SF file or BACKUP.FDT); bit 0 set, the three work files, given
// one after another separated by NUL bytes. A model that reads is written again as work
// files and these are read back, which runs the surface and uplift constructions on the
// read values.
#include "harness.h"

#include "engine/cut_fill.h"
#include "engine/model_file.h"
#include "engine/work_files.h"
#include "platform/program_state.h"

using namespace kov;

void fuzz_one(std::string_view data) {
  if (data.empty()) return;
  const int mode = static_cast<unsigned char>(data[0]);
  data.remove_prefix(1);
  SiFlag = "Y";
  SiFactorSel = "1";
  if ((mode & 1) == 0) {
    const bool backup = mode & 2;
    fuzz::put(backup ? "BACKUP.FDT" : "FUZZ.SF", data);
    SlopeModel m;
    m.name = "FUZZ";
    if (!read_model_file(fuzz::folder(), m, backup ? ModelFileTarget::Backup : ModelFileTarget::Own).ok) return;
    m.name = "FUZZ";
    build_ground_surface(m);
    if (!write_calc_work_files(fuzz::folder(), m).ok) return;
  } else {
    auto p = fuzz::parts(data, 3);
    fuzz::put(kWorkFile1, p[0]);
    fuzz::put(kWorkFile2, p[1]);
    fuzz::put(kWorkFile3, p[2]);
  }
  CalcWorkData d;
  if (read_calc_work_files(fuzz::folder(), d).ok) apply_water_substitute(d);
}
