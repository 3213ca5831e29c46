/*
 * Reads and writes the centre (MOD) and side (BMOD) pattern tables, whose rows hold the template
 * bounds, JJ, QS marks packed into QXY text and cells packed into QP text. Reading decodes and
 * range-checks a row into a copy and stores it only when every step passes. Malformed text throws
 * PatternFormatError, which read_pattern_rows catches, like any other exception, to show the
 * format message. Writing checks the record and encodes it before touching the table, and throws
 * invalid_argument when a value has no one-digit form.
 */
#include "engine/pattern_library_files.h"

#include <cstdlib>

#include "common/services.h"

namespace orv {
namespace {

using db::FieldType;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The character at a position that must hold a digit.
int digit_at(const std::string& text, std::size_t position, const char* field) {
  // A position past the end counts as a missing digit, so truncated text throws instead of reading
  // outside the string.
  if (position >= text.size() || !is_digit(text[position]))
    throw PatternFormatError(std::string("no digit where ") + field + " needs one");
  return text[position] - '0';
}

// An inclusive range test that returns the value so it can be assigned in one expression; hi may
// be another field, as EX is checked against SX.
std::int16_t checked(std::int16_t value, int lo, int hi, const char* field) {
  if (value < lo || value > hi)
    throw PatternFormatError(std::string(field) + " = " + std::to_string(value) + " is outside " +
                             std::to_string(lo) + ".." + std::to_string(hi));
  return value;
}

std::string digit_text(int value, const char* what) {
  // Only 0..9, because each coordinate takes exactly one character in QXY and QP.
  if (value < 0 || value > 9)
    throw std::invalid_argument(std::string(what) + " " + std::to_string(value) +
                                " does not fit one digit");
  return std::string(1, static_cast<char>('0' + value));
}

// The code of the digit that follows a cell's group head in QP.
std::int16_t cell_code_at(const std::string& qp, std::size_t at) {
  // A head at the very end of QP has no code digit; that is a damaged row, not an empty cell.
  if (at >= qp.size()) throw PatternFormatError("QP ends inside a cell group");
  return cell_code_from_digit(qp[at]);
}

// Gives -1 for a non-digit, which every caller's range test rejects.
int digit_value(char c) { return is_digit(c) ? c - '0' : -1; }

// Both tables start II, SX, EX and end JJ, QS, QXY, QP; between them the centre table has SY, EY
// and the side table EY, DY.
db::DatabaseSchema make_schema(const char* table, bool side) {
  db::TableSchema t{table, {{"II", FieldType::Int16}, {"SX", FieldType::Int16}, {"EX", FieldType::Int16}}};
  if (side) {
    t.fields.push_back({"EY", FieldType::Int16});
    t.fields.push_back({"DY", FieldType::Int16});
  } else {
    t.fields.push_back({"SY", FieldType::Int16});
    t.fields.push_back({"EY", FieldType::Int16});
  }
  t.fields.push_back({"JJ", FieldType::Int16});
  t.fields.push_back({"QS", FieldType::Int16});
  t.fields.push_back({"QXY", FieldType::Text});
  t.fields.push_back({"QP", FieldType::Memo});  // a side QP runs to 624 characters
  return db::DatabaseSchema{{t}};
}

}  // namespace

const db::DatabaseSchema& centre_pattern_library_schema() {
  static const db::DatabaseSchema schema = make_schema("MOD", false);
  return schema;
}

const db::DatabaseSchema& side_pattern_library_schema() {
  static const db::DatabaseSchema schema = make_schema("BMOD", true);
  return schema;
}

// Digits 7, 8 and 9 read as empty, so a cell stored as 8 is written back as 0.
std::int16_t cell_code_from_digit(char digit) {
  switch (digit) {
    case '0':
      return kCellEmpty;
    case '1':
      return kCellOwn;
    case '2':
      return kCellEnemy;
    case '3':
      return kCellOwnOrEmpty;
    case '4':
      return kCellEnemyOrEmpty;
    case '5':
      return kCellStone;
    case '6':
      return kCellAny;
    case '7':
    case '8':
    case '9':
      return kCellEmpty;
    default:
      throw PatternFormatError(std::string("cell code '") + digit + "' is not a digit");
  }
}

char cell_code_digit(std::int16_t code) {
  switch (code) {
    case kCellEmpty:
      return '0';
    case kCellOwn:
      return '1';
    case kCellEnemy:
      return '2';
    case kCellOwnOrEmpty:
      return '3';
    case kCellEnemyOrEmpty:
      return '4';
    case kCellStone:
      return '5';
    case kCellAny:
      return '6';
    default:
      throw std::invalid_argument("cell code " + std::to_string(code) + " has no digit");
  }
}

void decode_marks(const std::string& qxy, std::int16_t qs, PatternMarks& marks) {
  // Marks are numbered from 1; with QS 0 nothing is read, and marks beyond QS keep their old
  // values.
  for (int m = 1; m <= qs; ++m) {
    // The whole text is searched for each group's head, so groups may stand in any order; callers
    // check QS to 0..5 first.
    const std::size_t bar = qxy.find(std::string("|QS").append(std::to_string(m)));
    // The designer writes every group; a missing one means a damaged row.
    if (bar == std::string::npos) throw PatternFormatError("QXY lacks mark " + std::to_string(m));
    // From the bar, bar + 4 is the sign letter and bar + 5, bar + 6 the digits: in "|QS2F35|" mark
    // 2 reads as (-3, 5).
    if (bar + 4 >= qxy.size()) throw PatternFormatError("QXY ends inside a mark");
    // Any letter other than F, Z included, gives a positive column.
    const bool negative = qxy[bar + 4] == 'F';
    const int x = digit_at(qxy, bar + 5, "QXY");
    const int y = digit_at(qxy, bar + 6, "QXY");
    marks[m] = PointXY{static_cast<std::int16_t>(negative ? -x : x), static_cast<std::int16_t>(y)};
  }
}

std::string encode_marks(const PatternMarks& marks, std::int16_t qs) {
  std::string out;
  for (int m = 1; m <= qs; ++m) {
    const PointXY p = marks[m];
    // The inverse of decode_marks: mark 2 at (-3, 5) becomes "|QS2F35|", and a column of 0 is
    // written with Z.
    out.append("|QS").append(std::to_string(m)).append(p.x < 0 ? "F" : "Z")
        .append(digit_text(std::abs(p.x), "mark x")).append(digit_text(p.y, "mark y")).append("|");
  }
  return out;
}

// A cell's code is the digit after the first occurrence of its head "|" x y. One pass over
// the text finds the first occurrence of every head: at each bar, the characters after it
// name at most one head.
void decode_centre_cells(const std::string& qp, PatternRecord& record) {
  bool seen[8][8] = {};
  // Cells that QP does not name stay empty.
  for (int x = 1; x <= 7; ++x)
    for (int y = 1; y <= 7; ++y) record.grid[x][y] = kCellEmpty;
  // The bound keeps both head digits inside the text; cell_code_at checks the code digit at i + 3.
  for (std::size_t i = 0; i + 2 < qp.size(); ++i) {
    if (qp[i] != '|') continue;
    const int x = digit_value(qp[i + 1]);
    const int y = digit_value(qp[i + 2]);
    // Repeated heads are skipped, so the first occurrence wins; bars that start no valid head,
    // such as a group's closing bar followed by the next bar, are passed over.
    if (x < 1 || x > 7 || y < 1 || y > 7 || seen[x][y]) continue;
    seen[x][y] = true;
    record.grid[x][y] = cell_code_at(qp, i + 3);
  }
  // The centre point is forced empty whatever QP holds.
  record.grid[4][4] = kCellEmpty;
}

std::string encode_centre_cells(const PatternRecord& record) {
  std::string out;
  // Only the SX..EX by SY..EY rectangle is written, so after a save and reload every cell outside
  // it reads as empty.
  for (int x = record.sx; x <= record.ex; ++x)
    for (int y = record.sy; y <= record.ey; ++y)
      out.append("|").append(digit_text(x, "column")).append(digit_text(y, "row"))
          .append(1, cell_code_digit(record.grid[x][y])).append("|");
  return out;
}

// The head of a side cell is "|", the column in decimal with its minus sign, and the line
// digit; decoded in one pass as for the centre cells.
void decode_side_cells(const std::string& qp, SidePatternRecord& record) {
  // DY is checked first because it indexes the grid at the end.
  checked(record.dy, 1, 6, "DY");
  bool seen[19][7] = {};
  for (int c = -9; c <= 9; ++c)
    for (int l = 1; l <= 6; ++l) record.grid[c][l] = kCellEmpty;
  for (std::size_t i = 0; i < qp.size(); ++i) {
    if (qp[i] != '|') continue;
    std::size_t at = i + 1;
    const bool negative = at < qp.size() && qp[at] == '-';
    if (negative) ++at;
    // Needs both the column and the line digit in the text; the code digit is checked by
    // cell_code_at.
    if (at + 1 >= qp.size()) continue;
    const int column = digit_value(qp[at]);
    const int l = digit_value(qp[at + 1]);
    // A column has one digit, so 0..9 either way; "-0" is rejected so it cannot stand for column
    // 0.
    if (column < 0 || l < 1 || l > 6 || (negative && column == 0)) continue;
    const int c = negative ? -column : column;
    if (seen[c + 9][l]) continue;
    seen[c + 9][l] = true;
    record.grid[c][l] = cell_code_at(qp, at + 2);
  }
  // The cell at column 0 on line DY is forced empty, as the centre point is for centre patterns.
  record.grid[0][record.dy] = kCellEmpty;
}

std::string encode_side_cells(const SidePatternRecord& record) {
  std::string out;
  for (int c = record.sx; c <= record.ex; ++c)
    for (int l = 1; l <= record.ey; ++l)
      out.append("|").append(std::to_string(c)).append(digit_text(l, "line"))
          .append(1, cell_code_digit(record.grid[c][l])).append("|");
  return out;
}

namespace {

void check_marks(const PatternRecord& record) {
  for (int m = 1; m <= record.qs; ++m) {
    const PointXY p = record.marks[m];
    if (p.x < 1 || p.x > 7 || p.y < 1 || p.y > 7)
      throw PatternFormatError("mark " + std::to_string(m) + " (" + std::to_string(p.x) + "," +
                               std::to_string(p.y) + ") lies outside the 7x7 template");
  }
}

void check_marks(const SidePatternRecord& record) {
  for (int m = 1; m <= record.qs; ++m) {
    const PointXY p = record.marks[m];
    if (p.x < -9 || p.x > 9 || p.y < 1 || p.y > 6)
      throw PatternFormatError("mark " + std::to_string(m) + " (" + std::to_string(p.x) + "," +
                               std::to_string(p.y) + ") lies outside the edge template");
  }
}

}  // namespace

void check_centre_pattern(const PatternRecord& record) {
  // EX and EY are tested against the SX and SY just checked, so a reversed range throws.
  checked(record.sx, 1, 7, "SX");
  checked(record.ex, record.sx, 7, "EX");
  checked(record.sy, 1, 7, "SY");
  checked(record.ey, record.sy, 7, "EY");
  checked(record.qs, 0, 5, "QS");
  check_marks(record);
}

void check_side_pattern(const SidePatternRecord& record) {
  checked(record.sx, -9, 9, "SX");
  checked(record.ex, record.sx, 9, "EX");
  checked(record.ey, 1, 6, "EY");
  checked(record.dy, 1, 6, "DY");
  checked(record.qs, 0, 5, "QS");
  check_marks(record);
}

// II numbers the row, 1..1000.
std::int16_t read_pattern_row_number(const db::Recordset& row) {
  return checked(row.int16("II"), 1, 1000, "II");
}

void read_centre_pattern_row(const db::Recordset& row, PatternRecord& record) {
  // Works on a copy so that a throw at any step leaves record as it was.
  PatternRecord r = record;
  r.sx = row.int16("SX");
  r.ex = row.int16("EX");
  r.sy = row.int16("SY");
  r.ey = row.int16("EY");
  r.jj = row.int16("JJ");
  // QS is checked before decoding because decode_marks loops up to it and marks is indexed by it.
  r.qs = checked(row.int16("QS"), 0, 5, "QS");
  decode_marks(row.text_or_empty("QXY"), r.qs, r.marks);
  check_centre_pattern(r);
  // The cells are decoded only after the bounds and marks have passed their checks.
  decode_centre_cells(row.text_or_empty("QP"), r);
  r.used = 1;
  record = r;
}

void read_side_pattern_row(const db::Recordset& row, SidePatternRecord& record) {
  SidePatternRecord r = record;
  r.sx = row.int16("SX");
  r.ex = row.int16("EX");
  r.ey = row.int16("EY");
  r.dy = row.int16("DY");
  r.jj = row.int16("JJ");
  r.qs = checked(row.int16("QS"), 0, 5, "QS");
  decode_marks(row.text_or_empty("QXY"), r.qs, r.marks);
  check_side_pattern(r);
  decode_side_cells(row.text_or_empty("QP"), r);
  r.used = 1;
  record = r;
}

void append_centre_pattern_row(db::Recordset& table, std::int16_t ii, const PatternRecord& record) {
  // Every check and encoding runs before add_new, so a failure there leaves no half-written row in
  // the table.
  checked(ii, 1, 1000, "II");
  check_centre_pattern(record);
  const std::string qxy = encode_marks(record.marks, record.qs);
  const std::string qp = encode_centre_cells(record);
  table.add_new();
  table.set("II", ii);
  table.set("SX", record.sx);
  table.set("EX", record.ex);
  table.set("SY", record.sy);
  table.set("EY", record.ey);
  table.set("JJ", record.jj);
  table.set("QS", record.qs);
  table.set("QXY", qxy);
  table.set("QP", qp);
  table.update();
}

void append_side_pattern_row(db::Recordset& table, std::int16_t ii, const SidePatternRecord& record) {
  // As for centre rows: all checks and encoding come before add_new.
  checked(ii, 1, 1000, "II");
  check_side_pattern(record);
  const std::string qxy = encode_marks(record.marks, record.qs);
  const std::string qp = encode_side_cells(record);
  table.add_new();
  table.set("II", ii);
  table.set("SX", record.sx);
  table.set("EX", record.ex);
  table.set("EY", record.ey);
  table.set("DY", record.dy);
  table.set("JJ", record.jj);
  table.set("QS", record.qs);
  table.set("QXY", qxy);
  table.set("QP", qp);
  table.update();
}

bool pattern_library_present(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form of the query: a failing query counts as absent instead of throwing, and a
  // directory also counts as absent.
  if (std::filesystem::is_regular_file(file, ec)) return true;
  show_message(kMissingLibraryMessage);
  return false;
}

bool read_pattern_rows(const std::filesystem::path& file, const std::string& table,
                       const std::function<void(const db::Recordset&)>& read_row) {
  // Any exception from opening, reading or read_row ends the read with the format message; the
  // rows read before the failure have already been passed to read_row.
  try {
    db::Database database = db::Database::open(file, db::OpenMode::ReadOnly);
    db::Recordset rows = database.table(table);
    // read_row is called once for each row, in table order.
    for (; !rows.eof(); rows.move_next()) read_row(rows);
    return true;
  } catch (const std::exception&) {
    show_message(kPatternFormatMessage);
    return false;
  }
}

}  // namespace orv
