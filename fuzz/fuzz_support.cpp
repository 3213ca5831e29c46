/*
 * Helpers shared by the fuzz targets, in the order a target uses them. A ByteReader takes the
 * fuzzer's bytes apart from the front. The input is written to a file in a per-process scratch
 * folder, either as raw bytes or as a SQLite database of a given schema whose rows come from the
 * bytes. Recorders installed in the services collect every message and trace line the code under
 * test produces. Fingerprint, the UTF-8 helpers and check_tree let a target test its oracles, and
 * check aborts on the first one that fails.
 */
#include "fuzz/fuzz_support.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "common/program_folder.h"
#include "common/services.h"

namespace orv::fuzz {

namespace fs = std::filesystem;

std::uint8_t ByteReader::byte() { return at_ < size_ ? data_[at_++] : 0; }

// Bytes are taken least significant first, and the two shifts sign-extend the top byte read: with
// bytes 2 and input ff ff, value is 0xffff, shift is 48, and the arithmetic shift back gives -1.
std::int64_t ByteReader::number(int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{byte()} << (8 * i);
  const int shift = 64 - 8 * bytes;
  return static_cast<std::int64_t>(value << shift) >> shift;
}

std::string ByteReader::text(std::size_t max_length) {
  // A braced list is evaluated left to right, so the length byte is consumed before size_ - at_ is
  // taken. With a length byte of 200, a max_length of 255 and 50 bytes left, the text is 50 bytes
  // long.
  const std::size_t length = std::min<std::size_t>({byte(), max_length, size_ - at_});
  std::string out(reinterpret_cast<const char*>(data_ + at_), length);
  at_ += length;
  return out;
}

// Everything left is consumed, so any later byte() gives 0 and text() gives an empty string.
std::string_view ByteReader::rest() {
  std::string_view out(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
  at_ = size_;
  return out;
}

// One multiply a number: the trees hold some 320,000 nodes, hashed twice an input.
Fingerprint& Fingerprint::add(std::int64_t value) {
  hash_ = (hash_ ^ static_cast<std::uint64_t>(value)) * 0x9e3779b97f4a7c15ull;
  // Folding the high bits down makes the product's upper bits affect the low bits that the next
  // xor touches.
  hash_ ^= hash_ >> 29;
  return *this;
}

Fingerprint& Fingerprint::add(std::string_view text) {
  // Hashing the length first keeps "ab" then "c" apart from "a" then "bc".
  add(static_cast<std::int64_t>(text.size()));
  for (const char c : text) hash_ = (hash_ ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  return *this;
}

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    // A lead byte 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives 4. A
    // continuation byte or 11111xxx gives 0, which is refused.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // 0x7f >> length keeps the lead's payload bits: 0x1f for 2 bytes, 0x0f for 3 and 0x07 for 4.
    std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and codes past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, c0 80 decodes to 0, which is below 0x80, so it is refused as overlong.
    if (code < least[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
    i += length;
  }
  return true;
}

std::size_t utf8_length(std::string_view text) {
  // Every byte that is not a continuation byte (10xxxxxx) starts a character, so c3 a9 counts as
  // one. The count is only meaningful for valid UTF-8.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<std::uint8_t>(c) & 0xc0) != 0x80;
  }));
}

