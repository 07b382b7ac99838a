// File channels, field and line reading, listings and folder services on Linux.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "platform/cp932.h"

namespace kov {

namespace fs = std::filesystem;
using namespace file_error;

namespace {

[[noreturn]] void fail(int number, const std::string& what, int system_error = 0) {
  KovError e(number, {}, 0, what);
  e.system_error = system_error;
  throw e;
}

int errno_error(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR: return Missing;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return AccessDenied;
    case ENOSPC:
    case EDQUOT: return DiskFull;
    case ENAMETOOLONG: return BadName;
    case EEXIST: return Exists;
    case ENOTEMPTY: return Failed;
    default: return Failed;
  }
}

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_case_blind_utf8(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  }
  return true;
}

bool same_character(std::string_view a, std::string_view b) {
  if (a.size() == 1 && b.size() == 1) return ascii_upper(a[0]) == ascii_upper(b[0]);
  return a == b;
}

// The upper-cased form used to sort names case-blind (single-byte letters only).
std::string sort_key(std::string_view name) {
  std::string k;
  for (auto c : cp932_chars(name)) {
    if (c.size() == 1) k += ascii_upper(c[0]);
    else k += c;
  }
  return k;
}

// A host (UTF-8) name in cp932, character by character, "?" for what cp932 cannot hold.
std::string cp932_or_marks(const std::string& u) {
  if (auto cp = utf8_to_cp932(u)) return *cp;
  std::string out;
  for (std::size_t i = 0; i < u.size();) {
    unsigned char b = static_cast<unsigned char>(u[i]);
    std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    auto one = utf8_to_cp932(u.substr(i, n));
    out += one ? *one : std::string("?");
    i += n;
  }
  return out;
}

// Characters Windows refuses in a name (the separators aside); controls too.
bool bad_name_char(unsigned char c, bool wildcards) {
  if (c < 0x20) return true;
  switch (c) {
    case '<': case '>': case '"': case '|': case ':': return true;
    case '*': case '?': return !wildcards;
    default: return false;
  }
}

struct SplitPath {
  bool absolute = false;
  std::vector<std::string> parts;  // UTF-8 components
};

