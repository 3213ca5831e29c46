#pragma once
// The main game's fixed texts: rule messages, warnings, the quit question with its verses
// and the status window's field texts. Bilingual messages carry the English lines first,
// an empty line, then the Chinese lines.

#include <cstdint>
#include <optional>
#include <string>

#include "common/number_text.h"

namespace orv {

// The refusal shown for a legality code of check_move_full: 1 occupied, 2 suicide,
// 3 Ing single-stone suicide, 4 ko, 5 three-ko cycle, 6 four-ko cycle; nothing for other
// codes.
std::optional<std::string> rule_message(std::int16_t code);

// "Computer is thinking now!" / "电脑我正在思考中！"
std::string computer_thinking_message();

// "The game is over ,press <New> please!" / "对局已经结束，请按新局！"
std::string game_over_message();

// The new game's question while a game runs.
std::string new_game_question();

// The refusal of a move on a slot that holds its 1000 moves.
std::string game_full_message();

// A pass for colour 1: "Black pass!" and "黑方pass"; -1: "White pass!" and "白方pass".
std::string pass_message(std::int16_t colour);

// A clock: whole minutes, "分", seconds, "秒" ("1分30秒" for 90).
std::string tm_zhuanhuan(std::int32_t seconds);

// The warning after an Ing block suicide at (x, y), which is played.
std::string block_suicide_warning(std::int16_t x, std::int16_t y);

// The computer's own pass: "Black pass 电脑我黑方！" (colour 1) or "White pass 电脑我白方！"
// (colour -1); empty for any other colour.
std::string computer_pass_message(std::int16_t colour);

// The quit question for a random value r in [0, 1): round(25 r), half to even, picks
// verse 1..13 (0 counts as 1, 14..25 give verse 1).
int quit_verse_number(double r);
std::string quit_question(int verse);

// Status window fields: "X=" / "Y=" with the coordinate in two digits ("X=00" for a
// pass), and the side now to move after a move of `colour`.
std::string coordinate_label(const char* prefix, std::int16_t value);
std::string side_to_move_text(std::int16_t colour_just_played, std::int16_t ui_language);


}  // namespace orv
