/*
 * Keeps the run's black and white stone choices, both starting at 1, and maps each choice to its
 * colour in the six-entry tables.
 */
#include "game/stone_choices.h"

namespace orv {
namespace {

struct StoneChoices {
  int black = 1;
  int white = 1;
};

StoneChoices& choices() {
  static StoneChoices chosen;
  return chosen;
}

// Any choice outside 1..6 falls back to 1, so 0 or 7 paints stone 1.
int valid_choice(int choice) { return choice >= 1 && choice <= 6 ? choice : 1; }

Rgb colour_of(int choice, const std::array<Rgb, 6>& colours) {
  // Choice 1 is index 0, so choice 6 reads the last entry.
  return colours[static_cast<std::size_t>(valid_choice(choice) - 1)];
}

}  // namespace

int current_black_stone_choice() { return choices().black; }

int current_white_stone_choice() { return choices().white; }

void apply_stone_choices(int black, int white) {
  choices().black = valid_choice(black);
  choices().white = valid_choice(white);
}

Rgb main_black_stone() { return colour_of(choices().black, kBlackStoneChoices); }

Rgb main_white_stone() { return colour_of(choices().white, kWhiteStoneChoices); }

}  // namespace orv
