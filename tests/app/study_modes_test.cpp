// The study display modes on the real main window: the tool refresh and the record overlay
// drawn on the board, in the comment pane and on the Pass button.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "engine/design_tree.h"
#include "game/game_texts.h"
#include "common/program_folder.h"
#include "records/collection_lists.h"
#include "records/record_tree.h"
#include "records/sgf_folder.h"
#include "study/windows/form_open_sgf.h"
#include "study/study_state.h"
#include "tests/app/main_window_fixture.h"

namespace orv {
namespace {

// Each test starts from an empty record tree holding one problem. Problem 1 is rooted at node -1,
// whose parent field FF is 0, and the study state is reset so nothing carries over from an earlier
// test.
class StudyModesTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    empty_record_tree();
    study_state() = StudyState{};
    RecordTreeState& t = record_tree_state();
    t.current_problem = 1;
    t.record_tree[-1].FF = 0;
    t.problem_count = 1;
    t.problem_roots[1] = -1;
  }

  std::int16_t add(std::int16_t parent, std::int16_t x, std::int16_t y) {
    // The new node's FF is its parent and ZX, ZY its point, and append_child adds it to the
    // parent's children, which count from 1. The tests below use the point (0,0) for a pass.
    const std::int16_t n = alloc_tree_node();
    RecordNode& node = record_tree_state().record_tree[n];
    node.FF = parent;
    node.ZX = x;
    node.ZY = y;
    append_child(parent, n);
    return n;
  }

  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  QColor back(const char* name) const { return button(name)->palette().color(QPalette::Button); }
  std::string grid_row(int row) const {
    // Rows count from 1 as the grid's captions number them, and column 1 holds the text.
    return control<QTableWidget>("Mg")->item(row - 1, 1)->text().toStdString();
  }
  // The texts the overlay wrote on the board (the coordinates around it excluded).
  std::vector<std::string> board_texts() const {
    // Each text position is converted to board cells by the cell size in twips. After the small
    // offsets, only texts within 0.5 to 19.5 on both axes are kept, which leaves out the
    // coordinate labels drawn outside the board.
    const double cell = board_view_state().board_cell_twips;
    std::vector<std::string> out;
    for (const DrawOp& op : window->board_surface().operations()) {
      const double x = op.x1 / cell + 0.2;
      const double y = op.y1 / cell + 0.15;
      if (op.kind == DrawOp::Kind::text && x >= 0.5 && x < 19.5 && y >= 0.5 && y < 19.5)
        out.push_back(op.text);
    }
    return out;
  }
};

TEST_F(StudyModesTest, TheToolRefreshFollowsTheModeAndTheLanguage) {
  open(false);
  MainWindowState& mw = main_window_state();

  // In mode 6, Pass and Undo page through the list and the back-3 and back-8 buttons are off. Rows
  // 501 and 503 hold the paging row and the total.
  mw.display_mode = 6;
  window->show_tooL_tool();
  EXPECT_EQ(button("Command_pass")->text().toStdString(), ">下一");
  EXPECT_EQ(button("Command_huiqi")->text().toStdString(), "<上一");
  EXPECT_FALSE(button("Command_goback_3")->isEnabled());
  EXPECT_FALSE(button("Command_goback_8")->isEnabled());
  EXPECT_EQ(grid_row(501), "下一500题");
  EXPECT_EQ(grid_row(503), "总题数目=0");

  // Mode 3 disables Pass, gives Undo its usual caption and clears the paging rows.
  mw.display_mode = 3;
  window->show_tooL_tool();
  EXPECT_FALSE(button("Command_pass")->isEnabled());
  EXPECT_EQ(button("Command_huiqi")->text().toStdString(), "<悔棋");
  EXPECT_EQ(grid_row(501), "");
  EXPECT_FALSE(button("Command_pri_fenzhi")->isEnabled());
  EXPECT_EQ(button("Command_pri_fenzhi")->toolTip().toStdString(), "Previous Branch 上一分支");

  // In mode 2 the branch buttons show the current problem number, 3 here, and the next-problem
  // button turns green.
  mw.display_mode = 2;
  record_tree_state().current_problem = 3;
  window->show_tooL_tool();
  EXPECT_TRUE(button("Command_pass")->isEnabled());
  EXPECT_EQ(button("Command_pri_fenzhi")->text().toStdString(), "<<3");
  EXPECT_EQ(button("Command_next_tm")->text().toStdString(), ">>3");
  EXPECT_EQ(back("Command_next_tm"), QColor(0, 255, 0));
}