// Decodes the cp932 path and only then splits it at "\" (and "/").
SplitPath split_program_path(const std::string& path, bool wildcards) {
  std::string p = path;
  if (p.size() >= 2 && p[1] == ':' &&
      ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')))
    p.erase(0, 2);
  for (auto c : cp932_chars(p)) {
    if (c.size() == 1 && bad_name_char(static_cast<unsigned char>(c[0]), wildcards))
      fail(BadName, "bad file name");
  }
  auto utf8 = cp932_to_utf8(p);
  if (!utf8) fail(BadName, "file name is not cp932");
  SplitPath sp;
  std::string cur;
  bool first = true;
  for (char c : *utf8) {
    if (c == '\\' || c == '/') {
      if (first && cur.empty()) sp.absolute = true;
      else if (!cur.empty()) sp.parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
    first = false;
  }
  if (!cur.empty()) sp.parts.push_back(cur);
  return sp;
}

// Joins the components onto the folder, matching each existing one case-blind.
fs::path resolve(const SplitPath& sp) {
  fs::path base = sp.absolute ? fs::path("/") : fs::path();
  bool exists_so_far = true;
  for (const std::string& part : sp.parts) {
    if (part == "." || part == "..") {
      base /= part;
      continue;
    }
    fs::path exact = base / part;
    std::error_code ec;
    if (!exists_so_far || fs::exists(fs::symlink_status(exact, ec))) {
      base = exact;
      if (exists_so_far) exists_so_far = fs::exists(exact, ec);
      continue;
    }
    std::optional<std::string> found;
    fs::path dir = base.empty() ? fs::path(".") : base;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (equal_case_blind_utf8(name, part) && (!found || name < *found)) found = name;
    }
    if (found) {
      base /= *found;
    } else {
      base = exact;
      exists_so_far = false;
    }
  }
  return base.empty() ? fs::path(".") : base;
}

fs::path resolve_path(const std::string& path, bool folder) {
  if (path.size() > kMaxPathBytes) fail(folder ? FolderPathTooLong : BadName, "path too long");
  SplitPath sp = split_program_path(path, false);
  if (sp.parts.empty() && !sp.absolute) fail(BadName, "empty file name");
  return resolve(sp);
}

std::string two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

void stamp(const struct stat& st, FolderEntry& e) {
  std::time_t t = st.st_mtime;
  std::tm tm{};
  localtime_r(&t, &tm);
  e.date = std::to_string(tm.tm_year + 1900) + "/" + two(tm.tm_mon + 1) + "/" + two(tm.tm_mday);
  e.time = two(tm.tm_hour) + ":" + two(tm.tm_min) + ":" + two(tm.tm_sec);
}

std::optional<FolderEntry> make_entry(const fs::path& p, const std::string& cp932_name) {
  struct stat st{};
  if (::stat(p.c_str(), &st) != 0 && ::lstat(p.c_str(), &st) != 0) return std::nullopt;
  FolderEntry e;
  e.name = cp932_name;
  e.is_folder = S_ISDIR(st.st_mode);
  e.size = e.is_folder ? 0 : static_cast<std::uintmax_t>(st.st_size);
  stamp(st, e);
  return e;
}

// ---- Channels ----

struct Channel {
  bool open = false;
  FileMode mode = FileMode::Input;
  fs::path path;  // the file as resolved
  // input
  std::string data;
  std::size_t pos = 0;
  // output
  std::FILE* fp = nullptr;
  bool replace = false;
  fs::path temp;
  bool failed = false;
};

std::array<Channel, kMaxFileNumber + 1>& channels() {
  static std::array<Channel, kMaxFileNumber + 1> c;
  return c;
}

Channel& channel(int number) {
  if (number < 1 || number > kMaxFileNumber) fail(BadNumber, "bad file number");
  Channel& c = channels()[number];
  if (!c.open) fail(NotOpen, "file not open");
  return c;
}

Channel& input_channel(int number) {
  Channel& c = channel(number);
  if (c.mode != FileMode::Input) fail(PastEnd, "file not open for input");
  return c;
}

Channel& output_channel(int number) {
  Channel& c = channel(number);
  if (c.mode == FileMode::Input) fail(PastEnd, "file not open for output");
  return c;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  bool eq = fs::equivalent(a, b, ec);
  if (!ec) return eq;
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

bool open_here(const fs::path& p, bool writers_only) {
  for (auto& c : channels()) {
    if (c.open && (!writers_only || c.mode != FileMode::Input) && same_file(c.path, p)) return true;
  }
  return false;
}

// The test seam for a full disk (files.h): a byte budget over every output, or a count of
// writes that fail outright, on every file or on files of one name.
struct FullDiskSeam {
  long long budget = -1;   // bytes before a failing write; -1 off
  int failing_writes = 0;  // writes that fail before any byte goes
  std::string name;        // host file name the failing writes count on; "" every file
  long long writes = 0;         // writes to open output files so far
  long long write_budget = -1;  // writes before every further one fails; -1 off
};

FullDiskSeam& full_disk_seam() {
  static FullDiskSeam s;
  return s;
}

// True when the seam fails this write to the file outright.
bool write_fails_outright(const fs::path& p) {
  FullDiskSeam& d = full_disk_seam();
  ++d.writes;
  if (d.write_budget == 0) return true;
  if (d.write_budget > 0) --d.write_budget;
  if (d.failing_writes <= 0 || (!d.name.empty() && !equal_case_blind_utf8(p.filename().string(), d.name)))
    return false;
  --d.failing_writes;
  return true;
}

// How many of `n` bytes the seam's budget lets onto the disk.
std::size_t bytes_the_disk_takes(std::size_t n) {
  long long& budget = full_disk_seam().budget;
  if (budget < 0) return n;
  const std::size_t take = std::min(n, static_cast<std::size_t>(budget));
  budget -= static_cast<long long>(take);
  return take;
}

// Writes the bytes; false with errno set when they did not all go.
bool put_bytes(std::FILE* fp, std::string_view bytes) {
  const std::size_t take = bytes_the_disk_takes(bytes.size());
  if (std::fwrite(bytes.data(), 1, take, fp) != take) return false;
  if (take < bytes.size()) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

void write_bytes(Channel& c, std::string_view bytes) {
  if (c.failed) fail(Failed, "earlier write failed");
  if (bytes.empty()) return;
  if (write_fails_outright(c.path)) {
    c.failed = true;
    fail(DiskFull, "write failed (simulated full disk)");
  }
  if (!put_bytes(c.fp, bytes)) {
    int e = errno;
    c.failed = true;
    fail(e == ENOSPC || e == EDQUOT ? DiskFull : Failed, "write failed", e);
  }
}

// ---- Temporary files of replace-by-rename ----
//
// The temporary of folder\NAME is folder\.NAME.kovtmp-XXXXXX (six random letters or
// digits). The program that writes it holds a lock on it until it is renamed or dropped;
// the lock ends with that program, so a temporary that can be locked and is older than
// the grace period was left by a save that never ended (a kill, a power cut) and is cleared
// when the folder is next written. The grace period covers the moment between making a
// temporary and locking it.

constexpr std::string_view kTempMark = ".kovtmp-";
constexpr std::size_t kTempRandom = 6;
constexpr time_t kTempGraceSeconds = 10 * 60;

std::function<void(const fs::path&)>& new_temporary_hook() {
  static std::function<void(const fs::path&)> f;
  return f;
}

// The test seam for a file system without locks (files.h): the errno every lock fails with.
int& lock_failure_seam() {
  static int e = 0;
  return e;
}

// Locks a temporary without waiting; 0, or the errno of the failure.
int lock_temp(int fd) {
  if (lock_failure_seam() != 0) return lock_failure_seam();
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

bool letter_or_digit(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

bool own_temp_name(std::string_view name) {
  if (name.size() < 2 + kTempMark.size() + kTempRandom || name[0] != '.') return false;
  std::string_view random = name.substr(name.size() - kTempRandom);
  if (!std::all_of(random.begin(), random.end(), letter_or_digit)) return false;
  return name.substr(name.size() - kTempRandom - kTempMark.size(), kTempMark.size()) == kTempMark;
}

fs::path folder_of(const fs::path& p) { return p.parent_path().empty() ? fs::path(".") : p.parent_path(); }

bool temp_open_here(const fs::path& p) {
  for (const Channel& c : channels()) {
    if (c.open && c.replace && same_file(c.temp, p)) return true;
  }
  return false;
}

// True when the open file is still the one the path names.
bool still_named(int fd, const fs::path& p) {
  struct stat held{}, named{};
  return ::fstat(fd, &held) == 0 && ::lstat(p.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

void sweep_stale_temps(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!own_temp_name(p.filename().string()) || temp_open_here(p)) continue;
    int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held{};
    if (lock_temp(fd) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        std::time(nullptr) - held.st_mtime > kTempGraceSeconds && still_named(fd, p))
      ::unlink(p.c_str());
    ::close(fd);
  }
}

// The file a path names through any symbolic links; a save replaces it and keeps the links.
fs::path linked_file(fs::path p) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) fail(errno_error(ec.value()), "cannot read the link");
    p = to.is_absolute() ? to : folder_of(p) / to;
  }
  fail(Failed, "too many links");
}

std::string random_letters(std::size_t n) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += kLetters[random() % kLetters.size()];
  return s;
}

struct TempFile {
  std::FILE* fp = nullptr;
  fs::path path;
  fs::path target;  // the file the rename replaces, links followed
};

// Makes and locks a new temporary beside the file. A temporary whose lock another program
// took first (its sweep) is dropped and another name is tried.
int locked_temp(const fs::path& file, fs::path& made) {
  const fs::path folder = folder_of(file);
  const std::string stem = "." + file.filename().string() + std::string(kTempMark);
  for (int tries = 0; tries < 100; ++tries) {
    const fs::path p = folder / (stem + random_letters(kTempRandom));
    // Created as a direct write creates a file: 0666 less the umask.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) fail(errno_error(errno), "cannot create the file");
    if (new_temporary_hook()) new_temporary_hook()(p);
    const int e = lock_temp(fd);
    const bool locked = e == 0;
    // A file system without locks: no sweep there can lock, so none removes the temporary.
    const bool no_locks = !locked && (e == ENOLCK || e == EOPNOTSUPP || e == EINVAL);
    if ((locked || no_locks) && still_named(fd, p)) {
      made = p;
      return fd;
    }
    // Another program holds it or has removed it already.
    if (still_named(fd, p)) ::unlink(p.c_str());
    ::close(fd);
    if (!locked && !no_locks && e != EWOULDBLOCK) fail(errno_error(e), "cannot lock the temporary file");
  }
  fail(Failed, "no temporary file");
}

// Creates and locks the temporary beside the target, with the target's permissions.
TempFile make_temp(const fs::path& target, bool present) {
  // A rename would pass over a file made read-only; it is refused as a direct write is.
  if (present && ::access(target.c_str(), W_OK) != 0 && errno == EACCES) fail(AccessDenied, "read-only file");
  TempFile t;
  t.target = linked_file(target);
  sweep_stale_temps(folder_of(t.target));
  const int fd = locked_temp(t.target, t.path);
  struct stat old{};
  if (present && ::stat(t.target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  t.fp = ::fdopen(fd, "wb");
  if (!t.fp) {
    ::close(fd);
    std::error_code ec;
    fs::remove(t.path, ec);
    fail(Failed, "cannot create the file");
  }
  return t;
}

// Makes a rename in the folder durable. The file is in place already, so a folder that
// cannot be synced changes nothing for the caller.
void sync_folder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Flushes and syncs the temporary and renames it over the target while it is still open
// (and locked); 0 or the errno of the step that failed.
int commit_temp(std::FILE* fp, const fs::path& temp, const fs::path& target) {
  if (std::fflush(fp) != 0) return errno;
  if (::fsync(fileno(fp)) != 0) return errno;
  if (::rename(temp.c_str(), target.c_str()) != 0) return errno;
  return 0;
}

int write_error(int e) { return e == ENOSPC || e == EDQUOT ? DiskFull : errno_error(e); }

// Closes the stream; commits a replace-by-rename file unless `commit` is false.
void finish(Channel& c, bool commit) {
  int err = 0;
  const bool reported = c.failed;  // a failed write raised its error already
  bool renamed = false;
  if (c.fp) {
    if (c.replace && commit && !reported) {
      err = commit_temp(c.fp, c.temp, c.path);
      renamed = err == 0;
    } else if (std::fflush(c.fp) != 0) {
      err = errno;
    }
    if (std::fclose(c.fp) != 0 && !err && !c.replace) err = errno;
  }
  if (renamed) {
    sync_folder(folder_of(c.path));
  } else if (c.replace) {
    std::error_code ec;
    fs::remove(c.temp, ec);
  }
  c = Channel{};
  if (commit && err && !reported) fail(write_error(err), "close failed", err);
}

void consume_line_end(Channel& c) {
  ++c.pos;  // CR
  if (c.pos < c.data.size() && c.data[c.pos] == '\n') ++c.pos;
}

void skip_blanks(Channel& c) {
  while (c.pos < c.data.size() && c.data[c.pos] == ' ') ++c.pos;
}

// Moves to the first byte of the next field (54 when there is none). A field that starts
// at a line end is empty.
void field_start(Channel& c) {
  skip_blanks(c);
  if (c.pos >= c.data.size()) fail(PastEnd, "input past end of file");
}

// Consumes a separator at the current position, if any.
void end_field(Channel& c) {
  if (c.pos >= c.data.size()) return;
  char ch = c.data[c.pos];
  if (ch == ',' || ch == ':') ++c.pos;
  else if (ch == '\r') consume_line_end(c);
}

// A quoted field: the text up to the closing quote (or the line end), then the rest of the
// item up to its separator is dropped; `intact` turns false when that rest holds more than
// blanks.
std::string quoted_field(Channel& c, bool& intact) {
  ++c.pos;
  std::size_t start = c.pos;
  while (c.pos < c.data.size() && c.data[c.pos] != '"' && c.data[c.pos] != '\r') ++c.pos;
  std::string text = c.data.substr(start, c.pos - start);
  if (c.pos < c.data.size() && c.data[c.pos] == '"') ++c.pos;
  while (c.pos < c.data.size() && c.data[c.pos] != ',' && c.data[c.pos] != ':' && c.data[c.pos] != '\r') {
    if (c.data[c.pos] != ' ') intact = false;
    ++c.pos;
  }
  end_field(c);
  return text;
}

std::string quoted_field(Channel& c) {
  bool intact = true;
  return quoted_field(c, intact);
}

std::string number_field_text(Channel& c) {
  field_start(c);
  if (c.data[c.pos] == '"') return quoted_field(c);
  std::size_t start = c.pos;
  while (c.pos < c.data.size()) {
    char ch = c.data[c.pos];
    if (ch == ',' || ch == ':' || ch == '\r' || ch == ' ') break;
    ++c.pos;
  }
  std::string text = c.data.substr(start, c.pos - start);
  // Ended by blanks: a separator right after them belongs to this field; otherwise the
  // next number follows on the same line.
  skip_blanks(c);
  end_field(c);
  return text;
}

// ---- Listings ----

struct Listing {
  bool open = false;
  std::vector<FolderEntry> entries;
  long index = -1;
};

std::array<Listing, kMaxListingNumber + 1>& listings() {
  static std::array<Listing, kMaxListingNumber + 1> l;
  return l;
}

Listing& listing(int number) {
  if (number < 1 || number > kMaxListingNumber) fail(BadNumber, "bad listing number");
  return listings()[number];
}

Listing& open_listing(int number) {
  Listing& l = listing(number);
  if (!l.open) fail(NotOpen, "listing not started");
  return l;
}

}  // namespace

// ---- Paths ----

fs::path host_path(const std::string& path) { return resolve_path(path, false); }

std::string program_path(const fs::path& p) {
  std::string out = cp932_or_marks(p.string());
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

namespace {
bool exists_as(const std::string& path, bool folder) {
  try {
    std::error_code ec;
    fs::file_status st = fs::status(resolve_path(path, folder), ec);
    return folder ? fs::is_directory(st) : fs::exists(st);
  } catch (const KovError&) {
    return false;
  }
}
}  // namespace

bool path_exists(const std::string& path) { return exists_as(path, false); }
bool folder_exists(const std::string& path) { return exists_as(path, true); }

// ---- Channels ----

void open_file(const std::string& path, int number, FileMode mode, WriteSafety safety) {
  if (number < 1 || number > kMaxFileNumber) fail(BadNumber, "bad file number");
  Channel& c = channels()[number];
  if (c.open) fail(InUse, "file number in use");
  fs::path p = host_path(path);
  std::error_code ec;
  fs::file_status st = fs::status(p, ec);
  bool present = fs::exists(st);
  if (present && fs::is_directory(st)) fail(AccessDenied, "a folder, not a file");
  Channel n;
  n.mode = mode;
  n.path = p;
  if (mode == FileMode::Input) {
    if (!present) fail(Missing, "file not found");
    if (open_here(p, true)) fail(InUse, "file open for output here");
    std::ifstream in(p, std::ios::binary);
    if (!in) fail(AccessDenied, "cannot read the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) fail(Failed, "read failed");
    std::string raw = ss.str();
    if (!raw.empty() && raw.back() == '\x1A') raw.pop_back();
    raw.erase(std::remove(raw.begin(), raw.end(), '\0'), raw.end());
    n.data = std::move(raw);
    n.open = true;
    c = std::move(n);
    return;
  }
  if (mode == FileMode::NewOutput && present) fail(Exists, "file already exists");
  if (open_here(p, false)) fail(InUse, "file open here");
  const char* how = mode == FileMode::Append ? "ab" : "wb";
  if (safety == WriteSafety::ReplaceByRename) {
    std::string old_bytes;
    if (mode == FileMode::Append && present) {
      // The old bytes go first; a file that cannot be read whole is not replaced.
      std::ifstream in(p, std::ios::binary);
      if (!in) fail(AccessDenied, "cannot read the file");
      std::ostringstream ss;
      ss << in.rdbuf();
      if (in.bad()) fail(Failed, "read failed");
      old_bytes = ss.str();
    }
    TempFile t = make_temp(p, present);
    n.path = t.target;
    n.fp = t.fp;
    n.temp = t.path;
    n.replace = true;
    if (!put_bytes(n.fp, old_bytes)) {
      const int e = errno;
      std::fclose(n.fp);
      fs::remove(n.temp, ec);
      fail(write_error(e), "cannot copy the old file", e);
    }
  } else {
    n.fp = std::fopen(p.c_str(), how);
    if (!n.fp) fail(errno_error(errno), "cannot open the file");
  }
  n.open = true;
  c = std::move(n);
}

int free_file_number() {
  for (int i = 1; i <= kMaxFileNumber; ++i) {
    if (!channels()[i].open) return i;
  }
  fail(NoFreeNumber, "no free file number");
}

bool file_is_open(int number) {
  return number >= 1 && number <= kMaxFileNumber && channels()[number].open;
}

void close_file(int number) {
  Channel& c = channel(number);
  finish(c, !(c.replace && std::uncaught_exceptions() > 0));
}

void abandon_file(int number) { finish(channel(number), false); }

void close_all_files() {
  std::optional<KovError> first;
  for (int i = 1; i <= kMaxFileNumber; ++i) {
    if (!channels()[i].open) continue;
    try {
      finish(channels()[i], true);
    } catch (const KovError& e) {
      if (!first) first = e;
    }
  }
  if (first) throw *first;
}

void abandon_all_files() {
  for (int i = 1; i <= kMaxFileNumber; ++i) {
    if (channels()[i].open) finish(channels()[i], false);
  }
  for (auto& l : listings()) l = Listing{};
}

void set_write_failure_after_bytes_for_tests(long long bytes) { full_disk_seam().budget = bytes < 0 ? -1 : bytes; }

void set_write_failure_after_writes_for_tests(long long writes) {
  full_disk_seam().write_budget = writes < 0 ? -1 : writes;
}

long long output_writes_for_tests() { return full_disk_seam().writes; }

void print_text(int number, std::string_view text) { write_bytes(output_channel(number), text); }

void print_line(int number, std::string_view text) {
  Channel& c = output_channel(number);
  write_bytes(c, text);
  write_bytes(c, "\r\n");
}

void write_record(int number, std::initializer_list<RecordItem> items) {
  print_line(number, record_line(items));
}

void write_record(int number, const std::vector<RecordItem>& items) { print_line(number, record_line(items)); }

std::string read_text_field(int number, bool& intact) {
  Channel& c = input_channel(number);
  field_start(c);
  intact = true;
  if (c.data[c.pos] == '"') return quoted_field(c, intact);
  std::size_t start = c.pos;
  while (c.pos < c.data.size()) {
    char ch = c.data[c.pos];
    if (ch == ',' || ch == ':' || ch == '\r') break;
    ++c.pos;
  }
  std::string text = c.data.substr(start, c.pos - start);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // A double quote is never the second byte of a character.
  if (text.find('"') != std::string::npos) intact = false;
  end_field(c);
  return text;
}

std::string read_text_field(int number) {
  bool intact = true;
  return read_text_field(number, intact);
}

double read_double_field(int number) {
  const double v = field_value(number_field_text(input_channel(number)));
  if (!std::isfinite(v)) fail(Overflow, "number beyond a double");
  return v;
}

float read_single_field(int number) {
  const double v = read_double_field(number);
  if (!fits_single(v)) fail(Overflow, "number beyond a single");
  return static_cast<float>(v);
}
int16_t read_int_field(int number) { return to_int16(read_double_field(number)); }
int32_t read_long_field(int number) { return to_int32(read_double_field(number)); }

std::string read_line(int number) {
  Channel& c = input_channel(number);
  if (c.pos >= c.data.size()) fail(PastEnd, "input past end of file");
  std::size_t end = c.data.find('\r', c.pos);
  if (end == std::string::npos) end = c.data.size();
  if (end - c.pos > kMaxLineBytes) fail(LineTooLong, "line too long");
  std::string line = c.data.substr(c.pos, end - c.pos);
  c.pos = end;
  if (c.pos < c.data.size()) consume_line_end(c);
  return line;
}

bool at_end_of_file(int number) {
  Channel& c = channel(number);
  if (c.mode != FileMode::Input) return true;
  return c.pos >= c.data.size();
}

// ---- Listings ----

bool name_matches(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;  // every name, also one without a dot
  auto n = cp932_chars(name);
  auto p = cp932_chars(pattern);
  std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
  while (i < n.size()) {
    if (j < p.size() && p[j] == "*") {
      star = j++;
      mark = i;
    } else if (j < p.size() && same_character(p[j], n[i])) {
      ++i;
      ++j;
    } else if (star != std::string::npos) {
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == "*") ++j;
  return j == p.size();
}

bool file_name_accepted(std::string_view name) {
  for (auto c : cp932_chars(name)) {
    if (c.size() == 1 && (bad_name_char(static_cast<unsigned char>(c[0]), false) || c[0] == '\\' || c[0] == '/'))
      return false;
  }
  return cp932_to_utf8(name).has_value();
}

namespace {
struct ListingTarget {
  fs::path folder;
  std::string name_pattern;  // cp932
};

// The folder a listing pattern names and its name pattern; none when there is nothing to
// list (no name pattern, or no such folder).
std::optional<ListingTarget> listing_target(const std::string& pattern) {
  if (pattern.size() > kMaxPathBytes) fail(BadName, "path too long");
  SplitPath sp = split_program_path(pattern, true);
  const char last = pattern.empty() ? '\\' : pattern.back();
  if (sp.parts.empty() || ((last == '\\' || last == '/') && !cp932_is_trail(pattern, pattern.size() - 1)))
    return std::nullopt;  // no name pattern
  std::string name_pattern_utf8 = sp.parts.back();
  sp.parts.pop_back();
  for (const std::string& part : sp.parts) {
    if (part.find_first_of("*?") != std::string::npos) fail(BadName, "wildcard in a folder name");
  }
  auto name_pattern = utf8_to_cp932(name_pattern_utf8);
  if (!name_pattern) fail(BadName, "bad pattern");
  fs::path folder = resolve(sp);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  return ListingTarget{folder, *name_pattern};
}

// The entries of the folder matching the pattern, sorted case-blind: those whose names have
// a cp932 form, or (unshown) those whose names have none.
std::vector<FolderEntry> matching_entries(const ListingTarget& t, bool unshown) {
  std::vector<FolderEntry> found;
  std::error_code ec;
  for (fs::directory_iterator it(t.folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string host = it->path().filename().string();
    auto cp = utf8_to_cp932(host);
    if (cp.has_value() == unshown) continue;
    const std::string name = cp ? *cp : cp932_or_marks(host);
    if (!name_matches(name, t.name_pattern)) continue;
    if (auto e = make_entry(it->path(), name)) found.push_back(std::move(*e));
  }
  std::sort(found.begin(), found.end(), [](const FolderEntry& a, const FolderEntry& b) {
    std::string ka = sort_key(a.name), kb = sort_key(b.name);
    return ka != kb ? ka < kb : a.name < b.name;
  });
  return found;
}
}  // namespace

std::vector<FolderEntry> list_folder(const std::string& pattern) {
  std::vector<FolderEntry> out;
  const auto t = listing_target(pattern);
  if (!t) return out;
  // names without a cp932 form are not shown
  std::vector<FolderEntry> found = matching_entries(*t, false);
  std::error_code ec;
  fs::path absolute = fs::absolute(t->folder, ec).lexically_normal();
  bool root = absolute == absolute.root_path() || absolute.relative_path().empty();
  if (!root) {
    for (const char* dot : {".", ".."}) {
      if (!name_matches(dot, t->name_pattern)) continue;
      if (auto e = make_entry(t->folder / dot, dot)) out.push_back(std::move(*e));
    }
  }
  out.insert(out.end(), found.begin(), found.end());
  return out;
}

std::vector<FolderEntry> list_unshown_entries(const std::string& pattern) {
  const auto t = listing_target(pattern);
  return t ? matching_entries(*t, true) : std::vector<FolderEntry>{};
}

void start_listing(int number, const std::string& pattern) {
  Listing& l = listing(number);
  if (l.open) fail(InUse, "listing number in use");
  Listing n;
  n.entries = list_folder(pattern);
  n.open = true;
  l = std::move(n);
}

void end_listing(int number) {
  Listing& l = listing(number);
  l = Listing{};
}

void next_entry(int number) {
  Listing& l = open_listing(number);
  if (l.index >= static_cast<long>(l.entries.size())) fail(PastEnd, "past the last entry");
  ++l.index;
}

bool listing_at_end(int number) {
  Listing& l = open_listing(number);
  return l.index < 0 || l.index >= static_cast<long>(l.entries.size());
}

std::string entry_item(int number, int item) {
  Listing& l = open_listing(number);
  if (l.index < 0 || l.index >= static_cast<long>(l.entries.size())) fail(PastEnd, "no current entry");
  const FolderEntry& e = l.entries[l.index];
  switch (item) {
    case 0: return e.name;
    case 1: return std::to_string(e.size);
    case 2: return e.date;
    case 3: return e.time;
    default: fail(5, "bad entry item");
  }
}

// ---- Files and folders ----

void delete_file(const std::string& path) {
  fs::path p = host_path(path);
  std::error_code ec;
  fs::file_status st = fs::symlink_status(p, ec);
  if (!fs::exists(st)) fail(Missing, "file not found");
  if (fs::is_directory(st)) fail(AccessDenied, "a folder, not a file");
  if (open_here(p, false)) fail(InUse, "file is open");
  if (::unlink(p.c_str()) != 0) fail(errno_error(errno), "cannot delete the file");
}

void make_folder(const std::string& path) {
  fs::path p = resolve_path(path, true);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(p, ec))) fail(Exists, "folder already exists");
  if (::mkdir(p.c_str(), 0777) != 0) fail(errno_error(errno), "cannot make the folder");
}

void remove_folder(const std::string& path) {
  fs::path p = resolve_path(path, true);
  std::error_code ec;
  fs::file_status st = fs::symlink_status(p, ec);
  if (!fs::exists(st)) fail(Missing, "folder not found");
  if (!fs::is_directory(st)) fail(AccessDenied, "not a folder");
  if (::rmdir(p.c_str()) != 0) {
    int e = errno;
    fail(e == ENOTEMPTY || e == EEXIST ? Failed : errno_error(e), "cannot remove the folder");
  }
}

void append_whole(const std::string& path, std::string_view bytes) {
  const fs::path p = host_path(path);
  if (open_here(p, false)) fail(InUse, "file open here");
  bool made = false;
  int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    made = fd >= 0;
  }
  if (fd < 0) fail(errno_error(errno), "cannot open the file");
  struct stat before{};
  if (::fstat(fd, &before) != 0) {
    const int e = errno;
    ::close(fd);
    fail(errno_error(e), "cannot open the file");
  }
  // Undoes the append: a file made here goes, an old one is cut back to its length. The
  // error told stays the one that failed the append.
  const auto undo = [&] {
    if (made) return still_named(fd, p) && ::unlink(p.c_str()) == 0;
    return ::ftruncate(fd, before.st_size) == 0;
  };
  int e = 0;
  if (write_fails_outright(p)) {
    e = ENOSPC;
  } else {
    const std::size_t take = bytes_the_disk_takes(bytes.size());
    const ssize_t n = take > 0 ? ::write(fd, bytes.data(), take) : 0;
    if (n < 0) e = errno;
    else if (static_cast<std::size_t>(n) < bytes.size()) e = ENOSPC;  // no room for the rest
  }
  if (e != 0) static_cast<void>(undo());
  if (::close(fd) != 0 && e == 0) {
    e = errno;  // a write refused late (a network disk)
    static_cast<void>(made ? ::unlink(p.c_str()) == 0 : ::truncate(p.c_str(), before.st_size) == 0);
  }
  if (e != 0) fail(write_error(e), "append failed", e);
}

void copy_file(const std::string& source, const std::string& target, bool refuse_existing) {
  fs::path s = host_path(source);
  fs::path t = host_path(target);
  std::error_code ec;
  fs::file_status ss = fs::status(s, ec);
  if (!fs::exists(ss)) fail(Missing, "file not found");
  if (fs::is_directory(ss)) fail(AccessDenied, "a folder, not a file");
  fs::file_status ts = fs::status(t, ec);
  if (fs::exists(ts)) {
    if (refuse_existing) fail(Exists, "file already exists");
    if (fs::is_directory(ts)) fail(AccessDenied, "a folder, not a file");
    if (same_file(s, t)) return;
  }
  std::ifstream in(s, std::ios::binary);
  if (!in) fail(AccessDenied, "cannot read the file");
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) fail(Failed, "read failed");
  TempFile temp = make_temp(t, fs::exists(ts));
  int e = put_bytes(temp.fp, buf.str()) ? commit_temp(temp.fp, temp.path, temp.target) : errno;
  std::fclose(temp.fp);
  if (e != 0) {
    fs::remove(temp.path, ec);
    fail(write_error(e), "copy failed", e);
  }
  sync_folder(folder_of(temp.target));
}

std::string file_error_text(const KovError& e) {
  if (e.system_error == EFBIG) return "ファイルの大きさが上限を超えます";
  return "エラー " + std::to_string(e.number);
}

bool file_refuses_writes(const std::string& path) {
  try {
    const fs::path p = linked_file(host_path(path));
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (!fs::exists(st) || ::access(folder_of(p).c_str(), W_OK) != 0) return false;
    if (fs::is_directory(st)) return true;
    return ::access(p.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
  } catch (const KovError&) {
    return false;
  }
}

void on_new_temporary_for_tests(std::function<void(const fs::path&)> f) { new_temporary_hook() = std::move(f); }

void fail_locks_for_tests(int error) { lock_failure_seam() = error; }

void simulate_full_disk(int writes, const std::string& name) {
  full_disk_seam().failing_writes = writes;
  full_disk_seam().name = name;
}

std::string current_folder(const std::string& drive) {
  if (!drive.empty() && !(drive.size() == 2 && drive[1] == ':')) fail(BadName, "bad drive");
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  if (ec) fail(Failed, "no current folder");
  std::string s = program_path(p);
  while (s.size() > 1 && s.back() == '\\') s.pop_back();
  return s;
}

}  // namespace kov
