#include "common/iconv_converter.h"

#include <cerrno>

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
    if (errno == E2BIG) continue;
    if (!replace) return false;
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
  return true;
}

}  // namespace orv
