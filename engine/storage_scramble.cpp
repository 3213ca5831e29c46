#include "engine/storage_scramble.h"

namespace orv {

namespace {

// The offsets keep every stored value far inside the 32-bit field; the masks keep the
// coordinates inside the 16-bit fields and turn no row number 1..19 into another one.
// The corner-joseki offsets lie millions apart and its masks have high bits set, so a
// file read with other constants gives parents and moves outside their ranges.
StorageScrambleSettings& settings_entry() {
  static StorageScrambleSettings settings{
      {{{9999, 99999, 249999}}, {{7919, 104729, 611953, 0}}, 0x35, 0x5A},
      {{{999, 9999, 24999}}, {{3571, 17389, 52127, 0}}, 0, 0},
      {{{49999, 149999, 249999}}, {{1300021, 5700047, 19100003, 61300019}}, 0x2C5A, 0x4B93},
  };
  return settings;
}

}  // namespace

const StorageScrambleSettings& storage_scramble_settings() { return settings_entry(); }

void set_storage_scramble_settings(const StorageScrambleSettings& settings) {
  settings_entry() = settings;
}

}  // namespace orv
