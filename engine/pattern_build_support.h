#pragma once
// Pieces shared by the centre-pattern and side-pattern runtime builds.

#include <cstdint>
#include <functional>

namespace orv {

// Replaces the trace pane with the build's progress line for design record i
// (chinese_prefix + i, or "LOADING NOW=" + i in the English interface) and lets pending
// window events run.
void show_pattern_build_progress(const char* chinese_prefix, int i);

// Orders entries[0..count) by specificity, highest first, with the exchange the bucket
// order is defined by: for each s, and each later t in turn, the entries at s and t change
// places when the specificity at t is strictly greater. Entries of equal specificity do
// not always keep their order of entry, and the matchers rely on exactly this order.
void order_bucket_by_specificity(std::int16_t* entries, int count,
                                 const std::function<std::int16_t(std::int16_t)>& specificity);

}  // namespace orv
