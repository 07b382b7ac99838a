// The program's top level for errors that no procedure handles: the window shows
// "%s [%u行]:エラー[%d]" (procedure, line, error number), waits for a key, and the program
// ends with a non-zero status. Shared by kovfs and kovfs-headless.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace kov {

// Status with which the program ends after an unhandled error.
inline constexpr int kUnhandledErrorStatus = 3;

// The message shown for an error caught at the top level (cp932).
std::string unhandled_error_text(const std::exception& e);

// Runs the program's entry procedure. A KovError or any other exception is shown in the
// window and a key is awaited; the result is then kUnhandledErrorStatus. ScriptExhausted
// and WindowClosed pass through. The last message shown is kept in last_unhandled_error().
int run_with_error_report(const std::function<int()>& body);
const std::string& last_unhandled_error();

}  // namespace kov
