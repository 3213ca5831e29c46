/*
 * Pairs each fuzz target's name with its entry function in one fixed table. all_targets returns a
 * view of that table, which is a function-local constexpr static, so the span stays valid for the
 * life of the program.
 */
#include "fuzz/fuzz_targets.h"

#include <array>

namespace orv::fuzz {

std::span<const NamedTarget> all_targets() {
  // The 20 must match the number of entries. With fewer initialisers, the trailing entries would
  // be zero-initialised and have null pointers.
  static constexpr std::array<NamedTarget, 20> targets{{
      {"sgf_import", fuzz_sgf_import},
      {"record_database", fuzz_record_database},
      {"collection", fuzz_collection},
      {"catalogue", fuzz_catalogue},
      {"joseki_library", fuzz_joseki_library},
      {"half_game_library", fuzz_half_game_library},
      {"opening_library", fuzz_opening_library},
      {"pattern_codec", fuzz_pattern_codec},
      {"settings_file", fuzz_settings_file},
      {"sgf_moves", fuzz_sgf_moves},
      {"joseki_import", fuzz_joseki_import},
      {"collection_import", fuzz_collection_import},
      {"sgf_folder", fuzz_sgf_folder},
      {"go_english", fuzz_go_english},
      {"net_course", fuzz_net_course},
      {"settings_bytes", fuzz_settings_bytes},
      {"runtime_library", fuzz_runtime_library},
      {"opening_import", fuzz_opening_import},
      {"sgf_charset", fuzz_sgf_charset},
      {"sgf_value_walk", fuzz_sgf_value_walk},
  }};
  return targets;
}

}  // namespace orv::fuzz
