#pragma once
// The record and problem editor without widgets (the window is
// records/windows/form_edii_qipu.h). The editor has a board of its own; the user plays a
// line on it, and after every change of the position the node display (show_edit_node)
// follows that line through the record tree under the current problem and shows the node
// reached: its continuations lettered on the board, its comments, its labels and the move
// numbers. The edits of the tree act on that node.
//
// The window copies its boxes (comments, take-back lists) into the fields below before it
// runs a handler and shows the fields again afterwards; fields_changed() tells it when a
// handler changed them.
//
// Opening the editor starts a new, empty record in place of whatever record the program
// held. Closing it with unsaved edits asks first.

#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "board/board_window_model.h"
#include "common/bounded_array.h"

namespace orv {

inline constexpr const char* kRecordEditorClass = "Form_EDII_QIPU";
// current_record_node when the moves on the board leave the tree.
inline constexpr std::int16_t kOffTree = -1000;

inline constexpr const char* kCloseUnsavedRecordQuestion = "棋谱未保存，是否退出？";
inline constexpr const char* kNewFileUnsavedQuestion = "棋谱未保存，是否新建文件？";
inline constexpr const char* kNewFileMessage = "新建成功";
inline constexpr const char* kNoBoardSlotMessage = "没有空闲的棋盘！";

// Who opened the popup menu popmenu_zf.
inline constexpr std::int16_t kPopupChineseBox = 1;
inline constexpr std::int16_t kPopupEnglishBox = 2;
inline constexpr std::int16_t kPopupBoard = 3;

// Labels placed on the board and not stored yet, by column and row.
using PendingLabels = BoundedArray<BoundedArray<std::string, 1, 19>, 1, 19>;

// What a popup item writes into a comment box: the box (kPopupChineseBox or
// kPopupEnglishBox; 0 for none) and the text that replaces the box's selection (at the
// caret when nothing is selected). Line breaks are CR LF, as comments are stored.
struct CommentInsertion {
  std::int16_t box = 0;
  std::string text;
  friend bool operator==(const CommentInsertion&, const CommentInsertion&) = default;
};

// The stock phrases of the popup menu.
enum class PopupPhrase { right_mistake, black_better, white_better, kill, help, kill_help, bad_shape };

// The phrase's text for the menu opened from `popup_target`. The first three go into the
// box that opened the menu (nothing from the board); the others always into the English
// box.
CommentInsertion phrase_insertion(PopupPhrase phrase, std::int16_t popup_target);

class RecordEditor : public BoardWindowModel {
 public:
  // `open_record_import` opens the record import window for a record (never for the
  // joseki tree); 自动转换 calls it.
  RecordEditor(DrawingSurface& board, std::function<void()> open_record_import);

  // The controls' texts.
  std::string Text_sm;  // the node's Chinese comment
  std::string Text_EN;  // its English comment
  // On the position of a problem's setup the two boxes above hold the problem's own text
  // (its root's); the last setup move's own comments stand in two boxes of their own
  // below them, shown only there (setup_comment_shown), and 修改节点 stores both.
  std::string Text_sm_bz;
  std::string Text_EN_bz;
  bool setup_comment_shown = false;
  std::string Text_tm = "1";    // the current problem
  std::string Text_dqss = "0";  // the number of moves on the board
  std::string Combo_back_dao = "5";
  std::string Combo_back_qian = "5";

  // The node reached by the moves on the board: -k (the root of the current problem k)
  // on an empty board, kOffTree when the moves leave the tree.
  std::int16_t current_record_node = kOffTree;
  // Moves 1..numbering_base carry no number; move i shows i - numbering_base.
  std::int16_t numbering_base = 0;
  // -1 while numbering_base comes from a node that restarts the numbering, else 0.
  std::int16_t numbering_restarted = 0;
  // The labels (ZF) of current_record_node as the last display read them.
  std::string current_labels;
  PendingLabels pending_labels{};
  std::int16_t popup_target = 0;
  std::int16_t right_click_x = 0;
  std::int16_t right_click_y = 0;

  std::int16_t editor_slot() const { return window_slot(); }

  // The load after the window's layout: the class's board slot, a new empty record
  // ("新建成功"), a new game, and the board clipboard opened to the board windows.
  void Form_Load();
  // Whether the window may close: asks "棋谱未保存，是否退出？" over unsaved edits.
  bool Form_QueryUnload();

  // A click of the left (or middle) button at (X, Y) twips: on a point it empties the
  // comment boxes and plays the move for the side to move, or shows why it may not.
  void Form_MouseDown(double X, double Y) override;
  // A right click: on a point it empties the comment boxes, remembers the point and
  // returns true, for the window to show the popup menu; off the board false.
  bool Form_RightMouseDown(double X, double Y);

