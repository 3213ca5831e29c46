#pragma once
// The six user settings that survive from one run to the next (the settings file setB.dll
// holds them): 16-bit values, flags -1 on and 0 off. The game window owns them (it reads
// the file at start-up and the basic settings window changes them); they live here, below
// the board core and the study browser, because the click sound, the study overlays and
// the language switch read them.

#include <cstdint>

namespace orv {

struct UserSettings {
  std::int16_t start_language = 0;          // s1: 0 Chinese, 1 English at start
  std::int16_t bilingual_comments = -1;     // s2: comments in both languages (-1) or one
  std::int16_t show_variation_window = -1;  // s3: open the symmetry viewer while studying
  std::int16_t kifu_numbers_mode = 0;       // s4: 0 automatic, 1 show, 2 hide
  std::int16_t sound_on = -1;               // s5: click sound on each stone
  std::int16_t comment_font_size = 10;      // s6: font size of the comment and trace pane

  friend bool operator==(const UserSettings&, const UserSettings&) = default;
};

UserSettings& user_settings();

}  // namespace orv
