// The pattern library codec (the rows and texts of the centre and side pattern libraries,
// and the texts of the runtime libraries) and the settings file.

#include <string>
#include <string_view>

#include "app/settings_file.h"
#include "common/program_folder.h"
#include "engine/pattern_library_files.h"
#include "engine/runtime_codec.h"
#include "engine/runtime_format.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace orv::fuzz {

namespace {

// One row read into a record of either kind: within the bounds the checks name, and its
// marks and cells write back to texts that read back to the same texts.
template <class Record>
void check_pattern_row(const db::Recordset& row, void (*read)(const db::Recordset&, Record&),
                       void (*bounds)(const Record&), std::string (*encode)(const Record&),
                       void (*decode)(const std::string&, Record&)) {
  Record record;
  read(row, record);
  bounds(record);
  const std::string cells = encode(record);
  const std::string marks = encode_marks(record.marks, record.qs);
  Record again = record;
  decode(cells, again);
  decode_marks(marks, record.qs, again.marks);
  check(encode(again) == cells && encode_marks(again.marks, again.qs) == marks,
        "pattern texts do not read back");
}

// Whether the library's rows load or fail with the one message, every row taken passes
// check_pattern_row.
void pattern_rows(ByteReader& input, bool side) {
  const auto file = program_path(side ? kSidePatternLibrary : kCentrePatternLibrary);
  write_input_file(file, side ? side_pattern_library_schema() : centre_pattern_library_schema(), input);
  record_messages();
  const bool read = read_pattern_rows(file, side ? "BMOD" : "MOD", [side](const db::Recordset& row) {
    if (side)
      check_pattern_row<SidePatternRecord>(row, read_side_pattern_row, check_side_pattern,
                                           encode_side_cells, decode_side_cells);
    else
      check_pattern_row<PatternRecord>(row, read_centre_pattern_row, check_centre_pattern,
                                       encode_centre_cells, decode_centre_cells);
  });
  if (read)
    check(messages_shown().empty(), "a good pattern library showed a message");
  else
    check(one_message_of({kPatternFormatMessage}), "a bad pattern library without its message");
}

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
    case 0: pattern_rows(input, false); break;
    case 1: pattern_rows(input, true); break;
    default: runtime_texts(input.rest(), mode / 3); break;
  }
}

// Whatever the settings file holds, every setting comes out within its range, and the
// settings read write back to a file that reads back to them with nothing refused.
void fuzz_settings_file(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const SettingsFileRead read = parse_settings_text(input.rest());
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
