#pragma once
// The six black and six white stones offered by the basic settings window. The main board
// draws its stones as discs in board_view_state()'s two stone colours, so choosing a stone
// picture chooses its colour; choice 1 of each is the main window's own stone. The choice
// lasts for the run only (the settings file does not hold it).

#include <array>
#include <cstdint>

#include "board/drawing_surface.h"

namespace orv {

inline constexpr std::array<Rgb, 6> kBlackStoneChoices = {
    rgb(0, 0, 0), rgb(45, 45, 45), rgb(20, 25, 60), rgb(55, 35, 25), rgb(70, 75, 80), rgb(15, 45, 30)};
inline constexpr std::array<Rgb, 6> kWhiteStoneChoices = {
    rgb(250, 250, 250), rgb(255, 255, 240), rgb(232, 232, 232), rgb(255, 244, 225),
    rgb(232, 242, 255), rgb(255, 255, 255)};

// 1..6: the choice whose colour the main board uses now; 1 when it uses another colour.
int current_black_stone_choice();
int current_white_stone_choice();

// Makes choices black and white (1..6; anything else counts as 1) the main board's stones.
void apply_stone_choices(int black, int white);

}  // namespace orv
