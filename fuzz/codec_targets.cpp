// The pattern library codec (the rows and texts of the centre and side pattern libraries,
// and the texts of the runtime libraries) and the settings file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_file.h"
#include "common/program_folder.h"
#include "engine/pattern_library_files.h"
#include "engine/runtime_codec.h"
#include "engine/runtime_format.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace orv::fuzz {

namespace {

bool is_cell_code(std::int16_t code) {
  switch (code) {
    case kCellEmpty: case kCellOwn: case kCellEnemy: case kCellOwnOrEmpty:
    case kCellEnemyOrEmpty: case kCellStone: case kCellAny:
      return true;
    default:
      return false;
  }
}

// What a centre pattern may hold, as the matchers index it: the box inside the 7x7 grid,
// at most five marks on the grid, cells of the template's codes, the centre (the move) empty.
void check_centre_bounds(const PatternRecord& r) {
  check(r.used == 1, "a centre row read but not used");
  check(1 <= r.sx && r.sx <= r.ex && r.ex <= 7 && 1 <= r.sy && r.sy <= r.ey && r.ey <= 7, "centre box");
  check(r.qs >= 0 && r.qs <= 5, "centre mark count");
  for (long m = 1; m <= r.qs; ++m)
    check(r.marks[m].x >= 1 && r.marks[m].x <= 7 && r.marks[m].y >= 1 && r.marks[m].y <= 7, "centre mark");
  for (long x = 1; x <= 7; ++x)
    for (long y = 1; y <= 7; ++y) check(is_cell_code(r.grid[x][y]), "centre cell code");
  check(r.grid[4][4] == kCellEmpty, "the centre pattern's move cell holds a code");
}

// The same for a side pattern: columns -9..9, lines 1..6, the move's cell (0, dy) empty.
void check_side_bounds(const SidePatternRecord& r) {
  check(r.used == 1, "a side row read but not used");
  check(-9 <= r.sx && r.sx <= r.ex && r.ex <= 9 && 1 <= r.ey && r.ey <= 6, "side box");
  check(r.dy >= 1 && r.dy <= 6, "side move line");
  check(r.qs >= 0 && r.qs <= 5, "side mark count");
  for (long m = 1; m <= r.qs; ++m)
    check(r.marks[m].x >= -9 && r.marks[m].x <= 9 && r.marks[m].y >= 1 && r.marks[m].y <= 6, "side mark");
  for (long x = -9; x <= 9; ++x)
    for (long y = 1; y <= 6; ++y) check(is_cell_code(r.grid[x][y]), "side cell code");
  check(r.grid[0][r.dy] == kCellEmpty, "the side pattern's move cell holds a code");
}

// What the matchers read of a record: its box, urgency, marks and the cells of the box.
bool same_pattern(const PatternRecord& a, const PatternRecord& b) {
  if (a.sx != b.sx || a.ex != b.ex || a.sy != b.sy || a.ey != b.ey || a.jj != b.jj || a.qs != b.qs) return false;
  for (long m = 1; m <= a.qs; ++m)
    if (a.marks[m] != b.marks[m]) return false;
  for (long x = a.sx; x <= a.ex; ++x)
    for (long y = a.sy; y <= a.ey; ++y)
      if (a.grid[x][y] != b.grid[x][y]) return false;
  return true;
}

bool same_pattern(const SidePatternRecord& a, const SidePatternRecord& b) {
  if (a.sx != b.sx || a.ex != b.ex || a.dy != b.dy || a.ey != b.ey || a.jj != b.jj || a.qs != b.qs) return false;
  for (long m = 1; m <= a.qs; ++m)
    if (a.marks[m] != b.marks[m]) return false;
  for (long x = a.sx; x <= a.ex; ++x)
    for (long y = 1; y <= a.ey; ++y)
      if (a.grid[x][y] != b.grid[x][y]) return false;
  return true;
}

// One library kind: its file, table, reader, writer and bounds.
template <class Record>
struct PatternKind {
  const char* file;
  const char* table;
  const db::DatabaseSchema& schema;
  void (*read)(const db::Recordset&, Record&);
  void (*append)(db::Recordset&, std::int16_t, const Record&);
  void (*bounds)(const Record&);
};

// The rows read as the loaders read them (in storage order); false after the library's
// message when it cannot be read.
template <class Record>
bool read_patterns(const PatternKind<Record>& kind, const std::filesystem::path& file, std::vector<Record>& out) {
  out.clear();
  return read_pattern_rows(file, kind.table, [&](const db::Recordset& row) {
    Record record;
    kind.read(row, record);
    out.push_back(record);
  });
}

// Whether the library loads or fails with its one message, every row taken lies within the
// bounds the matchers index by; written back as the designers save them (rows numbered
// from 1, at most 1,000), the rows read back the same.
template <class Record>
void pattern_rows(ByteReader& input, const PatternKind<Record>& kind) {
  const auto file = program_path(kind.file);
  write_input_file(file, kind.schema, input);
  record_messages();
  std::vector<Record> records;
  if (!read_patterns(kind, file, records)) {
    check(one_message_of({kPatternFormatMessage}), "a bad pattern library without its message");
    return;
  }
  check(messages_shown().empty(), "a good pattern library showed a message");
  if (records.size() > 1000) records.resize(1000);
  for (const Record& record : records) kind.bounds(record);
  const auto again = scratch_path("fuzz_patterns_again.orv2");
  db::write_whole_database(again, scratch_path(std::string("fuzz_template_") + kind.table + ".orv2"), kind.schema, [&](db::Database& database) {
    db::Recordset table = database.table(kind.table);
    for (std::size_t k = 0; k < records.size(); ++k) kind.append(table, static_cast<std::int16_t>(k + 1), records[k]);
  });
  std::vector<Record> back;
  check(read_patterns(kind, again, back) && back.size() == records.size(), "pattern rows written back do not read");
  for (std::size_t k = 0; k < records.size(); ++k)
    check(same_pattern(records[k], back[k]), "pattern row " + std::to_string(k + 1) + " reads back another pattern");
}

const PatternKind<PatternRecord> kCentreKind{kCentrePatternLibrary, "MOD", centre_pattern_library_schema(),
                                            read_centre_pattern_row, append_centre_pattern_row,
                                            check_centre_bounds};
const PatternKind<SidePatternRecord> kSideKind{kSidePatternLibrary, "BMOD", side_pattern_library_schema(),
                                               read_side_pattern_row, append_side_pattern_row, check_side_bounds};

// A runtime record's texts decode within their bounds or throw RuntimeTextError, and what
// decodes encodes to a text that decodes to the same values.
void runtime_texts(std::string_view text, std::uint8_t which) {
  try {
    switch (which % 3) {
      case 0: {
        ChildMoves moves;
        const long n = decode_child_moves(text, moves);
        check(n >= 0 && n <= kMaxRuntimeChildren, "child move count");
        ChildMoves again;
        check(decode_child_moves(encode_child_moves(moves, n), again) == n, "child moves read back");
        for (long k = 1; k <= n; ++k) check(again[k] == moves[k], "child move read back");
        break;
      }
      case 1: {
        ChildIds ids;
        const long n = decode_child_ids(text, 320000, ids);
        check(n >= 0 && n <= kMaxRuntimeChildren, "child id count");
        ChildIds again;
        check(decode_child_ids(encode_child_ids(ids, n), 320000, again) == n, "child ids read back");
        for (long k = 1; k <= n; ++k) check(again[k] == ids[k], "child id read back");
        break;
      }
      default: {
        RuntimePosition position;
        decode_position(text, position);
        for (long x = 0; x <= 20; ++x)
          for (long y = 0; y <= 20; ++y)
            check(position[x][y] >= -1 && position[x][y] <= 1, "position colour");
        break;
      }
    }
  } catch (const RuntimeTextError&) {
  }
}

}  // namespace

