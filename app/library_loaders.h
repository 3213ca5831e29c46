#pragma once
// The libraries a game against the computer loads when it is prepared: for each source
// that is switched on, its loader runs when the library is not loaded yet. Each hook is
// empty until the library's loader is wired in default_library_loaders(); an empty hook
// leaves the source not ready, and the cascade goes past it.

#include <functional>

namespace orv {

struct LibraryLoaders {
  // Called when use_half_game_library is on and the half-game runtime is not loaded.
  std::function<void()> load_half_game_runtime;
  // Called when use_corner_joseki is on and the corner-joseki runtime is not loaded.
  std::function<void()> load_joseki_runtime_library;
  // Called when use_side_patterns is on: loads the side-pattern library when it is not
  // loaded, then builds its runtime form when that is not ready.
  std::function<void()> prepare_side_patterns;
  // Called when use_centre_patterns is on: the same for the centre patterns.
  std::function<void()> prepare_centre_patterns;
};

LibraryLoaders default_library_loaders();
LibraryLoaders& library_loaders();
void reset_library_loaders();

}  // namespace orv
