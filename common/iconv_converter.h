#pragma once
// One iconv conversion, opened once and used for as many pieces of text as the caller has.

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class IconvConverter {
 public:
  IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvConverter() {
    if (ok()) iconv_close(cd_);
  }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the whole input; on an invalid sequence either fails or, when replace is
  // set, writes `replacement` for one byte and goes on. The conversion starts afresh on
  // every call.
  std::optional<std::string> convert(std::string_view in, bool replace, std::string_view replacement);
  // The same, appending to `out`; false (with `out` as it was) where convert fails.
  bool append(std::string_view in, std::string& out);

 private:
  bool convert_into(std::string_view in, bool replace, std::string_view replacement, std::string& out);

  iconv_t cd_;
};

// The converter from `from` to `to` that this thread keeps open, opened on its first use:
// opening one loads the charset's module, and closing the last one unloads it, which costs
// far more than converting a game's text, so readers that convert many pieces (each game of
// a collection, each run of a record) share it instead of opening their own. The pairs used
// last are kept, a few dozen at most. Nothing where iconv does not know the names.
std::shared_ptr<IconvConverter> kept_iconv(std::string_view to, std::string_view from);

}  // namespace orv