  // 悔期: all moves but the last, replayed from an empty board; with one move or none, a
  // new game.
  void Command_huiqi_Click();
  // 回退到 N: moves 1..N stay (none for N <= 0); refused while the board holds N moves or
  // fewer. 回退前 N: the last N moves go; refused for N < 1 and when none would stay.
  void Command_back_dao_Click();
  void Command_back_qian_Click();
  // 粘贴: the board clipboard's position, drawn; the node display keeps what it showed
  // until the next change of the position.
  void Command_paste_Click();
  // 自动转换: asks first over unsaved edits, opens the record import window and starts a
  // new game.
  void Command_auto_Click();
  // 载入棋谱 / 保存棋谱: the record file buttons (records/record_database.h); a load starts
  // a new game on the record.
  void Command_in_dsk_Click();
  void Command_save_dsk_Click();
  // 新建文件: asks first over unsaved edits; an empty record with problem 1, then a new
  // game and "新建成功".
  void Command_new_js_Click();
  // 新局, and every change of the record or of the problem: a new game on the current
  // problem, which puts the problem's setup stones on the board (as 到摆子 does) when it
  // has any, so that a problem opens on its own position.
  void show_problem_start();

  // The tree and problem edits. 加入节点: the line on the board under the current
  // problem, the part not yet in the tree as new nodes; the first new node takes the two
  // comment boxes. 删除节点: the node reached and everything below it, after asking.
  void Command_jiaru_dsk_Click();
  void Command_del_Click();
  // 增加: a new empty problem in the first free number. 前插: a new empty problem before
  // the current one, the later problems one number up (refused while problem 40 is in
  // use). 前移: the current problem one number forward. 删除: the current problem, after
  // asking; the editor stays on its number, which shows an empty board and refuses edits
  // until another problem is chosen. 下一 / 上一: the next / previous problem in use.
  void Command_add_Click();
  void Command_ins_Click();
  void Command_qianyi_Click();
  void Command_del_tm_Click();
  void Command_next_Click();
  void Command_pre_Click();

  // The annotations of the node reached. 保存字符: the pending labels appended to the
  // node's labels, column by column (the stored string stays current, so a second store
  // appends again). 取消字符: the node's labels removed. 重显手数 / 取消手数: the numbering
  // restart of a branch node set / cleared. 摆子结束 / 摆子取消: the moves on the board
  // counted as the problem's setup / no setup. 到摆子: the setup replayed along the first
  // children. 修改节点: the comment boxes stored in the node whose comments they show (on
  // the setup position the problem's root, and the last setup move from its own boxes).
  void Command_bczf_Click();
  void Command_qxzf_Click();
  void Command_zxss_Click();
  void Command_qxss_Click();
  void Command_bzjs_Click();
  void Command_bzqx_Click();
  void Command_dbz_Click();
  void Command_xiug_Click();
  // The popup menu's letter items ("a".."z") and mark items (△ □ ◇ ☆ ⊙ ※ ◎). Opened from
  // the board they put a pending label on the right-clicked point (a mark on a stone marks
  // its whole string) and draw it; opened from a comment box they return what to write
  // there: the letter, or the mark three times.
  CommentInsertion popmenu_zfaa_Click(const std::string& letter);
  CommentInsertion popmenu_zfts_Click(const std::string& mark);

  // The node display for the move (x, y) just played ((0, 0): none or a pass) on `slot`.
  void show_edit_node(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);
  // The board with the slot's stones and nothing else.
  void show_out_JB_me(std::int16_t slot);
  // A filled disc in `colour` of radius 0.3 cell (print_form_yuan) or 0.25 cell
  // (print_form_XXyuan) on point (zx, zy); nothing for zx = 0.
  void print_form_yuan(std::int16_t zx, std::int16_t zy, Rgb colour);
  void print_form_XXyuan(std::int16_t zx, std::int16_t zy, Rgb colour);

 protected:
  void new_game() override;
  // Every change of the position ends in the node display for the slot's last move.
  void board_redrawn() override;
  // Runs when a handler changed the fields the window shows.
  virtual void fields_changed() {}

 private:
  void take_back_to(long keep, bool through_new_game);
  // The node reached is one of the tree (a freed node, left behind by a deletion until the
  // next display, is not).
  bool at_tree_node() const;
  // The node whose comments the boxes show and 修改节点 stores: the node reached, except
  // on the position of the problem's setup, where the boxes hold the problem's own text
  // (its root's), since the setup moves stand for the problem's position and carry none.
  std::int16_t comment_node() const;
  // The problem's setup moves: the first BZ moves down the first-child chain below its root.
  std::vector<PointXY> setup_moves() const;
  // The moves on the board are setup moves alone (at least one): no move of the problem
  // has been played, and the position shows no last-move mark.
  bool on_setup_stones() const;
  // Refuses an edit of a problem that was deleted; true when it may go on.
  bool current_problem_usable() const;
  void start_problem(std::int16_t problem);
  void put_pending_label(std::int16_t x, std::int16_t y, const std::string& text);
  void refresh();
  void letter_children(std::int16_t node);
  void show_labels(const std::string& zf, BoundedArray<BoundedArray<bool, 1, 19>, 1, 19>& labelled);
  // A filled disc on point (x, y), its radius a part of the grid spacing.
  void disc(std::int16_t x, std::int16_t y, Rgb colour, double radius_in_cells);
  void number_moves(const BoundedArray<BoundedArray<bool, 1, 19>, 1, 19>& labelled);

  std::function<void()> open_record_import_;
};

}  // namespace orv
