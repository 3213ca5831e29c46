/*
 * Fills the table of library loader hooks from four engine loaders, and keeps one process-wide
 * copy that callers may change.
 */
#include "app/library_loaders.h"

#include "engine/centre_patterns.h"
#include "engine/runtime_loader.h"
#include "engine/side_patterns.h"

namespace orv {

LibraryLoaders default_library_loaders() {
  // Each library adds its loader here as it lands.
  LibraryLoaders loaders;
  loaders.load_half_game_runtime = load_half_game_runtime;
  loaders.load_joseki_runtime_library = load_joseki_runtime_library;
  loaders.prepare_side_patterns = prepare_side_patterns;
  loaders.prepare_centre_patterns = prepare_centre_patterns;
  return loaders;
}

LibraryLoaders& library_loaders() {
  static LibraryLoaders loaders = default_library_loaders();
  return loaders;
}

// Puts back the four engine loaders after a caller has replaced or emptied a hook.
void reset_library_loaders() { library_loaders() = default_library_loaders(); }

}  // namespace orv
