#pragma once
// The problems of a loaded record in the main window: the buttons that step to the next
// and the previous problem (Command_next_tm ">>n", Command_pri_fenzhi "<<n"), wrapping from
// the last problem to the first and back, and the blink timer Timer_ztm, which turns the
// next-problem button red and green in turn while a record with two or more problems
// waits to be explored. Each new game in a record mode then starts the current problem
// (show_problem_start, study/record_overlay.h).

#include <cstdint>

#include "game/main_game.h"
#include "study/study_window.h"

namespace orv {

inline constexpr const char* kNextProblemError = "ERROR ";
inline constexpr const char* kPreviousProblemError = "ERROR 格式错误或者本软件不支持！";
// The blink count runs 0..1000 and starts again at 0.
inline constexpr std::int16_t kLastBlinkCount = 1000;

// Next problem: in the record modes with two or more problems, stops the blink timer,
// moves to the next problem (after the last: the first), starts a new game on it and
// shows its number on both buttons in green. Otherwise nothing. A failure shows
// "ERROR "; the problem number already changed stays changed.
void Command_next_tm_Click(MainGame& game, StudyWindowPort& window);

// Previous problem: the same towards the first (before the first: the last); a failure
// shows "ERROR 格式错误或者本软件不支持！".
void Command_pri_fenzhi_Click(MainGame& game, StudyWindowPort& window);

// One tick of the blink timer: in the record modes, with a record of problems loaded, the
// next-problem button turns red on odd counts and green on even ones. Ends silently on a
// failure.
void Timer_ztm_Timer(StudyWindowPort& window);

}  // namespace orv
