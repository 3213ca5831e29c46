// Readers of the program folder's other files: the settings file's bytes, the Go English
// dictionary, the net-course index and catalogues, the runtime libraries, and a folder of SGF files
// converted into a collection.

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_file.h"
#include "board/board_state.h"
#include "board/drawing_surface.h"
#include "common/program_folder.h"
#include "common/user_settings.h"
#include "engine/runtime_file.h"
#include "engine/runtime_format.h"
#include "engine/runtime_library.h"
#include "engine/runtime_loader.h"
#include "game/main_game.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "records/collection_database.h"
#include "records/collection_lists.h"
#include "records/course_catalogue.h"
#include "records/sgf_folder.h"
#include "records/sgf_parser.h"
#include "records/sgf_text.h"
#include "study/courses.h"
#include "study/study_window.h"
#include "study/go_english.h"

namespace orv::fuzz {

namespace fs = std::filesystem;

namespace {

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The settings file as the program reads it at start (its bytes decoded, then parsed):
// every setting within its range, every message shown readable text (UTF-8), and the
// settings read, saved by the program and read again, the same with nothing refused.
void fuzz_settings_bytes(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  write_input_file(program_path(kSettingsFileName), {}, input);
  record_messages();
  load_settings_file();
  const UserSettings read = user_settings();
  for (const std::string& message : messages_shown()) check(valid_utf8(message), "a settings message is not UTF-8");
  const auto flag = [](std::int16_t v) { return v == 0 || v == -1; };
  check(read.start_language >= 0 && read.start_language <= 9, "start language");
  check(flag(read.bilingual_comments) && flag(read.show_variation_window) && flag(read.sound_on), "switches");
  check(read.kifu_numbers_mode >= 0 && read.kifu_numbers_mode <= 9, "move numbers mode");
  check(read.comment_font_size >= 1 && read.comment_font_size <= 2048, "font size");
  check(save_settings_file().empty(), "the settings were not saved");
  record_messages();
  load_settings_file();
  check(messages_shown().empty() && user_settings() == read, "settings saved read back as others");
}

namespace {

std::vector<DictionaryEntry> dictionary_entries() {
  const GoEnglishState& s = go_english_state();
  std::vector<DictionaryEntry> entries;
  for (long k = 1; k <= s.dictionary_count; ++k) entries.push_back(s.dictionary[k]);
  return entries;
}

bool same_entry(const DictionaryEntry& a, const DictionaryEntry& b) {
  return a.EN == b.EN && a.ENNN == b.ENNN && a.CN == b.CN && a.CNNN == b.CNNN && a.SGF == b.SGF;
}

bool holds_texts(const DictionaryEntry& entry, const EntryTexts& texts) {
  return entry.EN == texts.EN && entry.CN == texts.CN && entry.ENNN == texts.ENNN && entry.CNNN == texts.CNNN;
}

// The dictionary as the file holds it now, read afresh.
bool reread_dictionary() {
  reset_go_english();
  try {
    load_dictionary();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The Go English help's file: the sentences and the dictionary are read whole or not at all
// (a failed read leaves what was read before); an entry added is read back from the file
// with its texts under the number one above the highest, and every entry read before is
// still there as it was; an entry changed reads back changed and the others unchanged; a
// full dictionary refuses an addition with "字典已满！" and leaves the file as it was.
void fuzz_go_english(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const std::uint8_t mode = input.byte();
  // The rows the bytes make go into the sentences or into the dictionary.
  db::DatabaseSchema schema = go_english_schema();
  if (mode & 1) std::swap(schema.tables[0], schema.tables[1]);
  EntryTexts added{input.text(40), input.text(40), input.text(60), input.text(60)};
  EntryTexts changed{input.text(40), input.text(40), input.text(60), input.text(60)};
  const auto file = program_path(kGoEnglishFile);
  write_input_file(file, schema, input);
  record_messages();

  reset_go_english();
  GoEnglishState& s = go_english_state();
  s.sentences[1] = Sentence{"before", "之前"};
  s.sentence_count = 1;
  try {
    load_sentences();
    check(s.sentence_count >= 0 && s.sentence_count <= kGoEnglishRows, "sentence count");
  } catch (const std::exception&) {
    check(s.sentence_count == 1 && s.sentences[1].EN == "before", "a failed sentence read changed the list");
  }

  reset_go_english();
  s.dictionary[1] = DictionaryEntry{"before", "", "之前", "", ""};
  s.dictionary_count = 1;
  try {
    load_dictionary();
  } catch (const std::exception&) {
    check(!s.dictionary_read && s.dictionary_count == 1 && s.dictionary[1].EN == "before",
          "a failed dictionary read changed the dictionary");
    return;
  }
  check(reread_dictionary(), "a dictionary read once does not read again");
  check(s.dictionary_count >= 0 && s.dictionary_count <= kGoEnglishRows, "dictionary count");
  const std::vector<DictionaryEntry> before = dictionary_entries();
  const std::string bytes_before = file_bytes(file);
  bool added_entry = false;
  try {
    added_entry = add_entry(added);
  } catch (const std::exception&) {
    return;  // a row the addition cannot number: the window shows the error
  }
  if (!added_entry) {
    check(one_message_of({kDictionaryFullMessage}), "a refused addition without its message");
    check(file_bytes(file) == bytes_before, "a refused addition changed the file");
    return;
  }
  const std::int16_t number = s.dictionary_count;
  check(number == static_cast<long>(before.size()) + 1, "an added entry not numbered one above the highest");
  check(reread_dictionary(), "the dictionary no longer reads after an addition");
  check(s.dictionary_count == number && holds_texts(s.dictionary[number], added) && s.dictionary[number].SGF.empty(),
        "an added entry does not read back");
  for (std::size_t k = 0; k < before.size(); ++k)
    if (static_cast<long>(k) + 1 != number)
      check(same_entry(s.dictionary[static_cast<long>(k) + 1], before[k]), "an addition changed entry " + std::to_string(k + 1));

  const std::vector<DictionaryEntry> with_added = dictionary_entries();
  check(select_entry(number).has_value(), "the added entry cannot be selected");
  bool modified = false;
  try {
    modified = modify_entry(changed, true);
  } catch (const std::exception&) {
    return;
  }
  check(modified, "the added entry could not be changed");
  check(reread_dictionary() && holds_texts(s.dictionary[number], changed), "a changed entry does not read back");
  for (std::size_t k = 0; k < with_added.size(); ++k)
    if (static_cast<long>(k) + 1 != number)
      check(same_entry(s.dictionary[static_cast<long>(k) + 1], with_added[k]), "a change touched entry " + std::to_string(k + 1));
}

namespace {

// A net-course catalogue: a good one shows nothing and numbers its lessons 1..200; a bad one
// shows one message; either way a lesson's record name of three characters or fewer and an
// English name of two or fewer read as empty, and every lesson past the count is empty.
void net_course_catalogue(ByteReader& input) {
  const auto file = scratch_path("fuzz_net_course.orv2");
  write_input_file(file, lesson_catalogue_schema(), input);
  record_messages();
  NetCourseState& state = net_course_state();
  open_net_jc(file);
  check(messages_shown().size() <= 1, "a catalogue showed several messages");
  check(state.net_lesson_count >= 0 && state.net_lesson_count <= kLastNetLesson, "lesson count");
  for (long k = 1; k <= kLastNetLesson; ++k) {
    const CourseEntry& lesson = state.net_lesson_list[k];
    if (k > state.net_lesson_count)
      check(lesson.name.empty() && lesson.name_en.empty() && lesson.sgf.empty() && lesson.htt.empty(),
            "a lesson past the count");
    check(lesson.sgf.empty() || utf8_length(lesson.sgf) > 3, "a short record name kept");
    check(lesson.name_en.empty() || utf8_length(lesson.name_en) > 2, "a short English name kept");
  }
}

// The main window as the course index uses it: only its course menu items are seen.
class CourseMenuWindow : public CourseWindowPort, public StudyWindowPort, public GameWindowPort {
 public:
  std::vector<std::pair<int, std::string>> items;  // (index, caption) as they were set
  void set_course_menu_item(CourseMenu menu, int index, const std::string& caption) override {
    check(menu == CourseMenu::net, "the course index set a local course item");
    items.emplace_back(index, caption);
  }
  void show_list_panes() override {}
  void show_tooL_tool() override {}
  void Command_new_Click() override {}
  void set_button_caption(ToolButton, const std::string&) override {}
  void set_button_enabled(ToolButton, bool) override {}
  void set_button_back(ToolButton, ButtonBack) override {}
  void set_button_tooltip(ToolButton, const std::string&) override {}
  void set_grid_text(int, const std::string&) override {}
  std::string grid_text(int) const override { return {}; }
  void set_title_text(const std::string&) override {}
  std::string comment_text() const override { return {}; }
  void set_comment_text(const std::string&) override {}
  void set_Timer_ztm_interval(int) override {}
  DrawingSurface& main_surface() override { throw std::logic_error("the course index drew on the board"); }
  void set_Timer_duizhan_interval(int) override {}
  void set_Timer_shijian_interval(int) override {}
  void open_board_popup() override {}
};

// The net course index read at start: a good one shows nothing and makes the menu items
// 1..count, each captioned with its course's name; a bad one shows one message and makes
// no item.
void net_course_index(ByteReader& input) {
  fs::create_directories(program_path(kNetCourseFolder));
  write_input_file(program_path(kNetCourseFolder) / kNetCourseIndex, lesson_catalogue_schema(), input);
  CourseMenuWindow window;
  MainGame game(window);
  record_messages();
  load_net_jiaocheng(CourseView{game, window, window});
  const NetCourseState& state = net_course_state();
  check(state.net_course_count >= 0 && state.net_course_count <= kLastNetCourse, "course count");
  if (!messages_shown().empty()) {
    check(messages_shown().size() == 1 && window.items.empty(), "a bad course index made menu items");
    return;
  }
  check(static_cast<long>(window.items.size()) == state.net_course_count, "course menu items");
  for (std::size_t k = 0; k < window.items.size(); ++k) {
    const CourseEntry& course = state.net_course_list[static_cast<long>(k) + 1];
    check(window.items[k].first == static_cast<int>(k) + 1 &&
              (window.items[k].second == course.name || window.items[k].second == course.name_en),
          "course menu item " + std::to_string(k + 1));
  }
}

}  // namespace

// Even first byte: a lesson catalogue; odd: the course index the main window reads at start.
void fuzz_net_course(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  if (input.byte() & 1)
    net_course_index(input);
  else
    net_course_catalogue(input);
}

namespace {

// A runtime library's state as the matchers read it: every record, every key with the ids
// of its run.
std::uint64_t runtime_fingerprint(const RuntimeLibraryRef& library) {
  Fingerprint sum;
  sum.add(library.top_id).add(library.loaded).add(library.key_counts[0]).add(library.key_counts[1]);
  for (const std::int32_t id : library.nodes.ids()) {
    const RuntimeNode n = library.nodes.node(id);
    sum.add(id).add(n.FF).add(n.QQ).add(n.TS).add(n.PS).add(n.JJD).add(n.ZS).add(n.NEXTHB);
    sum.add(n.QX).add(n.QY).add(n.XCD).add(n.YCD).add(n.BIG);
    for (long k = 1; k <= n.ZS; ++k) sum.add(n.ZZ[k].x).add(n.ZZ[k].y).add(n.ZZCC[k]);
    for (long x = 0; x <= 20; ++x)
      for (long y = 0; y <= 20; ++y) sum.add(n.QPXY[x][y]);
  }
  for (long colour = 0; colour <= 1; ++colour)
    for (long key = 1; key <= library.key_counts[colour]; ++key) {
      const KeyIndexEntry& entry = library.key_index(colour, key);
      sum.add(entry.TZ).add(entry.SM);
      for (long p = entry.DHS; p < entry.DHS + entry.SM; ++p) sum.add(library.key_members[p]);
    }
  return sum.value();
}

// A loaded library is consistent: every key's run lies in the member list and names records
// of the library, every child names one, every move is on the board or the pass.
void check_runtime_library(const RuntimeLibraryRef& library) {
  const RuntimeFormat& format = library.format;
  for (long colour = 0; colour <= 1; ++colour) {
    check(library.key_counts[colour] >= 0 && library.key_counts[colour] <= format.keys_per_colour, "key count");
    for (long key = 1; key <= library.key_counts[colour]; ++key) {
      const KeyIndexEntry& entry = library.key_index(colour, key);
      check(entry.SM >= 0 && entry.SM <= format.members_per_key, "key run length");
      check(entry.DHS >= 0 && entry.DHS + entry.SM - 1 <= library.key_members.last_position(), "key run place");
      for (long p = entry.DHS; p < entry.DHS + entry.SM; ++p)
        check(library.nodes.contains(library.key_members[p]), "a key run names no record");
    }
  }
  for (const std::int32_t id : library.nodes.ids()) {
    check(id <= library.top_id, "a record above the top id");
    const RuntimeNode n = library.nodes.node(id);
    check(n.ZS >= 0 && n.ZS <= kMaxRuntimeChildren, "child count");
    for (long k = 1; k <= n.ZS; ++k) {
      check(library.nodes.contains(n.ZZCC[k]), "a child names no record");
      const PointXY m = n.ZZ[k];
      check((m.x == 0 && m.y == 0) || (m.x >= 1 && m.x <= 19 && m.y >= 1 && m.y <= 19), "a child move off the board");
    }
  }
}

}  // namespace

// The runtime libraries' loader: a good file loads (flag -1) into a consistent library that
// shows nothing, and written back by the program's writer loads as the same library; a bad
// one leaves the library empty (flag and top id 0) with the library's one failure message.
void fuzz_runtime_library(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const std::uint8_t mode = input.byte();
  const RuntimeLibraryRef library = (mode & 1) ? half_game_runtime_ref() : joseki_runtime_ref();
  // The rows the bytes make go into one of the five tables.
  db::DatabaseSchema schema = runtime_library_schema();
  std::rotate(schema.tables.begin(), schema.tables.begin() + (mode >> 1) % schema.tables.size(), schema.tables.end());
  write_input_file(program_path(library.format.file), schema, input);
  record_messages();
  load_runtime_library(library);
  if (library.loaded != -1) {
    check(library.loaded == 0 && library.top_id == 0 && library.nodes.empty() && library.key_counts[0] == 0 &&
              library.key_counts[1] == 0,
          "a failed runtime load left a library");
    check(messages_shown().size() == 1 && messages_shown()[0].rfind(library.format.failure, 0) == 0,
          "a failed runtime load without its message");
    return;
  }
  check(messages_shown().empty(), "a good runtime load showed a message");
  check_runtime_library(library);
  const std::uint64_t loaded = runtime_fingerprint(library);
  write_runtime_file(library.format, read_runtime_file(library.format, {}));
  load_runtime_library(library);
  check(library.loaded == -1 && runtime_fingerprint(library) == loaded, "a runtime library written back loads as another");
}

namespace {

// File names from a few letters, Chinese characters, blanks and dots, with the extensions
// a folder of records holds.
std::string file_name(ByteReader& input) {
  static const char* const pieces[] = {"a", "B", "z", "0", "中", "文", " ", "-", ".", "_"};
  static const char* const endings[] = {".sgf", ".SGF", ".Sgf", ".txt", ".sgf.bak", "", ".orf3", "sgf"};
  const std::uint8_t shape = input.byte();
  std::string name = (shape & 0x80) ? "." : "";
  for (int k = 0, n = 1 + (shape & 7); k < n; ++k) name += pieces[input.byte() % 10];
  return name + endings[(shape >> 3) % 8];
}

bool plain_text(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (u < 0x20 && c != '\r' && c != '\n' && c != '\t')) return false;
  }
  return true;
}

// The text with the first value of every property named CA (its capitals) emptied: a
// stored record says it holds UTF-8.
std::string without_labels(std::string text) {
  for (std::size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
    std::string capitals;
    for (std::size_t at = open; at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1])); --at)
      if (std::isupper(static_cast<unsigned char>(text[at - 1]))) capitals.insert(capitals.begin(), text[at - 1]);
    if (capitals != "CA") continue;
    std::size_t close = open + 1;
    while (close < text.size() && text[close] != ']') close += text[close] == '\\' ? 2 : 1;
    if (close >= text.size()) break;
    text.erase(open + 1, close - open - 1);
  }
  return text;
}

std::string lower_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool sgf_extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && lower_ascii(name.substr(dot + 1)) == "sgf";
}

}  // namespace

