#include "app/templates.h"

namespace orv {

void ensure_all_templates() {
  // Each library adds its template here as its schema lands.
}

}  // namespace orv