void check(bool sound, const std::string& what) {
  if (sound) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

const fs::path& scratch_folder() {
  // Runs once per process. The process id keeps parallel fuzzing processes apart, and an unset or
  // empty TMPDIR falls back to /tmp.
  static const fs::path folder = [] {
    const char* base = std::getenv("TMPDIR");
    fs::path path = fs::path(base && *base ? base : "/tmp") /
                    ("orv-fuzz-" + std::to_string(static_cast<long>(getpid())));
    fs::create_directories(path / "data");
    set_program_folder(path);
    return path;
  }();
  // Set again on every call, so each input starts with the scratch folder as the program folder
  // whatever was set since.
  set_program_folder(folder);
  return folder;
}

fs::path scratch_path(const std::string& relative) { return scratch_folder() / relative; }

namespace {

// Lets loaders run without a user: every question is answered Yes and every input prompt takes its
// default text.
class RecordingMessages : public MessageService {
 public:
  std::vector<std::string> shown;
  void show(const std::string&, const std::string& text) override { shown.push_back(text); }
  bool ask_yes_no(const std::string&, const std::string&) override { return true; }
  std::optional<std::string> input(const std::string&, const std::string&,
                                   const std::string& default_text) override {
    return default_text;
  }
};

RecordingMessages& recorder() {
  static RecordingMessages messages;
  return messages;
}

class RecordingTrace : public TracePane {
 public:
  std::vector<std::string> lines;
  void append_line(const std::string& line) override { lines.push_back(line); }
  void set_text(const std::string& text) override { lines.assign(1, text); }
};

RecordingTrace& trace_recorder() {
  static RecordingTrace trace;
  return trace;
}

// kind % 4 picks the width. For example, kind 9 gives 1, which reads 2 bytes; case 0 sign-extends
// a single byte through int8_t.
std::int64_t field_number(ByteReader& input, std::uint8_t kind) {
  switch (kind % 4) {
    case 0: return static_cast<std::int8_t>(input.byte());
    case 1: return input.number(2);
    case 2: return input.number(4);
    default: return input.number(8);
  }
}

// The rows go in through SQLite itself: the table layer refuses a number its field type
// cannot hold, but a file from elsewhere may hold one.
void write_rows(const fs::path& path, db::DatabaseSchema schema, ByteReader& input) {
  // Only a byte with its top bit clear that indexes an existing field drops that field: with 3
  // fields, 1 drops the middle one and 0x81 drops none. schema is a copy, so the caller's schema
  // keeps every field.
  const std::uint8_t dropped = input.byte();
  if (!schema.tables.empty() && dropped < schema.tables[0].fields.size() && (dropped & 0x80) == 0) {
    auto& fields = schema.tables[0].fields;
    fields.erase(fields.begin() + dropped);
  }
  db::Database::create(path, schema).close();
  if (schema.tables.empty()) return;
  const db::TableSchema& table = schema.tables[0];
  std::string names;
  std::string places;
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    names += (i ? ",\"" : "\"") + table.fields[i].name + "\"";
    places += i ? ",?" : "?";
  }
  const std::string insert = "INSERT INTO \"" + table.name + "\" (" + names + ") VALUES (" + places + ")";
  sqlite3* handle = nullptr;
  check(sqlite3_open(path.c_str(), &handle) == SQLITE_OK, "cannot open the scratch database");
  // One transaction for all rows, so the inserts are committed together.
  sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(handle, insert.c_str(), -1, &statement, nullptr) == SQLITE_OK, "insert statement");
  // Enough rows for progress lines and full child lists, few enough to stay fast.
  for (int row = 0; row < 400 && !input.empty(); ++row) {
    for (int column = 1; column <= static_cast<int>(table.fields.size()); ++column) {
      // Byte values 0..7 bind NULL, 8..199 bind a number and 200..255 bind a text.
      const std::uint8_t kind = input.byte();
      if (kind < 8) {
        sqlite3_bind_null(statement, column);
      } else if (kind < 200) {
        sqlite3_bind_int64(statement, column, field_number(input, kind));
      } else {
        const std::string text = input.text(255);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is destroyed when the branch
        // ends, before the step.
        sqlite3_bind_text(statement, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    // The step's result is not checked, so a row SQLite refuses is left out and the loop goes on.
    // Reset lets the next row reuse the statement; every column is bound again.
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(handle);
}

}  // namespace

// Both recorders are process-wide statics and are cleared here, so what a target reads covers only
// the current input.
void record_messages() {
  recorder().shown.clear();
  services().messages = &recorder();
  trace_recorder().lines.clear();
  services().trace = &trace_recorder();
}

const std::vector<std::string>& messages_shown() { return recorder().shown; }

const std::vector<std::string>& trace_lines() { return trace_recorder().lines; }

bool one_message_of(const std::vector<std::string>& allowed) {
  const auto& shown = messages_shown();
  return shown.size() == 1 && std::find(allowed.begin(), allowed.end(), shown[0]) != allowed.end();
}

void write_input_file(const fs::path& path, const db::DatabaseSchema& schema, ByteReader& input) {
  std::error_code ec;
  // Clears whatever an earlier input left behind; the error code absorbs the case where there is
  // no file.
  fs::remove(path, ec);
  // || short-circuits, so with no tables no byte is consumed and the whole input is written raw.
  if (schema.tables.empty() || (input.byte() & 1) == 0) {
    const std::string_view bytes = input.rest();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  write_rows(path, schema, input);
}

void check_tree(const TreeView& tree, const std::string& what) {
  const long size = tree.high - tree.low + 1;
  // Counts how often each node appears in some child list; the check on ++listed rejects any
  // second appearance.
  std::vector<std::int8_t> listed(static_cast<std::size_t>(size), 0);
  for (long id = tree.low; id <= tree.high; ++id) {
    if (!tree.used(id)) continue;
    const long count = tree.child_count(id);
    check(count >= 0 && count <= tree.max_children, what + ": child count of node " + std::to_string(id));
    for (long k = 1; k <= count; ++k) {
      const long child = tree.child(id, k);
      check(child >= tree.low && child <= tree.high && tree.used(child) && tree.parent(child) == id,
            what + ": child " + std::to_string(k) + " of node " + std::to_string(id));
      check(++listed[static_cast<std::size_t>(child - tree.low)] == 1,
            what + ": node " + std::to_string(child) + " listed twice");
    }
  }
  // 0 not yet known, 1 on the path being followed, 2 reaches a root.
  std::vector<std::int8_t> state(static_cast<std::size_t>(size), 0);
  std::vector<long> path;
  for (long id = tree.low; id <= tree.high; ++id) {
    if (!tree.used(id)) continue;
    path.clear();
    long at = id;
    // Climbs parents until a root or an already visited node. A cycle a→b→a stops at a, which is
    // neither a root nor marked 2, so the check below fails.
    while (!tree.is_root(at) && state[static_cast<std::size_t>(at - tree.low)] == 0) {
      check(listed[static_cast<std::size_t>(at - tree.low)] == 1,
            what + ": node " + std::to_string(at) + " not in its parent's list");
      state[static_cast<std::size_t>(at - tree.low)] = 1;
      path.push_back(at);
      at = tree.parent(at);
    }
    check(tree.is_root(at) || state[static_cast<std::size_t>(at - tree.low)] == 2,
          what + ": node " + std::to_string(id) + " does not reach a root");
    // Marking the whole path as reaching a root lets later climbs stop early, which keeps the walk
    // over all nodes close to linear.
    for (const long on_path : path) state[static_cast<std::size_t>(on_path - tree.low)] = 2;
  }
}

}  // namespace orv::fuzz
