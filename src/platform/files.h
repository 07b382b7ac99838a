// File and folder services: numbered text-file channels, comma records, field and line
// reading, folder listings, delete, copy, make/remove folder and the current folder.
//
// Paths are cp932 byte strings with "\" between folders, relative to the current folder
// or absolute ("\home\user\..."); a leading drive "X:" means the current drive. Names
// resolve case-blind (ASCII letters). Every failure throws KovError with its number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/file_numbers.h"

namespace kov {

// Numbered errors of the file service.
namespace file_error {
inline constexpr int FolderPathTooLong = 5;  // folder path over 260 bytes
inline constexpr int Overflow = 6;           // a number read does not fit its field's type
inline constexpr int LineTooLong = 15;       // a line over 32767 bytes
inline constexpr int Failed = 27;            // other failures; folder not empty
inline constexpr int BadNumber = 50;         // file or listing number out of range
inline constexpr int InUse = 52;             // number in use; file open here
inline constexpr int PastEnd = 54;           // past the last field, line or listing entry; wrong mode
inline constexpr int BadName = 55;           // bad name (not cp932, reserved characters, too long)
inline constexpr int NotOpen = 57;           // file number not open
inline constexpr int NotANumber = 58;        // number field without digits
inline constexpr int Missing = 63;           // file or folder missing
inline constexpr int Exists = 64;            // file or folder already present
inline constexpr int NoFreeNumber = 66;      // no free file number
inline constexpr int DiskFull = 67;
inline constexpr int AccessDenied = 75;      // access denied, in use elsewhere, a folder where a file was expected
}  // namespace file_error

inline constexpr int kMaxFileNumber = 255;
inline constexpr int kMaxListingNumber = 16;
inline constexpr std::size_t kMaxPathBytes = 260;
inline constexpr std::size_t kMaxLineBytes = 32767;

enum class FileMode {
  Input,      // must exist (63)
  Output,     // created or emptied
  NewOutput,  // created; 64 when present
  Append,     // created if missing, writes at the end
};

// How an output file reaches the disk. ReplaceByRename (for files holding user work:
// model file, backup, settings) writes a temporary file in the same folder and renames
// it over the old one when the file is closed, so a failed write keeps the old version.
// Through a symbolic link the file it points to is replaced and the link stays; a new file
// gets the permissions a direct write gives it, an old one keeps its own.
enum class WriteSafety { Direct, ReplaceByRename };

// ---- Channels 1..255 ----

void open_file(const std::string& path, int number, FileMode mode,
               WriteSafety safety = WriteSafety::Direct);
// Lowest free file number (66 when none is free).
int free_file_number();
bool file_is_open(int number);
// Closes the file; an output file opened with ReplaceByRename is renamed into place now,
// unless a write to it failed or close_file runs while an exception unwinds the stack (a
// guard's destructor): then the temporary is dropped and the old file stays.
void close_file(int number);
// Closes the file without committing: a ReplaceByRename output is discarded.
void abandon_file(int number);
// Closes every open file (as close_file).
void close_all_files();
// Drops every open file without committing: a ReplaceByRename output is discarded and the
// old file stays; every listing ends too. For the unhandled-error path.
void abandon_all_files();

// Writing. Lines end with CR LF.
void print_text(int number, std::string_view text);  // the text, no line end
void print_line(int number, std::string_view text);  // the text and CR LF
// A comma record: items joined by ",", strings quoted, numbers as trimmed number text.
void write_record(int number, std::initializer_list<RecordItem> items);
void write_record(int number, const std::vector<RecordItem>& items);

// Reading.
std::string read_text_field(int number);  // one field as text (quotes dropped)
// The same; `intact` is false when the text would not come back the same from a quoted
// record: it holds a double quote, or its quoted item has more than blanks after the
// closing quote (that rest is dropped).
std::string read_text_field(int number, bool& intact);
// One number field (58 when no digits); 6 when the value is beyond a single (a double).
float read_single_field(int number);
double read_double_field(int number);
int16_t read_int_field(int number);       // rounded half to even; 6 outside -32768..32767
int32_t read_long_field(int number);
std::string read_line(int number);        // one whole line without its end
bool at_end_of_file(int number);          // no data left

// ---- Listings 1..16 ----

void start_listing(int number, const std::string& pattern);  // pattern: folder + "*.SF" etc.
void end_listing(int number);
void next_entry(int number);        // first call: first entry; after the end: 54
bool listing_at_end(int number);    // no current entry
// 0 name; 1 size in bytes ("0" for a folder); 2 date "YYYY/MM/DD"; 3 time "HH:MM:SS".
std::string entry_item(int number, int item);

// One listed entry, for C++ callers that want the whole listing at once.
struct FolderEntry {
  std::string name;  // cp932
  bool is_folder = false;
  std::uintmax_t size = 0;
  std::string date;  // "YYYY/MM/DD", local time
  std::string time;  // "HH:MM:SS"
};
// Entries matching the pattern in listing order ("." and ".." first where they match).
std::vector<FolderEntry> list_folder(const std::string& pattern);
// The entries matching the pattern that no listing shows, their names having no cp932
// form; each named with "?" for every character cp932 cannot hold, sorted as a listing.
std::vector<FolderEntry> list_unshown_entries(const std::string& pattern);
// Case-blind "*" match of a cp932 name against a pattern's name part; "*.*" matches every name.
bool name_matches(std::string_view name, std::string_view pattern);
// True when the service takes the name as one file or folder name of a path: valid cp932,
// without control bytes and without \ / : * ? " < > | (a second byte 0x5C is no "\").
bool file_name_accepted(std::string_view name);

// ---- Files and folders ----

void delete_file(const std::string& path);   // 63 missing, 52 open here
void make_folder(const std::string& path);   // 64 present
void remove_folder(const std::string& path); // 27 not empty, 63 missing
// Appends the bytes to the file (created when missing) with one write. A write that fails
// or goes short is undone (the file cut back to its old length, or removed when this call
// made it), so the file holds its old bytes or all the new ones.
void append_whole(const std::string& path, std::string_view bytes);
// Copies a file byte for byte, replacing the target; refuse_existing: 64 when present.
void copy_file(const std::string& source, const std::string& target, bool refuse_existing = false);
// The current folder as an absolute path with "\" separators, no final "\" except the root.
std::string current_folder(const std::string& drive = "");

// True when the path names an existing file or folder (case-blind), without raising.
bool path_exists(const std::string& path);
bool folder_exists(const std::string& path);
// True when the file cannot be written while its folder can: a folder stands in its place,
// or the file is read-only. Never raises.
bool file_refuses_writes(const std::string& path);

// A file error as a message tells it: "エラー 27", or what failed where the number alone would
// not say (a file beyond the size limit).
std::string file_error_text(const KovError& e);

// The host path of a program path: cp932 decoded, "\" mapped to "/" after decoding, each
// existing component matched case-blind. Throws 55 for a name that is not valid cp932.
std::filesystem::path host_path(const std::string& path);
// A host path as the program shows it: cp932, "\" separators (lossy for names without cp932).
std::string program_path(const std::filesystem::path& p);

// ---- Test seam: a full disk ----
// The next `writes` writes to output files fail as on a full disk (67); 0 ends it. With a
// name (as the host spells it, case-blind), only writes to files of that name count.
void simulate_full_disk(int writes, const std::string& name = "");
// Once `bytes` more bytes have gone to output files (all channels together, the old bytes
// an append copies included), every further write fails as on a full disk (67) after
// writing what still fits. A negative value turns it off.
void set_write_failure_after_bytes_for_tests(long long bytes);
// The same counted in writes: once `writes` more writes have gone to output files, every
// further write fails as on a full disk (67). A negative value turns it off.
void set_write_failure_after_writes_for_tests(long long writes);
// Writes to open output files so far, failed ones included (each print that puts bytes out).
long long output_writes_for_tests();

// ---- Test seam: another program at a new temporary ----
// Calls `f` with each new temporary of replace-by-rename after it is made and before it
// is locked, where another program's sweep may meet it; nullptr ends it.
void on_new_temporary_for_tests(std::function<void(const std::filesystem::path&)> f);

// ---- Test seam: a file system without locks ----
// While `error` is not 0, every lock on a temporary (a save's own, a sweep's) fails with
// that errno, as ENOLCK where the file system has no locks; 0 ends it.
void fail_locks_for_tests(int error);

}  // namespace kov
