#pragma once
// The two pattern library files: data/modK.orv2 (table MOD, centre patterns) and
// data/BmodK.orv2 (table BMOD, side patterns), their empty templates, and the text
// encodings of the marks (QXY) and cells (QP) inside a row. The loaders of the computer
// player read these rows; the designers' saves write them.
//
// QXY: for each mark m = 1..QS, "|QS" m, then "Z" (x >= 0) or "F" (x < 0), the digit of
//      |x|, the digit of y, "|". The digits are read by their position after "|QS" m.
// QP:  for each box cell, "|" x y code-digit "|"; x is one digit for a centre pattern and
//      a decimal column with its minus sign for a side pattern; the code digits "0".."6"
//      are the cell codes 0, 1, -1, 10, -10, 2, 3; "7".."9" read as empty.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "common/table_db.h"
#include "engine/pattern_records.h"

namespace orv {

inline constexpr const char* kCentrePatternLibrary = "data/modK.orv2";
inline constexpr const char* kCentrePatternTemplate = "data/modKK.orv2";
inline constexpr const char* kSidePatternLibrary = "data/BmodK.orv2";
inline constexpr const char* kSidePatternTemplate = "data/BmodKK.orv2";

inline constexpr const char* kMissingLibraryMessage = "database does not exist";
inline constexpr const char* kPatternFormatMessage = "模式库格式错误！";

const db::DatabaseSchema& centre_pattern_library_schema();  // table MOD
const db::DatabaseSchema& side_pattern_library_schema();    // table BMOD

// A row the loaders cannot take (a value outside its bound, a non-digit where a digit is
// needed, a missing mark group).
class PatternFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "0".."6" -> 0, 1, -1, 10, -10, 2, 3; "7".."9" -> 0; anything else throws.
std::int16_t cell_code_from_digit(char digit);
// The digit of a cell code; throws std::invalid_argument for a code that has none.
char cell_code_digit(std::int16_t code);

// Marks 1..qs from a QXY text (marks after qs are left as they are).
void decode_marks(const std::string& qxy, std::int16_t qs, PatternMarks& marks);
std::string encode_marks(const PatternMarks& marks, std::int16_t qs);

// The whole 7x7 grid from a QP text: cells without a group are empty, and the centre
// (4,4) is empty whatever the text says.
void decode_centre_cells(const std::string& qp, PatternRecord& record);
// The box cells, columns outer and rows inner.
std::string encode_centre_cells(const PatternRecord& record);
// The whole 19x6 grid; the move's cell (0, record.dy) is left empty.
void decode_side_cells(const std::string& qp, SidePatternRecord& record);
// The box cells: columns sx..ex outer, lines 1..ey inner.
std::string encode_side_cells(const SidePatternRecord& record);

// What a row may hold beside its texts: the box inside the grid (centre 1..7 with sx <= ex
// and sy <= ey; side columns -9..9, depth 1..6, the move's line 1..6), QS 0..5 and marks
// 1..qs on cells of the template. Throws PatternFormatError naming the first value out of
// bounds. The loaders refuse such a row and the saves never write one.
void check_centre_pattern(const PatternRecord& record);
void check_side_pattern(const SidePatternRecord& record);

// The row's record number II, checked against 1..1000.
std::int16_t read_pattern_row_number(const db::Recordset& row);
// Reads the current row's box, urgency, marks and cells into record (its other fields keep
// their contents) and marks it used. Throws PatternFormatError or db::DbError on a bad
// row; record is then unchanged.
void read_centre_pattern_row(const db::Recordset& row, PatternRecord& record);
void read_side_pattern_row(const db::Recordset& row, SidePatternRecord& record);
// Appends one row as the designers write it. A record the loaders would refuse (see the
// checks above, or a cell code without a digit inside the box) throws before anything is
// appended.
void append_centre_pattern_row(db::Recordset& table, std::int16_t ii, const PatternRecord& record);
void append_side_pattern_row(db::Recordset& table, std::int16_t ii, const SidePatternRecord& record);

// Shows "database does not exist" and returns false when the library file is missing.
bool pattern_library_present(const std::filesystem::path& file);
// Opens the file read-only and hands every row of the table, in storage order, to
// read_row. Any failure (no database, no such table or field, a bad row) shows
// "模式库格式错误！" and returns false.
bool read_pattern_rows(const std::filesystem::path& file, const std::string& table,
                       const std::function<void(const db::Recordset&)>& read_row);

}  // namespace orv
