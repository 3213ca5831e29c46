// Writes the kept seeds of the fuzz targets: fuzz_seeds CORPUS_FOLDER (fuzz/corpus); and
// with --limits, into another folder, the texts at the readers' limits, too long to keep,
// which scripts/fuzz.sh writes for each run (build-fuzz/seeds).
//
// The SGF seeds are texts that reach what short inputs never do: a long main line, long
// comments, deep and wide variation trees and every limit of the import. The database seeds
// are files written by the program's own writers, then rewritten with 512-byte pages: a raw
// file fits the fuzzer's input length only with small pages, and only a raw file lets the
// fuzzer damage pages, headers and the schema itself. Each seed starts with the bytes its
// target reads first (fuzz_targets.h), the form byte saying "the bytes as they are".

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "board/board_state.h"
#include "common/iconv_converter.h"
#include "common/program_folder.h"
#include "common/table_db.h"
#include "common/user_settings.h"
#include "engine/runtime_format.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "engine/pattern_library_files.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/joseki/joseki_import.h"
#include "libraries/openings/half_game_library.h"
#include "libraries/openings/opening_library.h"
#include "records/collection_database.h"
#include "records/course_catalogue.h"
#include "records/record_database.h"
#include "records/sgf_folder.h"
#include "records/sgf_import.h"
#include "records/sgf_main_line.h"
#include "records/sgf_parser.h"
#include "study/go_english.h"
#include "tests/support/sgf_charset_corpus.h"

