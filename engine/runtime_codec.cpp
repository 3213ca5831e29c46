/*
 * Converts a runtime record's child moves, child ids and stones to and from bracketed digit texts,
 * and reads a position key from any of three position types. Encoders append fixed groups with
 * two-digit coordinates. Decoders scan for "[", check each group with two_digits, expect_close and
 * next_group, and throw RuntimeTextError quoting at most 80 characters of the text. Decoding into
 * masks first tries a fixed-width path and falls back to the checking scanner. One template per
 * direction serves every position type through a lambda giving the colour at (x, y).
 */
#include "engine/runtime_codec.h"

#include <algorithm>
#include <array>
#include <bit>

namespace orv {
namespace {

// Moves stop at 19 (a pass is 0, 0); stored points may also lie on the ring at 0 or 20.
constexpr int kMaxMoveCoordinate = 19;
constexpr int kMaxPointCoordinate = 20;

// Writes n as two digits, e.g. 7 gives "07" and 14 gives "14"; callers keep n below 100.
void put_two_digits(std::string& out, int n) {
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

void check_count(long count) {
  if (count < 0 || count > kMaxRuntimeChildren)
    throw std::invalid_argument("child count " + std::to_string(count) + " outside 0..40");
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The position is reported counting from 1, and only the first 80 characters of the text are
// quoted.
[[noreturn]] void malformed(std::string_view field, std::string_view text, std::size_t at,
                            const std::string& why) {
  throw RuntimeTextError(std::string(field) + ": " + why + " at character " +
                         std::to_string(at + 1) + " of \"" +
                         std::string(text.substr(0, 80)) + (text.size() > 80 ? "...\"" : "\""));
}

// The two digits at text[at], at + 1, checked against 0..hi.
int two_digits(std::string_view field, std::string_view text, std::size_t at, int hi) {
  // The at + 1 test also refuses a text that ends after one digit, e.g. "[0" with at 1.
  if (at + 1 >= text.size() || !is_digit(text[at]) || !is_digit(text[at + 1]))
    malformed(field, text, at, "two digits expected");
  const int n = (text[at] - '0') * 10 + (text[at + 1] - '0');
  if (n > hi) malformed(field, text, at, std::to_string(n) + " outside 0.." + std::to_string(hi));
  return n;
}

void expect_close(std::string_view field, std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != ']') malformed(field, text, at, "\"]\" expected");
}

// The group count rises before the group is read, so a 41st group fails at its own "[".
long next_group(std::string_view field, std::string_view text, std::size_t at, long groups) {
  if (groups >= kMaxRuntimeChildren) malformed(field, text, at, "more than 40 groups");
  return groups + 1;
}

}  // namespace

std::string encode_child_moves(const ChildMoves& moves, long count) {
  check_count(count);
  std::string out;
  out.reserve(static_cast<std::size_t>(count) * 6);
  // Entries are 1-based; index 0 of the arrays is never read.
  for (long k = 1; k <= count; ++k) {
    const PointXY m = moves[k];
    if (m.x < 0 || m.x > kMaxMoveCoordinate || m.y < 0 || m.y > kMaxMoveCoordinate)
      throw std::invalid_argument("child move (" + std::to_string(m.x) + ", " +
                                  std::to_string(m.y) + ") outside the board");
    out += '[';
    put_two_digits(out, m.x);
    put_two_digits(out, m.y);
    out += ']';
  }
  return out;
}

std::string encode_child_ids(const ChildIds& ids, long count) {
  check_count(count);
  std::string out;
  for (long k = 1; k <= count; ++k) {
    if (ids[k] < 0) throw std::invalid_argument("negative child id " + std::to_string(ids[k]));
    out += '[' + std::to_string(ids[k]) + ']';
  }
  return out;
}

namespace {

template <typename Position>
std::string encode_points(const Position& position, int width, int height) {
  std::string out;
  for (int x = 1; x <= width; ++x)
    for (int y = 1; y <= height; ++y) {
      const int c = position(x, y);
      if (c == kEmpty) continue;
      if (c != kBlack && c != kWhite)
        throw std::invalid_argument("colour " + std::to_string(c) + " at (" + std::to_string(x) +
                                    ", " + std::to_string(y) + ")");
      out += '[';
      put_two_digits(out, x);
      put_two_digits(out, y);
      out += c == kBlack ? '1' : '2';
      out += ']';
    }
  return out;
}

// Calls put(x, y, colour) for every group of a QPXY text, in text order.
template <typename Put>
void decode_points(std::string_view text, Put put) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '[') continue;
    // A group is "[" at i, x at i+1..i+2, y at i+3..i+4, colour at i+5 and "]" at i+6.
    const int x = two_digits("QPXY", text, i + 1, kMaxPointCoordinate);
    const int y = two_digits("QPXY", text, i + 3, kMaxPointCoordinate);
    if (i + 5 >= text.size()) malformed("QPXY", text, i + 5, "colour expected");
    expect_close("QPXY", text, i + 6);
    put(x, y, text[i + 5] == '1' ? kBlack : kWhite);
    // With the loop's ++i this steps past the "]".
    i += 6;
  }
}

}  // namespace

