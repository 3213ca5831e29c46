#pragma once
// The text of SGF files: the whole file as bytes, the decoding of those bytes into the
// program's UTF-8 (a declared CA[] charset honoured when the bytes agree with it, else
// valid UTF-8 kept and anything else read as GB18030), and the text as a sequence of
// characters, so that SGF readers count and compare characters, never the bytes inside
// one: a GBK trail byte can never be taken for "]", ";" or "(".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The whole file; empty optional when it cannot be read, is no regular file or is larger
// than max_bytes.
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::uintmax_t max_bytes = UINTMAX_MAX);
// The same into a buffer the caller keeps (a loop over many files then reuses its
// memory); false, with the buffer empty, where the above gives nothing.
bool read_whole_file(const std::filesystem::path& path, std::string& bytes,
                     std::uintmax_t max_bytes = UINTMAX_MAX);

// The charset named by the first CA[...] property of the bytes; empty when there is none.
std::string declared_sgf_charset(std::string_view bytes);
// The bytes of an SGF file as UTF-8 text.
std::string decode_sgf_bytes(std::string_view bytes);

// The characters of a valid UTF-8 text.
std::u32string utf8_characters(std::string_view utf8);

}  // namespace orv