TEST_F(StudyModesTest, StepsThroughARecordOnTheBoard) {
  // The tree has two first moves, (4,4) and (16,4). After (4,4) come three answers, (3,3), a pass
  // and (5,5), and after the pass one move, (16,16).
  const std::int16_t b = add(-1, 4, 4);
  record_tree_state().record_tree[b].SM = "星位";
  record_tree_state().record_tree[b].SMEN = "Star point";
  add(b, 3, 3);
  const std::int16_t pass = add(b, 0, 0);
  add(b, 5, 5);
  add(pass, 16, 16);
  add(-1, 16, 4);

  open();
  const QColor normal = back("Command_pass");
  main_window_state().display_mode = 1;
  window->show_tooL_tool();
  window->Command_new_Click();
  // Mode 1 letters each move that can be played next, here the two first moves.
  EXPECT_EQ(board_texts(), (std::vector<std::string>{"A", "B"}));

  click(4, 4);
  // The node's English comment comes first, then a row of stars, then the Chinese comment.
  EXPECT_EQ(debug_text(), "Star point\n\n★★★★★★★★★★\n\n星位");
  // The pass child gets no letter on the board; the Pass button turns red instead, and the played
  // stone shows its number 1.
  EXPECT_EQ(board_texts(), (std::vector<std::string>{"A", "C", "1"}));
  EXPECT_EQ(back("Command_pass"), QColor(255, 0, 0));

  // Playing the pass shows White's pass message and returns the button to its normal colour. The
  // one move after the pass is lettered A.
  button("Command_pass")->click();
  EXPECT_EQ(messages.last_text(), pass_message(kWhite));
  EXPECT_EQ(back("Command_pass"), normal);
  EXPECT_EQ(board_texts(), (std::vector<std::string>{"A", "1"}));

  click(16, 16);
  // The numbers 1 and 3 remain because the pass took number 2, and the current node is the pass's
  // first child.
  EXPECT_EQ(board_texts(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(main_window_state().current_library_node, record_tree_state().record_tree[pass].children[1]);
}

TEST_F(StudyModesTest, AnOnlyPassIsPlayedWithTheUsualBox) {
  // A chain in which a pass is the only answer to (4,4).
  add(add(add(-1, 4, 4), 0, 0), 16, 16);
  open();
  main_window_state().display_mode = 7;
  window->Command_new_Click();
  // In mode 7 that pass is played right after the click, giving two moves and the usual pass
  // message.
  click(4, 4);
  EXPECT_EQ(move_count(), 2);
  EXPECT_EQ(messages.last_text(), pass_message(kWhite));

  // Undo takes back one move and shows no further message.
  button("Command_huiqi")->click();
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(StudyModesTest, TheJosekiViewTakesItsChoicesFromTheGridAndShowsTenukiOnThePassButton) {
  JosekiDesignTree& tree = joseki_design_tree();
  // Node 0 is the root and node 1 its only child, left as a default node. The view shows that
  // child as P and turns the Pass button red.
  DesignNode& root = tree.joseki_design_nodes[0];
  DesignNode& tenuki = tree.joseki_design_nodes[1];
  root.FF = kRootParent;
  root.child_count = 1;
  root.children[1] = 1;
  tenuki = DesignNode{};
  tenuki.FF = 0;
  tree.joseki_design_top_id = 1;
  open(false);
  const QColor normal = back("Command_pass");
  main_window_state().display_mode = 4;
  main_window_state().list_grid_content = 2;
  window->Command_new_Click();
  EXPECT_EQ(grid_row(1), "显示角定式在角1 ⊙");
  EXPECT_EQ(back("Command_pass"), QColor(255, 0, 0));
  EXPECT_EQ(board_texts(), std::vector<std::string>{"P"});

  QTableWidget* grid = control<QTableWidget>("Mg");
  emit grid->cellClicked(8, 1);  // row 9: the colours exchanged
  EXPECT_EQ(grid_row(9), "黑白变⊙");
  // A click at (10,10), off the tree, is still played, and the Pass button returns to normal.
  click(10, 10);
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(back("Command_pass"), normal);
  // The joseki tree is global and the fixture leaves it alone, so the test empties both nodes and
  // the top id itself.
  root = DesignNode{};
  root.FF = kRootParent;
  tenuki = DesignNode{};
  tree.joseki_design_top_id = 0;
}

TEST_F(StudyModesTest, TheKifuItemOpensARecordOrACollectionIntoTheMainWindow) {
  open(false);
  const std::filesystem::path games = folder->path() / "games";
  std::filesystem::create_directories(games);
  test::write_file_bytes(games / "a.sgf", "(;GM[1]C[start];B[pd];W[dd](;B[pp])(;B[dp]))");
  test::write_file_bytes(games / "b.sgf", "(;B[qq])");
  // Gathers the folder's records into a collection named pro, which is later opened as pro.orf3 in
  // the same folder.
  ASSERT_TRUE(convert_sgf_folder(games, games.string(), "pro", {}).written);

  control<QAction>("menu_open_kifu")->trigger();
  ASSERT_NE(Form_open_sgf::loaded(), nullptr);
  // The file dialog double answers with a.sgf. After OPEN the form is gone once the deferred
  // delete runs.
  dialogs.answers.push_back((games / "a.sgf").string());
  Form_open_sgf::loaded()->findChild<QPushButton*>("Command_OPEN")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(Form_open_sgf::loaded(), nullptr);
  EXPECT_EQ(main_window_state().display_mode, 1);
  EXPECT_EQ(board_texts(), std::vector<std::string>{"A"});  // the first move to play

  control<QAction>("menu_open_kifu")->trigger();
  dialogs.answers.push_back((games / "pro.orf3").string());
  Form_open_sgf::loaded()->findChild<QPushButton*>("Command_OPEN")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A collection opens in mode 6 with one grid row per record, each name after a blank.
  EXPECT_EQ(main_window_state().display_mode, 6);
  EXPECT_EQ(grid_row(1), " a.sgf");
  EXPECT_EQ(grid_row(2), " b.sgf");
}

TEST_F(StudyModesTest, TheLocalCourseMenuOpensAFolderOfRecordsThatThePagingRowsPageThrough) {
  collection_lists() = CollectionLists{};
  const std::filesystem::path games = folder->path() / "go" / "go05_Learn_Tesuji_学手筋" / "games";
  std::filesystem::create_directories(games);
  // There are 501 records, one more than a page of 500. The first name is in upper case, and rows
  // 1 and 500 show that the list keeps the names as written.
  for (int n = 1; n <= 501; ++n) {
    const std::string name = (n == 1 ? "TESUJI_" : "tesuji_") + std::to_string(1000 + n) + (n == 1 ? ".SGF" : ".sgf");
    test::write_file_bytes(games / name, "(;GM[1];B[pd]C[problem " + std::to_string(n) + "];W[dd])");
  }
  open();
  dialogs.answers.push_back((games / "TESUJI_1001.SGF").string());
  // The title pane's popup is the local course menu; item 4 is the tesuji collections.
  QAction* tesuji = new QAction("Tesuji", control<QMenu>("menu_xuexi_XUEXI"));
  tesuji->setObjectName("MENU_POP_JC0(4)");
  control<QMenu>("menu_xuexi_XUEXI")->addAction(tesuji);
  tesuji->trigger();

  ASSERT_EQ(dialogs.requests.size(), 1u);
  // The dialog starts in the canonical path of the course folder, the parent of games.
  EXPECT_EQ(dialogs.requests[0].start_folder,
            path_text(std::filesystem::weakly_canonical(games.parent_path())));
  EXPECT_EQ(main_window_state().display_mode, 6);
  EXPECT_EQ(grid_row(1), " TESUJI_1001.SGF");
  EXPECT_EQ(grid_row(500), " tesuji_1500.sgf");
  EXPECT_EQ(grid_row(501), "NEXT 500");
  EXPECT_EQ(grid_row(503), "Total=501");
  EXPECT_EQ(button("Command_pass")->text().toStdString(), ">Next");

  QTableWidget* grid = control<QTableWidget>("Mg");
  // Row 501 turns to the next page, which holds only the 501st record, so its row 2 is empty.
  emit grid->cellClicked(500, 1);  // row 501
  EXPECT_EQ(messages.last_text(), "next  500");
  EXPECT_EQ(grid_row(1), " tesuji_1501.sgf");
  EXPECT_EQ(grid_row(2), "");

  // Row 1 opens that record in mode 6, with its name in Text_NOW and its first move lettered.
  emit grid->cellClicked(0, 1);
  EXPECT_EQ(main_window_state().display_mode, 6);
  EXPECT_EQ(control<QLineEdit>("Text_NOW")->text().toStdString(), " tesuji_1501.sgf");
  EXPECT_EQ(board_texts(), std::vector<std::string>{"A"});  // the record's first move to play

  emit grid->cellClicked(1, 1);  // past the last entry: nothing at all
  EXPECT_EQ(control<QLineEdit>("Text_NOW")->text().toStdString(), " tesuji_1501.sgf");
}

}  // namespace
}  // namespace orv
