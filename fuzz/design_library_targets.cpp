// The three design-library loaders: the corner-joseki and half-game design libraries and
// the opening list with its sub-libraries.

#include <numeric>
#include <string>

#include "common/program_folder.h"
#include "engine/design_tree.h"
#include "engine/library_texts.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tree_checks.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/openings/half_game_library.h"
#include "libraries/openings/opening_library.h"

namespace orv::fuzz {

namespace {

std::uint64_t joseki_fingerprint() {
  return design_fingerprint(joseki_design_tree().joseki_design_nodes, kJosekiDesignMaxId);
}

std::uint64_t half_game_fingerprint() {
  return design_fingerprint(half_game_design_tree().half_game_design_nodes, kHalfGameDesignMaxId);
}

}  // namespace

// A good load leaves a tree whose every node is on a path from the root and whose moves
// are on the board; a failed one says "角定式库格式错误！" and leaves the tree as it was.
void fuzz_joseki_library(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const auto language = static_cast<std::int16_t>(input.byte() & 1);
  write_input_file(program_path(kJosekiDesignFile), joseki_design_schema(), input);
  JosekiDesignTree& tree = joseki_design_tree();
  const std::uint64_t before = joseki_fingerprint();
  record_messages();
  load_joseki_design_library(language);
  if (tree.joseki_design_loaded == -1) {
    check(messages_shown().empty(), "a good joseki load showed a message");
    check(tree.joseki_design_nodes[0].FF == kRootParent, "joseki root");
    auto& nodes = tree.joseki_design_nodes;
    check_tree(design_tree_view(nodes, kJosekiDesignMaxId, kMaxDesignChildren), "joseki tree");
    for (long id = 1; id <= tree.joseki_design_top_id; ++id)
      if (nodes[id].FF != kFreeNode)
        check(on_board_or_pass(nodes[id].ZX, nodes[id].ZY), "joseki move of node " + std::to_string(id));
    return;
  }
  check(one_message_of({kJosekiFormatMessage}), "a failed joseki load without its message");
  check(tree.joseki_design_top_id == 0, "joseki top id after a failed load");
  check(joseki_fingerprint() == before, "a failed joseki load changed the tree");
}

// A good load leaves a tree of nodes reaching the root; a failed one shows one of the
// library's own messages, counts nothing as loaded and leaves the tree as it was.
void fuzz_half_game_library(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const auto language = static_cast<std::int16_t>(input.byte() & 1);
  write_input_file(program_path(kHalfGameDesignFile), half_game_design_schema(), input);
  HalfGameDesignTree& tree = half_game_design_tree();
  const std::uint64_t before = half_game_fingerprint();
  record_messages();
  load_half_game_design_library(language);
  if (tree.half_game_design_loaded == -1) {
    check(messages_shown().empty(), "a good half-game load showed a message");
    auto& nodes = tree.half_game_design_nodes;
    check(nodes[0].FF == kRootParent, "half-game root");
    check_tree(design_tree_view(nodes, kHalfGameDesignMaxId, kMaxDesignChildren), "half-game tree");
    for (long id = 1; id <= kHalfGameDesignMaxId; ++id)
      if (nodes[id].FF != kFreeNode)
        check(on_board_or_pass(nodes[id].ZX, nodes[id].ZY), "half-game move of node " + std::to_string(id));
    return;
  }
  check(one_message_of({kHalfGameFormatMessage, kHalfGameNoRootMessage, kHalfGameOrphanMessage}),
        "a failed half-game load without its message");
  check(tree.half_game_design_top_id == 0, "half-game top id after a failed load");
  check(half_game_fingerprint() == before, "a failed half-game load changed the tree");
}

namespace {

void check_opening_load(const char* what) {
  OpeningLibrary& lib = opening_library();
  if (lib.opening_loaded == -1) {
    check(messages_shown().empty(), std::string(what) + ": a good load showed a message");
    auto& nodes = lib.opening_nodes;
    check(nodes[0].FF == -2, std::string(what) + ": root");
    check_tree(design_tree_view(nodes, kOpeningMaxId, kOpeningMaxChildren), what);
    for (long id = 1; id <= kOpeningMaxId; ++id)
      if (nodes[id].FF != -1)
        check(on_board_or_pass(nodes[id].ZX, nodes[id].ZY), std::string(what) + ": move of node " + std::to_string(id));
    return;
  }
  check(one_message_of({kOpeningFormatMessage, kOpeningOrphanMessage, kMissingDatabaseMessage}),
        std::string(what) + ": a failed load without its message");
}

}  // namespace

// Even first byte: the input is a sub-library, loaded by its name. Odd: it is the opening
// list, and every entry it names is then loaded as a user choosing it would.
void fuzz_opening_library(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  scratch_folder();
  const std::uint8_t mode = input.byte();
  const auto language = static_cast<std::int16_t>((mode >> 1) & 1);
  OpeningLibrary& lib = opening_library();
  if ((mode & 1) == 0) {
    write_input_file(program_path("data/fuzz.orv2"), opening_library_schema(), input);
    record_messages();
    load_opening_library("fuzz.orv2", language);
    check_opening_load("opening sub-library");
    return;
  }
  write_input_file(program_path(kOpeningNamesFile), opening_names_schema(), input);
  record_messages();
  load_opening_names();
  check(messages_shown().empty(), "the opening list showed a message");
  check(lib.opening_name_count >= 0 && lib.opening_name_count <= 30, "opening list count");
  for (long entry = 0; entry <= lib.opening_name_count; ++entry) {
    record_messages();
    load_opening_library(opening_file_name_of(lib.opening_names[entry]), language);
    check_opening_load("opening entry");
  }
}

}  // namespace orv::fuzz
