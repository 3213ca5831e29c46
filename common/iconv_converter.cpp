/*
 * Wraps one iconv descriptor that converts whole strings in 4096-byte output steps, and keeps up
 * to 32 recently used converters per thread, keyed by their charset names. convert and append
 * share convert_into, and append rolls `out` back on failure. Because a kept converter is shared
 * by every reader on the thread, each conversion first resets its shift state.
 */
#include "common/iconv_converter.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace orv {

std::optional<std::string> IconvConverter::convert(std::string_view in, bool replace,
                                                   std::string_view replacement) {
  std::string out;
  if (!convert_into(in, replace, replacement, out)) return std::nullopt;
  return out;
}

bool IconvConverter::append(std::string_view in, std::string& out) {
  const std::size_t kept = out.size();
  if (convert_into(in, false, {}, out)) return true;
  out.resize(kept);
  return false;
}

bool IconvConverter::convert_into(std::string_view in, bool replace, std::string_view replacement,
                                  std::string& out) {
  if (!ok()) return false;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  char buffer[4096];
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    // A full buffer only means the output so far has been appended; the loop goes on from where
    // iconv stopped.
    if (errno == E2BIG) continue;
    if (!replace) return false;
    // EILSEQ or EINVAL (a truncated sequence at the end): skip one byte.
    out.append(replacement);
    ++src;
    --src_left;
    // The state is reset after a skipped byte so that the rest is not read as part of the broken
    // sequence.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buffer;
  size_t dst_left = sizeof buffer;
  // A null input asks iconv to write whatever returns a stateful encoding to its initial state.
  iconv(cd_, nullptr, nullptr, &dst, &dst_left);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  return true;
}

std::shared_ptr<IconvConverter> kept_iconv(std::string_view to, std::string_view from) {
  constexpr std::size_t kKept = 32;
  // Most recently used first, each under its two names joined by a NUL.
  thread_local std::vector<std::pair<std::string, std::shared_ptr<IconvConverter>>> kept;
  std::string key;
  key.reserve(to.size() + from.size() + 1);
  // The NUL separator keeps ("ab","c") and ("a","bc") apart.
  key.append(to).append(1, '\0').append(from);
  const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == key; });
  if (found != kept.end()) {
    std::rotate(kept.begin(), found, found + 1);
    return kept.front().second;
  }
  auto converter = std::make_shared<IconvConverter>(std::string(to).c_str(), std::string(from).c_str());
  // A failed open is not kept, so the next call tries again.
  if (!converter->ok()) return nullptr;
  if (kept.size() == kKept) kept.pop_back();
  kept.emplace(kept.begin(), std::move(key), converter);
  return converter;
}

}  // namespace orv
