#pragma once
// The plain SGF main line: a board slot's moves written as the short two-line SGF file
// this program has always written (also the main window's auto-save), the simple scanner
// that reads the moves of any SGF file into a slot's replay record, and a whole-text file
// reader.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "board/board_window_model.h"

namespace orv {

// The exact bytes of the SGF file for moves 1..move_count of the slot, in UTF-8:
// "(;CA[UTF-8]SZ[19]EV[Orvendel 翎川围棋程序对局]" CR LF, ";B[..]" / ";W[..]" by the move
// number's parity, ";)", CR LF. A pass is the empty value "B[]" / "W[]". Files written
// before in quotes with "@@" passes are still read by every reader.
// Throws std::out_of_range for a slot outside -1..100 or a count above 1000.
std::string sgf_main_line_text(std::int16_t slot, std::int16_t move_count);

// Writes the text above over the file at path (through a temporary file in the same
// folder, so a failed write never leaves half a file). Returns an empty string on
// success, else the reason.
std::string write_sgf_main_line(const std::filesystem::path& path, std::int16_t slot,
                                std::int16_t move_count);

// The save button of the analysis windows: writes the file and shows "保存成功！", or an
// error message naming the file when it cannot be written.
void save_sgf_moves(const std::string& path, std::int16_t move_count, std::int16_t slot);

// The simple move scan of the readers that take only moves from an SGF text: every five
// characters "B[xy]" or "W[xy]" (either case) wherever they stand, windows overlapping,
// in text order, whatever property or comment holds them. x and y are the letters'
// upper-case codes minus 64; a letter outside a..s makes the move the pass (0, 0). An
// empty value "B[]" is no move. `found` gets every move and ends the scan by returning
// false. An empty value of a B or W property ("B[]" after a ";" or a blank) is a pass.
// The text is UTF-8: letters are whole characters, never bytes of one.
void scan_bracketed_moves(std::string_view text, const std::function<bool(PointXY)>& found);

// Reads the main line of an SGF file into the slot's replay record (slot_replay_moves,
// slot_replay_count). Any "B[xy]" or "W[xy]" counts as a move wherever it stands; values
// outside a..s ("@@" of the old files, "tt") and empty move values read as a pass; passes
// before the first stone are dropped. A missing
// file, a text above 32767 characters, an unclosed EV/PB/BR/PW/WR/KM/RE value or a
// 1001st move ends the scan with "棋谱格式错误！", keeping the moves read so far.
void load_sgf_moves(const std::string& path, std::int16_t slot);

// The reader and writer of the board windows' record frame: load_sgf_moves, and the
// writer above returning the reason of a failed write.
RecordFiles sgf_record_files();

// The whole text of a file as UTF-8 (GB18030 files are converted); empty when the file
// cannot be read.
std::string read_text_file(const std::string& path);

}  // namespace orv
