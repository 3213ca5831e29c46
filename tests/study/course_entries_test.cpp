// The study entries of the main window: the local course menu and the course list, the
// library browses, the how-to-play course, the collection dialog, and the list grid's
// clicks and paging over a collection.

#include "study/course_entries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "libraries/openings/opening_library.h"
#include "records/collection_database.h"
#include "records/course_catalogue.h"
#include "study/list_grid_click.h"
#include "tests/openings/opening_fixture.h"
#include "tests/study/study_fixture.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Zero-pads to four digits, so 7 gives "p0007.sgf" and 700 gives "p0700.sgf". The 16-byte buffer
// still holds the five-digit "p10001.sgf" that the overfull collection needs.
std::string entry_name(long n) {
  char name[16];
  std::snprintf(name, sizeof name, "p%04ld.sgf", n);
  return name;
}

class CourseEntriesTest : public test::StudyTest {
 protected:
  // The collection lists, course counts and opening library are shared state and last from one
  // test to the next, so each is emptied before a test builds its own. The variation setting and
  // display mode start at 0, so the menu cases only see what the click changes.
  void SetUp() override {
    StudyTest::SetUp();
    collection_lists() = CollectionLists{};
    course_lists().lesson_count = 0;
    course_lists().course_name_count = 0;
    test::reset_opening_library();
    user_settings().show_variation_window = 0;
    main_window_state().display_mode = 0;
  }

  // A collection database of `rows` records: FN "p0001.sgf" ..., each record one move with
  // a comment naming its number.
  fs::path collection_file(const std::string& name, long rows) {
    const fs::path path = folder->path() / name;
    // The collection schema gives the kCollectionTable that the dialog later reads. Each row's II
    // is its number, the same number that entry_name pads.
    db::Database database = db::Database::create(path, collection_database_schema());
    db::Recordset table = database.table(kCollectionTable);
    // All inserts go into one transaction that is committed after the loop, so even the 10001-row
    // file is written in a single commit.
    database.begin();
    for (long n = 1; n <= rows; ++n) {
      table.add_new();
      table.set("II", n);
      table.set("FN", entry_name(n));
      // The comment "entry n" is what first_move_says looks for after a row is clicked, for
      // example "[entry 700]" for the last record of the 700-record file.
      table.set("SGF", "(;GM[1];B[pd]C[entry " + std::to_string(n) + "])");
      table.update();
    }
    database.commit();
    return path;
  }

  // The collection as a listing leaves it, without any file: entries p0001.sgf ... .
  void listed_collection(long count) {
    CollectionLists& lists = collection_lists();
    // The count is stored as 16-bit, so the paging cases of up to 2001 entries fit. Names are
    // indexed from 1, matching the grid rows.
    lists.collection_count = static_cast<std::int16_t>(count);
    for (long n = 1; n <= count; ++n) lists.collection_names[n] = entry_name(n);
    // Kind 2, mode 6 and list content 2 are the values a chosen collection database leaves, as the
    // seven-hundred-record test checks. The grid click therefore routes these entries the same
    // way.
    lists.collection_kind = 2;
    main_window_state().display_mode = 6;
    main_window_state().list_grid_content = 2;
    StudyGridColumn grid(study_window);
    // Shows page one, entries 1 to 500, before the case clicks a paging row.
    show_first_collection_page(grid, interface_language());
  }

  // Opens a collection through the dialog of course 5 (all collections).
  void choose_in_dialog(const fs::path& chosen) {
    // The queued answer is what the next file dialog returns. With nothing queued the dialog
    // counts as cancelled, which the menu cases and the cancel test rely on.
    dialogs.answers.push_back(path_text(chosen));
    XX_qita(study_window, entries, 5);
  }

