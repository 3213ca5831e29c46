#include "common/iconv_converter.h"

#include <cerrno>

namespace orv {

std::optional<std::string> IconvConverter::convert(std::string_view in, bool replace,
                                                   std::string_view replacement) {
  if (!ok()) return std::nullopt;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char buffer[4096];
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (!replace) return std::nullopt;
    // EILSEQ or EINVAL (a truncated sequence at the end): skip one byte.
    out.append(replacement);
    ++src;
    --src_left;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buffer;
  size_t dst_left = sizeof buffer;
  iconv(cd_, nullptr, nullptr, &dst, &dst_left);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  return out;
}

bool IconvConverter::append(std::string_view in, std::string& out) {
  std::optional<std::string> converted = convert(in, false, {});
  if (!converted) return false;
  out += *converted;
  return true;
}

}  // namespace orv
