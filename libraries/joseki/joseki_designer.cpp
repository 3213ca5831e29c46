/*
 * The designer window's handlers for the corner-joseki design tree. Board clicks play moves or
 * record marks, and buttons call the library's load, save, backup, add, modify, delete and compile
 * functions inside run_guarded. Each board redraw matches the game on the designer's board slot
 * against the tree: show_joseki_node clears the fields, redraws the board, finds the node whose
 * line equals the whole game, draws its children as numbered discs and fills the fields from that
 * node. pass_message_ and click_sound_ are switched off around quiet passes, take-backs and jumps
 * so that draw_move skips the last-move mark, then switched back on.
 */
#include "libraries/joseki/joseki_designer.h"

#include <stdexcept>

#include "board/board_clipboard.h"
#include "board/legality.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/random_source.h"
#include "common/services.h"
#include "engine/design_tree.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/joseki/joseki_marks.h"
#include "libraries/openings/library_tree_edits.h"

namespace orv {
namespace {

constexpr std::int16_t kConfigurationPoint = 3;
constexpr std::int16_t kElevenTemplate = 11;
constexpr std::int16_t kFifteenTemplate = 15;
constexpr std::int32_t kReloadBelowTopId = 10000;
constexpr Rgb kBlackText = rgb(0, 0, 0);
constexpr Rgb kWhiteText = rgb(255, 255, 255);

auto& nodes() { return joseki_design_tree().joseki_design_nodes; }

std::int32_t cell() { return board_view_state().board_cell_twips; }

}  // namespace

// The library is opened (only if not loaded yet) before the slot is checked, so a window that
// finds no free board still leaves the library loaded; the throw stops the rest of the setup.
void JosekiDesigner::Form_Load() {
  state.designer_slot = board_slot_of_window_class(kJosekiDesignerClass);
  use_slot(state.designer_slot);
  choose_joseki_urgency(state, 2);
  state.chosen_period = 0;
  state.chosen_assessment = 0;
  state.min_boundary_x = 0;
  state.min_boundary_y = 0;
  template_choice = JosekiTemplate::eleven;
  auto_template_chosen = true;
  open_joseki_design_library(interface_language());
  if (state.designer_slot < 0) throw std::runtime_error("没有空闲的棋盘，无法打开设计器！");
  Command_new_Click();
  board_clipboard().board_window_loaded = -1;
  fields_changed();
}

// Closing needs no answer unless the library holds unsaved changes (-1); then it closes only on
// Yes.
bool JosekiDesigner::Form_QueryUnload() {
  return joseki_library_state().library_unsaved != -1 || ask_yes_no(kJosekiCloseQuestion);
}

void JosekiDesigner::choose_template(JosekiTemplate choice) {
  template_choice = choice;
  auto_template_chosen = choice == JosekiTemplate::automatic;
}

// With the eleven template, a point whose x or y exceeds 11 lies outside: (12, 3) is beyond, (11,
// 11) inside. The automatic choice never limits a point.
bool JosekiDesigner::beyond_template(PointXY p) const {
  if (auto_template_chosen) return false;
  switch (template_choice) {
    case JosekiTemplate::eleven:
      return p.x > kElevenTemplate || p.y > kElevenTemplate;
    case JosekiTemplate::fifteen:
      return p.x > kFifteenTemplate || p.y > kFifteenTemplate;
    case JosekiTemplate::automatic:
      break;
  }
  return false;
}

// A click outside the template plays a pass without its message. A click on a stone copies that
// point into PSDSX and PSDSY. A legal move remembers its point as the target of later marks.
void JosekiDesigner::Form_MouseDown(double X, double Y) {
  const std::optional<PointXY> p = board_point(X, Y);
  if (!p) return;
  if (refuse_play_on_transformed_board()) return;
  if (beyond_template(*p)) {
    play_pass_quiet();
    return;
  }
  const std::int16_t code = play_or_refuse(*p);
  if (code == kMoveOccupied) {
    fields.Text_PSDSX = std::to_string(p->x);
    fields.Text_PSDSY = std::to_string(p->y);
    fields_changed();
  } else if (code == kMoveLegal) {
    clicked_x = p->x;
    clicked_y = p->y;
  }
}

// Records the point and sets popup_source to 3; answers whether the point lay on the board.
bool JosekiDesigner::right_click(double X, double Y) {
  const std::optional<PointXY> p = board_point(X, Y);
  if (!p) return false;
  clicked_x = p->x;
  clicked_y = p->y;
  popup_source = 3;
  return true;
}

// From a comment box the symbol is returned for that box to insert; from the board it is drawn as
// a mark; from any other source nothing happens.
std::optional<BoxInsertion> JosekiDesigner::pop_tszf_Click(const std::string& symbol) {
  if (popup_source == kPopupFromChineseBox || popup_source == kPopupFromEnglishBox)
    return BoxInsertion{popup_source, symbol};
  if (popup_source == kPopupFromBoard) add_mark(symbol, false);
  return std::nullopt;
}

void JosekiDesigner::pop_tszfd_Click(const std::string& symbol) { add_mark(symbol, true); }

// Adds the mark to the current marks and draws it; the node's ZF in the tree is not changed here.
void JosekiDesigner::add_mark(const std::string& symbol, bool single_point) {
  state.current_marks += joseki_mark_group(clicked_x, clicked_y, symbol, single_point);
  print_mark(static_cast<std::int16_t>(clicked_x), static_cast<std::int16_t>(clicked_y), symbol);
}

// The flag is off only for this one pass, so draw_move skips the last-move mark for it.
void JosekiDesigner::play_pass_quiet() {
  pass_message_ = false;
  DesignerBoard::Command_pass_Click();
  pass_message_ = true;
}

void JosekiDesigner::Command_huiqi_Click() {
  pass_message_ = false;
  DesignerBoard::Command_huiqi_Click();
  pass_message_ = true;
}

void JosekiDesigner::Command_back_qian_Click() {
  run_guarded([this] {
    // Fewer than one move back would replay moves beyond the game.
    if (list_number(Combo_back_qian) < 1) {
      show_message(kNothingToTakeBackMessage, MessageIcon::error);
      return;
    }
    DesignerBoard::Command_back_qian_Click();
  });
}

// On No to the reload question the board stays as it was; otherwise the board starts a new game on
// the reloaded tree.
void JosekiDesigner::Command_in_dsk_Click() {
  run_guarded([this] {
    if (!reload_joseki_design_library(interface_language())) return;
    Command_new_Click();
    board_clipboard().board_window_loaded = -1;
  });
}

// The progress callback shows every hundredth id passed. Afterwards the box returns to the current
// node, also when the save was refused or threw inside run_guarded.
void JosekiDesigner::Command_save_dsk_Click() {
  run_guarded([this] {
    save_joseki_design_library([this](std::int32_t id) {
      fields.Text_dqjdh = std::to_string(id);
      fields_changed();
    });
  });
  fields.Text_dqjdh = std::to_string(state.current_design_node);
  fields_changed();
}

void JosekiDesigner::menu_bak_Click() { backup_joseki_design_library(); }

// The fields are refreshed whatever the outcome of the add.
void JosekiDesigner::Command_jiaru_dsk_Click() {
  run_guarded([this] {
    add_joseki_line(state, [this](std::int32_t id) {
      fields.Text_dqjdh = std::to_string(id);
      fields_changed();
    });
  });
  fields_changed();
}

void JosekiDesigner::Command_xiugai_Click() {
  run_guarded([this] { modify_joseki_node(state); });
  fields_changed();
}

void JosekiDesigner::Command_del_Click() {
  run_guarded([this] {
    if (delete_joseki_node(state)) refresh_display();
  });
}

void JosekiDesigner::Command_move_pri_Click() {
  run_guarded([this] {
    if (move_joseki_node_forward(state)) refresh_display();
  });
}

// Neither the root (id 0) nor a missing node (-1) is touched. The unsaved flag is raised only when
// the node had marks, so clearing an unmarked node leaves the flag as it was.
void JosekiDesigner::Command_CLEAR_FONT_Click() {
  const std::int32_t c = joseki_current_node(state);
  if (c <= 0) return;
  DesignNode& node = nodes()[c];
  if (!node.ZF.empty()) {
    node.ZF.clear();
    joseki_library_state().library_unsaved = -1;
  }
  state.current_marks.clear();
}

void JosekiDesigner::Command_q0_Click() {
  state.min_boundary_x = 0;
  state.min_boundary_y = 0;
  state.Combo_MBZXBJYQ_X = "0";
  state.Combo_MBZXBJYQ_Y = "0";
  fields_changed();
}

// A box that is 0 or unreadable does nothing; otherwise each node with that identification code is
// shown in its own message.
void JosekiDesigner::Label_SBM_Click() {
  const std::int32_t code = joseki_box_number(fields.Text_sbm).value_or(0);
  if (code == 0) return;
  for (const std::int32_t id : joseki_ids_with_code(code)) show_message(std::to_string(id));
}

// The reference message comes first; any exception from the jump is swallowed.
void JosekiDesigner::Label_yym_Click() {
  const std::int32_t code = joseki_box_number(state.Text_yym).value_or(0);
  if (code == 0) return;
  show_message(kJosekiReferenceMessage);
  try {
    goto_joseki(code);
  } catch (const std::exception&) {
    // The jump from the label ends silently.
  }
}

// Nothing happens when the code has no path. Both flags are restored on success and also before a
// failure is rethrown; left off, every later move would lose its last-move mark.
void JosekiDesigner::goto_joseki(std::int32_t code) {
  const std::optional<std::vector<PointXY>> path = joseki_code_path(code);
  if (!path) return;
  pass_message_ = false;
  click_sound_ = false;
  try {
    replay_from_empty(*path);
  } catch (...) {
    pass_message_ = click_sound_ = true;
    throw;
  }
  pass_message_ = click_sound_ = true;
}

// Below 10000 as the highest id it only warns; the import still opens.
void JosekiDesigner::menu_auto_add_Click() {
  if (joseki_design_tree().joseki_design_top_id < kReloadBelowTopId) show_message(kJosekiReloadFirstMessage);
  if (open_joseki_import) open_joseki_import();
}

void JosekiDesigner::Command_SJK_TO_YXK_Click() {
  run_guarded([] { compile_joseki_design_tree(); });
}

// The slot's moves count from 1, so the last move sits at index count. An empty game shows the
// root with no last-move disc.
void JosekiDesigner::board_redrawn() {
  const BoardState& st = board_state();
  const long count = st.slot_move_count[state.designer_slot];
  if (count == 0) {
    show_joseki_node(0, 0);
    return;
  }
  const PointXY last = st.slot_moves[state.designer_slot][count];
  show_joseki_node(last.x, last.y);
}

// A move (x not 0) gets the last-move mark while click_sound_ is on, a pass while pass_message_ is
// on.
void JosekiDesigner::draw_move(std::int16_t x, std::int16_t y, std::int16_t colour) {
  show_out_JB_me();
  if (x != 0 ? click_sound_ : pass_message_) draw_last_move_mark(board(), x, y, colour);
}

void JosekiDesigner::show_out_JB_me() { draw_board(board(), state.designer_slot, kJosekiBoardStyle); }

// x 0 is a pass and gets no disc. The radius is the cell times factor, rounded half to even: a
// cell of 300 twips with factor 0.3 gives 90.
void JosekiDesigner::print_form_BGyuan(std::int16_t x, std::int16_t y, Rgb colour, double factor) {
  if (x == 0) return;
  DrawingSurface& surface = board();
  surface.set_fill_colour(colour);
  surface.set_fore_colour(colour);
  surface.set_fill_solid(true);
  surface.circle(x * cell(), y * cell(), static_cast<std::int32_t>(round_half_even(cell() * factor)));
}

// The current node stays -1 unless every move of the game matches a line of the tree. The last
// move's disc is blue when the matched node has TS 3, red otherwise.
void JosekiDesigner::show_joseki_node(std::int16_t x, std::int16_t y) {
  fields.pass_child = false;
  for (std::string* box : {&fields.Text_dqfq, &fields.Text_dqts, &fields.Text_jjd, &fields.Text_BJX,
                           &fields.Text_BJY, &state.TEXT_CN, &state.Text_EN, &state.Text_yym})
    box->clear();
  fields.dqts_colour.reset();
  show_out_JB_me();
  const std::span<const PointXY> game = joseki_designer_game(state);
  fields.Text_dqss = std::to_string(game.size());
  state.current_design_node = -1;
  const LibraryLineMatch match = match_library_line(nodes(), game);
  if (match.moves == std::ssize(game)) {
    state.current_design_node = match.node;
    draw_children(match.node, game.empty());
  }
  const std::int32_t c = state.current_design_node;
  if (x != 0) print_form_BGyuan(x, y, c >= 0 && nodes()[c].TS == kConfigurationPoint ? kDisplayBlue : kDisplayRed, 0.2);
  if (c >= 0) show_node_fields(c);
  fields_changed();
}

// Children are numbered from 1 in child-list order. At the root (empty game), a child whose TS is
// none of 0, 1, -1 and 2 is skipped; elsewhere it gets the even colour, and a pass child (ZX 0)
// sets pass_child.
void JosekiDesigner::draw_children(std::int32_t id, bool root_rule) {
  const DesignNode& node = nodes()[id];
  for (long k = 1; k <= node.child_count; ++k) {
    const DesignNode& child = nodes()[node.children[k]];
    Rgb colour = kEvenChildDisc;
    if (child.TS == 1 || child.TS == -1) {
      colour = kWorseChildDisc;
    } else if (child.TS == 2) {
      colour = kSpecialChildDisc;
    } else if (child.TS != 0 && root_rule) {
      continue;
    }
    if (!root_rule && child.ZX == 0) fields.pass_child = true;
    print_form_BGyuan(child.ZX, child.ZY, colour, 0.3);
    draw_point_label(board(), child.ZX, child.ZY, std::to_string(k), kBlackText);
  }
}

// A JJD of 0 is written back as 3 into the tree itself without marking the library unsaved. TS
// picks the colour: 1 red, -1 blue, 2 yellow.
void JosekiDesigner::show_node_fields(std::int32_t id) {
  DesignNode& node = nodes()[id];
  state.TEXT_CN = node.SM;
  state.Text_EN = node.SMEN;
  if (node.JJD == 0) node.JJD = 3;
  fields.Text_dqjdh = std::to_string(id);
  fields.Text_dqfq = std::to_string(node.QQ);
  fields.Text_dqts = std::to_string(node.TS);
  fields.Text_jjd = std::to_string(node.JJD);
  fields.Text_sbm = std::to_string(node.SBM);
  state.Text_yym = std::to_string(node.YYM);
  fields.yym_colour.reset();
  if (node.YYM != 0) fields.yym_colour = kDisplayRed;
  if (node.TS == 1) fields.dqts_colour = kDisplayRed;
  if (node.TS == -1) fields.dqts_colour = kDisplayBlue;
  if (node.TS == 2) fields.dqts_colour = kDisplayYellow;
  state.current_marks = node.ZF;
  draw_marks(node.ZF);
}

void JosekiDesigner::draw_marks(const std::string& marks) {
  if (marks.empty()) return;
  for (const JosekiMark& mark : joseki_marks(marks)) print_mark(mark.point.x, mark.point.y, mark.text);
}

// A mark in white on a black stone, in black elsewhere; nothing off the board.
void JosekiDesigner::print_mark(std::int16_t x, std::int16_t y, const std::string& symbol) {
  if (x < 1 || x > 19 || y < 1 || y > 19) return;
  // The stone colour is read from the designer's own board slot.
  const bool on_black = board_state().board_cells[state.designer_slot][x][y].colour == kBlack;
  draw_point_label(board(), x, y, symbol, on_black ? kWhiteText : kBlackText);
}

}  // namespace orv
