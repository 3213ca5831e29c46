#include "fuzz/fuzz_targets.h"

#include <array>

namespace orv::fuzz {

std::span<const NamedTarget> all_targets() {
  static constexpr std::array<NamedTarget, 9> targets{{
      {"sgf_import", fuzz_sgf_import},
      {"record_database", fuzz_record_database},
      {"collection", fuzz_collection},
      {"catalogue", fuzz_catalogue},
      {"joseki_library", fuzz_joseki_library},
      {"half_game_library", fuzz_half_game_library},
      {"opening_library", fuzz_opening_library},
      {"pattern_codec", fuzz_pattern_codec},
      {"settings_file", fuzz_settings_file},
  }};
  return targets;
}

}  // namespace orv::fuzz
