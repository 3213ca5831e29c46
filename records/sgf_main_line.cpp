#include "records/sgf_main_line.h"

#include <array>
#include <optional>
#include <string_view>
#include <system_error>

#include "board/board_state.h"
#include "common/file_write.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/text_encoding.h"
#include "records/sgf_text.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

constexpr const char* kHeader = "(;CA[UTF-8]SZ[19]EV[Orvendel 翎川围棋程序对局]";
constexpr std::size_t kMaxTextLength = 32767;
constexpr const char* kFormatError = "棋谱格式错误！";

// The letter of a coordinate: code 64 + n in lower case, so 1..19 give a..s and a pass
// (0) gives "@".
char coordinate_letter(std::int16_t n) {
  const int code = 64 + n;
  if (code >= 'A' && code <= 'Z') return static_cast<char>(code - 'A' + 'a');
  return static_cast<char>(code);
}

char32_t upper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c; }

// Position of the first occurrence of an ASCII key, compared without regard to case.
std::size_t find_any_case(const std::u32string& text, std::string_view key) {
  if (text.size() < key.size()) return std::u32string::npos;
  for (std::size_t p = 0; p + key.size() <= text.size(); ++p) {
    bool same = true;
    for (std::size_t k = 0; k < key.size() && same; ++k)
      same = upper(text[p + k]) == static_cast<char32_t>(key[k]);
    if (same) return p;
  }
  return std::u32string::npos;
}

// The game-information values the old reader checked: each one present must be closed
// by a "]" somewhere after its "[".
bool game_information_closed(const std::u32string& text) {
  static constexpr std::array<std::string_view, 7> keys = {"EV[", "PB[", "BR[", "PW[",
                                                           "WR[", "KM[", "RE["};
  for (const auto key : keys) {
    const std::size_t at = find_any_case(text, key);
    if (at == std::u32string::npos) continue;
    if (text.find(U']', at + key.size()) == std::u32string::npos) return false;
  }
  return true;
}

// A property name ends before the "[": B or W alone (after a ";" or a blank) is a move
// property; "AB[]" or "PB[]" is not.
bool move_property_at(std::string_view text, std::size_t open) {
  if (open == 0) return false;
  const char colour = text[open - 1];
  if (colour != 'B' && colour != 'W') return false;
  if (open == 1) return true;
  const char before = text[open - 2];
  return !((before >= 'A' && before <= 'Z') || (before >= 'a' && before <= 'z'));
}

// A coordinate character read back: its upper-case code minus 64, 1..19 or 0 (a pass).
std::int16_t coordinate_value(char32_t c) {
  const long v = static_cast<long>(upper(c)) - 64;
  return (v >= 1 && v <= 19) ? static_cast<std::int16_t>(v) : std::int16_t{0};
}

// The character of a UTF-8 text at byte p, moving p past it; nothing at the end.
std::optional<char32_t> next_character(std::string_view text, std::size_t& p) {
  if (p >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[p]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (p + length > text.size()) return std::nullopt;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[p + k]) & 0x3F);
  p += length;
  return c;
}

}  // namespace

std::string sgf_main_line_text(std::int16_t slot, std::int16_t move_count) {
  const BoardState& b = board_state();
  const auto& moves = b.slot_moves[slot];
  std::string text = kHeader;
  text += "\r\n";
  for (long i = 1; i <= move_count; ++i) {
    const PointXY m = moves[i];
    text += (i % 2 == 1) ? ";B[" : ";W[";
    if (m.x != 0) {
      text += coordinate_letter(m.x);
      text += coordinate_letter(m.y);
    }
    text += ']';
  }
  text += ";)\r\n";
  return text;
}

std::string write_sgf_main_line(const fs::path& path, std::int16_t slot,
                                std::int16_t move_count) {
  std::string text;
  try {
    text = sgf_main_line_text(slot, move_count);
  } catch (const std::exception& e) {
    return e.what();
  }
  return replace_file_contents(path, text);
}

void save_sgf_moves(const std::string& path, std::int16_t move_count, std::int16_t slot) {
  const std::string failure = write_sgf_main_line(text_path(path), slot, move_count);
  if (failure.empty())
    show_message("保存成功！");
  else
    show_message("保存失败！\n" + path + "\n" + failure);
}

void load_sgf_moves(const std::string& path, std::int16_t slot) {
  BoardState& b = board_state();
  auto& replay = b.slot_replay_moves[slot];
  std::int16_t stored = 0;
  b.slot_replay_count[slot] = 0;
  const auto refuse = [&] {
    b.slot_replay_count[slot] = stored;
    show_message(kFormatError);
  };

  const auto bytes = read_whole_file(text_path(path));
  if (!bytes) return refuse();
  SgfTextReading reading;
  const std::string utf8 = decode_sgf_bytes(*bytes, &reading);
  const std::string note = sgf_charset_note(reading, path_text(text_path(path).filename()));
  if (!note.empty()) trace_append(note);
  const std::u32string text = utf8_characters(utf8);
  if (text.size() > kMaxTextLength || !game_information_closed(text)) return refuse();

  bool too_long = false;
  scan_bracketed_moves(utf8, [&](PointXY move) {
    if (move.x == 0 && stored == 0) return true;  // leading passes are dropped
    if (stored >= kMaxMoves) return !(too_long = true);
    replay[++stored] = move;
    return true;
  });
  if (too_long) return refuse();
  b.slot_replay_count[slot] = stored;
}

void scan_bracketed_moves(std::string_view text, const std::function<bool(PointXY)>& found) {
  // The colour letter, "[" and "]" are ASCII, and no byte of a longer UTF-8 character is:
  // so every window starts one byte before a "[", and only the two letters inside may be
  // characters of several bytes.
  for (std::size_t open = text.find('['); open != std::string_view::npos; open = text.find('[', open + 1)) {
    if (open == 0) continue;
    const char32_t colour = upper(static_cast<unsigned char>(text[open - 1]));
    if (colour != U'B' && colour != U'W') continue;
    if (open + 1 < text.size() && text[open + 1] == ']') {
      // An empty value is a pass, as the program writes it and as SGF has it.
      if (move_property_at(text, open) && !found(PointXY{})) return;
      continue;
    }
    std::size_t p = open + 1;
    const std::optional<char32_t> x = next_character(text, p);
    const std::optional<char32_t> y = x ? next_character(text, p) : std::nullopt;
    if (!y || p >= text.size() || text[p] != ']') continue;
    PointXY move{coordinate_value(*x), coordinate_value(*y)};
    if (move.x == 0 || move.y == 0) move = PointXY{};
    if (!found(move)) return;
  }
}

RecordFiles sgf_record_files() {
  return RecordFiles{load_sgf_moves, [](const std::string& path, std::int16_t move_count, std::int16_t slot) {
                       return write_sgf_main_line(text_path(path), slot, move_count);
                     }};
}

std::string read_text_file(const std::string& path) {
  try {
    const auto bytes = read_whole_file(text_path(path));
    return bytes ? decode_legacy_text(*bytes) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace orv
