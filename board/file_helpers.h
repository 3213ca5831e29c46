#pragma once
// Small helpers every window uses: file tests and copies, opening a page or document, the
// path-splitting functions, the ASCII display name of an SGF file with a Chinese name,
// and a random integer.

#include <cstdint>
#include <string>

namespace orv {

// Paths are UTF-8 texts; "\" and "/" both separate elements.
std::int16_t file_exists(const std::string& path);
// Copies source over target (an existing target is replaced): 1 on success, 0 on any error.
std::int16_t copy_file_checked(const std::string& source, const std::string& target);

// Opens a web page (http or https) or a document inside the program folder (htm, html,
// pdf, txt, sgf, png, jpg, gif) with the desktop's default application. Anything else is
// refused with a message and nothing is opened.
void shell_open(const std::string& target);

// The text with the letters A..Z lower-cased and every other byte kept.
std::string ascii_lower(std::string s);

// The path functions lower-case their results (names are compared and shown that way);
// code that opens files keeps the original spelling, since Linux names are case-sensitive.
std::string file_extension(const std::string& path);
// Throws std::invalid_argument when the file name has no extension.
std::string file_base_name(const std::string& path);
std::string dir_path(const std::string& path);
// Throws std::invalid_argument for a path without any separator.
std::string dir_name(const std::string& path);
std::string parent_dir_path(const std::string& path);

// The running number of sgf_ascii_name; the collection views reset it.
std::int16_t& sgf_name_counter();
std::string sgf_ascii_name(const std::string& name);

// A random integer for n: 1 .. n-1 or n+1 (n itself is never returned; n+1 is, when
// r x n comes within a half of n).
std::int16_t random_int(std::int16_t n);

}  // namespace orv
