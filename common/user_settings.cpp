/*
 * Holds one process-wide settings instance, built on the first call.
 */
#include "common/user_settings.h"

namespace orv {

UserSettings& user_settings() {
  static UserSettings settings;
  return settings;
}

}  // namespace orv
