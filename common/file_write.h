#pragma once
// Writing a whole file safely: the bytes go to a temporary file beside the target, which
// is flushed to the disk and then renamed over the target, and the folder is flushed after
// the rename. A failed or interrupted write never leaves half a file, and once a write has
// returned, a power loss keeps either the old file or the new one.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orv {

// Returns an empty string on success, else the reason (the target is then unchanged).
std::string replace_file_contents(const std::filesystem::path& path, std::string_view bytes);

// Copies `source` over `target` the same way (a temporary copy, flushed, renamed over the
// target). Empty on success, else the reason; the target is then unchanged.
std::string copy_file_replacing(const std::filesystem::path& source,
                                const std::filesystem::path& target);

// Puts a finished temporary file in place of `target`: flushes it, renames it over the
// target and flushes the folder. Empty on success, else the reason; the temporary file is
// then removed and the target unchanged.
std::string move_into_place(const std::filesystem::path& temporary,
                            const std::filesystem::path& target);

// What the flushes did, for tests that check their order against the rename: `path` is
// the file or the folder flushed. None is installed by default; the flushes run either way.
enum class FlushKind { file, folder };
using FlushObserver = std::function<void(FlushKind kind, const std::filesystem::path& path)>;
void set_flush_observer(FlushObserver observer);

}  // namespace orv
