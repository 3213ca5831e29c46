// The other readers of SGF texts: the board windows' moves-only reader, the import into the
// corner-joseki design tree, and a record text taken from a collection into the import.

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_state.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "engine/design_tree.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tree_checks.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/joseki/joseki_import.h"
#include "records/collection_database.h"
#include "records/record_tree.h"
#include "common/text_encoding.h"
#include "records/sgf_charset.h"
#include "records/sgf_charset_choice.h"
#include "records/sgf_import.h"
#include "records/sgf_main_line.h"
#include "records/sgf_text.h"
#include "study/record_open.h"
#include "study/study_state.h"
#include "tests/support/sgf_charset_corpus.h"

namespace orv::fuzz {

namespace {

constexpr const char* kMovesFormatMessage = "棋谱格式错误！";

bool on_board(PointXY move) { return move.x >= 1 && move.x <= 19 && move.y >= 1 && move.y <= 19; }

// The slot's loaded record: at most 1,000 moves, each on the board or the pass, the first
// a stone (leading passes are dropped).
void check_replay(std::int16_t slot, const char* what) {
  const BoardState& b = board_state();
  const long count = b.slot_replay_count[slot];
  check(count >= 0 && count <= kMaxMoves, std::string(what) + ": move count");
  for (long i = 1; i <= count; ++i) {
    const PointXY move = b.slot_replay_moves[slot][i];
    check(on_board(move) || (move.x == 0 && move.y == 0), std::string(what) + ": move " + std::to_string(i));
  }
  if (count > 0) check(on_board(b.slot_replay_moves[slot][1]), std::string(what) + ": a leading pass kept");
}

std::vector<PointXY> replay_of(std::int16_t slot) {
  const BoardState& b = board_state();
  std::vector<PointXY> moves;
  for (long i = 1; i <= b.slot_replay_count[slot]; ++i) moves.push_back(b.slot_replay_moves[slot][i]);
  return moves;
}

}  // namespace

// The moves-only reader of the board windows (load_sgf_moves): whatever the file, the slot's
// record holds at most 1,000 moves on the board or passes and no other slot changes; a file
// it refuses says "棋谱格式错误！" once. The moves read, written by the windows' own writer
// and read again, are the same moves.
void fuzz_sgf_moves(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const auto slot = static_cast<std::int16_t>(input.byte() % 102 - 1);
  const auto other = static_cast<std::int16_t>(slot == 100 ? 99 : slot + 1);
  BoardState& b = board_state();
  b.slot_replay_count[other] = 2;
  b.slot_replay_moves[other][1] = {4, 4};
  b.slot_replay_moves[other][2] = {16, 16};
  const auto file = scratch_path("fuzz_moves.sgf");
  write_input_file(file, {}, input);
  record_messages();
  load_sgf_moves(path_text(file), slot);
  check(messages_shown().empty() || one_message_of({kMovesFormatMessage}), "moves reader messages");
  check_replay(slot, "moves read");
  check(b.slot_replay_count[other] == 2 && b.slot_replay_moves[other][2] == PointXY{16, 16},
        "the moves reader changed another slot");
  if (!messages_shown().empty()) return;

  const std::vector<PointXY> read = replay_of(slot);
  for (std::size_t i = 0; i < read.size(); ++i) b.slot_moves[slot][static_cast<long>(i) + 1] = read[i];
  const auto again = scratch_path("fuzz_moves_again.sgf");
  check(write_sgf_main_line(again, slot, static_cast<std::int16_t>(read.size())).empty(), "the moves were not written");
  load_sgf_moves(path_text(again), slot);
  check(messages_shown().empty() && replay_of(slot) == read, "moves written back read as other moves");
}

namespace {

// Back to the root alone, as the program starts.
void empty_joseki_tree() {
  JosekiDesignTree& tree = joseki_design_tree();
  for (std::int32_t id = 1; id <= tree.joseki_design_top_id; ++id)
    if (tree.joseki_design_nodes[id].FF != kFreeNode) release_joseki_node(id);
  tree.joseki_design_nodes[0].child_count = 0;
  tree.joseki_design_top_id = 0;
}

// A game with variations, a pass and comments, as a library the designer has built.
constexpr const char* kLibraryGame =
    "(;GM[1]SZ[19];B[pd]C[小目](;W[qf];B[nc]C[一间低夹](;W[rd];B[qc])(;W[qj]))"
    "(;W[nc];B[qf]C[二间高夹];W[])(;W[dd];B[dp]))";

// The bytes of the design library the import meets: the library game imported into the
// empty tree, with comments and assessments on its nodes, saved as the designer saves it.
// Made once per run.
const std::string& library_bytes() {
  static const std::string bytes = [] {
    empty_joseki_tree();
    JosekiImportCounter counter;
    check(import_sgf_text_into_joseki(kLibraryGame, {}, counter).ok(), "the library game does not import");
    JosekiDesignTree& tree = joseki_design_tree();
    for (std::int32_t id = 1; id <= tree.joseki_design_top_id; ++id) {
      DesignNode& node = tree.joseki_design_nodes[id];
      if (node.FF == kFreeNode) continue;
      node.SMEN = "node " + std::to_string(id);
      node.TS = static_cast<std::int16_t>(id % 5);
      node.QQ = static_cast<std::int16_t>(id % 3);
    }
    check(save_joseki_design_library().has_value(), "the library was not saved");
    std::ifstream in(program_path(kJosekiDesignFile), std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }();
  return bytes;
}

// The library loaded afresh, so that every input meets the same tree of several lines.
void load_library() {
  const std::string& bytes = library_bytes();
  std::ofstream(program_path(kJosekiDesignFile), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  load_joseki_design_library(0);
  check(joseki_design_tree().joseki_design_loaded == -1, "the library does not load");
}

long used_joseki_nodes() {
  const JosekiDesignTree& tree = joseki_design_tree();
  long used = 0;
  for (std::int32_t id = 1; id <= kJosekiDesignMaxId; ++id) used += tree.joseki_design_nodes[id].FF != kFreeNode;
  return used;
}

void check_joseki_import_tree(const char* what) {
  auto& nodes = joseki_design_tree().joseki_design_nodes;
  check_tree(design_tree_view(nodes, kJosekiDesignMaxId, kMaxDesignChildren), what);
  for (std::int32_t id = 1; id <= joseki_design_tree().joseki_design_top_id; ++id)
    if (nodes[id].FF != kFreeNode) check(on_board_or_pass(nodes[id].ZX, nodes[id].ZY), std::string(what) + ": a move off the board");
}

}  // namespace

// An SGF text into the corner-joseki design tree ("auto add"), which holds a library of
// several lines loaded afresh before each input: an import adds exactly the nodes it
// counts, every one on a path from the root with a move on the board or a pass, and ends
// with "新加到定式库" and that count; the same text imported again adds nothing. A text
// that does not parse shows its one message and leaves the tree (the library) as it was;
// a merge that fails says "error错误" and keeps a sound tree.
void fuzz_joseki_import(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const SgfImportOptions options = import_options(input.byte());
  const std::string_view text = input.rest();
  record_messages();
  load_library();
  const long used_before = used_joseki_nodes();
  const std::uint64_t before = design_fingerprint(joseki_design_tree().joseki_design_nodes, kJosekiDesignMaxId);
  record_messages();
  JosekiImportCounter counter;
  const SgfImportResult result = import_sgf_text_into_joseki(text, options, counter);
  switch (result.status) {
    case SgfImportStatus::imported: {
      check(messages_shown().size() == 1 &&
                messages_shown()[0].rfind(kJosekiImportAddedMessage + std::to_string(counter.joseki_nodes_added), 0) == 0,
            "a joseki import without its count");
      check(used_joseki_nodes() == used_before + counter.joseki_nodes_added,
            "a joseki import added other nodes than it counted");
      check_joseki_import_tree("imported joseki tree");
      const std::uint64_t imported = design_fingerprint(joseki_design_tree().joseki_design_nodes, kJosekiDesignMaxId);
      JosekiImportCounter again;
      record_messages();
      check(import_sgf_text_into_joseki(text, options, again).ok() && again.joseki_nodes_added == 0 &&
                design_fingerprint(joseki_design_tree().joseki_design_nodes, kJosekiDesignMaxId) == imported,
            "a joseki import repeated changed the tree");
      break;
    }
    case SgfImportStatus::parse_failed:
      check(messages_shown().size() == 1, "a refused joseki import without its message");
      check(design_fingerprint(joseki_design_tree().joseki_design_nodes, kJosekiDesignMaxId) == before,
            "a refused joseki import changed the tree");
      break;
    case SgfImportStatus::merge_failed:
      check(!messages_shown().empty() && messages_shown().back() == kImportFailedMessage,
            "a failed joseki import without its message");
      check_joseki_import_tree("joseki tree after a failed import");
      break;
    case SgfImportStatus::busy:
      check(false, "a joseki import found the tree busy");
  }
  empty_joseki_tree();
}

namespace {

// The main window as opening a record uses it: it counts the record starts.
class RecordWindow : public RecordOpenWindow {
 public:
  int started = 0;
  void show_tooL_tool() override {}
  void Command_new_Click() override { ++started; }
  bool OPEN_qipu_orf3(const std::string&) override { return true; }
  void set_Timer_ztm_interval(int) override {}
};

bool plain_ascii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return false;
  return true;
}

}  // namespace

// A record text taken from a collection into the import (the collection list's entries): a
// record that opens gives a sound tree with problem 1 current and the main window started
// once, the same tree as the text imported from a file; one that does not shows one message
// and leaves the former record and the main window as they were.
void fuzz_collection_import(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const auto file = scratch_path("fuzz_import.orf3");
  write_input_file(file, collection_database_schema(), input);
  study_state().collection_database_path = path_text(file);
  study_state().remembered_corner_switch = 1;
  SgfImportOptions options;
  options.ui_language = interface_language();
  for (long n = 1; n <= 3; ++n) {
    const std::uint64_t before = record_fingerprint();
    RecordWindow window;
    record_messages();
    if (!OPEN_qipu_orf3_NM(n, window)) {
      check(messages_shown().size() == 1, "a collection record refused without one message");
      check(window.started == 0, "a refused collection record started the main window");
      check(record_fingerprint() == before, "a refused collection record changed the tree");
      continue;
    }
    check(messages_shown().empty(), "a collection record opened with a message");
    check(window.started == 1 && record_tree_state().current_problem == 1, "a collection record not started");
    check_record_tree("collection record tree");
    const std::string text = read_collection_record(file, n);
    if (!plain_ascii(text)) continue;
    // Plain ASCII reads the same whatever the decoding, so the file import must agree.
    const std::uint64_t opened = record_fingerprint();
    const auto sgf = scratch_path("fuzz_import.sgf");
    std::ofstream(sgf, std::ios::binary) << text;
    check(import_sgf_file(path_text(sgf), options).ok() && record_fingerprint() == opened,
          "a collection record and the same text from a file gave two trees");
  }
}

namespace {

// Whatever the bytes, every charset decodes them to valid UTF-8 whose structure (values,
// nodes, branches) is that of the bytes read as characters of the charset, so no reading
// moves the end of a value; the characters counted as perhaps misread beside the bad bytes
// are no more than there are; the charset chosen from the bytes never makes a value swallow a
// delimiter; the games of a collection settle alike on one worker and on several; and the
// file's text is valid UTF-8.
void check_charset_decodings(std::string_view bytes) {
  for (const SgfCharset charset : {SgfCharset::utf8, SgfCharset::windows_1252, SgfCharset::gb18030, SgfCharset::big5,
                                   SgfCharset::shift_jis, SgfCharset::euc_kr, SgfCharset::euc_jp}) {
    const std::string name(sgf_charset_name(charset));
    const DecodedSgfBytes decoded = decode_sgf_charset(bytes, charset);
    check(is_valid_utf8(decoded.text), name + ": the decoded text is no UTF-8");
    check(sgf_structure(SgfCharset::utf8, decoded.text) == sgf_structure(charset, bytes),
          name + ": the decoded text cuts other values than the bytes");
    check(decoded.replaced <= bytes.size(), name + ": more bytes replaced than read");
    check(misread_beside_bad_bytes(bytes, charset, decoded) + decoded.bad_at.size() <= bytes.size(),
          name + ": more characters counted as perhaps misread than bytes read");
  }
  check(settle_sgf_charset(bytes, 3) == settle_sgf_charset(bytes, 1),
        "the games settled on three workers otherwise than on one");
  if (const std::optional<std::string> text = decode_sgf_text(bytes))
    check(is_valid_utf8(*text), "the file's text is no UTF-8");
}

constexpr unsigned char kRawCharsetInput = 0xFF;
constexpr unsigned char kCollectionInput = 0xFE;
constexpr unsigned char kFirstLabelCollectionInput = 0xFD;

}  // namespace

// The charset of SGF files. The first byte chooses the form: 0xFF, the rest are a file's
// bytes, through the decoding checks above; any other, the rest drive the corpus generator
// (tests/support/sgf_charset_corpus.h) to a record of known moves and texts in a charset, of a
// kind, written without CA[] (first byte % 4 == 0), with its own (1), with another charset's
// (2) or all three ways (3); with bit 2 of the first byte set, the record is damaged as the
// bytes choose, where they choose (stray bytes, a lead byte before a value's end, a cut, a
// bracket, a second game in another charset, a root without ";"). Each file goes through the
// decoding checks, and the program's reading of it must give every move the damage leaves
// (every move, or those that ended before a cut) and, where the text is promised (GB2312,
// GBK and GB18030 unless a wrong CA[] still fits the bytes, any charset under its right CA[],
// Latin with accented initials), every text outside the damaged value as written, each stray
// byte as one U+FFFD; a right CA[] is read as it says; a wrong CA[] whose decoders read every
// byte alike is kept and reads as they read it; a collection's first game reads as it does
// alone. With bit 3 of the first byte set, an undamaged file (not UTF-8 with a stray byte of
// its own) also gets one stray byte where the bytes choose: no move is lost, no text shows a
// C1 control, a right CA[] is kept and a line that counts damage counts every character lost
// (under the right CA[], and without one in the Chinese set). First byte 0xFE: the rest drive
// a collection of two to four games in different charsets, the first ASCII, each under its
// own CA[] or none, and every game comes back with its moves and texts; 0xFD: two to four
// games of one double-byte charset with its CA[] in the first game only, every game read by
// it.
void fuzz_sgf_charset(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const unsigned char form = input.empty() ? 3 : static_cast<unsigned char>(input[0]);
  const std::string_view rest = input.empty() ? input : input.substr(1);
  if (form == kRawCharsetInput) {
    check_charset_decodings(rest);
    return;
  }
  test::ByteChoices choices(rest);
  if (form == kCollectionInput) {
    const test::CorpusCollection collection = test::make_corpus_collection(choices);
    check_charset_decodings(collection.bytes);
    const test::CollectionVerdict verdict = test::judge_corpus_collection(collection);
    check(verdict.all_right(), "a game of a collection misread: " + verdict.difference);
    return;
  }
  if (form == kFirstLabelCollectionInput) {
    // The double-byte charsets: every one of kStrayByteCharsets but UTF-8, the last.
    const auto charset = test::kStrayByteCharsets[choices.below(std::size(test::kStrayByteCharsets) - 1)];
    const test::CorpusCollection collection = test::make_first_label_collection(charset, choices);
    check_charset_decodings(collection.bytes);
    SgfTextReading how;
    const test::CollectionVerdict verdict = test::judge_corpus_collection(collection, &how);
    check(verdict.all_right(), "a game after the first game's CA[] misread: " + verdict.difference);
    check(how.other_games.empty(), "a game after the first game's CA[] read in another charset");
    return;
  }
  const test::CorpusCase c = test::any_corpus_case(choices, (form & 4) != 0);
  for (const test::CorpusFile& file : c.files) {
    if (form % 4 != 3 && static_cast<unsigned>(file.ca_case) != form % 4) continue;
    check_charset_decodings(file.bytes);
    const test::CorpusVerdict verdict = test::judge_corpus_file(c, file);
    check(verdict.moves_right, "moves lost: " + test::describe_corpus_failure(c, file, verdict));
    check(verdict.texts_right || !verdict.text_promised,
          "promised text misread: " + test::describe_corpus_failure(c, file, verdict));
    check(verdict.ca_kept && !verdict.said_does_not_fit,
          "the right CA not kept: " + test::describe_corpus_failure(c, file, verdict));
    check(verdict.label_kept, "a wrong CA that fits not kept: " + test::describe_corpus_failure(c, file, verdict));
    check(!verdict.clean_with_line, "a clean file gets a line: " + test::describe_corpus_failure(c, file, verdict));
    // One stray byte more: a record of UTF-8 with a stray Latin-1 byte of its own then holds
    // two, which is no longer the damage of one stray byte.
    if ((form & 8) != 0 && !file.spans.empty() && c.charset != test::CorpusCharset::utf8_stray) {
      const std::vector<std::size_t> positions = test::stray_byte_positions(file);
      const std::size_t at = positions[choices.below(positions.size())];
      const test::StrayByteVerdict stray =
          test::judge_stray_byte(c, file, at, static_cast<char>(0x80 + choices.below(128)));
      check(stray.moves_right, "a stray byte lost moves: " + stray.difference);
      check(!stray.c1_control, "a stray byte shows as a C1 control: " + stray.difference);
      check(stray.label_kept, "a stray byte dropped the right CA: " + stray.difference);
      // The line bounds the characters lost where it has a bad byte or a likely misreading to
      // speak of; a stray byte that leaves the text reading cleanly, and likelier so than with
      // the stray byte (inside 똠, 8C 63 in code page 949, it makes 뚥 and "c"), shows nothing
      // for it to count.
      if ((file.ca_case == test::CaCase::right ||
           (file.ca_case == test::CaCase::none && test::chinese_charset(c.charset))) &&
          stray.counted > 0)
        check(stray.counted >= stray.lost, "a stray byte lost " + std::to_string(stray.lost) + " characters, " +
                                               std::to_string(stray.counted) + " counted: " + stray.difference);
    }
    check(verdict.first_game_as_alone,
          "a collection's first game read otherwise than alone: " + test::describe_corpus_failure(c, file, verdict));
  }
}

}  // namespace orv::fuzz