  // Returns Mg_Click's result: true for rows that did something, and false for paging rows and for
  // rows that are ignored.
  bool click(int row) { return Mg_Click(game, study_window, entries, row); }
  // True when the comment of the first move of the record open in the record tree holds
  // `text`.
  static bool first_move_says(const std::string& text) {
    const RecordTreeState& t = record_tree_state();
    // Takes child 1 of the node at index -1 and searches that node's SM text, so it only holds
    // once a record has been loaded into the tree.
    return t.record_tree[t.record_tree[-1].children[1]].SM.find(text) != std::string::npos;
  }
  // Rows are counted from 1; rows past the filled ones read as empty.
  std::string row(int r) { return study_window.grid_text(r); }
};

TEST_F(CourseEntriesTest, EachCourseMenuItemRunsTheEntryOfItsNumber) {
  struct Case {
    int item;
    std::int16_t mode;     // display mode afterwards
    std::int16_t content;  // list content afterwards
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    bool dialog = false;  // the collection dialog was shown (and cancelled)
  };
  // Every item runs show_list_panes before and show_tooL_tool after. Items that run nothing else
  // in between use this list.
  const std::vector<std::string> plain{"show_list_panes", "show_tooL_tool"};
  // Item 2 without an openings database sets mode 3 and reports the database missing. Item 9
  // without its catalogue sets mode 7. Items 4 and 8 show the dialog, cancelled because no answer
  // is queued. Items 10 and 15 change only what every item changes.
  const Case cases[] = {
      {0, 0, 0, {"show_list_panes", "show_local_course_list", "show_tooL_tool"}, {}},
      {1, 0, 2, {"show_list_panes", "open_net_course 0", "show_tooL_tool"}, {}},
      {2, 3, 2, plain, {kMissingDatabaseMessage}},
      {4, 0, 0, plain, {}, true},
      {8, 0, 0, plain, {}, true},
      {9, 7, 2, plain, {kCatalogueMissingMessage}},
      {10, 0, 0, plain, {}},
      {15, 0, 0, plain, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    MainWindowState& mw = main_window_state();
    // Mode 1, content 0, the opponent switched on and a title are set before each case. The checks
    // below then show that every item turns the opponent off and blanks the title, whatever else
    // it runs.
    mw.display_mode = 1;
    mw.list_grid_content = 0;
    mw.computer_opponent_on = 1;
    study_window.title = "former title";
    entries.calls.clear();
    messages.shown.clear();
    dialogs.requests.clear();

    MENU_POP_JC0_Click(study_window, entries, c.item);

    EXPECT_EQ(mw.display_mode, c.mode);
    EXPECT_EQ(mw.list_grid_content, c.content);
    EXPECT_EQ(mw.computer_opponent_on, 0);
    EXPECT_EQ(study_window.title, "");
    EXPECT_EQ(entries.calls, c.calls);
    EXPECT_EQ(messages.texts(), c.messages);
    EXPECT_EQ(dialogs.requests.size(), c.dialog ? 1u : 0u);
  }
}

TEST_F(CourseEntriesTest, TheCollectionDialogStartsInTheCoursesFolderWhateverItsCase) {
  // The yose folder exists under a differently cased "GO" name, so request 2 must start in the
  // folder as it is spelled on disk.
  fs::create_directories(folder->path() / "GO" / "GO06_learn_yose_学官子");
  // The expected folders are built on the canonical form of the program folder, which is the form
  // the request's start folder compares equal to.
  const fs::path base = fs::weakly_canonical(folder->path());
  const FileDialogRequest yose = collection_dialog_request(2);
  EXPECT_EQ(yose.title, "Select KIFU. 请选择你要打开的棋谱");
  EXPECT_EQ(yose.default_extension, "sgf");
  EXPECT_EQ(yose.start_folder, path_text(base / "GO" / "GO06_learn_yose_学官子"));
  // A folder that is not there is still offered by its own name.
  EXPECT_EQ(collection_dialog_request(1).start_folder, path_text(base / "GO" / "go05_Learn_Tesuji_学手筋"));
  // Request 5, all collections, starts in the courses folder itself rather than in a course
  // subfolder.
  EXPECT_EQ(collection_dialog_request(5).start_folder, path_text(base / "GO"));
}

TEST_F(CourseEntriesTest, TheOpeningsAskForTheSymmetryViewerOnlyWhenTheSettingIsOn) {
  // -1 turns the setting on, and the single yes answer accepts the question, so the symmetry
  // viewer runs in place of a new game.
  user_settings().show_variation_window = -1;
  messages.yes_no_answers = {true};
  MENU_POP_JC0_Click(study_window, entries, 2);
  EXPECT_EQ(messages.last_text(), kVariationQuestion);
  EXPECT_EQ(entries.calls, (std::vector<std::string>{"show_list_panes", "show_symmetry_viewer", "show_tooL_tool"}));
  // The list could not be read: one row holding a single blank, no new game.
  EXPECT_EQ(row(1), " ");
  EXPECT_EQ(row(2), "");
}

TEST_F(CourseEntriesTest, TheOpeningBrowseListsEveryEntryAndARowLoadsItsLibrary) {
  // With the nineteen names written and language 1, the browse fills its rows with the English
  // names "Opening n".
  test::write_nineteen_opening_names();
  // The default library holds one move; lib4's file was saved under another case.
  test::write_raw_opening_library("lib18.orv2", {{0, -2, 0, 0}, {1, 0, 16, 4, "星", "hoshi"}});
  test::write_raw_opening_library("LIB4.orv2", {{0, -2, 0, 0}, {1, 0, 4, 4}, {2, 0, 17, 3}});
  set_interface_language(1);

  // Item 2 loads the default library lib18 and opens a new game titled with entry 18's name. Mode
  // 3 marks the openings list.
  MENU_POP_JC0_Click(study_window, entries, 2);
  EXPECT_EQ(main_window_state().display_mode, 3);
  EXPECT_EQ(row(1), " Opening 18");  // entry 0 repeats the list's 19th row
  EXPECT_EQ(row(2), " Opening 0");
  // Each row r from 2 to 20 shows name r-2, so the list ends at row 20 and row 21 is empty.
  EXPECT_EQ(row(20), " Opening 18");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(study_window.title, "Opening 17");  // entry 18's title
  EXPECT_EQ(opening_library().opening_loaded_from, "lib18.orv2");
  EXPECT_EQ(entries.calls, (std::vector<std::string>{"show_list_panes", "Command_new_Click", "show_tooL_tool"}));

  entries.calls.clear();
  // Entry 5 shows name 4 and loads lib4 from the file saved as LIB4.orv2. Its raw rows reach node
  // 2, hence the top id of 2.
  EXPECT_TRUE(click(6));  // entry 5: lib4
  EXPECT_EQ(opening_library().opening_top_id, 2);
  EXPECT_EQ(main_window_state().selected_opening, 5);
  EXPECT_EQ(study_window.title, "Opening 4");
  EXPECT_EQ(entries.calls, std::vector<std::string>{"Command_new_Click"});
  EXPECT_TRUE(messages.shown.empty());

  // The shared tree now belongs to lib4: the designer's save of the library it chose
  // refuses to write lib4's tree into lib18's file.
  const std::string before = test::read_file_bytes(program_path("data/lib18.orv2"));
  opening_library().opening_file_name = "lib18.orv2";
  EXPECT_FALSE(save_opening_library(0));
  EXPECT_EQ(messages.last_text(), kOpeningNotOpenMessage);
  EXPECT_EQ(test::read_file_bytes(program_path("data/lib18.orv2")), before);

  EXPECT_TRUE(click(21));  // past the list: only the tool refresh
  // The loaded name stays in lower case, "lib4.orv2", although the file on disk is LIB4.orv2.
  EXPECT_EQ(opening_library().opening_loaded_from, "lib4.orv2");
}

TEST_F(CourseEntriesTest, TheHowToPlayCourseIsReadOnceAndItsRowsOpenTheirLessons) {
  const fs::path course = folder->path() / "Go" / "GO10_How_To_Play_Go";
  fs::create_directories(course);
  {
    db::Database database = db::Database::create(course / "HOW_TO_PLAY_GO.orv2", lesson_catalogue_schema());
    db::Recordset table = database.table(kCatalogueTable);
    for (int i = 1; i <= 3; ++i) {
      table.add_new();
      table.set("II", i);
      table.set("FN", "课" + std::to_string(i));
      table.set("FNEN", "Lesson " + std::to_string(i));
      // Lesson 3 gets no SGF, which the list marks with □ instead of ☆.
      table.set("SGF", i == 3 ? "" : "l.orv");
      table.set("HTT", "");
      table.update();
    }
  }
  // Item 9 reads the catalogue into course_lists and shows it in mode 7.
  MENU_POP_JC0_Click(study_window, entries, 9);
  EXPECT_EQ(main_window_state().display_mode, 7);
  EXPECT_EQ(row(1), "☆ 课1");
  EXPECT_EQ(row(3), "□ 课3");
  EXPECT_EQ(course_lists().lesson_count, 3);

  // The folder is removed before the clicks, which shows that the rows and the second menu call
  // use the lessons already in memory, not the file.
  fs::remove_all(course);
  entries.calls.clear();
  // Row 2 runs the how-to-play lesson of its number and takes the row's text as the window title.
  EXPECT_TRUE(click(2));
  EXPECT_EQ(entries.calls, (std::vector<std::string>{"XX_show_OUT_xueweiqi 2"}));
  EXPECT_EQ(main_window_state().selected_lesson_row, 2);
  EXPECT_EQ(study_window.title, "☆ 课2");
  EXPECT_TRUE(click(4));  // no lesson: only the tool refresh
  // The call list was not cleared, so a size still of 1 means row 4, past the three lessons, added
  // no call.
  EXPECT_EQ(entries.calls.size(), 1u);

  // Once read, the list stays although the file has gone.
  MENU_POP_JC0_Click(study_window, entries, 9);
  EXPECT_EQ(row(2), "☆ 课2");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CourseEntriesTest, TheCourseListRowsRunTheCoursesOfTheirNumbers) {
  struct Case {
    int row;
    std::int16_t course_count;
    std::int16_t selected;
    std::vector<std::string> calls;
  };
  // A row past course_name_count, or any row when there are no names, falls back to course 1 and
  // opens net course 0. Row 12 of 20 courses only selects course 12 and starts a new game.
  const Case cases[] = {
      {1, 9, 1, {"Command_new_Click", "open_net_course 0"}},
      {12, 9, 1, {"Command_new_Click", "open_net_course 0"}},  // below the last course
      {12, 20, 12, {"Command_new_Click"}},
      {9, 0, 1, {"Command_new_Click", "open_net_course 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // List content 1 marks the grid as holding the local course list, so the click goes to the
    // course entries.
    main_window_state().list_grid_content = 1;
    main_window_state().display_mode = 0;
    course_lists().course_name_count = c.course_count;
    entries.calls.clear();
    EXPECT_TRUE(click(c.row));
    EXPECT_EQ(main_window_state().selected_course, c.selected);
    EXPECT_EQ(entries.calls, c.calls);
    // The mode stays at 0 in every case; a course row does not switch the display.
    EXPECT_EQ(main_window_state().display_mode, 0);
  }
}

TEST_F(CourseEntriesTest, NetLessonRowsOpenOnlyTheLessonsOfTheCourse) {
  // Mode 2 with list content 2 routes clicks to the net lessons, of which the entries report 3.
  main_window_state().display_mode = 2;
  main_window_state().list_grid_content = 2;
  main_window_state().selected_lesson_row = 2;
  study_window.set_grid_text(2, " lesson two");
  entries.net_lessons = 3;
  // Row 3 opens lesson 3, yet the title is taken from row 2, the row selected before the click.
  EXPECT_TRUE(click(3));
  EXPECT_EQ(entries.calls, std::vector<std::string>{"XX_show_OUT_xuerumen 3"});
  EXPECT_EQ(study_window.title, " lesson two");
  // Row 4 is past the three lessons and adds no call.
  EXPECT_TRUE(click(4));
  EXPECT_EQ(entries.calls.size(), 1u);
}

TEST_F(CourseEntriesTest, PagingThroughACollection) {
  struct Case {
    long count;
    int paging_row;  // 501 NEXT 500, 502 NEXT 2000
    std::string message;
    std::string first_row;  // afterwards
    std::int16_t offset;
  };
  // Each case sits at a boundary. 500 entries leave nothing for NEXT 500 and 501 leave one; 2000
  // and 2001 do the same for NEXT 2000. A refused jump keeps page one at offset 0. An accepted
  // jump shows entry offset+1 in row 1, for example p0501.sgf at offset 500.
  const Case cases[] = {
      {500, 501, "NOT NEXT", " p0001.sgf", 0},
      {501, 501, "next  500", " p0501.sgf", 500},
      {2000, 502, "NOT NEXT", " p0001.sgf", 0},
      {2001, 502, "next  2000", " p2001.sgf", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    listed_collection(c.count);
    messages.shown.clear();
    entries.calls.clear();
    EXPECT_FALSE(click(c.paging_row));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(row(1), c.first_row);
    // After an accepted jump only one entry remains, so rows 2 and 500 are empty unless the page
    // was kept.
    EXPECT_EQ(row(2), c.offset == 0 ? " p0002.sgf" : "");
    EXPECT_EQ(row(500), c.offset == 0 ? " p0500.sgf" : "");
    EXPECT_EQ(collection_lists().collection_page_offset, c.offset);
    EXPECT_TRUE(entries.calls.empty());  // paging ends without the tool refresh
  }
}

TEST_F(CourseEntriesTest, ACollectionOfSevenHundredRecordsPagesOnceAndOpensItsEntriesInModeSix) {
  // 700 records are more than one 500-row page and fewer than two, so one NEXT 500 succeeds and
  // the second is refused.
  choose_in_dialog(collection_file("pro.orf3", 700));
  EXPECT_EQ(main_window_state().display_mode, 6);
  EXPECT_EQ(main_window_state().list_grid_content, 2);
  EXPECT_EQ(collection_lists().collection_kind, 2);
  EXPECT_EQ(row(500), " p0500.sgf");

  // Row 501 is NEXT 500. At offset 500, row r shows entry 500+r, so row 200 is p0700 and row 201
  // is empty.
  EXPECT_FALSE(click(501));
  EXPECT_EQ(messages.last_text(), "next  500");
  EXPECT_EQ(row(1), " p0501.sgf");
  EXPECT_EQ(row(200), " p0700.sgf");
  EXPECT_EQ(row(201), "");
  // 500+500 passes the 700 records, so the page and its rows stay as they were.
  EXPECT_FALSE(click(501));
  EXPECT_EQ(messages.last_text(), "NOT NEXT");
  EXPECT_EQ(row(1), " p0501.sgf");

  entries.calls.clear();
  // Row 200 at offset 500 opens entry 700. The selected row that is stored is grid row 200, not
  // the entry number.
  EXPECT_TRUE(click(200));  // entry 700
  EXPECT_EQ(main_window_state().display_mode, 6);
  EXPECT_TRUE(first_move_says("[entry 700]"));
  EXPECT_EQ(study_window.title, " p0700.sgf");
  EXPECT_EQ(main_window_state().selected_lesson_row, 200);
  // Here the tool refresh comes before the new game, the reverse of the order seen in the menu
  // items.
  EXPECT_EQ(entries.calls, (std::vector<std::string>{"show_tooL_tool", "Command_new_Click"}));
  EXPECT_EQ(study_window.buttons[ToolButton::Command_pass].caption, ">下一");

  // Past the last entry, and the total row, do nothing at all.
  entries.calls.clear();
  study_window.title = "kept";
  // 201 is past the last entry on this page, 500 is an empty row of it and 503 is the total row.
  // Each returns false and leaves the title and the loaded record untouched.
  for (int r : {201, 500, 503}) {
    SCOPED_TRACE(r);
    EXPECT_FALSE(click(r));
  }
  EXPECT_TRUE(entries.calls.empty());
  EXPECT_EQ(study_window.title, "kept");
  EXPECT_TRUE(first_move_says("[entry 700]"));
}

TEST_F(CourseEntriesTest, TheDialogListsTheFolderOfAChosenSgfFileInAnyCase) {
  const fs::path games = folder->path() / "games";
  fs::create_directories(games);
  // Upper-case X.SGF, lower-case a.sgf and a.sgf.bak test the extension match: only names ending
  // in .sgf, in any case, are listed.
  test::write_file_bytes(games / "X.SGF", "(;GM[1];B[pd]C[x])");
  test::write_file_bytes(games / "a.sgf", "(;GM[1];B[dd]C[a])");
  test::write_file_bytes(games / "a.sgf.bak", "(;B[dd])");
  choose_in_dialog(games / "X.SGF");
  EXPECT_EQ(main_window_state().display_mode, 6);
  // Kind 1 marks a folder listing, as against kind 2 for a collection database.
  EXPECT_EQ(collection_lists().collection_kind, 1);
  EXPECT_EQ(collection_lists().collection_count, 2);
  // a.sgf is listed before X.SGF, an order that plain byte comparison would reverse.
  EXPECT_EQ(row(1), " a.sgf");
  EXPECT_EQ(row(2), " X.SGF");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(record_tree_state().record_top_node, 0) << "the chosen file itself is not opened";

  // Row 2 opens X.SGF itself, whose move comment is "x".
  EXPECT_TRUE(click(2));
  EXPECT_TRUE(first_move_says("[x]"));
  // An entry whose file has gone is ignored without a word.
  fs::remove(games / "a.sgf");
  entries.calls.clear();
  // The row still lists a.sgf, but clicking it returns false with no call and no message.
  EXPECT_FALSE(click(1));
  EXPECT_TRUE(entries.calls.empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CourseEntriesTest, ACancelledDialogAnotherKindOfFileOrAnOverfullCollectionKeepTheCollection) {
  // small.orf3 is opened first so there is a collection for the failed choices to leave in place.
  choose_in_dialog(collection_file("small.orf3", 3));
  // The 10001-row file is refused with one message and changes nothing.
  const fs::path overfull = collection_file("overfull.orf3", 10001);
  test::write_file_bytes(folder->path() / "notes.txt", "text");
  // Mode 0 and kind 2 are set after the good choice, so any later choice that took effect would
  // change them.
  main_window_state().display_mode = 0;
  collection_lists().collection_kind = 2;
  messages.shown.clear();

  XX_qita(study_window, entries, 5);  // cancelled
  // A .txt file is passed over without a message.
  choose_in_dialog(folder->path() / "notes.txt");
  EXPECT_TRUE(messages.shown.empty());
  choose_in_dialog(overfull);
  EXPECT_EQ(messages.shown.size(), 1u);

  EXPECT_EQ(main_window_state().display_mode, 0);
  const CollectionLists& lists = collection_lists();
  // The lists, the database path and the grid rows all still describe small.orf3.
  EXPECT_EQ(lists.collection_count, 3);
  EXPECT_EQ(lists.collection_names[3], "p0003.sgf");
  EXPECT_EQ(lists.collection_names[4], "");
  EXPECT_EQ(study_state().collection_database_path, path_text(folder->path() / "small.orf3"));
  EXPECT_EQ(row(3), " p0003.sgf");
  EXPECT_EQ(row(4), "");
}

}  // namespace
}  // namespace orv