// A folder of SGF files converted into a collection: the collection holds exactly the
// folder's visible .sgf files (any case) that are not empty, read as text and are no
// longer than the import reads (the others named in the trace pane), in the order of their names
// without regard to case, each under its name with its text as UTF-8 (a plain ASCII text
// byte for byte); the progress names the last one; the list count is the rows written.
// An unusable name box says "清指定文件名称" and writes nothing.
void fuzz_sgf_folder(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const fs::path folder = scratch_path("fuzz_folder");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  static const char* const boxes[] = {"fuzz", "fuzz.orf3", "fuzz.", "", "a/b", ".."};
  const std::string name_box = boxes[input.byte() % 6];
  // The files: (name, text), the last one taking the rest of the input.
  std::vector<std::pair<std::string, std::string>> files;
  for (int k = 0; k < 6 && !input.empty(); ++k) {
    std::string name = file_name(input);
    std::string text = k == 5 || (input.byte() & 3) == 0 ? std::string(input.rest()) : input.text(255);
    if (std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; })) continue;
    std::ofstream(folder / text_path(name), std::ios::binary) << text;
    files.emplace_back(std::move(name), std::move(text));
  }
  const fs::path out = scratch_path("fuzz_out");
  fs::remove_all(out, ignored);
  fs::create_directories(out);
  record_messages();
  std::string last_told;
  const FolderConversion result =
      convert_sgf_folder(folder, path_text(out), name_box, [&](const std::string& name) { last_told = name; });
  if (!result.written) {
    check(one_message_of({kNoCollectionNameMessage}), "a conversion refused without its message");
    check(fs::is_empty(out), "a refused conversion wrote a file");
    return;
  }
  check(messages_shown().empty(), "a conversion showed a message");
  std::vector<std::pair<std::string, std::string>> expected;
  for (const auto& f : files) {
    if (f.first.front() == '.' || !sgf_extension(f.first) || f.second.empty()) continue;
    // A record whose bytes read as no text, or longer than the import reads, is left out,
    // and the trace pane names it.
    const std::optional<std::string> text = f.second.size() <= kMaxCollectionRecordBytes
                                                ? decode_sgf_text(f.second)
                                                : std::nullopt;
    if (text && utf8_length(*text) <= kMaxSgfCharacters) {
      expected.push_back(f);
      continue;
    }
    const auto names_it = [&](const std::string& line) {
      return line.size() >= f.first.size() && line.compare(line.size() - f.first.size(), f.first.size(), f.first) == 0;
    };
    check(std::count_if(trace_lines().begin(), trace_lines().end(), names_it) == 1,
          "a record left out of a collection without a word");
  }
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return std::pair(lower_ascii(a.first), a.first) < std::pair(lower_ascii(b.first), b.first);
  });
  const std::vector<std::string> names = read_collection_names(result.target);
  check(result.rows == static_cast<long>(names.size()) && collection_lists().collection_count == result.rows,
        "the conversion's count is not the rows written");
  check(names.size() == expected.size(), "the collection does not hold the folder's records");
  for (std::size_t k = 0; k < names.size(); ++k) {
    check(names[k] == expected[k].first, "collection row " + std::to_string(k + 1) + " has another name");
    const std::string text = read_collection_record(result.target, static_cast<long>(k) + 1);
    check(valid_utf8(text), "a collection text is not UTF-8");
    if (plain_text(expected[k].second))
      check(without_labels(text) == without_labels(expected[k].second), "a plain record text changed");
  }
  if (!names.empty()) check(last_told == names.back(), "the progress did not name the last record");
}

}  // namespace orv::fuzz
