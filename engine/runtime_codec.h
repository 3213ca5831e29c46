#pragma once
// The texts of a runtime record (JDS fields ZZ, ZZCC, QPXY) and the position key (TZ), in
// both directions. A number nn in a group is two decimal digits ("00" for 0).
//   ZZ    the children's moves, one "[xxyy]" per child in child order; a pass is [0000]
//   ZZCC  the children's record ids, one "[id]" per child, decimal without leading zeros
//   QPXY  the stones of the record's area, "[xxyyc]" with c "1" black and "2" white; x is
//         the outer and y the inner order, empty points are not listed
//   TZ    one character per key point: "0" empty, "1" black, "2" white
// Decoding checks every group: digits only, the closing "]", at most 40 children, moves in
// 0..19, points in 0..20, ids in 0..max. Text between groups is skipped.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/runtime_format.h"

namespace orv {

// A text that is not in the encoding or breaks one of its bounds.
class RuntimeTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Encoders write entries 1..count; they throw std::invalid_argument for a count above 40,
// a move outside 0..19, a negative id or a colour other than 1, -1, 0.
std::string encode_child_moves(const ChildMoves& moves, long count);
std::string encode_child_ids(const ChildIds& ids, long count);
std::string encode_position(const RuntimePosition& position, int width, int height);
std::string encode_position(const PositionMasks& position, int width, int height);

// Decoders set entries 1..groups and return the number of groups; entries beyond keep
// their values. decode_position first empties the whole grid (0..20 x 0..20); any colour
// character other than "1" stands for white. They throw RuntimeTextError.
long decode_child_moves(std::string_view text, ChildMoves& moves);
long decode_child_ids(std::string_view text, std::int32_t max_id, ChildIds& ids);
void decode_position(std::string_view text, RuntimePosition& position);
// The same into masks, which keep the points 1..19 x 1..19 only.
void decode_position(std::string_view text, PositionMasks& position);

// The key of a position at the format's key points (a record's, or a board's window).
std::string position_key(const RuntimePosition& position, const RuntimeFormat& format);
std::string position_key(const PositionMasks& position, const RuntimeFormat& format);
std::string position_key(const ColourGrid& position, const RuntimeFormat& format);
// True for a text of the format's key length made of "0", "1" and "2".
bool is_key_text(std::string_view text, const RuntimeFormat& format);

}  // namespace orv
