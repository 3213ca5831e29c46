#include "libraries/openings/storage_scramble.h"

namespace orv {

const StorageScrambleSettings& storage_scramble_settings() {
  // The offsets keep every stored value far inside the 32-bit field; the masks keep the
  // coordinates inside the 16-bit fields and turn no row number 1..19 into another one.
  static const StorageScrambleSettings settings{
      {{{9999, 99999, 249999}}, {{7919, 104729, 611953}}, 0x35, 0x5A},
      {{{999, 9999, 24999}}, {{3571, 17389, 52127}}, 0, 0},
  };
  return settings;
}

}  // namespace orv
