// scripts/fuzz's verdict on a run, with stand-ins for cmake and afl-fuzz on the PATH: the
// stand-in afl-fuzz writes the statistics and exits with the status that FAKE_AFL gives
// ("status executions crashes hangs", or "status none" for no statistics at all).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "process.h"
#include "support/test_support.h"

namespace {

std::filesystem::path source_dir() {
  const char* dir = std::getenv("KOV_SOURCE_DIR");
  return dir ? dir : KOV_FIXTURE_DIR "/..";
}

}  // namespace

TEST(FuzzScript, FailsOnAFuzzerErrorOrTooFewExecutions) {
  kov::test::TempDir dir;
  std::filesystem::create_directory("bin");
  kov::test::write_bytes("bin/cmake", "#!/bin/sh\nexit 0\n");
  // Skips arguments up to "--", keeping the value after -o as the output directory; it writes
  // fuzzer_stats there unless FAKE_AFL's second word is "none", then exits with the first word.
  kov::test::write_bytes("bin/afl-fuzz",
                         "#!/bin/sh\n"
                         "while [ $# -gt 0 ]; do case \"$1\" in -o) out=\"$2\"; shift;; --) break;; esac; shift; done\n"
                         "set -- $FAKE_AFL\n"
                         "if [ \"$2\" != none ]; then\n"
                         "  mkdir -p \"$out/default\"\n"
                         "  printf 'execs_done        : %s\\ncorpus_count      : 9\\nsaved_crashes     : %s\\n"
                         "saved_hangs       : %s\\n' \"$2\" \"$3\" \"$4\" >\"$out/default/fuzzer_stats\"\n"
                         "fi\n"
                         "echo 'the fuzzer says why'\n"
                         "exit \"$1\"\n");
  std::filesystem::permissions("bin/cmake", std::filesystem::perms::owner_all);
  std::filesystem::permissions("bin/afl-fuzz", std::filesystem::perms::owner_all);
  int seeds = 0;
  // Counts only regular files in the bitmap corpus, since the cases below judge the execution
  // count against this seed count.
  for (const auto& e : std::filesystem::directory_iterator(source_dir() / "fuzz/corpus/bitmap")) seeds += e.is_regular_file();
  ASSERT_GT(seeds, 0);

  const std::string here = dir.path().string();
  // The script passes a run with more executions than seeds and fails one with exactly as many:
  // with 4 seeds, "0 5 0 0" passes and "0 4 0 0" fails with "only 4 executions for 4 seeds".
  const std::string more = std::to_string(seeds + 1), as_many = std::to_string(seeds);
  struct Case {
    std::string fake;
    int status;
    std::string says;
  } cases[] = {
      {"0 " + more + " 0 0", 0, more + " executions"},
      {"1 5000 0 0", 1, "afl-fuzz exited with 1"},
      {"0 " + as_many + " 0 0", 1, "only " + as_many + " executions for " + as_many + " seeds"},
      {"0 0 0 0", 1, "only 0 executions"},
      {"0 5000 1 0", 1, "1 crashes"},
      {"0 5000 0 2", 1, "2 hangs"},
      {"2 none", 1, "the fuzzer says why"},
  };
  for (const auto& c : cases) {
    // Clears the FUZZ_BUILD directory so each case starts without what the previous case left
    // there.
    std::filesystem::remove_all("build");
    // stderr is merged into the output so the script's messages can be matched against the case's
    // expected text.
    kov::test::Outcome r = kov::test::run_command(
        "PATH='" + here + "/bin':\"$PATH\" FUZZ_BUILD='" + here + "/build' FAKE_AFL='" + c.fake + "' '" +
        (source_dir() / "scripts/fuzz").string() + "' 1 bitmap 2>&1");
    EXPECT_EQ(r.status, c.status) << c.fake << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.fake << "\n" << r.out;
  }
}
