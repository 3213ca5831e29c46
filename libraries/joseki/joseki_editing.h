#pragma once
// Editing the corner-joseki design tree (joseki_design_tree() of engine/design_tree.h)
// from the joseki designer: adding the designer's game as a line, modifying the reached
// node, deleting it with its subtree, moving it before its previous sibling, and the
// attribute lists whose choices the add and the modify store. The edits change the tree
// in memory and set the designer's library_unsaved (joseki_design_library.h); the file
// changes only through the save.
//
// The designer's game is the move list of its board slot; a move (0, 0) is a pass. The
// edits act on current_design_node, the node the designer's display found for that game:
// 0 the root, -1 when the game has left the tree. A node freed since the display ran
// counts as -1, so no edit ever acts on a freed node.
//
// Every edit either completes or is refused before anything changes: an add while a
// library file exists that the last load did not read (no save could keep the line), an
// add that would give a node a 41st child or run out of ids on the way, and a modify with a reference
// code that is no code, change nothing. Every edit is refused while a load, save, import
// or compilation holds the tree.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/drawing_surface.h"
#include "libraries/joseki/joseki_design_library.h"

namespace orv {

// The first free id from which the add refuses to grow the tree.
inline constexpr std::int32_t kJosekiCapacityId = 319900;
// The add saves by itself once the highest id has grown by more than this since the last
// load or save.
inline constexpr std::int32_t kJosekiAutoSaveGrowth = 300;

inline constexpr const char* kJosekiModifyQuestion = "确实要修改当前节点和全部子孙节点么？";
inline constexpr const char* kJosekiDeleteQuestion = "确实要删除当前节点和全部子孙节点么？";
inline constexpr const char* kJosekiRootModifyMessage = "根节点无法修改！";
inline constexpr const char* kJosekiRootDeleteMessage = "根节点无法删除！";
inline constexpr const char* kJosekiModifiedMessage = "当前节点已经修改=";
// A reference code must name a node that a library can hold.
inline constexpr const char* kJosekiBadReferenceMessage = "引用码必须是0到320000的整数！";

// The designer's choices and the controls the edits read and write.
struct JosekiDesignerState {
  std::int16_t designer_slot = -1000;
  std::int32_t current_design_node = 0;  // 0 the root, -1 off the tree
  std::int16_t chosen_urgency = 3;       // JJD 1..5 of added and modified nodes
  std::int16_t chosen_period = 0;        // QQ 0..2
  std::int16_t chosen_assessment = 0;    // TS 0..4
  std::int16_t min_boundary_x = 0;       // read by nothing
  std::int16_t min_boundary_y = 0;
  std::string current_marks;             // the mark string being edited for the node

  // Controls: the comment boxes, the reference code box, the lists' positions and texts
  // and the check box 仅修改说明, as the window shows them.
  std::string TEXT_CN;
  std::string Text_EN;
  std::string Text_yym = "0";
  int Combo_JJD = 2;
  int Combo_dsfq = 0;
  int Combo_dsts = 0;
  std::string Combo_MBZXBJYQ_X = "0";
  std::string Combo_MBZXBJYQ_Y = "0";
  bool Check_jxgsm = true;
};

// The texts of the lists, in list order.
std::span<const char* const> joseki_urgency_texts();
std::span<const char* const> joseki_period_texts();
std::span<const char* const> joseki_assessment_texts();
std::span<const char* const> joseki_boundary_texts();

// The background of 定式分期: red while a period other than 0 is chosen, else the white
// stone colour.
Rgb joseki_period_list_colour(const JosekiDesignerState& s);

// The designer's game (the moves of designer_slot).
std::span<const PointXY> joseki_designer_game(const JosekiDesignerState& s);

// The current node, or -1 when the game has left the tree or the node has been freed.
std::int32_t joseki_current_node(const JosekiDesignerState& s);

// 加入: adds the moves beyond the matched part as a line of new nodes below the node where
// the match stops; refused first ("定式库未载入，无法保存！") while
// joseki_library_file_unread(), since the save would not keep the line. Every new node takes the period and urgency, its own id as its code;
// the first one also the assessment and the comments (the boxes are then emptied). The
// last new node becomes the current node; the choices go back to urgency 3 and
// assessment 0. When the highest id has grown by more than 300 since the last save the
// save follows (it asks first). Returns the number of nodes added (0 when refused).
std::int32_t add_joseki_line(JosekiDesignerState& s, const JosekiSaveProgress& progress = {});

// 修改: the comments and the marks of the current node, and a reference code other than
// 0; unless 仅修改说明 is ticked also the period over the whole subtree and the
// assessment, urgency, configuration flag and reference code of the node itself.
bool modify_joseki_node(JosekiDesignerState& s);

// 删除当前节点: unlinks the current node and frees it with its whole subtree and their
// codes. The display must run again afterwards.
bool delete_joseki_node(JosekiDesignerState& s);

// 前移: exchanges the records of the current node and its previous sibling.
bool move_joseki_node_forward(JosekiDesignerState& s);

// The moves from the root down to the used node holding identification code `code` (the
// node whose id is the code first, then the lowest id holding it); nothing for a code
// outside 1..320000, a code no node holds or a node deeper than 200 moves.
std::optional<std::vector<PointXY>> joseki_code_path(std::int32_t code);

// The used ids 1..joseki_design_top_id whose node holds identification code `code`.
std::vector<std::int32_t> joseki_ids_with_code(std::int32_t code);

// The lists' click handlers, with the list's new position or text.
void choose_joseki_urgency(JosekiDesignerState& s, int position);
void choose_joseki_period(JosekiDesignerState& s, int position);
void choose_joseki_assessment(JosekiDesignerState& s, int position);
// A text that is no number shows "错误" and gives 0.
void choose_joseki_boundary_x(JosekiDesignerState& s, const std::string& text);
void choose_joseki_boundary_y(JosekiDesignerState& s, const std::string& text);

// After an add or a modify: urgency 3, assessment 0, 仅修改说明 ticked, the library
// unsaved (the period stays).
void reset_joseki_choices(JosekiDesignerState& s);

// A box's text as a 32-bit whole number (blanks around it ignored); nothing when it holds
// none.
std::optional<std::int32_t> joseki_box_number(const std::string& text);

}  // namespace orv
