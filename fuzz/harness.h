// What every fuzz target shares: a scratch folder of its own that is the current folder
// while the target runs, the files written into it, and the inputs cut into parts.
//
// A target defines fuzz_one(), called once per input with the scratch folder emptied, the
// program state reset, a headless window (a wait for a key ends the run) and a recording
// printer installed. The program's handled errors (KovError) end a run quietly; a crash, a
// sanitizer report, an abort or a hang is a finding.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kov::fuzz {

// The scratch folder as a host path, and as a program path ending in "\".
const std::filesystem::path& scratch();
const std::string& folder();

// Writes bytes as the file `name` (a cp932 program path relative to the scratch folder;
// folders on the way are made).
void put(const std::string& name, std::string_view bytes);

// Queues keys for the headless window (key names or texts); without them a wait for a key
// ends the run.
void keys(std::vector<std::string> items);

// A check of the target: when it fails, says what and the two texts compared on stderr
// and aborts (a finding).
void expect_same(const std::string& what, const std::string& first, const std::string& again);

// The input cut at NUL bytes into exactly n parts (missing parts empty, the last one takes
// the rest). The file service drops NUL bytes from what it reads, so no file loses anything
// a reader could see.
std::vector<std::string> parts(std::string_view data, std::size_t n);

// The input cut into lines at LF (a CR before it kept, as the readers see it).
std::vector<std::string> lines(std::string_view data);

}  // namespace kov::fuzz

// The target's work on one input.
void fuzz_one(std::string_view data);
