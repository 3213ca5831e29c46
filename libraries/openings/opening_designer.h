#pragma once
// The opening designer without widgets: its own board, on which the user plays an
// opening; after every change the refresh walks the opening tree (opening_library.h)
// along the game, numbers the continuations the sub-library knows on pink discs and shows
// the comments of the node reached. The library buttons choose and load a sub-library,
// add the game as a new line, delete the node reached with its subtree, rewrite its
// comments and save. The board controls and the display transforms are designer_board.h.
//
// The window (windows/form_aad_buju2.h) copies its controls' texts into the model before a
// handler and shows the model's fields after it.
//
// The tree is shared with the main window's study browser and the batch import: an edit
// is refused while a load, save or import holds it, and a save writes only to the file
// the tree was loaded from (save_opening_library).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "common/bounded_array.h"
#include "libraries/openings/designer_board.h"
#include "libraries/openings/opening_import.h"
#include "records/sgf_tree_walk.h"

namespace orv {

inline constexpr const char* kOpeningDesignerClass = "Form_AAD_buju2";
inline constexpr long kShownChildPoints = 50;

inline constexpr const char* kOpeningLoadUnsavedQuestion = "定式库未保存，是否载入？";
inline constexpr const char* kOpeningCloseUnsavedQuestion = "定式库未保存，是否退出？";
inline constexpr const char* kOpeningDeleteQuestion = "确实要删除当前节点和全部子孙节点么？";
// A node holds at most 30 continuations; the tree at most 300000 nodes.
inline constexpr const char* kOpeningTooManyChildrenMessage = "当前节点已有30个变化，无法再加入！";
inline constexpr const char* kOpeningTreeFullMessage = "布局库已满，无法加入！";

class OpeningDesigner : public DesignerBoard {
 public:
  explicit OpeningDesigner(DrawingSurface& board) : DesignerBoard(board) {}

  // Form variables.
  std::int16_t designer_slot = -1000;
  std::int16_t library_modified = 0;         // -1 after an edit, 0 after a load or a save
  std::int32_t current_opening_node = 0;     // 0 the root, -1 when the game left the tree
  std::int16_t selected_opening_entry = 0;   // the entry chosen in Combo_bujuku
  std::int16_t DSSX = 0;                     // the chosen entry's points for the import
  std::int16_t DSSY = 0;
  std::int16_t DS3X = 0;
  std::int16_t DS3Y = 0;
  // The candidate moves the last refresh numbered, in child order (a pass as (0, 0)).
  BoundedArray<PointXY, 1, kShownChildPoints> shown_child_points;
  std::int16_t shown_child_count = 0;

  // Controls: the comment boxes (CR LF line ends) and the move number.
  std::string Text_sm;
  std::string Text_EN;
  std::string Text_dqss = "0";

  // The batch-import panel Frame_zdzh: whether it is shown (it hides the transform frame
  // and the Chinese comment box), the line of the file being imported (Text_fname) and
  // the counters of the last run.
  bool Frame_zdzh_visible = false;
  std::string Text_fname;
  OpeningImportRun import_run;

  // The Chinese titles of entries 0..opening_name_count, in entry order (Combo_bujuku).
  static std::vector<std::string> entry_titles();

  // The load after the window's own layout: the class's board slot (kept across
  // openings), the opening list, entry 0 chosen (with its three message boxes), the
  // shared tree emptied, a new game; opens the board clipboard to the board windows.
  void Form_Load();
  // Choosing entry i: the file name and the import's points from the list, and no
  // sub-library counts as open until the next load. Shows i, "DSSX DSSY" and "DS3X DS3Y".
  void Combo_bujuku_Click(int i);
  // 载入定式库 (and the option button 布局库): asks first when the tree holds unsaved
  // edits; shows the file name, loads, reports the highest id, starts a new game. The
  // modified flag is cleared, also after a failed load.
  void Command_in_dsk_Click();
  // 加入定式库: the moves beyond the part of the game the tree knows become a line of new
  // nodes; the first takes the comment boxes' texts (the boxes are emptied). Everything is
  // checked before the tree changes: a sub-library open to save into ("请打开布局库！"
  // otherwise), room for one more child where the line leaves the tree, and free ids for
  // the whole line.
  void Command_jiaru_dsk_Click();
  // 删除当前节点: the node reached with its whole subtree; the root and the first moves
  // stay. The refresh runs again, so the next edit acts on the node the board shows.
  void Command_del_Click();
  // 修改当前节点: the node reached takes the boxes' comments (nothing off the tree);
  // refused first, changing nothing, while no sub-library is open to save into
  // ("请打开布局库！"), as the add.
  void Command_xiug_Click();
  // 保存定式库: Text_dqss shows the ids the save passes; a complete save clears the
  // modified flag.
  void Command_save_dsk_Click();
  // 转运行库: nothing.
  void Command_sjktoyxk_Click() {}
  // Whether the window may close: never while an import runs; otherwise asks when the
  // tree holds unsaved edits.
  bool Form_QueryUnload();

  // 自动转换: shows the import panel, unless the chosen entry cannot be converted
  // ("本库无法自动转换！", entries 0 and 19) or no sub-library was loaded since the choice
  // ("先打开！").
  void Command_auto_Click();
  // 关闭: hides the import panel (not while an import runs, whose 结束 must stay in reach).
  void Command_close_Click();
  // 结束: the running import stops at its next folder or file.
  void Command_end_Click() { import_run.import_stop = 1; }
  // 开始: resets the run's counters, makes the folder the current folder and imports every
  // .sgf file below it (subfolders first, depth first) into the opening tree, with the
  // rule of the entry chosen now. The tree is held busy for the whole run, so the
  // handlers that would load, save or edit it refuse until the run ends; a second start
  // meanwhile is ignored.
  void Command_st_Click(const std::filesystem::path& folder,
                        std::chrono::milliseconds event_interval = kBatchEventInterval);
  // Imports one file; returns the line Text_fname shows for it (its base name, four
  // blanks and the games accepted before it).
  std::string file_chuli(const std::filesystem::path& path);
  bool import_running() const { return import_running_; }

  // The board click: off the board nothing, after a transform a refusal, otherwise the
  // move judged and played.
  void Form_MouseDown(double X, double Y) override;

  // The refresh for the move just made ((0, 0) and colour 0: none).
  void show_opening_node(std::int16_t x, std::int16_t y, std::int16_t colour);
  // The shared board with the slot's stones and nothing else.
  void show_out_JB_me() override;
  // A filled disc of `colour` at point (x, y), radius factor x cell (halves to even); a
  // coordinate outside 0..19 counts as 0, and nothing is drawn for a 0.
  void print_form_BGyuan(std::int16_t x, std::int16_t y, Rgb colour, float factor);

 protected:
  void board_redrawn() override;
  // The numbers of the candidates carried with the stones, in red; afterwards none count
  // as shown, so a second numbering transform prints nothing.
  void number_transformed_candidates(int symmetry) override;
  // Runs whenever the model changed the texts the window shows, also in the middle of a
  // save, which lets window events run.
  virtual void fields_changed() {}
  // An import started or ended.
  virtual void import_running_changed() {}
  // The walk of an import shows where it is (by time): the folder, and Text_fname.
  virtual void import_folder_shown(const std::filesystem::path& folder) { (void)folder; }
  virtual void import_line_shown() {}

 private:
  bool import_running_ = false;
};

}  // namespace orv
