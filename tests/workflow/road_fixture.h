// The road of one plain calculation as scripted keys, and the program folder it starts in.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/process.h"
#include "support/test_support.h"

namespace kov::test {

// A cp932 literal as UTF-8 (script files, the printed grid and host paths are UTF-8).
inline std::string u(const std::string& cp932) { return cp932_to_utf8_lossy(cp932); }

// A program folder: NDRIVE.OP naming DATA\, 設計基準\SI.OP in SI (9.8) and an empty DATA.
inline void prepare_program_folder(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "DATA");
  std::filesystem::create_directories(dir / u("設計基準"));
  write_bytes(dir / "NDRIVE.OP", crlf(std::vector<std::string>(15, "DATA\\")));
  write_bytes(dir / u("設計基準") / "SI.OP",
              crlf({"Y", "1", "Dokou_1/Dokou_1/Dokou_1/Dokou_1/Dokou_1/", "", "", "", "", ""}));
}

// From the launcher to the calculation's hard-copy question: a new model SLOPE1 of one
// stratum (γt 18, γw 8, C 10, φ 30) with a groundwater line and one three-point arc.
inline const std::vector<std::string>& road_keys() {
  static const std::vector<std::string> keys = {
      "1", "1", "3",  // launcher, slope-stability menu, new model
      // basic data: name, comment, method, cases, slice, layers, HWL, LWL, ratio, cond (1), cond (2), window
      "SLOPE1", "RET", u("均質斜面テスト"), "RET", "RET", "1", "RET", "RET", "RET", "RET", "RET", "RET", "RET", "RET",
      "0", "RET", "70", "RET", "0", "RET", "40", "ESC",
      // strengths: γt, γw, (γsat), C1, φ1
      "18", "RET", "8", "RET", "RET", "10", "RET", "30", "ESC",
      // top of stratum 1
      "RET", "HCLR", "10", "RET", "20", "RET", "10", "RET", "35", "RET", "20", "RET", "70", "RET", "20", "ESC",
      // groundwater line
      "RET", "HCLR", "9", "RET", "24", "RET", "9", "RET", "46", "RET", "15", "RET", "70", "RET", "15", "ESC",
      // slip case 1: one segment, a three-point arc
      "1", "ESC", "RIGHT", "RIGHT", "ESC",
      // its coordinates: on the circle of centre (30, 35) and radius √850
      "15", "RET", "10", "RET", "30", "RET", "5.845240", "RET", "55", "RET", "20", "ESC"};
  return keys;
}

inline std::string headless_binary() { return std::string(KOV_BINARY_DIR) + "/src/app/kovfs-headless"; }

// Runs kovfs-headless (or `binary`) in the program folder on the keys (written as a script
// file there), with the clock fixed; a minute at most. `wrapper` is shell text put before the
// command (a limit, another user).
inline Outcome run_road(const std::filesystem::path& dir, const std::vector<std::string>& keys,
                        const std::string& wrapper = "", const std::string& binary = headless_binary()) {
  std::ofstream script(dir / "road.txt", std::ios::binary);
  for (const auto& k : keys) script << k << "\n";
  script.close();
  const std::string& headless = binary;
  return run_command(wrapper + " timeout 60 '" + headless + "' '" + dir.string() + "' '" +
                     (dir / "road.txt").string() + "' --clock 2024-05-06T07:08:09 2>&1");
}

// A wrapper for run_road: no file the program writes may grow beyond `bytes`; a write past
// the limit is refused (the signal it would raise is ignored).
inline std::string file_size_limit(long bytes) {
  const std::string n = std::to_string(bytes);
  return "trap '' XFSZ; prlimit --fsize=" + n + ":" + n;
}

// After the results: no hard copy, back through the menus, end.
inline const std::vector<std::string>& leave_keys() {
  static const std::vector<std::string> keys = {"N", "5", "6", "3"};
  return keys;
}

}  // namespace kov::test
