#pragma once
// What the fuzz targets share: a reader of the fuzzer's bytes, a scratch program folder, a
// message service that records what a loader said, databases made from the bytes, the
// check that stops the run, and the tree-shape check of the loaders' oracles.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/table_db.h"

namespace orv::fuzz {

// Takes the input apart from the front; reads past the end give zeros and empty texts.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ == size_; }
  std::uint8_t byte();
  std::int64_t number(int bytes);  // little-endian, sign-extended
  std::string text(std::size_t max_length);
  std::string_view rest();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A running hash of numbers and texts (each text's length and every byte), to see whether a
// state changed across a call that must leave it as it was.
class Fingerprint {
 public:
  Fingerprint& add(std::int64_t value);
  Fingerprint& add(std::string_view text);
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

// Whether the bytes are UTF-8 (the program's text inside), and their count of characters.
bool valid_utf8(std::string_view text);
std::size_t utf8_length(std::string_view text);

// Prints what broke and aborts, so that the fuzzer keeps the input and a replaying test fails.
void check(bool sound, const std::string& what);

// The scratch program folder of this process (made once, set as the program folder), and
// a path inside it.
const std::filesystem::path& scratch_folder();
std::filesystem::path scratch_path(const std::string& relative);

// Installs a message service that records every text shown (and answers Yes) and a trace
// pane that records every line appended, and forgets what was recorded before.
void record_messages();
const std::vector<std::string>& messages_shown();
const std::vector<std::string>& trace_lines();
// True when exactly one message was shown and it is one of `allowed`.
bool one_message_of(const std::vector<std::string>& allowed);

// Writes the file `path` from the rest of the input; with an empty schema, the bytes as they
// are. Otherwise the first byte chooses the form:
// even, raw bytes (a damaged or foreign file); odd, a database of `schema` whose rows are
// read field by field from the bytes (a NULL, a small or a wide number, or a text), so that
// a well-formed file with hostile values is reached quickly. In that form the second byte
// may leave one field out of the table.
void write_input_file(const std::filesystem::path& path, const db::DatabaseSchema& schema,
                      ByteReader& input);

// A tree of nodes low..high held as parent links and child lists. Checks that every used
// node other than the roots has a used parent listing it exactly once, that every listed
// child is used and names that parent, that no list is longer than `max_children`, and
// that every used node reaches a root through its parents.
struct TreeView {
  long low = 0;
  long high = 0;
  long max_children = 0;
  std::function<bool(long)> used;
  std::function<bool(long)> is_root;
  std::function<long(long)> parent;
  std::function<long(long)> child_count;
  std::function<long(long, long)> child;  // (node, k) for k = 1..child_count
};
void check_tree(const TreeView& tree, const std::string& what);

}  // namespace orv::fuzz
