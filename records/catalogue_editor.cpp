/*
 * Implements the catalogue editor's commands over a 1-based array of lessons, catalogue_entries,
 * and the string grid Mg that shows it row by row. Files are chosen through the file-dialog
 * service. Opening reads the rows into a separate array and replaces the lessons only when the
 * read succeeds. Saving rewrites the whole database from the template, writing only lessons with a
 * title. catalogue_count marks where the lessons end and catalogue_row is the current one, set by
 * a grid click or by 添加. 修改, 删除 and 移动 need a current lesson within the count.
 */
#include "records/catalogue_editor.h"

#include <exception>
#include <memory>
#include <optional>

#include "board/file_helpers.h"
#include "common/current_folder.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/table_db.h"
#include "common/typed_number.h"
#include "records/record_database.h"

namespace orv {
namespace {

// "OK" is the reply after opening; "ok" after the other commands.
const char* const kOpened = "OK";
const char* const kDone = "ok";
const char* const kNoLessonChosen = "请先在目录中选择一节！";
const char* const kCatalogueFull = "目录最多500节！";
const char* const kNumbersOutOfRange = "序号必须在1到500之间！";

// Returns nothing when the dialog is cancelled, and also when it returns an empty name, which
// counts as a cancel.
std::optional<std::string> ask_for_catalogue(bool to_save) {
  FileDialogRequest request;
  request.title = to_save ? kSaveRecordTitle : kOpenRecordTitle;
  request.start_folder = path_text(current_folder());
  request.filter = kCatalogueFilter;
  request.default_extension = kCatalogueExtension;
  FileDialogService& dialogs = *services().file_dialogs;
  std::optional<std::string> chosen = to_save ? dialogs.save_file(request) : dialogs.open_file(request);
  if (chosen && chosen->empty()) chosen.reset();
  return chosen;
}

// The number part of an automatic title: two digits at least.
std::string lesson_number(long i) { return (i <= 9 ? "0" : "") + std::to_string(i); }

}  // namespace

// Column 0 of each row keeps its row number, and nothing here clears it. Only columns 1..4 hold
// lesson data.
CatalogueEditor::CatalogueEditor() {
  Mg[0] = {"序号", "FN", "FNEN", "SGF", "HTT"};
  for (long r = 1; r <= kCatalogueGridRows; ++r) Mg[r][0] = std::to_string(r);
}

// Column 3 gets a leading space before the file name. Mg_Click fills the boxes from the entry, not
// the grid, so the space never reaches Text_SGF.
void CatalogueEditor::show_lesson(long i) {
  const CourseEntry& e = catalogue_entries[i];
  Mg[i][1] = e.name;
  Mg[i][2] = e.name_en;
  Mg[i][3] = " " + e.sgf;
  Mg[i][4] = e.htt;
}

bool CatalogueEditor::lesson_chosen() const {
  // A row of 0 (nothing chosen yet) or a row past the count gets the message.
  if (catalogue_row >= 1 && catalogue_row <= catalogue_count) return true;
  show_message(kNoLessonChosen);
  return false;
}

void CatalogueEditor::MENU_EDIT_DIR_Click() {
  const std::optional<std::string> chosen = ask_for_catalogue(false);
  // Refuses the program's own empty template. frame_shown is set before the read, so a file that
  // fails to read still shows the frame with the former catalogue.
  if (!chosen || is_program_file(*chosen, kCatalogueTemplate)) return;
  frame_shown = true;
  // Read aside first: a file that is no catalogue leaves the former one in place.
  auto lessons = std::make_unique<BoundedArray<CourseEntry, 1, kMaxLessons>>();
  long n = 0;
  try {
    // Any exception ends the open without a message, leaving the lessons, the grid and
    // catalogue_path as they were.
    n = read_catalogue_rows(*chosen, *lessons);
  } catch (const std::exception&) {
    return;
  }
  catalogue_entries = *lessons;
  catalogue_count = static_cast<std::int16_t>(n);
  for (long i = 1; i <= n; ++i) show_lesson(i);
  // Clears columns 1..4 of the rows past the new count, so a shorter catalogue leaves none of the
  // former one's rows showing.
  for (long i = n + 1; i <= kCatalogueGridRows; ++i)
    for (long c = 1; c < kCatalogueGridColumns; ++c) Mg[i][c].clear();
  // Set only after a successful read, so a save goes back to the file these lessons came from.
  catalogue_path = *chosen;
  show_message(kOpened);
}

void CatalogueEditor::Mg_Click(long row) {
  if (row < 1 || row > catalogue_count) return;
  catalogue_row = static_cast<std::int16_t>(row);
  // Also fills Text_NOW, the first number that 自动添加 uses.
  Text_NOW = std::to_string(row);
  const CourseEntry& e = catalogue_entries[row];
  Text_FN = e.name;
  Text_FNEN = e.name_en;
  Text_SGF = e.sgf;
  Text_HTT = e.htt;
}

void CatalogueEditor::Command_add_dir_Click() {
  // With no lessons the click does nothing. Otherwise, with a count of 12, the boxes become lesson
  // 13, which is also made current.
  if (catalogue_count < 1) return;
  if (catalogue_count >= kMaxLessons) {
    show_message(kCatalogueFull);
    return;
  }
  ++catalogue_count;
  catalogue_row = catalogue_count;
  catalogue_entries[catalogue_row] = {Text_FN, Text_FNEN, Text_SGF, Text_HTT};
  show_lesson(catalogue_row);
}

void CatalogueEditor::Command_xg_dir_Click() {
  if (catalogue_count < 1 || !lesson_chosen()) return;
  catalogue_entries[catalogue_row] = {Text_FN, Text_FNEN, Text_SGF, Text_HTT};
  show_lesson(catalogue_row);
}

void CatalogueEditor::Command_del_dir_Click() {
  if (catalogue_count < 1 || !lesson_chosen()) return;
  if (!ask_yes_no(kDeleteLessonQuestion)) return;
  // The count stays the same and the lesson can still be chosen and moved. Only its title is gone,
  // in the entry and in grid column 1.
  catalogue_entries[catalogue_row].name.clear();
  Mg[catalogue_row][1].clear();
}

void CatalogueEditor::Command_move_Click() {
  if (catalogue_count < 1 || !lesson_chosen()) return;
  std::int16_t t = 0;
  try {
    t = text_to_int16(Text_goto);
  } catch (const std::exception&) {
    return;  // a target that is no number moves nothing
  }
  const std::int16_t r = catalogue_row;
  if (t <= 0 || t > catalogue_count || t == r) return;
  const CourseEntry moved = catalogue_entries[r];
  // For r = 2 and t = 5, entries 3, 4 and 5 move up to 2, 3 and 4, and the moved lesson lands at
  // 5. For r = 5 and t = 2, entries 4, 3 and 2 move down to 5, 4 and 3.
  if (t > r) {
    for (long i = r; i < t; ++i) catalogue_entries[i] = catalogue_entries[i + 1];
  } else {
    for (long i = r; i > t; --i) catalogue_entries[i] = catalogue_entries[i - 1];
  }
  catalogue_entries[t] = moved;
  // Every row between the two places has changed, so all rows are redrawn. catalogue_row still
  // holds r, which now names a different lesson.
  for (long i = 1; i <= catalogue_count; ++i) show_lesson(i);
  show_message(kDone);
}

void CatalogueEditor::Command_autoadd_Click() {
  const std::int16_t first = text_to_int16(Text_NOW);
  const std::int16_t last = text_to_int16(Text_goto);
  // Entry 0 and rows past 500 belong to no lesson; an end below 0 would leave a count
  // below 0.
  if (first < 1 || last < 0 || last > kMaxLessons) {
    show_message(kNumbersOutOfRange);
    return;
  }
  // With Text_FN "第", first 8 and last 11, this writes "第08", "第09", "第10" and "第11". The English
  // titles are Text_FNEN, a space and the same numbers, with the file and page left empty. When
  // first is greater than last, nothing is written.
  for (long i = first; i <= last; ++i) {
    catalogue_entries[i] = {Text_FN + lesson_number(i), Text_FNEN + " " + lesson_number(i), "", ""};
    Mg[i][1] = catalogue_entries[i].name;
    Mg[i][2] = catalogue_entries[i].name_en;
    Mg[i][3].clear();
    Mg[i][4].clear();
  }
  // The count becomes last even if that is below lessons already in the array. Those lessons stay
  // in the array but are no longer shown, chosen or saved.
  catalogue_count = last;
}

void CatalogueEditor::Command_new_dir_Click() {
  const std::optional<std::string> chosen = ask_for_catalogue(true);
  // An existing file is never overwritten. A result of 0 from copy_file_checked counts as a failed
  // copy.
  if (!chosen || file_exists(*chosen)) return;
  if (copy_file_checked(path_text(program_path(kStartingCatalogueTemplate)), *chosen) == 0) {
    show_message(kRecordDatabaseError);
    return;
  }
  show_message(kDone);
}

void CatalogueEditor::Command_save_dir_Click() {
  if (catalogue_count < 1) return;
  try {
    db::write_whole_database(text_path(catalogue_path), program_path(kCatalogueTemplate), lesson_catalogue_schema(),
                             [this](db::Database& database) {
                               db::Recordset rs = database.table(kCatalogueTable);
                               long written = 0;
                               // II is numbered by rows written, not by lesson index, so lessons
                               // with an empty title leave no gaps: lessons 1, 3 and 4 with 2
                               // emptied are written as 1, 2 and 3.
                               for (long i = 1; i <= catalogue_count; ++i) {
                                 const CourseEntry& e = catalogue_entries[i];
                                 if (e.name.empty()) continue;
                                 rs.add_new();
                                 rs.set("II", static_cast<std::int64_t>(++written));
                                 rs.set("FN", e.name);
                                 rs.set("FNEN", e.name_en);
                                 rs.set("SGF", e.sgf);
                                 rs.set("HTT", e.htt);
                                 rs.update();
                               }
                               rs.close();
                             });
  } catch (const std::exception&) {
    // The former file stays as it was.
    show_message(kRecordDatabaseError);
    return;
  }
  show_message(kDone);
}

// The lessons and catalogue_path stay, so reopening the frame shows the same catalogue.
void CatalogueEditor::Command_close_dir_Click() { frame_shown = false; }

}  // namespace orv
