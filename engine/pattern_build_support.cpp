/*
 * Progress reporting and bucket ordering for the runtime pattern builds, both driven by the build
 * loops that call them.
 */
#include "engine/pattern_build_support.h"

#include <string>
#include <utility>

#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/services.h"

namespace orv {

void show_pattern_build_progress(const char* chinese_prefix, int i) {
  const std::int16_t language = interface_language();
  if (language == 0)
    trace_set(std::string(chinese_prefix).append(std::to_string(i)));
  else if (language == 1)
    trace_set(std::string("LOADING NOW=").append(std::to_string(i)));
  // Events still run when the language is neither 0 nor 1, though no line is then written.
  pump_events();
}

void order_bucket_by_specificity(std::int16_t* entries, int count,
                                 const std::function<std::int16_t(std::int16_t)>& specificity) {
  // Not a stable sort: entries a, b, c with specificities 1, 1, 2 end as c, b, a, so the equal
  // pair a and b swap order. The specificity function is called twice per pair.
  for (int s = 0; s < count; ++s)
    for (int t = s + 1; t < count; ++t)
      if (specificity(entries[t]) > specificity(entries[s])) std::swap(entries[s], entries[t]);
}

}  // namespace orv
