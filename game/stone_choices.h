#pragma once
// The six black and six white stones offered by the basic settings window, and the two
// the main window paints its stones with (its pictures Picture_hei and Picture_bai).
// Choice 1 of each is the main window's own stone, the one every run starts with; the
// choice lasts for the run only (the settings file does not hold it). The other board
// windows keep drawing in board_view_state()'s colours.

#include <array>
#include <cstdint>

#include "board/drawing_surface.h"

namespace orv {

inline constexpr std::array<Rgb, 6> kBlackStoneChoices = {
    rgb(0, 0, 0), rgb(45, 45, 45), rgb(20, 25, 60), rgb(55, 35, 25), rgb(70, 75, 80), rgb(15, 45, 30)};
inline constexpr std::array<Rgb, 6> kWhiteStoneChoices = {
    rgb(250, 250, 250), rgb(255, 255, 240), rgb(232, 232, 232), rgb(255, 244, 225),
    rgb(232, 242, 255), rgb(255, 255, 255)};

// 1..6: the stones the main window paints now.
int current_black_stone_choice();
int current_white_stone_choice();

// Makes choices black and white (1..6; anything else counts as 1) the main window's stones.
void apply_stone_choices(int black, int white);

// The colours of the main window's stones.
Rgb main_black_stone();
Rgb main_white_stone();

}  // namespace orv
