#pragma once
// The half-game designer without widgets: its own board (rows 1..12 the working area, a
// click below row 12 a tenuki), the board controls 新局, 悔期, 回退到, 回退前 and PASS, the
// node display that follows the game through the half-game design tree after every change,
// the match view of the computer's half-game matcher, the library's load and save, the
// compile button and the close question. The tree edits are in half_game_editing.h.
//
// The window (windows/form_aad_banju.h) copies its controls' texts into the model before a
// handler and shows the model's fields after it.

#include <cstdint>
#include <optional>
#include <string>

#include "board/board_view.h"
#include "libraries/openings/designer_board.h"
#include "libraries/openings/half_game_editing.h"

namespace orv {

inline constexpr const char* kHalfGameDesignerClass = "Form_AAD_banju";
inline constexpr std::int16_t kHalfGameLastRow = 12;
// The designer's board: the line under row 12 bounds the half-game area.
inline constexpr BoardStyle kHalfGameBoardStyle{50, kHalfGameLastRow};

inline constexpr const char* kNoRuntimeLibraryMessage = "先装入半局定式运行库！";
inline constexpr const char* kCloseUnsavedQuestion = "定式库未保存，是否退出？";
inline constexpr const char* kLoadUnsavedQuestion = "定式库未保存，是否载入？";

// The boxes of the frame 调试定式库 that the node display fills.
struct HalfGameNodeFields {
  std::string Text_dqjdh = "0";  // node id; keeps the last one shown when the game leaves the tree
  std::string Text_dqfq = "0";   // QQ
  std::string Text_dqts = "0";   // TS
  std::string Text_dqps = "0";   // PS
  std::string Text_jjd = "3";    // JJD
  std::optional<Rgb> dqts_colour;  // TS > 0 red, < 0 blue; none: the window's background
};

class HalfGameDesigner : public DesignerBoard {
 public:
  explicit HalfGameDesigner(DrawingSurface& board) : DesignerBoard(board) {}

  HalfGameDesignerState state;
  HalfGameNodeFields fields;
  bool Check_bfpsd = false;  // 摆配势: a click sets the support point instead of playing

  // The load after the window's own layout: the class's slot (kept across openings), the
  // start values, the normal view, the library load and a new game; opens the board
  // clipboard to the other board windows.
  void Form_Load();
  // 载入定式库: asks first when the tree holds unsaved edits; loads, starts a new game and
  // reports the highest node id. The modified flag is cleared, also after a failed load.
  void Command_in_dsk_Click();
  // 保存定式库: Text_dqjdh shows the ids the save passes; a complete save clears the
  // modified flag.
  void Command_save_dsk_Click();

  // The board click: 摆配势 sets the support point; rows 13..19 play a tenuki; otherwise
  // the move is judged and played (an occupied point is offered as the support point).
  // After a display transform every click on the board is refused.
  void Form_MouseDown(double X, double Y) override;
  // The list 配势定式: "1有配" checks the point of the boxes X= and Y= on the board, which
  // is refused after a display transform.
  void Combo_psds_Click(int position);
  // A pass of the side to move without the pass message (refused after a transform).
  void play_tenuki();

  // The frame 设计定式库: the tree edits; the node display runs again after a delete or a
  // move, so the next edit acts on the node the display shows.
  void Command_jiaru_dsk_Click();
  void Command_del_Click();
  void Command_del_kz_Click();
  void Command_move_pri_Click();
  void Command_xiugai_Click();

  // 显示定式 / 显示匹配: the view of the next node display. The match view needs the runtime
  // library in memory.
  void Option_xsds_Click();
  void Option_xspp_Click();
  // 设计库转运行库存贮模式: compiles the tree into the runtime library and its file.
  void Command_SJK_TO_YXK_Click();
  // Whether the window may close: asks when the tree holds unsaved edits. A close always
  // leaves the computer's matcher on all eight symmetries.
  bool Form_QueryUnload();

  // The node display for the move just made ((0, 0) and colour 0: none).
  void show_design_node(std::int16_t x, std::int16_t y, std::int16_t colour);
  // The half-game board (kHalfGameBoardStyle) with the slot's stones and nothing else.
  // The dot, the click sound and the pass message of a move come from the framework's
  // drawing of the played move, which the node display then redraws in this style.
  void show_out_JB_me() override;

 protected:
  // Every change of the game ends in the node display for the slot's last move.
  void board_redrawn() override;
  // Runs whenever the model changed the texts the window shows (fields, state), including
  // in the middle of a save, which lets window events run.
  virtual void fields_changed() {}

 private:
  void refresh_display();
  void show_tree_node();
  void show_match(std::int16_t colour);
  void draw_move_dot(std::int16_t x, std::int16_t y, bool support);
};

}  // namespace orv
