// Main window sizing at start, the cover panel behind every screen and the menu panel.
#pragma once

namespace kov {

// Grows the window to 1028 x 768, clears it and loads CoverArea from COVER.FNT
// (writing "1" when the file is missing).
void FOCOVERINITIAL();
// The same growth in finer steps; nothing else.
void WINZOOM();
// Paints the framed black work panel for the current CoverArea.
void COVERSCREEN();
// Sets the menu colours and paints the cover and the three-layer menu panel around
// item columns left..right and rows top..bottom (1-based text positions).
void MENUSCREEN(float left, float right, float top, float bottom);

// COVER.FNT in the current folder: whether it is there, its value (1 or 2; 1 when it holds
// anything else or cannot be read), and the writer of its one line (raises KovError).
bool cover_file_exists();
int read_cover_area();
void write_cover_area(int value);
// Sets CoverArea and switches the window's grid to that layout.
void apply_cover_area(int value);

}  // namespace kov
