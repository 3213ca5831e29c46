#pragma once
// Editing the half-game design tree (half_game_design_tree() of engine/design_tree.h) from
// the designer's game: adding the game as a line, deleting the reached node or its pass
// child with their subtrees, moving the reached node before its previous sibling, and
// changing its attributes and comments. The edits change the tree in memory only and set
// library_modified; the file changes only through the save (half_game_library.h).
//
// The designer's game is the move list of its board slot (designer_slot); a move (0, 0)
// is a pass. The edits act on current_design_node, the node the designer's node display
// found for that game: 0 the root, -1 when the game has left the tree. A node freed since
// the display ran counts as -1, so no edit ever acts on a freed node.
//
// Every edit is refused, changing nothing, while a load, save or compilation runs on the
// tree (HalfGameTreeBusy throws), and every refusal is a message box.

#include <cstdint>
#include <span>
#include <string>

#include "board/board_state.h"
#include "board/drawing_surface.h"
#include "libraries/openings/library_tree_edits.h"

namespace orv {

inline constexpr std::int32_t kHalfGameCapacityId = 31900;

inline constexpr const char* kSupportPointEmptyMessage = "配势点没有子，请检查！";
inline constexpr const char* kDeletedMessage = "删除成功！";
inline constexpr const char* kBadSupportPointMessage = "请输入正确的配点坐标！";
inline constexpr const char* kNoStoneAtSupportPointMessage = "配点坐标处没有子！";

// The designer's form variables and the texts of the controls the edits read and write.
struct HalfGameDesignerState {
  std::int16_t designer_slot = -1000;
  std::int16_t current_design_node = 0;  // 0 the root, -1 off the tree or in the match view
  std::int16_t library_modified = 0;     // -1 after an edit, 0 after a load or save
  std::int16_t chosen_urgency = 3;       // JJD 1..7 for added and modified nodes
  std::int16_t chosen_stage = 0;         // QQ 0..2
  std::int16_t chosen_situation = 0;     // TS 0, 1, -1
  std::int16_t chosen_ps = 0;            // 1 while a support point is chosen
  PointXY ps_point{-1, -1};              // the support point; -1, -1 none
  std::int16_t auto_added_games = 0;

  // Controls: the comment boxes, the support point boxes, the lists' positions and the
  // check box 仅修改说明, as the window shows them.
  std::string Text_sm;
  std::string Text_EN;
  std::string Text_PSDSX = "10";
  std::string Text_PSDSY = "4";
  int Combo_JJD = 2;
  int Combo_dsfq = 0;
  int Combo_dsts = 0;
  int Combo_psds = 0;
  bool Check_jxgsm = true;
  std::string Text_dqss = "0";
};

// The texts of the attribute lists, in list order.
std::span<const char* const> urgency_list_texts();
std::span<const char* const> stage_list_texts();
std::span<const char* const> situation_list_texts();
std::span<const char* const> support_list_texts();

// Back colours of the lists that show a choice other than the neutral one: stage red,
// situation blue, support red; otherwise the white stone colour.
Rgb stage_list_colour(const HalfGameDesignerState& s);
Rgb situation_list_colour(const HalfGameDesignerState& s);
Rgb support_list_colour(const HalfGameDesignerState& s);

// How far a game follows the tree (library_tree_edits.h).
using HalfGameLineMatch = LibraryLineMatch;
HalfGameLineMatch match_half_game_line(std::span<const PointXY> game);

// The designer's game (the moves of designer_slot).
std::span<const PointXY> designer_game(const HalfGameDesignerState& s);

// 加入定式库: adds the moves beyond the matched part as a line of new nodes; the first
// new node takes the situation and the comments (the boxes are then emptied), every new
// node the stage and urgency, and the node of the support point PS 1. Everything is
// checked before anything changes: a library the save may write ("定式库未载入，无法保存！"
// while a library file exists that the last load did not read), free ids for the whole
// line (the first free id must lie below 31900) and room for one more child at the
// reached node. Returns the number of
// nodes added (0 when refused).
std::int32_t add_game_to_library(HalfGameDesignerState& s);

// The silent add: no message, comment or choice; QQ 0, JJD 3, TS 0, PS 0 on every new
// node; counts the games added in auto_added_games (shown in Text_dqss). Its one message
// is the add's refusal while a library file exists that the last load did not read
// ("定式库未载入，无法保存！"); then it adds nothing.
void auto_add(HalfGameDesignerState& s);

// 删除当前节点 and 删除当前空子: unlink the node (or its first pass child) from its parent
// and free its whole subtree. The current node stays as it was; the window's node display
// runs next. Return true when something was deleted.
bool delete_current_node(HalfGameDesignerState& s);
bool delete_pass_child(HalfGameDesignerState& s);

// 前移当前节点: exchanges the records of the current node and its previous sibling (ids
// stay in their places in the parent's list) and points their children back at them.
bool move_current_node_forward(HalfGameDesignerState& s);

// 修改当前节点: the comments from the boxes; unless 仅修改说明 is ticked also the stage over
// the whole subtree and the situation, support flag and urgency of the node itself.
bool modify_current_node(HalfGameDesignerState& s);

// The four lists' click handlers, with the list's new position.
void choose_urgency(HalfGameDesignerState& s, int position);
void choose_stage(HalfGameDesignerState& s, int position);
void choose_situation(HalfGameDesignerState& s, int position);
// Position 1 takes the point from the X and Y boxes: it must lie on the board and hold a
// stone, else the list goes back to 0非配.
void choose_support(HalfGameDesignerState& s, int position);

// After an add or a modify: urgency 3, situation 0, no support point (the stage stays).
void reset_choices(HalfGameDesignerState& s);

}  // namespace orv
