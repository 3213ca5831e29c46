#include "app/library_loaders.h"

namespace orv {

LibraryLoaders default_library_loaders() {
  // Each library adds its loader here as it lands.
  return LibraryLoaders{};
}

LibraryLoaders& library_loaders() {
  static LibraryLoaders loaders = default_library_loaders();
  return loaders;
}

void reset_library_loaders() { library_loaders() = default_library_loaders(); }

}  // namespace orv
