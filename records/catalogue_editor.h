#pragma once
// The lesson catalogue editor without widgets: the frame 文件目录 of the record editor,
// which edits one lesson catalogue (table DIR, records/course_catalogue.h) in its grid Mg.
// It opens a catalogue, adds, changes, deletes and reorders lessons, fills runs of
// numbered lessons, makes new catalogue files from data/orvdir2.orv2 and writes the
// catalogue back whole. The record tree is not involved.
//
// A delete only empties the lesson's title; the save leaves out every lesson without a
// title and numbers the rows it writes 1..n. A failed open changes neither the file nor
// the lessons, so a later save writes the lessons it held into the file they came from.
// A page address (HTT) is stored as typed: opening it is the study browser's business.

#include <array>
#include <cstdint>
#include <string>

#include "common/bounded_array.h"
#include "records/course_catalogue.h"

namespace orv {

inline constexpr long kCatalogueGridRows = 500;
inline constexpr long kCatalogueGridColumns = 5;

inline constexpr const char* kCatalogueFilter = "ORV棋谱文件|*.orv2";
inline constexpr const char* kCatalogueExtension = "orv2";
inline constexpr const char* kDeleteLessonQuestion = "确实要删除当前节么？";

class CatalogueEditor {
 public:
  using GridRow = std::array<std::string, kCatalogueGridColumns>;

  // The header "序号", "FN", "FNEN", "SGF", "HTT" and the row numbers 1..500.
  CatalogueEditor();

  // The frame's boxes.
  std::string Text_NOW = "0";   // the current lesson; the first number of 自动添加
  std::string Text_goto = "0";  // the target of 移动; the last number of 自动添加
  std::string Text_FN;
  std::string Text_FNEN;
  std::string Text_SGF;
  std::string Text_HTT;
  // The grid: row 0 the header, a lesson i in row i (its title, English title, a blank and
  // its record file, its page).
  BoundedArray<GridRow, 0, kCatalogueGridRows> Mg{};
  bool frame_shown = false;

  std::string catalogue_path;  // the file opened last; the save writes to it
  BoundedArray<CourseEntry, 1, kMaxLessons> catalogue_entries{};
  std::int16_t catalogue_count = 0;
  std::int16_t catalogue_row = 0;  // the current lesson; 0 until one is chosen or added

  // The menu item EDIT_DIR: asks for a catalogue and opens it in the frame ("OK"). The
  // empty template data/orvdir.orv2 is no file to edit; a file that cannot be read changes
  // nothing.
  void MENU_EDIT_DIR_Click();
  // A click on grid row `row`: the lesson becomes current and fills the boxes.
  void Mg_Click(long row);
  // 添加: the boxes as a new last lesson. 修改: the current lesson replaced by the boxes.
  // 删除: the current lesson's title emptied, after asking.
  void Command_add_dir_Click();
  void Command_xg_dir_Click();
  void Command_del_dir_Click();
  // 移动: the current lesson to the number in Text_goto, the lessons between moving one
  // place ("ok").
  void Command_move_Click();
  // 自动添加: lessons Text_NOW..Text_goto titled with the stems in Text_FN / Text_FNEN and
  // their numbers ("01".."09", "10", ...); the catalogue ends at Text_goto.
  void Command_autoadd_Click();
  // 新建: a new catalogue file copied from data/orvdir2.orv2 ("ok"; "数据库错误！" when the
  // copy fails). The file is not opened.
  void Command_new_dir_Click();
  // 保存: the lessons with a title, written whole to the catalogue's file ("ok").
  void Command_save_dir_Click();
  // 关闭: hides the frame; the catalogue stays.
  void Command_close_dir_Click();

 private:
  void show_lesson(long i);
  // True when catalogue_row names a lesson; otherwise says so.
  bool lesson_chosen() const;
};

}  // namespace orv