namespace orv::fuzz {
namespace {

namespace fs = std::filesystem;

fs::path g_corpus;

// A writer that refused: what it said, for the one who runs this program.
std::runtime_error refused(const std::string& what) {
  std::string text = what;
  for (const std::string& message : messages_shown()) text += "\n  shown: " + message;
  return std::runtime_error(text);
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void keep(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path folder = g_corpus / target;
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The database file's bytes once SQLite has rewritten it with 512-byte pages.
std::string small_page_bytes(const fs::path& path) {
  sqlite3* handle = nullptr;
  if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK ||
      sqlite3_exec(handle, "PRAGMA journal_mode=DELETE; PRAGMA page_size=512; VACUUM;", nullptr, nullptr,
                   nullptr) != SQLITE_OK) {
    const std::string reason = sqlite3_errmsg(handle);
    sqlite3_close(handle);
    throw std::runtime_error("cannot rewrite " + path.string() + ": " + reason);
  }
  sqlite3_close(handle);
  return file_bytes(path);
}

// A database seed: the bytes the target reads first, then the file as it is.
void keep_database(const std::string& target, const std::string& name, const std::string& lead,
                   const fs::path& file) {
  keep(target, name, lead + small_page_bytes(file));
}

// ---- SGF texts ----

// The n-th move of a walk over the board that visits every point once before it repeats.
std::string sgf_point(long n) {
  const long point = (n * 7) % 361;
  return {static_cast<char>('a' + point % 19), static_cast<char>('a' + point / 19)};
}

std::string main_line(long moves, long comment_every, std::size_t comment_length) {
  std::string text = "(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[Black]PW[White]C[a long game]";
  for (long n = 0; n < moves; ++n) {
    text += n % 2 == 0 ? ";B[" : ";W[";
    text += sgf_point(n) + "]";
    if (comment_every > 0 && n % comment_every == 0)
      text += "C[" + std::string(comment_length, static_cast<char>('a' + n % 26)) + " 中文 \\] end]";
  }
  return text + ")";
}

// Every node `width` variations deep to `depth` levels.
std::string variation_tree(int width, int depth, long& counter) {
  if (depth == 0) return {};
  std::string text;
  for (int k = 0; k < width; ++k) {
    text += counter % 2 == 0 ? "(;B[" : "(;W[";
    text += sgf_point(counter++) + "]";
    text += variation_tree(width, depth - 1, counter) + ")";
  }
  return text;
}

std::string tree_text(int width, int depth) {
  long counter = 0;
  return "(;GM[1]FF[4]SZ[19]" + variation_tree(width, depth, counter) + ")";
}

// A short game whose root comment pads the text to exactly `characters` characters, the
// padding in Chinese (three bytes each in UTF-8) and then in ASCII.
std::string text_of_characters(std::size_t characters, std::size_t chinese) {
  const std::string head = "(;GM[1]FF[4]CA[UTF-8]SZ[19]C[";
  const std::string tail = "];B[pd];W[dd];B[pp];W[dp];B[fq];W[cn];B[jd])";
  std::string pad;
  for (std::size_t k = 0; k < chinese; ++k) pad += "中";
  const std::size_t fixed = utf8_length(head) + utf8_length(tail) + chinese;
  pad += std::string(characters - fixed, 'x');
  return head + pad + tail;
}

void write_sgf_seeds() {
  // The first byte: Chinese messages, corner switch 1.
  const std::string lead(1, '\0');
  keep("sgf_import", "long_line_with_comments.sgf", lead + main_line(300, 10, 2000));
  keep("sgf_import", "line_past_1000_entries.sgf", lead + main_line(1001, 0, 0));
  keep("sgf_import", "branch_past_5000_moves.sgf", lead + main_line(5001, 0, 0));
  keep("sgf_import", "deep_binary_tree.sgf", lead + tree_text(2, 9));
  keep("sgf_import", "31_variations.sgf", lead + tree_text(31, 1));
}

// ---- Databases by the program's writers ----

const char* const kSeedGame =
    "(;GM[1]FF[4]CA[UTF-8]SZ[19]C[a record with variations]AB[pd]AW[dd]"
    ";B[pq]C[approach](;W[qo];B[cc]C[corner])(;W[oc];B[];W[]))";

void write_record_seeds() {
  if (!import_sgf_text(kSeedGame, {}).ok()) throw refused("the seed game does not import");
  const fs::path file = scratch_path("seed.orv");
  write_record_database(path_text(file), 4321);
  keep_database("record_database", "written_record", std::string(1, '\0'), file);
}

// A collection written by the folder conversion's writer from the texts, each a file
// "<stem>1.sgf", "<stem>2.sgf" ...
fs::path written_collection(const std::string& stem, const std::vector<std::string>& texts) {
  std::vector<CollectionFile> files;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const fs::path path = scratch_path(stem + std::to_string(k + 1) + ".sgf");
    std::ofstream(path, std::ios::binary) << texts[k];
    files.push_back({path.filename().string(), path});
  }
  const fs::path file = scratch_path(stem + ".orf3");
  if (!write_collection_files(file, files, CollectionNumbering::by_row, kMaxCollectionEntries, {}))
    throw refused("the collection " + stem + " was not written");
  return file;
}

void write_collection_seeds() {
  const fs::path file = written_collection("game", {kSeedGame, "(;SZ[19];B[aa];W[ss])", "(;SZ[19]C[中文注释];B[jj])"});
  keep_database("collection", "written_collection", std::string(1, '\0'), file);
  keep_database("collection_import", "written_collection", std::string(1, '\0'), file);
  // Long records: comments of 2,000 characters, and a line past the import's 1,000 moves.
  const fs::path long_file = written_collection("long", {main_line(300, 10, 2000), main_line(1001, 0, 0)});
  keep_database("collection_import", "written_long_records", std::string(1, '\0'), long_file);
}

// The catalogue rows as the catalogue editor and the content compiler write them.
void write_catalogue_seeds() {
  const fs::path file = scratch_path("seed_dir.orv2");
  db::write_whole_database(file, scratch_path("data/orvdir.orv2"), lesson_catalogue_schema(),
                           [](db::Database& database) {
                             db::Recordset rows = database.table(kCatalogueTable);
                             const char* const lessons[][4] = {
                                 {"第一课", "Lesson one", "intro01.orv", "https://example.org/1.htm"},
                                 {"第二课", "Lesson two", "", "page02.htm"},
                                 {"第三课", "", "intro03.orv", ""}};
                             for (int k = 0; k < 3; ++k) {
                               rows.add_new();
                               rows.set("II", k + 1);
                               rows.set("FN", lessons[k][0]);
                               rows.set("FNEN", lessons[k][1]);
                               rows.set("SGF", lessons[k][2]);
                               rows.set("HTT", lessons[k][3]);
                               rows.update();
                             }
                           });
  keep_database("catalogue", "written_catalogue", std::string(2, '\0'), file);
  keep_database("net_course", "written_catalogue", std::string(2, '\0'), file);
  keep_database("net_course", "written_index", std::string{'\1', '\0'}, file);

  const fs::path names = scratch_path("seed_names.orv2");
  db::write_whole_database(names, scratch_path("data/jcname_template.orv2"), course_name_schema(),
                           [](db::Database& database) {
                             db::Recordset rows = database.table(kCourseNameTable);
                             for (int k = 1; k <= 9; ++k) {
                               rows.add_new();
                               rows.set("II", k);
                               rows.set("EN", "course " + std::to_string(k));
                               rows.set("CN", "教程" + std::to_string(k));
                               rows.update();
                             }
                           });
  keep_database("catalogue", "written_course_names", std::string{'\1', '\0'}, names);
}

void write_joseki_seeds() {
  JosekiImportCounter counter;
  if (!import_sgf_text_into_joseki(kSeedGame, {}, counter).ok())
    throw refused("the seed game does not go into the joseki tree");
  if (!save_joseki_design_library()) throw refused("the joseki library was not saved");
  keep_database("joseki_library", "written_library", std::string(2, '\0'), program_path(kJosekiDesignFile));
}

// Loads a kept seed through its target, so that the writer below has a tree to write.
void run_kept_seed(const char* target, const char* name) {
  const std::string bytes = file_bytes(g_corpus / target / name);
  for (const NamedTarget& t : all_targets())
    if (std::string(t.name) == target) t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void write_design_library_seeds() {
  run_kept_seed("half_game_library", "seed_tree");
  if (!save_half_game_design_library()) throw refused("the half-game library was not saved");
  keep_database("half_game_library", "written_library", std::string(2, '\0'), program_path(kHalfGameDesignFile));

  // An opening sub-library read as "fuzz.orv2", saved back over the same file.
  run_kept_seed("opening_library", "seed_plain_tree");
  opening_library().opening_file_name = "fuzz.orv2";  // the designer's choice of file
  if (!save_opening_library(0)) throw refused("the opening library was not saved");
  keep_database("opening_library", "written_sub_library", std::string(2, '\0'), program_path("data/fuzz.orv2"));
}

// Pattern rows as the designers' saves append them.
void write_pattern_seeds() {
  PatternRecord centre;
  centre.jj = 3;
  centre.sx = 2, centre.ex = 6, centre.sy = 3, centre.ey = 5;
  centre.grid[3][4] = kCellOwn;
  centre.grid[5][4] = kCellEnemy;
  centre.grid[4][5] = kCellOwnOrEmpty;
  centre.grid[2][3] = kCellAny;
  centre.qs = 2;
  centre.marks[1] = {5, 5};
  centre.marks[2] = {3, 3};
  const auto centre_file = program_path(kCentrePatternLibrary);
  db::write_whole_database(centre_file, program_path(kCentrePatternTemplate), centre_pattern_library_schema(),
                           [&](db::Database& database) {
                             db::Recordset rows = database.table("MOD");
                             append_centre_pattern_row(rows, 1, centre);
                             centre.qs = 0;
                             centre.sx = 1, centre.ex = 7, centre.sy = 1, centre.ey = 7;
                             append_centre_pattern_row(rows, 2, centre);
                           });
  keep_database("pattern_codec", "written_centre_library", std::string(2, '\0'), centre_file);

  SidePatternRecord side;
  side.jj = 2;
  side.sx = -3, side.ex = 4, side.dy = 2, side.ey = 4;
  side.grid[-1][2] = kCellOwn;
  side.grid[1][3] = kCellEnemy;
  side.grid[0][1] = kCellStone;
  side.qs = 1;
  side.marks[1] = {-2, 3};
  const auto side_file = program_path(kSidePatternLibrary);
  db::write_whole_database(side_file, program_path(kSidePatternTemplate), side_pattern_library_schema(),
                           [&](db::Database& database) {
                             db::Recordset rows = database.table("BMOD");
                             append_side_pattern_row(rows, 1, side);
                             side.sx = -9, side.ex = 9, side.ey = 6, side.dy = 6;
                             append_side_pattern_row(rows, 2, side);
                           });
  keep_database("pattern_codec", "written_side_library", std::string{'\1', '\0'}, side_file);
}

// ---- Seeds of the readers reached by their own targets ----

void write_moves_seeds() {
  // The board windows' writer: a slot's moves as the short main-line file, a pass among them.
  BoardState& b = board_state();
  const PointXY moves[] = {{16, 4}, {4, 16}, {0, 0}, {17, 16}, {3, 3}, {10, 10}};
  for (long i = 1; i <= 6; ++i) b.slot_moves[5][i] = moves[i - 1];
  const fs::path file = scratch_path("main_line.sgf");
  if (!write_sgf_main_line(file, 5, 6).empty()) throw refused("the main line was not written");
  keep("sgf_moves", "written_main_line.sgf", std::string(1, '\6') + file_bytes(file));
  keep("sgf_moves", "game_with_variations.sgf", std::string(1, '\0') + kSeedGame);
  // The reader's limits: 1,000 moves and one more, a text of 32,767 characters and one more.
  keep("sgf_moves", "line_of_1000_moves.sgf", std::string(1, '\0') + main_line(1000, 0, 0));
  keep("sgf_moves", "line_past_1000_moves.sgf", std::string(1, '\0') + main_line(1001, 0, 0));
  keep("sgf_moves", "text_at_the_length_limit.sgf", std::string(1, '\0') + text_of_characters(32767, 3000));
  keep("sgf_moves", "text_past_the_length_limit.sgf", std::string(1, '\0') + text_of_characters(32768, 3000));
  keep("sgf_moves", "long_line_with_comments.sgf", std::string(1, '\0') + main_line(300, 10, 100));
}

void write_joseki_import_seeds() {
  keep("joseki_import", "game_with_variations.sgf", std::string(1, '\0') + kSeedGame);
  keep("joseki_import", "deep_binary_tree.sgf", std::string(1, '\2') + tree_text(2, 7));
  keep("joseki_import", "long_line_with_comments.sgf", std::string(1, '\0') + main_line(300, 10, 2000));
  keep("joseki_import", "line_past_1000_entries.sgf", std::string(1, '\0') + main_line(1001, 0, 0));
  keep("joseki_import", "31_variations.sgf", std::string(1, '\0') + tree_text(31, 1));
}

// The opening import's seeds: the entry and its first-move fields, then the file.
void write_opening_import_seeds() {
  const auto lead = [](int entry, int dssx, int dssy) {
    return std::string{static_cast<char>(entry), static_cast<char>(dssx), static_cast<char>(dssy), '\0', '\0'};
  };
  // Entry 21: (16,4), (4,16), (16,17), (4,4), (16,11), then the game goes on.
  keep("opening_import", "entry_21_game.sgf",
       lead(21, 0, 0) + "(;GM[1]SZ[19];B[pd];W[dp];B[pq];W[dd];B[pk];W[nq];B[cn];W[qf];B[nc];W[jj])");
  // Entry 3 with its first move fixed: a game of the library's first moves and a pass.
  keep("opening_import", "entry_3_fixed_first_move.sgf",
       lead(3, 16, 4) + "(;SZ[19]AB[pd];W[dd];B[qp];W[dp];B[oq];W[];B[jj];W[cc])");
  keep("opening_import", "six_moves.sgf", lead(27, 0, 0) + "(;B[pd];W[dd];B[pp];W[dp];B[fq];W[cn])");
  // Past the 70 moves any entry takes, among long comments.
  keep("opening_import", "long_game_with_comments.sgf", lead(27, 0, 0) + main_line(120, 10, 2000));
}

void write_settings_seeds() {
  UserSettings& settings = user_settings();
  settings = UserSettings{};
  settings.start_language = 1;
  settings.sound_on = 0;
  settings.comment_font_size = 7;
  if (!save_settings_file().empty()) throw refused("the settings were not saved");
  keep("settings_bytes", "written_settings", file_bytes(program_path(kSettingsFileName)));
  settings = UserSettings{};
}

void write_go_english_seeds() {
  const fs::path file = program_path(kGoEnglishFile);
  db::Database::create(file, go_english_schema()).close();
  {
    db::Database database = db::Database::open(file, db::OpenMode::ReadWrite);
    db::Recordset sentences = database.table(kSentenceTable);
    sentences.add_new();
    sentences.set("EN", "Black to play.");
    sentences.set("CN", "黑先。");
    sentences.update();
  }
  reset_go_english();
  add_entry({"ladder", "征子", "A chase along a diagonal.\r\nIt ends at the edge.", "沿斜线追赶。"});
  add_entry({"net", "枷", "", ""});
  // The mode byte, eight empty texts for the target's own entries, then the file as it is.
  keep_database("go_english", "written_dictionary", std::string(10, '\0'), file);
}

void write_runtime_seeds() {
  // The corner library compiled from the joseki tree the seed game went into.
  compile_joseki_design_tree();
  keep_database("runtime_library", "compiled_joseki", std::string(2, '\0'), program_path(kJosekiRuntime.file));
  run_kept_seed("half_game_library", "seed_tree");
  compile_half_game_design_tree();
  keep_database("runtime_library", "compiled_half_game", std::string{'\1', '\0'}, program_path(kHalfGameRuntime.file));
}

void write_folder_seeds() {
  // Name box "fuzz"; "a.sgf" with a short text, then "B.SGF" taking the rest.
  std::string seed{'\0', '\0', '\0', '\1'};
  const std::string first = "(;SZ[19];B[pd];W[dp])";
  seed += static_cast<char>(first.size()) + first;
  seed += std::string{'\x08', '\1', '\0'} + kSeedGame;
  keep("sgf_folder", "two_records", seed);
  // "a.sgf" alone, a long record with comments.
  keep("sgf_folder", "long_record", std::string(4, '\0') + main_line(300, 10, 2000));
}

// ---- Texts at the readers' limits, too long to keep: written for a run of the fuzzer ----

// The sgf_charset target's seeds. In the form of a file's bytes (first byte 0xFF): records as
// other systems write them, mostly without CA[]: Latin-1, Windows-1252, Shift_JIS, EUC-JP,
// EUC-KR, Big5 and GBK (characters whose second byte is "]" or "\\"), and UTF-8 with a stray
// byte and cut inside a character. In the generator's form: for every charset and every kind
// of record that applies to it, bytes that drive the generator to it, read all three ways
// (no CA[], its own, a wrong one); the long commentary's chosen so that its files pass 4 KB,
// twice the sample the charset detector reads.
void write_charset_seeds() {
  const auto in = [](const char* charset, const std::string& utf8) {
    IconvConverter to(charset, "UTF-8");
    const std::optional<std::string> bytes = to.convert(utf8, false, {});
    if (!bytes) throw std::runtime_error(std::string("cannot write a seed in ") + charset);
    return *bytes;
  };
  const std::string raw(1, '\xFF');
  const std::string french =
      "(;GM[1]FF[4]SZ[19]PB[José]PW[Müller]C[Partie jouée à Paris];B[pd]C[Coup joué];W[dd];B[pp];W[dp])";
  const std::string japanese = "(;GM[1]PB[井山裕太]PW[張栩]C[表の構え、ソ能力。黒の布石は速い。];B[pd]C[星\\]];W[dd])";
  const std::string korean = "(;GM[1]PB[이세돌]PW[이창호]C[흑의 포석이 빠르다. 백은 실리로 앞서 있다.];B[pd];W[dd])";
  const std::string chinese = "(;GM[1]PB[古力]PW[李昌鎬]C[許多棋迷認為功夫在棋外。乚丂];B[pd](;W[dd])(;W[dp]))";
  keep("sgf_charset", "latin1.sgf", raw + in("LATIN1", french));
  keep("sgf_charset", "windows_1252.sgf", raw + in("CP1252", "(;PB[Zoë]C[“Gote” – 5 €];B[pd];W[dd])"));
  keep("sgf_charset", "shift_jis.sgf", raw + in("CP932", japanese));
  keep("sgf_charset", "euc_jp.sgf", raw + in("EUC-JP", japanese));
  keep("sgf_charset", "euc_kr.sgf", raw + in("CP949", korean));
  keep("sgf_charset", "big5.sgf", raw + in("BIG5", chinese.substr(0, chinese.find("乚"))) + "];B[pd])");
  keep("sgf_charset", "gbk.sgf", raw + in("GBK", chinese));
  keep("sgf_charset", "utf8_stray_byte.sgf", raw + "(;PB[古力]C[星位 \xE9];B[pd];W[dd])");
  keep("sgf_charset", "utf8_cut_in_a_character.sgf", raw + chinese.substr(0, chinese.find("外") + 2));

  const char* const charset_names[] = {"gb2312",       "gbk",    "gb18030",      "big5",
                                       "shift_jis",    "euc_jp", "euc_kr",       "cp949",
                                       "windows_1252", "latin1", "windows_1251", "utf8_stray",
                                       "utf8",         "latin2", "windows_1250", "latin9"};
  static_assert(std::size(charset_names) == test::kCorpusCharsets);
  const char* const kind_names[] = {"names_only",           "short_comments",    "long_commentary",
                                    "english_with_cjk_name", "trail_byte",        "bracket_after_trail_byte",
                                    "extension_characters",  "utf8_shaped_words", "accented_initials",
                                    "short_terms",           "lookalikes",        "lossy_label"};
  static_assert(std::size(kind_names) == test::kCorpusKinds);
  for (std::size_t c = 0; c < test::kCorpusCharsets; ++c) {
    const auto charset = static_cast<test::CorpusCharset>(c);
    std::size_t kind_index = 0;  // among the kinds that apply to the charset, as the generator counts them
    for (std::size_t k = 0; k < test::kCorpusKinds; ++k) {
      const auto kind = static_cast<test::CorpusKind>(k);
      if (!test::kind_applies(charset, kind)) continue;
      for (std::uint32_t seed = 1;; ++seed) {
        std::mt19937 engine(seed);
        std::string drive{'\3', static_cast<char>(c), static_cast<char>(kind_index)};
        while (drive.size() < 1500) drive += static_cast<char>(engine() & 0xFF);
        test::ByteChoices choices(std::string_view(drive).substr(1));
        const test::CorpusCase made = test::any_corpus_case(choices);
        if (made.charset != charset || made.kind != kind)
          throw std::runtime_error(std::string("the generator's bytes led elsewhere: ") + charset_names[c]);
        if (kind != test::CorpusKind::long_commentary || made.files[0].bytes.size() > 4096 || seed == 100) {
          keep("sgf_charset", std::string("generated_") + charset_names[c] + "_" + kind_names[k], drive);
          break;
        }
      }
      ++kind_index;
    }
  }

  // The damaged records (first byte 7: all three ways): each damage to the short comments
  // of GB2312, GBK, Big5 and Shift_JIS, and (where it applies) of Windows-1252.
  const char* const damage_names[] = {"", "stray_bytes", "lead_byte_before_bracket", "cut", "bracket", "collection",
                                      "root_without_semicolon"};
  for (std::size_t d = 1; d < test::kCorpusDamages; ++d) {
    const auto damage = static_cast<test::CorpusDamage>(d);
    for (const test::CorpusCharset charset : {test::CorpusCharset::gb2312, test::CorpusCharset::gbk,
                                              test::CorpusCharset::big5, test::CorpusCharset::shift_jis,
                                              test::CorpusCharset::windows_1252}) {
      const auto kind = test::CorpusKind::short_comments;
      if (!test::damage_applies(charset, kind, damage)) continue;
      std::size_t damage_index = 0;  // among the damages that apply, as the generator counts them
      for (std::size_t e = 1; e < d; ++e)
        damage_index += test::damage_applies(charset, kind, static_cast<test::CorpusDamage>(e));
      const auto c = static_cast<std::size_t>(charset);
      std::mt19937 engine(static_cast<std::uint32_t>(d * 100 + c));
      std::string drive{'\7', static_cast<char>(c), '\1', static_cast<char>(damage_index)};
      while (drive.size() < 1500) drive += static_cast<char>(engine() & 0xFF);
      test::ByteChoices choices(std::string_view(drive).substr(1));
      const test::CorpusCase made = test::any_corpus_case(choices, true);
      if (made.charset != charset || made.kind != kind || made.damage != damage)
        throw std::runtime_error(std::string("the generator's bytes led elsewhere: ") + damage_names[d]);
      keep("sgf_charset", std::string("damaged_") + charset_names[c] + "_" + damage_names[d], drive);
    }
  }

  // One stray byte in a record of short comments (first byte 11: all three ways, bit 3) of
  // each double-byte charset and UTF-8; and collections of games in different charsets
  // (first byte 0xFE).
  for (const test::CorpusCharset charset : test::kStrayByteCharsets) {
    const auto c = static_cast<std::size_t>(charset);
    std::mt19937 engine(static_cast<std::uint32_t>(700 + c));
    std::string drive{'\x0B', static_cast<char>(c), '\1'};
    while (drive.size() < 1500) drive += static_cast<char>(engine() & 0xFF);
    test::ByteChoices choices(std::string_view(drive).substr(1));
    const test::CorpusCase made = test::any_corpus_case(choices);
    if (made.charset != charset || made.kind != test::CorpusKind::short_comments)
      throw std::runtime_error(std::string("the generator's bytes led elsewhere: stray byte in ") + charset_names[c]);
    keep("sgf_charset", std::string("stray_byte_") + charset_names[c], drive);
  }
  for (std::uint32_t n = 1; n <= 4; ++n) {
    std::mt19937 engine(900 + n);
    std::string drive(1, '\xFE');
    while (drive.size() < 3000) drive += static_cast<char>(engine() & 0xFF);
    keep("sgf_charset", "collection_" + std::to_string(n), drive);
  }
  // A collection with its CA[] in the first game only (first byte 0xFD), in each double-byte
  // charset (the second byte chooses it among kStrayByteCharsets but UTF-8).
  for (std::size_t k = 0; k + 1 < std::size(test::kStrayByteCharsets); ++k) {
    std::mt19937 engine(static_cast<std::uint32_t>(950 + k));
    std::string drive{'\xFD', static_cast<char>(k)};
    while (drive.size() < 3000) drive += static_cast<char>(engine() & 0xFF);
    keep("sgf_charset",
         std::string("first_label_collection_") + charset_names[static_cast<std::size_t>(test::kStrayByteCharsets[k])],
         drive);
  }
}

void write_limit_seeds() {
  // The import reads 500,000 characters; a third of them Chinese, three bytes each.
  const std::string at_limit = text_of_characters(kMaxSgfCharacters, kMaxSgfCharacters / 3);
  const std::string past_limit = text_of_characters(kMaxSgfCharacters + 1, kMaxSgfCharacters / 3);
  for (const char* target : {"sgf_import", "joseki_import"}) {
    keep(target, "text_at_the_character_limit.sgf", std::string(1, '\0') + at_limit);
    keep(target, "text_past_the_character_limit.sgf", std::string(1, '\0') + past_limit);
  }
  // "a.sgf" alone, taking the rest: read into the collection, or left out and named.
  keep("sgf_folder", "record_at_the_character_limit", std::string(4, '\0') + at_limit);
  keep("sgf_folder", "record_past_the_character_limit", std::string(4, '\0') + past_limit);
  const fs::path collection = written_collection("limit", {at_limit, main_line(300, 10, 2000)});
  keep_database("collection_import", "record_at_the_character_limit", std::string(1, '\0'), collection);
  // The opening import reads any length: the moves after a comment of a million characters.
  keep("opening_import", "moves_after_a_long_comment.sgf",
       std::string{'\x1b', 0, 0, 0, 0} + "(;C[" + std::string(1000000, 'x') + "]" + main_line(80, 0, 0).substr(1));
}

}  // namespace
}  // namespace orv::fuzz

int main(int argc, char** argv) {
  using namespace orv::fuzz;
  const bool limits = argc == 3 && std::string(argv[1]) == "--limits";
  if (argc != 2 && !limits) {
    std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER | fuzz_seeds --limits SEED_FOLDER\n");
    return 2;
  }
  try {
    g_corpus = argv[argc - 1];
    scratch_folder();
    record_messages();
    if (limits) {
      write_limit_seeds();
      std::error_code ignored;
      std::filesystem::remove_all(scratch_folder(), ignored);
      return 0;
    }
    write_sgf_seeds();
    write_record_seeds();
    write_collection_seeds();
    write_catalogue_seeds();
    write_joseki_seeds();
    write_design_library_seeds();
    write_pattern_seeds();
    write_moves_seeds();
    write_joseki_import_seeds();
    write_opening_import_seeds();
    write_settings_seeds();
    write_go_english_seeds();
    write_runtime_seeds();
    write_folder_seeds();
    write_charset_seeds();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", error.what());
    return 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch_folder(), ignored);
  return 0;
}
