/*
 * Drives the opening designer's board and library buttons. After each move, the refresh matches
 * the slot's game against the shared opening tree, numbers the reached node's children on pink
 * discs and fills the comment boxes from that node. The add, delete and modify handlers change the
 * tree under a tree-only busy hold and set library_modified to -1, while a load or a complete save
 * sets it back to 0. The load and the close ask first while it is -1. The batch import walks SGF
 * files through file_chuli, which passes each scanned game to merge_opening_game while the tree is
 * held busy for the whole walk.
 */
#include "libraries/openings/opening_designer.h"

#include <span>
#include <stdexcept>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "board/file_helpers.h"
#include "board/symmetry.h"
#include "common/current_folder.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/random_source.h"
#include "common/services.h"
#include "libraries/openings/half_game_editing.h"
#include "libraries/openings/library_tree_edits.h"
#include "libraries/openings/opening_library.h"

namespace orv {
namespace {

// The last move's disc and the numbers carried by a transform are red; candidates sit on pink
// discs with black numbers.
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kPink = rgb(255, 128, 128);
constexpr Rgb kNumberColour = rgb(0, 0, 0);
// Disc radii as fractions of the board cell: with a 400-twip cell a candidate disc has radius 120
// and the last-move disc 80.
constexpr float kCandidateDisc = 0.3F;
constexpr float kLastMoveDisc = 0.2F;

// Every node access goes through the shared library singleton, so edits made here are the ones its
// other users see.
auto& nodes() { return opening_library().opening_nodes; }

// Read on each call, so a changed cell size takes effect at the next disc drawn.
std::int32_t cell() { return board_view_state().board_cell_twips; }

// True only for points 1..19 in both coordinates; a pass (0, 0) or a point a symmetry carries off
// the board fails.
bool on_board(PointXY p) { return p.x >= 1 && p.x <= 19 && p.y >= 1 && p.y <= 19; }

// Handlers that change the tree, or what a save would write to, refuse while a load, a
// save or an import holds it.
void refuse_while_tree_busy() {
  // The throw ends the caller's run_guarded body at once; Command_in_dsk_Click tests run_guarded's
  // result so it stops before asking its question.
  if (opening_library().opening_busy != 0) throw std::runtime_error(LongAction::busy_message());
}

// A non-owning view of the first slot_move_count entries of the slot's moves; it must not be kept
// across a change to the board state.
std::span<const PointXY> game_of(std::int16_t slot) {
  const BoardState& st = board_state();
  return {st.slot_moves[slot].begin(), static_cast<std::size_t>(st.slot_move_count[slot])};
}

// Odd move numbers give 1 and even ones -1: move 3 gives 1, move 4 gives -1.
std::int16_t colour_of_move(long number) { return number % 2 == 1 ? 1 : -1; }

// The node the refresh found, or -1 when the game left the tree or the node was freed
// since (a deletion).
std::int32_t reached_node(std::int32_t c) {
  if (c < 0) return -1;
  // The root (0) is never freed, so only ids above 0 need the free-marker test.
  if (c > 0 && nodes()[c].FF == kFreeLibraryNode) return -1;
  return c;
}

}  // namespace

// Runs from entry 0 through opening_name_count, so the vector holds opening_name_count + 1 titles;
// with no list read (count 0) it still holds entry 0.
std::vector<std::string> OpeningDesigner::entry_titles() {
  const OpeningLibrary& lib = opening_library();
  std::vector<std::string> titles;
  for (long i = 0; i <= lib.opening_name_count; ++i) titles.push_back(lib.opening_names[i].SM);
  return titles;
}

// The slot is set before the entry choice and the new game, which use it; the tree is emptied
// before Command_new_Click, so the first refresh finds only the bare root.
void OpeningDesigner::Form_Load() {
  designer_slot = board_slot_of_window_class(kOpeningDesignerClass);
  use_slot(designer_slot);
  load_opening_names();
  Combo_bujuku_Click(0);
  // run_guarded keeps a failure here from ending the rest of the load.
  run_guarded([] { empty_opening_tree(); });
  Command_new_Click();
  library_modified = 0;
  board_clipboard().board_window_loaded = -1;
  fields_changed();
}

void OpeningDesigner::Combo_bujuku_Click(int i) {
  run_guarded([this, i] {
    refuse_while_tree_busy();
    OpeningLibrary& lib = opening_library();
    const OpeningName& entry = lib.opening_names[i];
    // A zero top id makes opening_library_open false and makes the import panel refuse, until
    // Command_in_dsk_Click loads the chosen file.
    lib.opening_top_id = 0;
    // Only the name is taken here; the file is first read by Command_in_dsk_Click.
    lib.opening_file_name = opening_file_name_of(entry);
    DSSX = entry.DSSX;
    DSSY = entry.DSSY;
    DS3X = entry.DS3X;
    DS3Y = entry.DS3Y;
    selected_opening_entry = static_cast<std::int16_t>(i);
    show_message(std::to_string(i));
    show_message(std::to_string(DSSX) + " " + std::to_string(DSSY));
    show_message(std::to_string(DS3X) + " " + std::to_string(DS3Y));
  });
}

void OpeningDesigner::Command_in_dsk_Click() {
  if (!run_guarded(refuse_while_tree_busy)) return;
  // Asks only while an edit is unsaved; a refusal leaves the tree and the flag as they were.
  if (library_modified == -1 && !ask_yes_no(kOpeningLoadUnsavedQuestion)) return;
  const OpeningLibrary& lib = opening_library();
  show_message(lib.opening_file_name);
  // A failed load shows its own message and leaves opening_loaded at 0, which skips the success
  // line; the new game and the cleared flag follow either way.
  run_guarded([&lib] { load_opening_library(lib.opening_file_name, interface_language()); });
  if (lib.opening_loaded == -1) show_message("定式库加载成功！=" + std::to_string(lib.opening_top_id));
  Command_new_Click();
  library_modified = 0;
  fields_changed();
}

void OpeningDesigner::Command_jiaru_dsk_Click() {
  run_guarded([this] {
    // The hold lasts until the lambda returns, including each early return below.
    const OpeningTreeBusy hold(TreeBusy::Hold::tree_only);
    // A line added to a tree that no save would write is lost: the add asks for the
    // library first, as the save does.
    if (!opening_library_open()) {
      show_message(kOpeningNotOpenMessage, MessageIcon::error);
      return;
    }
    const std::span<const PointXY> game = game_of(designer_slot);
    if (game.empty()) {
      show_message(kAddNoMovesMessage);
      return;
    }
    // match.moves counts the game's leading moves the tree already has, and match.node is the node
    // they lead to.
    const LibraryLineMatch match = match_library_line(nodes(), game);
    if (match.moves == std::ssize(game)) {
      // The whole game is already a line; the message says whether the node reached has
      // continuations.
      show_message(line_known_message(match.moves, nodes()[match.node].child_count > 0));
      return;
    }
    // Example: a 12-move game whose first 9 moves are in the tree adds 3 nodes.
    const auto added = static_cast<std::int32_t>(std::ssize(game) - match.moves);
    // Only the first new node becomes a child of an existing node; the rest hang on fresh nodes
    // with no children, so this one room check covers the line.
    if (nodes()[match.node].child_count >= kOpeningMaxChildren) {
      show_message(kOpeningTooManyChildrenMessage, MessageIcon::error);
      return;
    }
    // All checks come before the loop, so the tree never receives part of a line.
    if (std::ssize(free_library_ids(nodes(), 1, kOpeningMaxId, added)) < added) {
      show_message(kOpeningTreeFullMessage, MessageIcon::error);
      return;
    }
    std::int32_t parent = match.node;
    for (auto k = static_cast<std::size_t>(match.moves); k < game.size(); ++k) {
      const std::int32_t id = new_opening_node();
      OpeningNode& node = nodes()[id];
      // Setting FF marks the id as used: new_opening_node leaves FF at -1, so without this the
      // next call would hand out the same id.
      node.FF = parent;
      node.ZX = game[k].x;
      node.ZY = game[k].y;
      // Only the node where the line leaves the known tree takes the comment boxes' texts.
      if (k == static_cast<std::size_t>(match.moves)) {
        node.SM = Text_sm;
        node.SMEN = Text_EN;
      }
      link_library_child(nodes(), parent, id);
      parent = id;
    }
    Text_sm.clear();
    Text_EN.clear();
    // The root keeps -2 in FF, the value a load also gives it.
    nodes()[0].FF = -2;
    library_modified = -1;
    show_message(line_added_message(added));
  });
  fields_changed();
}

void OpeningDesigner::Command_del_Click() {
  bool deleted = false;
  run_guarded([this, &deleted] {
    const OpeningTreeBusy hold(TreeBusy::Hold::tree_only);
    const std::int32_t c = reached_node(current_opening_node);
    // c is 0 at the root and -1 off the tree; both cases stop here.
    if (c <= 0) {
      show_message("根节点无法删除！", MessageIcon::error);
      return;
    }
    // A node whose parent is the root holds a first move, and is refused as well.
    if (nodes()[c].FF == 0) {
      show_message("基节点无法删除！", MessageIcon::error);
      return;
    }
    if (!ask_yes_no(kOpeningDeleteQuestion)) return;
    // c is removed from its parent's children before its subtree's ids are freed.
    unlink_library_child(nodes(), nodes()[c].FF, c);
    free_library_subtree(nodes(), c);
    library_modified = -1;
    deleted = true;
  });
  // The board shows the game again, which has now left the tree; a transformed picture
  // stays as it is (the deleted node no longer counts as reached all the same).
  if (deleted && !view_transformed()) board_redrawn();
  fields_changed();
}

void OpeningDesigner::Command_xiug_Click() {
  run_guarded([this] {
    const OpeningTreeBusy hold(TreeBusy::Hold::tree_only);
    // Before a sub-library is open the tree is no library a save would write (at first the
    // bare root): a comment rewritten there is lost, so the modify asks for the library
    // first, as the add and the save do.
    if (!opening_library_open()) {
      show_message(kOpeningNotOpenMessage, MessageIcon::error);
      return;
    }
    const std::int32_t c = reached_node(current_opening_node);
    // Off the tree nothing is rewritten, and the flag stays as it was.
    if (c < 0) return;
    nodes()[c].SM = Text_sm;
    nodes()[c].SMEN = Text_EN;
    // A comment rewritten is an edit like any other: it is lost unless saved.
    library_modified = -1;
  });
  fields_changed();
}

void OpeningDesigner::Command_save_dsk_Click() {
  std::optional<std::int32_t> saved;
  run_guarded([this, &saved] {
    // The callback shows each progress id in Text_dqss and refreshes the window mid-save; saved
    // stays empty when the save refused or threw.
    saved = save_opening_library(selected_opening_entry, [this](std::int32_t id) {
      Text_dqss = std::to_string(id);
      fields_changed();
    });
  });
  // Only a complete save clears the flag and hides the import panel.
  if (saved) {
    library_modified = 0;
    Command_close_Click();
  }
  fields_changed();
}

bool OpeningDesigner::Form_QueryUnload() {
  // A running import blocks closing without a question.
  if (import_running_) return false;
  // With no unsaved edits the window closes without asking; otherwise the answer decides.
  return library_modified != -1 || ask_yes_no(kOpeningCloseUnsavedQuestion);
}

void OpeningDesigner::Command_auto_Click() {
  if (!import_entry_convertible(selected_opening_entry)) return show_message(kImportNotConvertibleMessage);
  // A zero top id means nothing has been loaded since the last entry choice; both refusals leave
  // the panel hidden.
  if (opening_library().opening_top_id == 0) return show_message(kImportOpenFirstMessage);
  Frame_zdzh_visible = true;
  fields_changed();
}

void OpeningDesigner::Command_close_Click() {
  if (import_running_) return;
  Frame_zdzh_visible = false;
  fields_changed();
}

void OpeningDesigner::Command_st_Click(const std::filesystem::path& folder,
                                       std::chrono::milliseconds event_interval) {
  if (import_running_) return;
  // The counters are reset before the folder is taken, so even a start that fails leaves a fresh
  // run.
  import_run = OpeningImportRun{};
  try {
    set_current_folder(folder);
    import_run.import_start_folder = current_folder();
  } catch (const std::exception&) {
    return;  // a start folder that cannot be taken ends the start without a message
  }
  run_guarded([this, event_interval] {
    // A full hold, not tree_only, for the whole walk: loads, saves and edits refuse until it ends,
    // which import_run.free_id_floor relies on.
    const OpeningTreeBusy busy;
    // Running sets import_running_ on entry and clears it in its destructor, so the flag drops
    // even when the walk throws; Form_QueryUnload and the second-start check read it.
    struct Running {
      OpeningDesigner& designer;
      explicit Running(OpeningDesigner& d) : designer(d) {
        designer.import_running_ = true;
        designer.import_running_changed();
      }
      ~Running() {
        designer.import_running_ = false;
        designer.import_running_changed();
      }
    } running{*this};
    // The walk reports its folder through import_folder_shown, and each file's line through
    // Text_fname and then import_line_shown.
    const BatchDisplay display{[this](const std::filesystem::path& shown) { import_folder_shown(shown); },
                               [this](const std::string& line) {
                                 Text_fname = line;
                                 import_line_shown();
                               }};
    import_run.charsets = SgfCharsetTally();
    // Each file goes through file_chuli, whose returned line the walk shows; import_stop, set by
    // the stop button or by the id limit, ends the walk at its next folder or file.
    walk_sgf_tree(import_run.import_start_folder, import_run.import_stop, display, event_interval,
                  [this](const std::filesystem::path& file, const std::string&) { return file_chuli(file); });
    import_run.charsets.report();
  });
  fields_changed();
}

std::string OpeningDesigner::file_chuli(const std::filesystem::path& path) {
  // before and after bracket the nodes this file added; only growth marks the library modified,
  // even when the file then threw.
  const std::int32_t before = import_run.import_node_count;
  try {
    Text_fname = file_base_name(path_text(path.filename())) + "    " + std::to_string(import_run.import_game_count);
    const ImportEntry chosen{selected_opening_entry, DSSX, DSSY, DS3X, DS3Y};
    // Writes at most the entry's limit (30 or 70) into the slot's replay record from index 1 and
    // returns the count n.
    const std::int32_t n = open_sgf_make(path, designer_slot, import_move_limit(chosen), &import_run.charsets);
    const auto& replay = board_state().slot_replay_moves[designer_slot];
    // The span starts at replay[1], so it covers moves 1..n; an unreadable file gives n = 0, which
    // the merge rejects as shorter than 7 moves.
    merge_opening_game(std::span<const PointXY>(&replay[1], static_cast<std::size_t>(n)), chosen, import_run);
  } catch (const std::exception&) {
    // A file that fails ends its own import without a message; the nodes it added stay.
  }
  const std::int32_t after = import_run.import_node_count;
  if (after > before) library_modified = -1;
  // The total is shown only when it crosses a hundred: going from 198 to 203 shows "add=200",
  // while 201 to 250 shows nothing.
  if (after / 100 > before / 100) {
    Text_EN = "add=" + std::to_string(after / 100 * 100);
    fields_changed();
  }
  return Text_fname;
}

void OpeningDesigner::Form_MouseDown(double X, double Y) {
  const std::optional<PointXY> p = board_point(X, Y);
  if (!p || refuse_play_on_transformed_board()) return;
  play_or_refuse(*p);
}

void OpeningDesigner::board_redrawn() {
  const BoardState& st = board_state();
  const long count = st.slot_move_count[designer_slot];
  // With no moves the refresh runs with (0, 0) and colour 0, so no last-move disc is drawn.
  if (count == 0) {
    show_opening_node(0, 0, 0);
    return;
  }
  // slot_moves is read at index count, so the last move of a 5-move game is element 5.
  const PointXY last = st.slot_moves[designer_slot][count];
  show_opening_node(last.x, last.y, colour_of_move(count));
}

void OpeningDesigner::show_opening_node(std::int16_t x, std::int16_t y, std::int16_t colour) {
  (void)colour;
  run_guarded([this, x, y] {
    // The boxes are cleared first, so a game off the tree shows empty comments.
    Text_sm.clear();
    Text_EN.clear();
    draw_board(board(), designer_slot);
    const std::span<const PointXY> game = game_of(designer_slot);
    // Stays -1 unless the match below covers the whole game.
    current_opening_node = -1;
    Text_dqss = std::to_string(game.size());
    shown_child_count = 0;
    const LibraryLineMatch match = match_library_line(nodes(), game);
    // Only a full match reaches a node; a game with any move beyond the tree numbers no
    // candidates.
    if (match.moves == std::ssize(game)) {
      current_opening_node = match.node;
      const OpeningNode& node = nodes()[match.node];
      // Children are numbered 1..child_count in the node's order, and each point is kept so a
      // later transform can carry the same numbers.
      for (std::int16_t j = 1; j <= node.child_count; ++j) {
        const OpeningNode& child = nodes()[node.children[j]];
        print_form_BGyuan(child.ZX, child.ZY, kPink, kCandidateDisc);
        draw_point_label(board(), child.ZX, child.ZY, std::to_string(j), kNumberColour);
        shown_child_points[j] = {child.ZX, child.ZY};
      }
      shown_child_count = node.child_count;
    }
    // Drawn after the candidates, so it lies on top of them.
    if (x != 0) print_form_BGyuan(x, y, kRed, kLastMoveDisc);
    if (current_opening_node != -1) {
      Text_sm = nodes()[current_opening_node].SM;
      Text_EN = nodes()[current_opening_node].SMEN;
    }
  });
  fields_changed();
}

void OpeningDesigner::show_out_JB_me() { draw_board(board(), designer_slot); }

void OpeningDesigner::print_form_BGyuan(std::int16_t x, std::int16_t y, Rgb colour, float factor) {
  // Coordinates out of range become 0 and are skipped below, so a pass (0, 0) draws nothing.
  if (x > 19 || x < 0) x = 0;
  if (y > 19 || y < 0) y = 0;
  if (x == 0 || y == 0) return;
  DrawingSurface& surface = board();
  surface.set_fill_colour(colour);
  surface.set_fore_colour(colour);
  surface.set_fill_solid(true);
  // The centre lies x and y cells from the surface origin; the radius is cell × factor rounded
  // half to even, e.g. a 300-twip cell with 0.3 gives 90.
  surface.circle(x * cell(), y * cell(),
                 static_cast<std::int32_t>(round_half_even(cell() * static_cast<double>(factor))));
}

void OpeningDesigner::number_transformed_candidates(int symmetry) {
  // An opening node has at most 30 continuations.
  BoundedArray<PointXY, 1, kOpeningMaxChildren> carried;
  // Every candidate is carried first; the second loop labels only those that land on the board,
  // each with its original number.
  for (long i = 1; i <= shown_child_count; ++i) carried[i] = symmetric_point(symmetry, shown_child_points[i]);
  for (long i = 1; i <= shown_child_count; ++i)
    if (on_board(carried[i])) draw_point_label(board(), carried[i].x, carried[i].y, std::to_string(i), kRed);
  shown_child_count = 0;
}

}  // namespace orv
