#pragma once
// The reader's questions about one target string of the position under study (search
// position 0): can the attacker kill it, can it escape, does a net catch it. Each takes
// its candidate first moves from the chase or escape generator and reads them one by one
// with a capture search, every search starting from position 0 as it was when the
// question began (saved in stash entry 0). Afterwards position 0 holds what the last
// search left there; callers load it again before the next question.
//
// The target is named by one of its stones on position 0; its colour c is the defender's.
// The 3lib questions count a target with four liberties as alive, the 2lib ones a target
// with three; both net questions read the escapes with the three-liberty search.

#include <cstdint>

#include "board/board_state.h"
#include "common/bounded_array.h"

namespace orv {

// Verdict codes.
inline constexpr std::int16_t kVerdictYes = 1;
inline constexpr std::int16_t kVerdictNo = -1;
// Kill: no legal chase move. Net: the target's liberties or liberty attacks do not fit.
inline constexpr std::int16_t kVerdictNoCandidate = -2;
// Kill, escape: too many liberties. Net: the liberty attacks form no net shape.
inline constexpr std::int16_t kVerdictTooManyLiberties = -3;
inline constexpr std::int16_t kVerdictNoNetShape = -3;
// Net, two-point shape: both corners of the shape hold stones.
inline constexpr std::int16_t kVerdictCornersTaken = -4;

struct ReaderVerdict {
  std::int16_t code = 0;
  std::int16_t count = 0;  // 1 with code 1, else 0
  // With code 1 the first entry is the answer: the attacker's killing move, the defender's
  // escaping move ((0, 0) a pass) or the net point.
  BoundedArray<PointXY, 1, 10> moves;
};

// `position` is not read: every question works on search position 0.
ReaderVerdict can_kill_3lib(std::int16_t position, std::int16_t x, std::int16_t y);
ReaderVerdict can_kill_2lib(std::int16_t position, std::int16_t x, std::int16_t y);
ReaderVerdict can_escape_3lib(std::int16_t position, std::int16_t x, std::int16_t y);
ReaderVerdict can_escape_2lib(std::int16_t position, std::int16_t x, std::int16_t y);
// The net questions empty the trace pane first, so it then holds their searches' blocks.
// A net plays its stone on position 0 (the caller plays it on the window's board).
ReaderVerdict net_capture_3lib(std::int16_t position, std::int16_t x, std::int16_t y);
ReaderVerdict net_capture_2lib(std::int16_t position, std::int16_t x, std::int16_t y);

}  // namespace orv
