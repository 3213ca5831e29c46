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

constexpr const char* kHeader = "(;EV[Orvendel 翎川围棋程序对局]";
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

// A coordinate character read back: its upper-case code minus 64, 1..19 or 0 (a pass).
std::int16_t coordinate_value(char32_t c) {
  const long v = static_cast<long>(upper(c)) - 64;
  return (v >= 1 && v <= 19) ? static_cast<std::int16_t>(v) : std::int16_t{0};
}

}  // namespace

std::string sgf_main_line_text(std::int16_t slot, std::int16_t move_count) {
  const BoardState& b = board_state();
  const auto& moves = b.slot_moves[slot];
  std::string text = "\"";
  text += kHeader;
  text += "\r\n";
  for (long i = 1; i <= move_count; ++i) {
    const PointXY m = moves[i];
    text += (i % 2 == 1) ? ";B[" : ";W[";
    text += coordinate_letter(m.x);
    text += coordinate_letter(m.y);
    text += ']';
  }
  text += ";)\"\r\n";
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
  const std::u32string text = utf8_characters(decode_legacy_text(*bytes));
  if (text.size() > kMaxTextLength || !game_information_closed(text)) return refuse();

  bool too_long = false;
  scan_bracketed_moves(text, [&](PointXY move) {
    if (move.x == 0 && stored == 0) return true;  // leading passes are dropped
    if (stored >= kMaxMoves) return !(too_long = true);
    replay[++stored] = move;
    return true;
  });
  if (too_long) return refuse();
  b.slot_replay_count[slot] = stored;
}

void scan_bracketed_moves(std::u32string_view text, const std::function<bool(PointXY)>& found) {
  for (std::size_t p = 0; p + 5 <= text.size(); ++p) {
    const char32_t colour = upper(text[p]);
    if ((colour != U'B' && colour != U'W') || text[p + 1] != U'[' || text[p + 4] != U']')
      continue;
    PointXY move{coordinate_value(text[p + 2]), coordinate_value(text[p + 3])};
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
