#pragma once
// A small record-set layer over SQLite that speaks the operations the program's library
// and record files use: open a file, open a table by name, first / next / move n rows,
// end test, read and set a field by name, append, edit, close. Only fixed SQL text is
// run; table and field names are looked up in the file's own catalogue and every value
// is bound, so nothing read from a file or typed by a user can change a statement.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv::db {

class DbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FieldType { Int16, Int32, Text, Memo };

struct FieldSchema {
  std::string name;
  FieldType type;
};

struct TableSchema {
  std::string name;
  std::vector<FieldSchema> fields;
};

struct DatabaseSchema {
  std::vector<TableSchema> tables;
};

struct Connection;

// A field of one open table, looked up once (Recordset::field) and then read on every row
// without a name lookup. Errors name the field as the caller spelled it.
class Field {
 public:
  const std::string& name() const { return name_; }

 private:
  friend class Recordset;
  Field(std::size_t column, std::string name) : column_(column), name_(std::move(name)) {}
  std::size_t column_;
  std::string name_;
};

class Recordset {
 public:
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  const std::string& name() const;
  bool eof() const;
  bool empty();
  long record_count();
  void move_first();
  void move_next();
  // Moves n rows on from the first (n = 0 is the first row).
  void move(long n);

  bool has_field(const std::string& field) const;
  bool is_null(const std::string& field) const;
  // Reading NULL, a value that is not a number, or one outside the type's range throws.
  std::string text(const std::string& field) const;
  std::int16_t int16(const std::string& field) const;
  std::int32_t int32(const std::string& field) const;
  // NULL reads as the empty text.
  std::string text_or_empty(const std::string& field) const;

  // The same reads through a field looked up once; throws DbError like the reads by name
  // when the table has no such field.
  Field field(const std::string& name) const;
  bool is_null(const Field& field) const;
  std::string text(const Field& field) const;
  std::int16_t int16(const Field& field) const;
  std::int32_t int32(const Field& field) const;
  std::string text_or_empty(const Field& field) const;
  // text_or_empty without a copy; valid until the cursor moves, the row is edited or the
  // next read of this kind.
  std::string_view text_view_or_empty(const Field& field) const;

  // Jet-style writing: add_new() or edit(), then set() fields, then update().
  void add_new();
  void edit();
  void set(const std::string& field, const std::string& value);
  void set(const std::string& field, std::int64_t value);
  void set(const std::string& field, int value) { set(field, static_cast<std::int64_t>(value)); }
  void set(const std::string& field, const char* value) { set(field, std::string(value)); }
  void set_null(const std::string& field);
  // The same through a field looked up once (a writer of many rows).
  void set(const Field& field, std::string value);
  void set(const Field& field, std::int64_t value);
  void update();
  void cancel_update();

  void close();

 private:
  friend class Database;
  struct Impl;
  explicit Recordset(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

enum class OpenMode { ReadOnly, ReadWrite };

class Database {
 public:
  // Throws DbError when the file is missing or is not a database. A file that a writer
  // killed mid-change left with its journal is rolled back first, for a read-only open too
  // (through a short writable connection). A writable open changes the file in place, each
  // commit flushed so that a power cut after it cannot undo it.
  static Database open(const std::filesystem::path& path, OpenMode mode);
  // Creates a new file (replacing none: throws when it exists) holding the schema's tables.
  static Database create(const std::filesystem::path& path, const DatabaseSchema& schema);

  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  // The table of that name, compared without regard to case; throws DbError when absent.
  Recordset table(const std::string& name);
  bool has_table(const std::string& name);
  std::vector<std::string> table_names();

  void begin();
  void commit();
  void rollback();
  void close();
  // Caps SQLite's cache of file pages for this connection: a reader that steps through a
  // large file once needs only the few pages on its path, and reusing their buffers spares
  // it touching megabytes of fresh memory.
  void cache_pages(int pages);

 private:
  friend void write_whole_database(const std::filesystem::path&, const std::filesystem::path&,
                                   const DatabaseSchema&, const std::function<void(Database&)>&);
  explicit Database(std::shared_ptr<Connection> connection);
  // The temporary file of a whole write: no journal file, no flushes of SQLite's own.
  static Database open_unfinished(const std::filesystem::path& path);
  std::shared_ptr<Connection> connection_;
};

// Makes the empty template file from its schema when it is missing.
void ensure_template(const std::filesystem::path& template_path, const DatabaseSchema& schema);

// Writes a whole database the safe way: the template (re-made from the schema when
// missing) is copied to a temporary file beside the target, `fill` appends the rows inside
// one transaction (no journal file, no flushes of SQLite's own: the temporary file is thrown
// away on any failure), and only on success is the temporary file flushed to the disk and
// renamed over the target, and the folder flushed (file_write.h). On any failure the target
// is left as it was and the error is rethrown.
void write_whole_database(const std::filesystem::path& target,
                          const std::filesystem::path& template_path,
                          const DatabaseSchema& schema,
                          const std::function<void(Database&)>& fill);

}  // namespace orv::db
