// The fixed frame of a DXF drawing: the 1,684 header lines and the 98 closing lines.
#include "platform/files.h"
#include "platform/program_state.h"
#include "plot/dxf_template.h"
#include "plot/dxf_writer.h"

namespace kov {
namespace {

// The file takes the text whole or stays as it was.
void write_file(const std::string& path, FileMode mode, const DxfText& text) {
  int n = free_file_number();
  // ReplaceByRename, together with the abandon on failure below, keeps the old file whole when the
  // write throws; the error still reaches the caller.
  open_file(path, n, mode, WriteSafety::ReplaceByRename);
  try {
    print_text(n, text.bytes);
  } catch (...) {
    abandon_file(n);
    throw;
  }
  close_file(n);
}

}  // namespace

std::string dxf_drawing_path() { return CadFolder + CadFileName + ".dxf"; }

void dxf_header_prepare() {
  // Handles restart at 255 for each drawing; the entity writers raise the counter before use, so
  // the first entity gets handle 100 hex.
  DxfHandleCounter = 255;
  if (DxfFontFile.empty()) DxfFontFile = "MS Mincho.ttf";
  if (CadFileName.empty()) CadFileName = "tempo-F";
}

void dxf_header_lines(DxfText& out, std::int64_t handseed) {
  for (int i = 1; i <= kDxfHeaderLineCount; ++i) {
    // Two template lines are replaced: the $HANDSEED value and the font file name, with line
    // breaks blanked out; every other line comes from the table.
    if (i == kDxfHandseedLine)
      out.line(dxf_handle_text(handseed));
    else if (i == kDxfFontFileLine)
      out.line(cad_one_line(DxfFontFile));
    else
      out.line(kDxfHeaderLines[i - 1]);
  }
}

void AUTOCAD_DXF_HEADER() {
  dxf_header_prepare();
  DxfText text;
  // No entities are counted here, so the seed is 256, one past the reset counter.
  dxf_header_lines(text, DxfHandleCounter + 1);
  write_file(dxf_drawing_path(), FileMode::Output, text);
}

void dxf_closing_lines(DxfText& text, const std::string& title, const std::string& date, const std::string& note,
                       const std::string& author) {
  for (const char* line : kDxfClosingLines) text.line(line);
  const std::string rule(41, '-');
  text.line("");
  text.line(rule);
  text.line(rule);
  text.line(" AUTHOR (" + cad_one_line(author) + ")");
  text.line(" TITLE  (" + cad_one_line(title) + ")");
  text.line(" DATE   (" + cad_one_line(date) + ")");
  text.line(" NOTE   (" + cad_one_line(note) + ")");
  text.line(rule);
}

void AUTOCAD_DXF_END(const std::string& title, const std::string& date, const std::string& note,
                     const std::string& author) {
  DxfText text;
  dxf_closing_lines(text, title, date, note, author);
  // Appends the closing lines to the drawing named from CadFolder and CadFileName at the time of
  // the call, such as one AUTOCAD_DXF_HEADER created.
  write_file(dxf_drawing_path(), FileMode::Append, text);
}

void dxf_write_drawing(const DxfText& drawing) { write_file(dxf_drawing_path(), FileMode::Output, drawing); }

}  // namespace kov
