#pragma once
// The board labels of a record node (ZF): a run of entries, each the column as two digits
// ("01".."19"), the row as two digits, the label text and ":". The record editor writes
// them; the editor's node display and the main window's record display read them, cutting
// the string at every ":" (so no label holds one). Text after the last ":" is no entry.
//
// Both displays mark a node the same way: its continuations on green (the first) or
// yellow discs, and a label on an empty point on a light disc.

#include <cstdint>
#include <string>
#include <vector>

#include "board/drawing_surface.h"

namespace orv {

inline constexpr Rgb kFirstChildColour = rgb(0, 255, 0);
inline constexpr Rgb kOtherChildColour = rgb(255, 255, 0);
inline constexpr Rgb kEmptyPointLabelDisc = rgb(192, 255, 255);

struct PointLabel {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::string text;
  friend bool operator==(const PointLabel&, const PointLabel&) = default;
};

// The labels of a node's ZF in order. An entry whose coordinates are not two digits each
// or lie outside 1..19 is skipped, so one bad entry in a file costs only its own label.
std::vector<PointLabel> record_point_labels(const std::string& ZF);

// One entry "xxyy<text>:" for point (x, y), x and y 1..19.
std::string label_entry(std::int16_t x, std::int16_t y, const std::string& text);

}  // namespace orv