std::string encode_position(const RuntimePosition& position, int width, int height) {
  return encode_points([&](int x, int y) { return position[x][y]; }, width, height);
}

// The masks' stones column by column, each column's from its lowest bit up: the order of
// encode_points, without looking at the empty points.
std::string encode_position(const PositionMasks& position, int width, int height) {
  // The masks hold columns and rows 1..19 only. The rows mask sets bits 1..height: for height 9,
  // (1 << 10) - 2 is 0x3FE, bits 1 to 9.
  const int last_x = std::min(width, 19);
  const std::uint32_t rows =
      height < 1 ? 0u : ((std::uint32_t{1} << (std::min(height, 19) + 1)) - 2u);
  // Seven characters per group and at most 19 x 19 stones, so the buffer cannot overflow.
  std::array<char, 7 * 19 * 19> text;  // room for every point
  char* p = text.data();
  for (int x = 1; x <= last_x; ++x) {
    const PositionMasks::Column& c = position.column(x);
    // bits &= bits - 1 clears the lowest set bit, so countr_zero visits the stones' rows in
    // increasing y, as encode_points does.
    for (std::uint32_t bits = (c.black | c.white) & rows; bits != 0; bits &= bits - 1) {
      const int y = std::countr_zero(bits);
      p[0] = '[';
      p[1] = static_cast<char>('0' + x / 10);
      p[2] = static_cast<char>('0' + x % 10);
      p[3] = static_cast<char>('0' + y / 10);
      p[4] = static_cast<char>('0' + y % 10);
      // A point set in both masks is written black.
      p[5] = (c.black >> y & 1u) ? '1' : '2';
      p[6] = ']';
      p += 7;
    }
  }
  return std::string(text.data(), p);
}

long decode_child_moves(std::string_view text, ChildMoves& moves) {
  long groups = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '[') continue;
    groups = next_group("ZZ", text, i, groups);
    const int x = two_digits("ZZ", text, i + 1, kMaxMoveCoordinate);
    const int y = two_digits("ZZ", text, i + 3, kMaxMoveCoordinate);
    expect_close("ZZ", text, i + 5);
    moves[groups] = PointXY{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    i += 5;
  }
  return groups;
}

long decode_child_ids(std::string_view text, std::int32_t max_id, ChildIds& ids) {
  long groups = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '[') continue;
    groups = next_group("ZZCC", text, i, groups);
    std::size_t j = i + 1;
    // The id is checked after every digit, so it never grows beyond max_id * 10 + 9 and the 64-bit
    // sum cannot overflow even for a long run of digits.
    std::int64_t id = 0;
    while (j < text.size() && is_digit(text[j])) {
      id = id * 10 + (text[j] - '0');
      if (id > max_id)
        malformed("ZZCC", text, i, "id outside 0.." + std::to_string(max_id));
      ++j;
    }
    // An empty group "[]" is refused rather than read as id 0.
    if (j == i + 1) malformed("ZZCC", text, j, "a number expected");
    expect_close("ZZCC", text, j);
    ids[groups] = static_cast<std::int32_t>(id);
    // i lands on the "]"; the loop's ++i steps past it.
    i = j;
  }
  return groups;
}

