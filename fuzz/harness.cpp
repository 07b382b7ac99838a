// The main of every fuzz target. Under afl-fuzz it runs in persistent mode: the fork server
// starts after the set-up and each child takes up to 10000 inputs from shared memory. Given
// file names it runs each file once and says how it ended (to replay a finding); without
// either it runs standard input once.
#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "afl_trace.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "platform/recording_printer.h"
#include "plot/print_procedures.h"

// AFL++'s runtime (afl-compiler-rt.o): the deferred fork server, the persistent loop (through
// afl_trace.h) and the input in shared memory. The two signatures tell afl-fuzz that the
// binary uses them.
extern "C" {
extern unsigned int* __afl_fuzz_len;
extern unsigned char* __afl_fuzz_ptr;
void __afl_manual_init();
int __afl_sharedmem_fuzzing = 1;
}
__attribute__((used)) static const char* volatile kPersistentSig = "##SIG_AFL_PERSISTENT##";
__attribute__((used)) static const char* volatile kDeferSig = "##SIG_AFL_DEFER_FORKSRV##";

namespace kov::fuzz {
namespace {

std::filesystem::path g_scratch;
std::string g_folder;
HeadlessWindow* g_window = nullptr;

void remove_scratch() {
  std::error_code ec;
  std::filesystem::current_path(g_scratch.parent_path(), ec);
  std::filesystem::remove_all(g_scratch, ec);
}

void empty_scratch() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(g_scratch, ec)) std::filesystem::remove_all(e.path(), ec);
}

// Runs one input; true when it ended by a handled error.
bool run(std::string_view data) {
  close_all_files();
  std::error_code ec;
  std::filesystem::current_path(g_scratch, ec);
  empty_scratch();
  reset_program_state();
  reset_print_state();
  HeadlessWindow hw;
  g_window = &hw;
  RecordingPrinter printer;
  ScopedPrinter installed(printer);
  try {
    fuzz_one(data);
  } catch (const KovError&) {
    abandon_all_files();
    return true;
  } catch (const ScriptExhausted&) {
    abandon_all_files();
    return true;
  }
  close_all_files();
  return false;
}

}  // namespace

const std::filesystem::path& scratch() { return g_scratch; }
const std::string& folder() { return g_folder; }

void keys(std::vector<std::string> items) { g_window->backend().add_script(std::move(items)); }

void put(const std::string& name, std::string_view bytes) {
  std::filesystem::path p = g_scratch;
  std::size_t start = 0;
  while (true) {
    std::size_t end = name.find('\\', start);
    p /= cp932_to_utf8_lossy(name.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    std::filesystem::create_directories(p);
    start = end + 1;
  }
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void expect_same(const std::string& what, const std::string& first, const std::string& again) {
  if (first == again) return;
  std::fprintf(stderr, "%s differs:\n--- first\n%s\n--- again\n%s\n", what.c_str(), first.c_str(), again.c_str());
  std::abort();
}

std::vector<std::string> parts(std::string_view data, std::size_t n) {
  std::vector<std::string> out;
  while (out.size() + 1 < n) {
    std::size_t nul = data.find('\0');
    if (nul == std::string_view::npos) break;
    out.emplace_back(data.substr(0, nul));
    data.remove_prefix(nul + 1);
  }
  out.emplace_back(data);
  out.resize(n);
  return out;
}

std::vector<std::string> lines(std::string_view data) {
  std::vector<std::string> out;
  while (!data.empty()) {
    std::size_t lf = data.find('\n');
    out.emplace_back(data.substr(0, lf));
    if (lf == std::string_view::npos) break;
    data.remove_prefix(lf + 1);
  }
  return out;
}

}  // namespace kov::fuzz

int main(int argc, char** argv) {
  using namespace kov::fuzz;
  (void)kPersistentSig;
  (void)kDeferSig;
  // The fork server's children are killed, so scripts/fuzz names a folder it removes itself;
  // a replay makes its own and removes it at the end.
  if (const char* given = std::getenv("KOV_FUZZ_SCRATCH"); given && *given) {
    g_scratch = given;
  } else {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                          : std::filesystem::temp_directory_path();
    g_scratch = base / ("kovfuzz-" + std::to_string(::getpid()));
    std::atexit(remove_scratch);
  }
  // Files to replay are named from where the harness was started.
  std::vector<std::filesystem::path> replays;
  for (int i = 1; i < argc; ++i) replays.push_back(std::filesystem::absolute(argv[i]));
  std::filesystem::create_directories(g_scratch);
  std::filesystem::current_path(g_scratch);
  g_folder = kov::program_path(g_scratch) + "\\";

  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::ifstream in(replays[i - 1], std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[i]);
        return 2;
      }
      std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bool handled = run(data);
      std::printf("%s: %s\n", argv[i], handled ? "handled error" : "read");
    }
    return 0;
  }

  static unsigned char stdin_buffer[1 << 20];
  __afl_manual_init();
  while (next_input(10000)) {
    const unsigned char* buf = __afl_fuzz_ptr;
    std::size_t len;
    if (buf) {
      len = *__afl_fuzz_len;
    } else {
      ssize_t got = ::read(0, stdin_buffer, sizeof stdin_buffer);
      len = got > 0 ? static_cast<std::size_t>(got) : 0;
      buf = stdin_buffer;
    }
    run(std::string_view(reinterpret_cast<const char*>(buf), len));
  }
  return 0;
}
