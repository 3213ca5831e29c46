#include "common/table_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>

#include "common/file_write.h"
#include "common/program_folder.h"

namespace fs = std::filesystem;

namespace orv::db {

struct Connection {
  sqlite3* handle = nullptr;
  std::string path;
  ~Connection() {
    if (handle) sqlite3_close_v2(handle);
  }
};

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Quotes an identifier taken from the file's own catalogue.
std::string quote_identifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

const char* type_sql(FieldType type) {
  switch (type) {
    case FieldType::Int16:
      return "SMALLINT";
    case FieldType::Int32:
      return "INTEGER";
    case FieldType::Text:
      return "TEXT";
    case FieldType::Memo:
      return "LONGTEXT";
  }
  return "TEXT";
}

FieldType type_from_sql(const std::string& declared) {
  const std::string d = lower(declared);
  if (d == "smallint") return FieldType::Int16;
  if (d.find("int") != std::string::npos) return FieldType::Int32;
  if (d == "longtext") return FieldType::Memo;
  return FieldType::Text;
}

std::string error_text(const Connection& c) {
  return std::string("Database error: ") + sqlite3_errmsg(c.handle) + " (" + c.path + ")";
}

class Statement {
 public:
  Statement(Connection& c, const std::string& sql) : conn_(c) {
    if (sqlite3_prepare_v2(c.handle, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
      throw DbError(error_text());
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() { return stmt_; }
  // True while a row is available.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DbError(error_text());
  }
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::string error_text() const { return orv::db::error_text(conn_); }

 private:
  Connection& conn_;
  sqlite3_stmt* stmt_ = nullptr;
};

void exec(Connection& c, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(c.handle, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown";
    sqlite3_free(message);
    throw DbError("Database error: " + text + " (" + c.path + ")");
  }
}

struct Value {
  bool null = true;
  bool integer = false;
  std::int64_t number = 0;
  std::string text;
};

// A field of the current row as read, the text still in SQLite's or the row's memory.
struct CellView {
  bool null = true;
  bool integer = false;
  std::int64_t number = 0;
  std::string_view text;

  std::string as_text() const { return integer ? std::to_string(number) : std::string(text); }
};

[[noreturn]] [[gnu::cold]] void throw_null(const std::string& field) {
  throw DbError("Invalid use of Null: field " + field);
}

std::int64_t parse_text_integer(const CellView& v, const std::string& field);

std::int64_t parse_integer(const CellView& v, const std::string& field) {
  if (v.null) throw_null(field);
  if (v.integer) return v.number;
  return parse_text_integer(v, field);
}

// A number stored as text: digits with optional spaces around and a sign.
std::int64_t parse_text_integer(const CellView& v, const std::string& field) {
  std::int64_t out = 0;
  const char* begin = v.text.data();
  const char* end = begin + v.text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  if (begin < end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  if (ec != std::errc() || ptr != end || begin == end)
    throw DbError("Type mismatch: field " + field + " holds \"" + std::string(v.text) + "\"");
  return out;
}

[[noreturn]] [[gnu::cold]] void throw_overflow(std::int64_t value, const std::string& field) {
  throw DbError("Overflow: " + std::to_string(value) + " does not fit field " + field);
}

// Kept small enough to inline: a library load checks every number it reads.
void check_range(std::int64_t value, std::int64_t lo, std::int64_t hi, const std::string& field) {
  if (value < lo || value > hi) throw_overflow(value, field);
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct Recordset::Impl {
  std::shared_ptr<Connection> conn;
  std::string table;
  std::vector<std::string> columns;  // as the file names them
  std::vector<FieldType> types;
  std::map<std::string, size_t> index;  // lower-case name -> column
  std::map<std::string, size_t, std::less<>> exact_index;  // the file's own spelling -> column
  std::unique_ptr<Statement> cursor;
  bool at_end = true;
  std::int64_t rowid = 0;
  // The current row is read from the cursor when asked; only a row being edited is copied
  // (row), so that it reads its new values after the update.
  std::vector<int> kinds;  // SQLite's type of each field of the current row
  // Each field's value in the cursor, valid until it moves: one call per field fetches it
  // (type and value are then read from it directly).
  std::vector<sqlite3_value*> values;
  bool row_copied = false;
  std::vector<Value> row;
  std::string number_text;  // a number read by text_view_or_empty

  enum class Pending { None, Add, Edit } pending = Pending::None;
  std::vector<std::optional<Value>> pending_values;
  // The statement of the last update and the kind and columns it was made for, kept for
  // the next one: a library write appends tens of thousands of rows with the same fields.
  std::unique_ptr<Statement> write_statement;
  Pending write_kind = Pending::None;
  std::vector<size_t> write_columns;
  std::vector<size_t> set_columns;  // of the update in progress

  // INSERT (for AddNew) or UPDATE of the current row (for Edit) of the given columns.
  std::string write_sql(const std::vector<size_t>& set_columns) const {
    const std::string table_name = quote_identifier(table);
    if (pending == Pending::Add) {
      if (set_columns.empty()) return "INSERT INTO " + table_name + " DEFAULT VALUES";
      std::string names, marks;
      for (size_t k = 0; k < set_columns.size(); ++k) {
        names += (k ? "," : "") + quote_identifier(columns[set_columns[k]]);
        marks += k ? ",?" : "?";
      }
      return "INSERT INTO " + table_name + " (" + names + ") VALUES (" + marks + ")";
    }
    std::string assignments;
    for (size_t k = 0; k < set_columns.size(); ++k)
      assignments += (k ? "," : "") + quote_identifier(columns[set_columns[k]]) + "=?";
    return "UPDATE " + table_name + " SET " + assignments + " WHERE rowid=?";
  }

  size_t column(const std::string& field) const {
    if (const auto same = exact_index.find(field); same != exact_index.end()) return same->second;
    const auto it = index.find(lower(field));
    if (it == index.end()) throw DbError("Item not found in this collection: " + field);
    return it->second;
  }

  // The connection is used by one thread only, so the cursor's own (unprotected) values
  // may be read directly.
  void load_current() {
    sqlite3_stmt* s = cursor->get();
    rowid = sqlite3_column_int64(s, 0);
    kinds.resize(columns.size());
    values.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      values[i] = sqlite3_column_value(s, static_cast<int>(i) + 1);
      kinds[i] = sqlite3_value_type(values[i]);
    }
    row_copied = false;
  }

  // Integers are read as integers and everything else as text, each field always the
  // same way, so SQLite never converts a value it has handed out.
  CellView cell(size_t c) const {
    if (at_end) throw DbError("No current record");
    CellView v;
    if (row_copied) {
      const Value& copy = row[c];
      v.null = copy.null;
      v.integer = copy.integer;
      v.number = copy.number;
      v.text = copy.text;
      return v;
    }
    sqlite3_value* value = values[c];
    switch (kinds[c]) {
      case SQLITE_NULL:
        break;
      case SQLITE_INTEGER:
        v.null = false;
        v.integer = true;
        v.number = sqlite3_value_int64(value);
        break;
      default: {
        v.null = false;
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (p) v.text = std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(value)));
      }
    }
    return v;
  }

  void copy_row() {
    if (row_copied) return;
    std::vector<Value> values(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
      const CellView v = cell(c);
      values[c].null = v.null;
      values[c].integer = v.integer;
      values[c].number = v.number;
      values[c].text.assign(v.text);
    }
    row = std::move(values);
    row_copied = true;
  }

  void first() {
    cursor->reset();
    advance();
  }

  void advance() {
    at_end = !cursor->step();
    if (!at_end) load_current();
  }

  CellView current(const std::string& field) const { return cell(column(field)); }

  void set_value(const std::string& field, Value v) {
    if (pending == Pending::None) throw DbError("Update or CancelUpdate without AddNew or Edit");
    set_column(column(field), field, std::move(v));
  }

  // `field` names the column in errors.
  void set_column(size_t c, const std::string& field, Value v) {
    if (pending == Pending::None) throw DbError("Update or CancelUpdate without AddNew or Edit");
    if (!v.null && v.integer) {
      if (types[c] == FieldType::Int16)
        check_range(v.number, std::numeric_limits<std::int16_t>::min(),
                    std::numeric_limits<std::int16_t>::max(), field);
      else if (types[c] == FieldType::Int32)
        check_range(v.number, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max(), field);
    }
    pending_values[c] = std::move(v);
  }

  // The text is not copied: update() steps and resets the statement while the pending
  // values it binds are alive.
  static void bind(sqlite3_stmt* s, int position, const Value& v) {
    if (v.null)
      sqlite3_bind_null(s, position);
    else if (v.integer)
      sqlite3_bind_int64(s, position, v.number);
    else
      sqlite3_bind_text(s, position, v.text.data(), static_cast<int>(v.text.size()),
                        SQLITE_STATIC);
  }
};

Recordset::Recordset(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

const std::string& Recordset::name() const { return impl_->table; }
bool Recordset::eof() const { return impl_->at_end; }

bool Recordset::empty() { return record_count() == 0; }

long Recordset::record_count() {
  Statement s(*impl_->conn, "SELECT COUNT(*) FROM " + quote_identifier(impl_->table));
  s.step();
  return static_cast<long>(sqlite3_column_int64(s.get(), 0));
}

void Recordset::move_first() { impl_->first(); }

void Recordset::move_next() {
  if (impl_->at_end) throw DbError("No current record");
  impl_->advance();
}

void Recordset::move(long n) {
  impl_->first();
  for (long i = 0; i < n && !impl_->at_end; ++i) impl_->advance();
  if (impl_->at_end) throw DbError("No current record");
}

bool Recordset::has_field(const std::string& field) const {
  return impl_->index.count(lower(field)) != 0;
}

bool Recordset::is_null(const std::string& field) const { return impl_->current(field).null; }

namespace {

std::string text_of(const CellView& v, const std::string& field) {
  if (v.null) throw DbError("Invalid use of Null: field " + field);
  return v.as_text();
}

std::int16_t int16_of(const CellView& v, const std::string& field) {
  const std::int64_t n = parse_integer(v, field);
  check_range(n, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
              field);
  return static_cast<std::int16_t>(n);
}

std::int32_t int32_of(const CellView& v, const std::string& field) {
  const std::int64_t n = parse_integer(v, field);
  check_range(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
              field);
  return static_cast<std::int32_t>(n);
}

}  // namespace

std::string Recordset::text(const std::string& field) const {
  return text_of(impl_->current(field), field);
}

std::string Recordset::text_or_empty(const std::string& field) const {
  return impl_->current(field).as_text();
}

std::int16_t Recordset::int16(const std::string& field) const {
  return int16_of(impl_->current(field), field);
}

std::int32_t Recordset::int32(const std::string& field) const {
  return int32_of(impl_->current(field), field);
}

Field Recordset::field(const std::string& name) const { return Field(impl_->column(name), name); }

bool Recordset::is_null(const Field& field) const { return impl_->cell(field.column_).null; }

std::string Recordset::text(const Field& field) const {
  return text_of(impl_->cell(field.column_), field.name_);
}

std::int16_t Recordset::int16(const Field& field) const {
  return int16_of(impl_->cell(field.column_), field.name_);
}

std::int32_t Recordset::int32(const Field& field) const {
  return int32_of(impl_->cell(field.column_), field.name_);
}

std::string Recordset::text_or_empty(const Field& field) const {
  return impl_->cell(field.column_).as_text();
}

std::string_view Recordset::text_view_or_empty(const Field& field) const {
  const CellView v = impl_->cell(field.column_);
  if (!v.integer) return v.text;
  impl_->number_text = std::to_string(v.number);
  return impl_->number_text;
}

void Recordset::add_new() {
  impl_->pending = Impl::Pending::Add;
  impl_->pending_values.assign(impl_->columns.size(), std::nullopt);
}

void Recordset::edit() {
  if (impl_->at_end) throw DbError("No current record");
  impl_->copy_row();
  impl_->pending = Impl::Pending::Edit;
  impl_->pending_values.assign(impl_->columns.size(), std::nullopt);
}

void Recordset::set(const std::string& field, const std::string& value) {
  Value v;
  v.null = false;
  v.text = value;
  impl_->set_value(field, std::move(v));
}

void Recordset::set(const std::string& field, std::int64_t value) {
  Value v;
  v.null = false;
  v.integer = true;
  v.number = value;
  impl_->set_value(field, std::move(v));
}

void Recordset::set_null(const std::string& field) { impl_->set_value(field, Value{}); }

void Recordset::set(const Field& field, std::string value) {
  Value v;
  v.null = false;
  v.text = std::move(value);
  impl_->set_column(field.column_, field.name_, std::move(v));
}

void Recordset::set(const Field& field, std::int64_t value) {
  Value v;
  v.null = false;
  v.integer = true;
  v.number = value;
  impl_->set_column(field.column_, field.name_, std::move(v));
}

void Recordset::update() {
  Impl& d = *impl_;
  if (d.pending == Impl::Pending::None) throw DbError("Update or CancelUpdate without AddNew or Edit");
  std::vector<size_t>& set_columns = d.set_columns;
  set_columns.clear();
  for (size_t i = 0; i < d.columns.size(); ++i)
    if (d.pending_values[i]) set_columns.push_back(i);
  if (d.pending == Impl::Pending::Edit && set_columns.empty()) {
    d.pending = Impl::Pending::None;
    return;
  }
  if (!d.write_statement || d.write_kind != d.pending || d.write_columns != set_columns) {
    d.write_statement.reset();
    d.write_statement = std::make_unique<Statement>(*d.conn, d.write_sql(set_columns));
    d.write_kind = d.pending;
    d.write_columns = set_columns;
  }
  Statement& s = *d.write_statement;
  s.reset();
  int position = 1;
  for (size_t c : set_columns) Impl::bind(s.get(), position++, *d.pending_values[c]);
  if (d.pending == Impl::Pending::Edit) sqlite3_bind_int64(s.get(), position, d.rowid);
  s.step();
  s.reset();
  if (d.pending == Impl::Pending::Edit)
    for (size_t c : set_columns) d.row[c] = *d.pending_values[c];
  d.pending = Impl::Pending::None;
}

void Recordset::cancel_update() { impl_->pending = Impl::Pending::None; }

void Recordset::close() {
  impl_->cursor.reset();
  impl_->write_statement.reset();
  impl_->at_end = true;
}

// ---------------------------------------------------------------------------------------

Database::Database(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

namespace {

// A connection is only ever used by the thread that opened it, so it skips SQLite's
// locking of the connection on every call.
std::shared_ptr<Connection> connect(const fs::path& path, int flags) {
  auto conn = std::make_shared<Connection>();
  conn->path = path_text(path);
  if (sqlite3_open_v2(conn->path.c_str(), &conn->handle, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK)
    throw DbError("Cannot open database: " + conn->path);
  sqlite3_busy_timeout(conn->handle, 2000);
  return conn;
}

// The first read of a connection: reading the catalogue fails on a file that is not a
// database, and it is where SQLite meets a journal that a write cut short left behind.
// SQLite's extended result code.
int read_catalogue(Connection& c) {
  sqlite3_stmt* probe = nullptr;
  int rc = sqlite3_prepare_v2(c.handle, "SELECT COUNT(*) FROM sqlite_master", -1, &probe, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(probe);
  sqlite3_finalize(probe);
  return rc == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(c.handle);
}

// A writer killed or cut off by a power loss in the middle of a change leaves its journal
// beside the file and the file half changed. A read-only connection may not put the old
// pages back, so every read fails ("attempt to write a readonly database") until a
// connection that may write has read the file: its first read rolls the journal back. (The
// journal of a writer still at work is locked, and SQLite leaves it alone.)
void roll_back_interrupted_write(const fs::path& path) {
  try {
    const auto writer = connect(path, SQLITE_OPEN_READWRITE);
    (void)read_catalogue(*writer);
  } catch (const DbError&) {
    // Not writable here (a read-only folder or medium): the reader's own error stands.
  }
}

// An existing database file, read once (which also rolls back a journal that an interrupted
// write left behind).
std::shared_ptr<Connection> open_existing(const fs::path& path, OpenMode mode) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw DbError("Database does not exist: " + path_text(path));
  const bool read_only = mode == OpenMode::ReadOnly;
  const int flags = read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  auto conn = connect(path, flags);
  int rc = read_catalogue(*conn);
  if (read_only && rc == SQLITE_READONLY_ROLLBACK) {
    conn.reset();
    roll_back_interrupted_write(path);
    conn = connect(path, flags);
    rc = read_catalogue(*conn);
  }
  if (rc != SQLITE_OK) throw DbError(error_text(*conn));
  return conn;
}

}  // namespace

Database Database::open(const fs::path& path, OpenMode mode) {
  auto conn = open_existing(path, mode);
  // A file changed in place commits by deleting its journal; EXTRA flushes the folder after
  // the deletion, so that a change once reported saved is not undone by a power cut that
  // brings the journal back.
  if (mode == OpenMode::ReadWrite) exec(*conn, "PRAGMA synchronous=EXTRA");
  return Database(std::move(conn));
}

// The temporary file of a whole write is thrown away on any failure, a crash included, and
// the finished file is flushed once before it is renamed into place: a journal file and
// SQLite's own flushes would guard nothing there. The journal stays in memory, so that the
// rollback after a failed fill is still SQLite's ordinary one.
Database Database::open_unfinished(const fs::path& path) {
  auto conn = open_existing(path, OpenMode::ReadWrite);
  exec(*conn, "PRAGMA journal_mode=MEMORY");
  exec(*conn, "PRAGMA synchronous=OFF");
  return Database(std::move(conn));
}

Database Database::create(const fs::path& path, const DatabaseSchema& schema) {
  std::error_code ec;
  if (fs::exists(path, ec)) throw DbError("Database already exists: " + path_text(path));
  auto conn = std::make_shared<Connection>();
  conn->path = path_text(path);
  if (sqlite3_open_v2(conn->path.c_str(), &conn->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK)
    throw DbError("Cannot create database: " + conn->path);
  exec(*conn, "BEGIN");
  for (const TableSchema& t : schema.tables) {
    std::string sql = "CREATE TABLE " + quote_identifier(t.name) + " (";
    for (size_t i = 0; i < t.fields.size(); ++i)
      sql += (i ? ", " : "") + quote_identifier(t.fields[i].name) + " " + type_sql(t.fields[i].type);
    exec(*conn, sql + ")");
  }
  exec(*conn, "COMMIT");
  return Database(std::move(conn));
}

std::vector<std::string> Database::table_names() {
  if (!connection_) throw DbError("Database is closed");
  Statement s(*connection_, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
  std::vector<std::string> names;
  while (s.step()) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  return names;
}

bool Database::has_table(const std::string& name) {
  const auto names = table_names();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return lower(n) == lower(name); });
}

Recordset Database::table(const std::string& name) {
  if (!connection_) throw DbError("Database is closed");
  // The name is only compared with the catalogue (a bound value); the SQL below uses the
  // catalogue's own spelling.
  Statement find(*connection_,
                 "SELECT name FROM sqlite_master WHERE type='table' AND lower(name)=lower(?1)");
  sqlite3_bind_text(find.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  if (!find.step()) throw DbError("Table not found: " + name);
  auto impl = std::make_unique<Recordset::Impl>();
  impl->conn = connection_;
  impl->table = reinterpret_cast<const char*>(sqlite3_column_text(find.get(), 0));

  Statement info(*connection_, "SELECT name, type FROM pragma_table_info(?1)");
  sqlite3_bind_text(info.get(), 1, impl->table.data(), static_cast<int>(impl->table.size()),
                    SQLITE_TRANSIENT);
  while (info.step()) {
    std::string column = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
    impl->index[lower(column)] = impl->columns.size();
    impl->exact_index[column] = impl->columns.size();
    impl->columns.push_back(std::move(column));
    impl->types.push_back(type_from_sql(type ? type : ""));
  }
  std::string select = "SELECT rowid";
  for (const auto& c : impl->columns) select += "," + quote_identifier(c);
  select += " FROM " + quote_identifier(impl->table) + " ORDER BY rowid";
  impl->cursor = std::make_unique<Statement>(*connection_, select);
  impl->first();
  return Recordset(std::move(impl));
}

void Database::begin() { exec(*connection_, "BEGIN"); }
void Database::commit() { exec(*connection_, "COMMIT"); }
void Database::rollback() { exec(*connection_, "ROLLBACK"); }
void Database::close() { connection_.reset(); }

void Database::cache_pages(int pages) {
  exec(*connection_, "PRAGMA cache_size=" + std::to_string(std::max(pages, 1)));
}

// ---------------------------------------------------------------------------------------

void ensure_template(const fs::path& template_path, const DatabaseSchema& schema) {
  std::error_code ec;
  if (fs::is_regular_file(template_path, ec)) return;
  fs::create_directories(template_path.parent_path(), ec);
  const fs::path temp = template_path.string() + ".making";
  fs::remove(temp, ec);
  Database::create(temp, schema).close();
  if (const std::string error = move_into_place(temp, template_path); !error.empty())
    throw DbError("Cannot make the template " + path_text(template_path) + ": " + error);
}

void write_whole_database(const fs::path& target, const fs::path& template_path,
                          const DatabaseSchema& schema,
                          const std::function<void(Database&)>& fill) {
  ensure_template(template_path, schema);
  const fs::path temp = target.string() + ".writing";
  std::error_code ec;
  fs::remove(temp, ec);
  try {
    fs::copy_file(template_path, temp, fs::copy_options::overwrite_existing);
    {
      Database db = Database::open_unfinished(temp);
      db.begin();
      try {
        fill(db);
        db.commit();
      } catch (...) {
        db.rollback();
        throw;
      }
      db.close();
    }
    // Flushed before the rename and the folder after it: after a power loss the target
    // holds the old database or the new one.
    if (const std::string error = move_into_place(temp, target); !error.empty())
      throw DbError("Cannot write " + path_text(target) + ": " + error);
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
}

}  // namespace orv::db
