#pragma once
// How the design libraries and the opening libraries store parent ids (and, for the
// corner-joseki and opening libraries, the moves) in a scrambled form. It keeps casual
// readers of the files from reading the trees straight off; it is obfuscation and
// protects nothing. The writer and the reader of each library take their constants from
// the one settings entry below, so the two always agree; files written with other
// constants do not load.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace orv {

struct IdScramble {
  // Ids 0..range_ends[0], range_ends[0]+1..range_ends[1], range_ends[1]+1..range_ends[2]
  // and the ids above store their parent id shifted by offsets[0], [1], [2] and [3].
  std::array<std::int32_t, 3> range_ends;
  std::array<std::int32_t, 4> offsets;
  // Each coordinate is stored XOR-ed with its mask (0: stored plainly).
  std::int16_t zx_mask = 0;
  std::int16_t zy_mask = 0;

  std::int32_t offset_for(std::int32_t id) const {
    for (std::size_t r = 0; r < range_ends.size(); ++r)
      if (id <= range_ends[r]) return offsets[r];
    return offsets.back();
  }
  std::int32_t stored_parent(std::int32_t id, std::int32_t parent) const {
    return parent + offset_for(id);
  }
  // The parent id a stored value stands for; nothing when it lies outside the 32-bit range,
  // which no value written by stored_parent does. The subtraction is made in 64 bits, since
  // the stored value comes from a file and may be anything.
  std::optional<std::int32_t> parent_from_stored(std::int32_t id, std::int32_t stored) const {
    const std::int64_t parent = std::int64_t{stored} - offset_for(id);
    if (parent < std::numeric_limits<std::int32_t>::min() ||
        parent > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(parent);
  }
  std::int16_t stored_zx(std::int16_t zx) const { return static_cast<std::int16_t>(zx ^ zx_mask); }
  std::int16_t stored_zy(std::int16_t zy) const { return static_cast<std::int16_t>(zy ^ zy_mask); }
  // The reading is the same XOR.
  std::int16_t zx_from_stored(std::int16_t zx) const { return stored_zx(zx); }
  std::int16_t zy_from_stored(std::int16_t zy) const { return stored_zy(zy); }
};

struct StorageScrambleSettings {
  IdScramble opening_library;    // table BUJU of the opening sub-libraries
  IdScramble half_game_library;  // table JDS of data/BANJUK.orv2 (parents only)
  IdScramble joseki_library;     // table JDS of data/JDSK.orv2 (parents and moves)
};

// The settings entry every writer and reader uses.
const StorageScrambleSettings& storage_scramble_settings();
// Replaces the entry; files written before with other constants no longer load.
void set_storage_scramble_settings(const StorageScrambleSettings& settings);

}  // namespace orv
