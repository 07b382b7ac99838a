// Pieces shared by the kit's own files: the device of the current call and the display list.
#pragma once

#include <string>

namespace kov::plot_detail {

enum class Device { Screen, Printer, Xdf, Dxf };

// The device the primitives send to: Xdf and Dxf only while their file is open, so
// nothing is written to a closed drawing after P_CLOSE.
Device device();
// Set by P_OPEN when the XDF drawing or DXF body file was opened, cleared by P_CLOSE.
extern bool cad_file_open;

// A window pixel from a P_TODIS value; far-off and undefined values land off the window.
int pixel(float v);

// One record of GRAPH.$$$ (five comma-record lines).
struct DisplayRecord {
  std::string tag;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float size = 0;
  int colour = 0;
  float a = 0, b = 0;
  std::string text;
  int style = 0;
  float pen = 0;
};

inline constexpr const char* kDisplayList = "GRAPH.$$$";

// Appends records to GRAPH.$$$: opened for appending on construction, closed on destruction.
class DisplayListAppender {
 public:
  DisplayListAppender();
  ~DisplayListAppender();
  DisplayListAppender(const DisplayListAppender&) = delete;
  DisplayListAppender& operator=(const DisplayListAppender&) = delete;
  void write(const DisplayRecord& r);
  void close();  // closes now, so a failure of the file service is reported

 private:
  int number_;
  bool open_ = true;
};

// Opens, appends one record, closes.
void append_display_record(const DisplayRecord& r);
// Creates GRAPH.$$$ afresh with its header line.
void start_display_list();

}  // namespace kov::plot_detail
