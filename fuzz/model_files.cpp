// Fuzz target of the model-file and work-file readers. The first byte chooses the
// reader: bit 0 clear, the model file (bit 1: its own .SF file or BACKUP.FDT); bit 0 set,
// the three work files, given one after another separated by NUL bytes (which the file
// service drops from what it reads). A model that reads is written again as work files
// and these are read back, which runs the surface and uplift constructions on the read
// values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/cut_fill.h"
#include "engine/model_file.h"
#include "engine/work_files.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"

using namespace kov;

namespace {

std::filesystem::path g_dir;  // the files of every run, in memory where the system allows
std::string g_folder;         // the same as a program path ending in "\"

void put(const char* name, const std::string& bytes) {
  std::ofstream(g_dir / name, std::ios::binary) << bytes;
}

void remove_dir() {
  std::error_code ec;
  std::filesystem::remove_all(g_dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                          : std::filesystem::temp_directory_path();
  g_dir = base / ("kovfuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(g_dir);
  std::atexit(remove_dir);
  g_folder = program_path(g_dir) + "\\";
  SiFlag = "Y";
  SiFactorSel = "1";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  HeadlessWindow hw;  // a wait for a key ends the run instead of blocking
  const int mode = data[0];
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if ((mode & 1) == 0) {
      const bool backup = mode & 2;
      put(backup ? "BACKUP.FDT" : "FUZZ.SF", rest);
      SlopeModel m;
      m.name = "FUZZ";
      ModelFileResult r = read_model_file(g_folder, m, backup ? ModelFileTarget::Backup : ModelFileTarget::Own);
      if (!r.ok) return 0;
      m.name = "FUZZ";
      build_ground_surface(m);
      if (!write_calc_work_files(g_folder, m).ok) return 0;
      CalcWorkData d;
      if (read_calc_work_files(g_folder, d).ok) apply_water_substitute(d);
    } else {
      std::size_t a = rest.find('\0');
      std::size_t b = a == std::string::npos ? a : rest.find('\0', a + 1);
      put(kWorkFile1, rest.substr(0, a));
      put(kWorkFile2, a == std::string::npos ? "" : rest.substr(a + 1, b == std::string::npos ? b : b - a - 1));
      put(kWorkFile3, b == std::string::npos ? "" : rest.substr(b + 1));
      CalcWorkData d;
      if (read_calc_work_files(g_folder, d).ok) apply_water_substitute(d);
    }
  } catch (const ScriptExhausted&) {
    // The uplift construction's "ERROR(10)" waits for a key.
  }
  return 0;
}