void decode_position(std::string_view text, RuntimePosition& position) {
  // The text lists stones only, so every point it does not name must already be empty.
  for (auto& column : position) column.fill(0);
  decode_points(text, [&](int x, int y, std::int16_t colour) {
    position[x][y] = static_cast<std::int8_t>(colour);
  });
}

namespace {

// The text as the writer makes it, groups "[xxyyc]" one after the other with c "1" or "2"
// and points in 0..20, straight into the masks; false (the masks untouched) for any other
// text, which the checking decoder then reads.
bool decode_written_points(std::string_view text, PositionMasks& position) {
  constexpr std::size_t kGroup = 7;
  // Text between groups or a cut group leaves a length that is not a multiple of 7, or breaks a
  // group's shape; either way the checking decoder takes over.
  if (text.size() % kGroup != 0) return false;
  // Columns 0..20 as they are filled; a later group for the same point replaces the
  // earlier one, as set() does.
  std::array<std::uint32_t, 21> black{};
  std::array<std::uint32_t, 21> white{};
  for (std::size_t i = 0; i < text.size(); i += kGroup) {
    const auto* g = reinterpret_cast<const unsigned char*>(text.data() + i);
    const unsigned d0 = g[1] - 48u;
    const unsigned d1 = g[2] - 48u;
    const unsigned d2 = g[3] - 48u;
    const unsigned d3 = g[4] - 48u;
    if (g[0] != '[' || g[6] != ']' || (g[5] != '1' && g[5] != '2') || d0 > 9 || d1 > 9 ||
        d2 > 9 || d3 > 9)
      return false;
    const unsigned x = d0 * 10 + d1;
    const unsigned y = d2 * 10 + d3;
    if (x > kMaxPointCoordinate || y > kMaxPointCoordinate) return false;
    const std::uint32_t bit = std::uint32_t{1} << y;
    // "1" is 0x31, odd, so is_black is the point's bit; "2" is 0x32, even, so it is 0 and white
    // gets bit ^ is_black, the bit itself.
    const std::uint32_t is_black = (g[5] & 1u) << y;  // "1" is odd, "2" even: no branch
    black[x] = (black[x] & ~bit) | is_black;
    white[x] = (white[x] & ~bit) | (bit ^ is_black);
  }
  // Points of the ring (x or y 0 or 20) are not kept.
  constexpr std::uint32_t kOnBoard = 0xFFFFEu;
  for (std::size_t x = 1; x <= 19; ++x)
    position.columns[x - 1] = PositionMasks::Column{black[x] & kOnBoard, white[x] & kOnBoard};
  return true;
}

}  // namespace

void decode_position(std::string_view text, PositionMasks& position) {
  // The fast path writes the masks only on success, so the masks are cleared here before the
  // checking decoder sets the stones one by one.
  if (decode_written_points(text, position)) return;
  position = PositionMasks{};
  decode_points(text, [&](int x, int y, std::int16_t colour) { position.set(x, y, colour); });
}

namespace {

template <typename Position>
std::string key_of(const Position& position, const RuntimeFormat& format) {
  // The key has one character per key point, in the order of format.key_points.
  std::string key(static_cast<std::size_t>(format.key_length), '0');
  for (int k = 0; k < format.key_length; ++k) {
    const PointXY p = format.key_points[static_cast<std::size_t>(k)];
    const int c = position(p.x, p.y);
    // Any colour other than black or white reads as empty, "0".
    key[static_cast<std::size_t>(k)] = c == kBlack ? '1' : c == kWhite ? '2' : '0';
  }
  return key;
}

}  // namespace

std::string position_key(const RuntimePosition& position, const RuntimeFormat& format) {
  return key_of([&](int x, int y) { return position[x][y]; }, format);
}

std::string position_key(const PositionMasks& position, const RuntimeFormat& format) {
  return key_of([&](int x, int y) { return position.at(x, y); }, format);
}

std::string position_key(const ColourGrid& position, const RuntimeFormat& format) {
  return key_of([&](int x, int y) { return position[x][y]; }, format);
}

bool is_key_text(std::string_view text, const RuntimeFormat& format) {
  // A text of another length can never equal a key, so it is refused before its characters are
  // looked at.
  if (text.size() != static_cast<std::size_t>(format.key_length)) return false;
  for (char c : text)
    if (c != '0' && c != '1' && c != '2') return false;
  return true;
}

}  // namespace orv
