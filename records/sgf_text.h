#pragma once
// The text of SGF files: the whole file as bytes, the decoding of those bytes into the
// program's UTF-8 (UTF-16, valid UTF-8 kept, a declared CA[] charset honoured when the bytes
// fit it, else a charset chosen from the bytes), and the text as a sequence of characters,
// so that SGF readers count and compare characters, never the bytes inside one: a GBK
// trail byte can never be taken for "]", ";" or "(".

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

// The charset the file declares: the CA[] property of its root node (the first node of its
// first game tree) as the SGF tokens read, so that a "CA[" inside a comment or in a later
// node is no declaration; empty when the root holds none. Where characters outside ASCII
// stand before the root's end, a byte of a double-byte character may look like "]" or "\":
// a charset is then taken only when the text decoded in it declares that same charset.
std::string declared_sgf_charset(std::string_view bytes);

// The bytes of an SGF file as UTF-8 text: UTF-16 by its byte-order mark or, without one, by
// the zero byte beside each of its opening characters; plain ASCII as it stands; ISO-2022
// escapes by the root's CA[]; valid UTF-8 as it stands, whatever the CA[] says. Other 8-bit
// bytes are read in one charset settled before any value is cut out of them (sgf_charset.h):
// UTF-8 after a byte-order mark, else the declared CA[] where the bytes fit it (its name and
// aliases as charset_known of text_encoding.h reads them), else a charset chosen from the
// bytes; a byte that is no character of it becomes U+FFFD. So the file's nodes, properties
// and moves are the same whatever its text decodes to. A line in the trace pane names the
// charset chosen from the bytes (saying why: no CA[], a name not recognised, a CA[] the
// text does not fit) and how many bytes were replaced. Nothing when the bytes are UTF-16
// that does not decode (a broken surrogate, an odd byte at the end) or decode to NUL
// characters (UTF-32): no encoding the program knows reads them.
std::optional<std::string> decode_sgf_text(std::string_view bytes);
// The same for readers that take whatever text there is: bytes that decode_sgf_text cannot
// read are read as GB18030, unreadable bytes becoming U+FFFD.
std::string decode_sgf_bytes(std::string_view bytes);

// The characters of a valid UTF-8 text.
std::u32string utf8_characters(std::string_view utf8);

}  // namespace orv
