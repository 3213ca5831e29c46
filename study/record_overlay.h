#pragma once
// The record overlay (show_record_browse_node): in the display modes that follow a game
// record, after every move the main board shows the record node the game has reached:
// its continuations lettered A, B, C, ..., its labels, the game's move numbers and its
// comment; a pass continuation colours the Pass button red, or is played at once when it
// is the record's only way on. The overlay reads the record tree and never changes it.
//
// The problem start (show_problem_start) replays the current problem's setup moves on a
// new game and shows the overlay there, with the problem's text under the comment.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/main_game.h"
#include "records/record_labels.h"
#include "records/record_tree.h"
#include "study/study_window.h"

namespace orv {

inline constexpr const char* kCommentSeparator = "★★★★★★★★★★";
// current_library_node once the game has left the record tree.
inline constexpr std::int32_t kLeftRecordTree = -1000;

inline constexpr Rgb kOverlayRed = rgb(255, 0, 0);

// The comment pane's text for a node: empty when both comments are; in both languages
// (bilingual_comments -1) the interface language's comment, the separator line and the
// other one, unless the two are the same text; otherwise the interface language's comment followed by two line breaks.
// Lines break with CR LF.
std::string record_comment(const RecordNode& node, std::int16_t language,
                           std::int16_t bilingual_comments);

// The node that moves 1..move_count of the main board reach from `start`, each move
// matched with the first child in child-list order that has its point ((0, 0) a pass
// child); nothing once a move matches no child.
std::optional<std::int16_t> reached_record_node(std::int16_t start, std::int16_t move_count);

// The overlay after the move (x, y) ((0, 0): none, or a pass) on the slot, marked as the
// last move unless the position is the problem's setup (or part of it); colour is not
// used. Does nothing while no record with a problem is loaded. A failure shows its text in
// a box and ends the overlay there, keeping what was drawn.
void show_record_browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot,
                             std::int16_t x, std::int16_t y, std::int16_t colour);

// The start of the current problem on a new game: its setup moves (BZ, along first
// children) replayed black first, the overlay on the last of them and the problem's text
// (the start node's SM) added under the comment. Nothing for a problem without setup
// moves. A failure ends it silently.
//
// A position reached by setup stones alone carries no last-move mark, here or after a
// take-back to it: the mark comes with the first move played.
void show_problem_start(MainGame& game, StudyWindowPort& window);

}  // namespace orv
