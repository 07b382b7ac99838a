// The keeper of DataFolder around the design-standards editor.
#pragma once

#include <string>

#include "platform/program_state.h"

namespace kov {

// Puts DataFolder back when the editor returns, so that later file operations go to the
// data folder again and not to the design-standard folder.
class DataFolderKeeper {
 public:
  DataFolderKeeper() : saved_(DataFolder) {}
  ~DataFolderKeeper() { DataFolder = saved_; }
  DataFolderKeeper(const DataFolderKeeper&) = delete;
  DataFolderKeeper& operator=(const DataFolderKeeper&) = delete;

 private:
  std::string saved_;
};

}  // namespace kov
