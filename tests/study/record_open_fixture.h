#pragma once
// The fixture of the record-open tests: a main window that records what opening a record
// asks of it, the record tree as rows, and record files of each kind made in a temporary
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "board/slots.h"
#include "game/main_window_state.h"
#include "records/collection_lists.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "records/sgf_folder.h"
#include "records/sgf_import.h"
#include "study/record_open.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

namespace fs = std::filesystem;

inline constexpr const char* kVariations = "(;GM[1]C[start];B[pd];W[dd](;B[pp];W[dp])(;B[dp]))";

// The main window as opening a record drives it: every call, in order.
class RecordingMainWindow final : public RecordOpenWindow {
 public:
  void show_tooL_tool() override { calls.push_back("show_tooL_tool"); }
  void Command_new_Click() override {
    calls.push_back("Command_new_Click");
    mode_at_new_game = main_window_state().display_mode;
    trace_at_new_game = trace_lines ? trace_lines->size() : 0;
  }
  const std::vector<std::string>* trace_lines = nullptr;  // the trace pane's lines, when told
  std::size_t trace_at_new_game = 0;                      // how many it held at the new game
  bool OPEN_qipu_orf3(const std::string& path) override {
    calls.push_back("OPEN_qipu_orf3 " + fs::path(path).filename().string());
    return collection_opens;
  }
  void set_Timer_ztm_interval(int interval_ms) override {
    calls.push_back("set_Timer_ztm_interval " + std::to_string(interval_ms));
  }
  std::vector<std::string> calls;
  std::int16_t mode_at_new_game = -1;
  bool collection_opens = true;
};

// Nodes in use, as (node, parent, x, y, comment), for comparing whole trees.
using NodeRow = std::tuple<int, int, int, int, std::string>;
inline std::vector<NodeRow> tree_rows() {
  const RecordTreeState& t = record_tree_state();
  std::vector<NodeRow> rows;
  for (int n = kFirstRecordNode; n <= t.record_top_node; ++n) {
    const RecordNode& node = t.record_tree[n];
    if (!node.is_free()) rows.emplace_back(n, node.FF, node.ZX, node.ZY, node.SM);
  }
  return rows;
}

class RecordOpenTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    empty_record_tree();
    record_tree_state().current_problem = 1;
    collection_lists() = CollectionLists{};
    board_state().main_slot = allocate_board_slot();
    kifu = folder->path() / "kifu";
    fs::create_directories(kifu);
  }

  std::string file(const std::string& name, const std::string& text) {
    const fs::path p = kifu / name;
    write_file_bytes(p, text);
    return p.string();
  }

  // A record database holding the import of `sgf`; the tree is emptied again afterwards.
  std::string record_database(const std::string& name, const std::string& sgf) {
    SgfImportOptions options;
    EXPECT_TRUE(import_sgf_text(sgf, options).ok());
    const std::string path = (kifu / name).string();
    write_record_database(path, 77);
    empty_record_tree();
    return path;
  }

  std::string collection(const std::string& name) {
    const fs::path games = kifu / "games";
    fs::create_directories(games);
    write_file_bytes(games / "a.sgf", "(;B[pd];W[dd])");
    write_file_bytes(games / "b.sgf", kVariations);
    EXPECT_TRUE(convert_sgf_folder(games, games.string(), name, {}).written);
    messages.shown.clear();
    collection_lists() = CollectionLists{};
    return (games / (name + ".orf3")).string();
  }

  // A record already loaded in record mode, as the main window shows one.
  void load_former_record() {
    ASSERT_TRUE(import_sgf_text("(;B[cc];W[qq];B[qc])", {}).ok());
    main_window_state().display_mode = 1;
    former = tree_rows();
  }

  RecordingMainWindow window;
  fs::path kifu;
  std::vector<NodeRow> former;
};

}  // namespace orv::test
