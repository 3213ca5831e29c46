#pragma once
// Writing a whole file safely: the bytes go to a temporary file beside the target, which
// is then renamed over it, so a failed or interrupted write never leaves half a file and
// keeps the old one.

#include <filesystem>
#include <string>
#include <string_view>

namespace orv {

// Returns an empty string on success, else the reason (the target is then unchanged).
std::string replace_file_contents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace orv
