/*
 * Maps in both directions between the main board's two stone colours in board_view_state() and the
 * 1-based positions in kBlackStoneChoices and kWhiteStoneChoices.
 */
#include "app/stone_choices.h"

#include "board/board_view.h"

namespace orv {
namespace {

int choice_of(Rgb colour, const std::array<Rgb, 6>& choices) {
  // The first match wins, so white rgb(232, 232, 232) gives choice 3.
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i] == colour) return static_cast<int>(i) + 1;
  return 1;
}

Rgb colour_of(int choice, const std::array<Rgb, 6>& choices) {
  // Out-of-range choices fall back to 1, so 0 or 7 select the first colour.
  if (choice < 1 || choice > 6) choice = 1;
  return choices[static_cast<std::size_t>(choice - 1)];
}

}  // namespace

int current_black_stone_choice() { return choice_of(board_view_state().black_stone_colour, kBlackStoneChoices); }

int current_white_stone_choice() { return choice_of(board_view_state().white_stone_colour, kWhiteStoneChoices); }

void apply_stone_choices(int black, int white) {
  board_view_state().black_stone_colour = colour_of(black, kBlackStoneChoices);
  board_view_state().white_stone_colour = colour_of(white, kWhiteStoneChoices);
}

}  // namespace orv
