#pragma once
// A board point packed into 32 bits, x in the low and y in the high 16 bits, as click
// conversion and the computer player hand points around; (0, 0) is a pass or no point.

#include <cstdint>

#include "board/board_state.h"

namespace orv {

inline std::int32_t pack_point(PointXY p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.x)) |
                                   (static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.y)) << 16));
}

inline PointXY unpack_point(std::int32_t packed) {
  const auto bits = static_cast<std::uint32_t>(packed);
  return PointXY{static_cast<std::int16_t>(bits & 0xFFFFu), static_cast<std::int16_t>(bits >> 16)};
}

}  // namespace orv