void fuzz_pattern_codec(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const std::uint8_t mode = input.byte();
  switch (mode % 3) {
    case 0: pattern_rows(input, kCentreKind); break;
    case 1: pattern_rows(input, kSideKind); break;
    default: runtime_texts(input.rest(), mode / 3); break;
  }
}

// Whatever the settings file holds, every setting comes out within its range, every
// refusal is readable text (UTF-8), and the settings read write back to a file that reads
// back to them with nothing refused.
void fuzz_settings_file(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const SettingsFileRead read = parse_settings_text(input.rest());
  for (const std::string& line : read.rejected) check(valid_utf8(line), "a settings refusal is not UTF-8");
  const UserSettings& s = read.settings;
  const auto flag = [](std::int16_t v) { return v == 0 || v == -1; };
  // s1 and s4 are one digit, taken without a range check.
  check(s.start_language >= 0 && s.start_language <= 9, "start language");
  check(flag(s.bilingual_comments) && flag(s.show_variation_window) && flag(s.sound_on), "switches");
  check(s.kifu_numbers_mode >= 0 && s.kifu_numbers_mode <= 9, "move numbers mode");
  check(s.comment_font_size >= 1 && s.comment_font_size <= 2048, "font size");
  const SettingsFileRead again = parse_settings_text(settings_file_text(s));
  check(again.rejected.empty() && again.settings == s, "settings do not read back");
}

}  // namespace orv::fuzz
