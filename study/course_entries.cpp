#include "study/course_entries.h"

#include <exception>
#include <stdexcept>

#include "board/file_helpers.h"
#include "common/current_folder.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/user_settings.h"
#include "engine/design_tree.h"
#include "game/main_window_state.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/openings/half_game_library.h"
#include "libraries/openings/opening_library.h"
#include "records/course_catalogue.h"
#include "records/sgf_folder.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

void empty_list_rows(StudyWindowPort& window) {
  for (int row = 1; row <= kCollectionPageRows; ++row) window.set_grid_text(row, "");
}

const std::string& in_language(const std::string& chinese, const std::string& english) {
  return interface_language() == kChinese ? chinese : english;
}

std::string opening_title(std::int16_t entry) {
  const OpeningName& name = opening_library().opening_names[entry];
  return in_language(name.SM, name.SMEN);
}

std::string course_name(long course) {
  const CourseEntry& entry = course_lists().course_names[course];
  return in_language(entry.name, entry.name_en);
}

// After the openings: the symmetry viewer, when the settings want it and the user agrees.
void offer_symmetry_viewer(StudyEntryWindow& entries) {
  if (user_settings().show_variation_window == -1 && ask_yes_no(kVariationQuestion))
    entries.show_symmetry_viewer();
}

// The lower-case extension, empty for a name without one.
std::string extension_of(const std::string& path) {
  try {
    return file_extension(path);
  } catch (const std::exception&) {
    return {};
  }
}

// The browse of a design tree in display `mode`: the tree loaded once per run
// (load_once returns its highest node id), a new game when it holds nodes (the corner-joseki
// overlay then writes its choices into the grid), and course `course`'s name as the title.
template <typename LoadOnce>
void browse_design_tree(StudyWindowPort& window, StudyEntryWindow& entries, std::int16_t mode,
                        long course, LoadOnce load_once) {
  try {
    empty_list_rows(window);
    main_window_state().display_mode = mode;
    if (load_once() > 0) entries.Command_new_Click();
    window.set_title_text(course_name(course));
    main_window_state().list_grid_content = 2;
  } catch (const std::exception& error) {
    show_message(error.what());
  }
}

}  // namespace

void MENU_POP_JC0_Click(StudyWindowPort& window, StudyEntryWindow& entries, int item) {
  try {
    MainWindowState& mw = main_window_state();
    mw.computer_opponent_on = 0;
    entries.show_list_panes();
    window.set_title_text("");
    mw.display_mode = 0;
    run_local_course(window, entries, item);
    entries.show_tooL_tool();
  } catch (const std::exception&) {
    // The menu ends silently, keeping what was done.
  }
}

void run_local_course(StudyWindowPort& window, StudyEntryWindow& entries, int course) {
  MainWindowState& mw = main_window_state();
  switch (course) {
    case 0:
      entries.show_local_course_list();
      break;
    case 1:
      // Always the built-in introduction, whatever the course list names first.
      entries.open_net_course(0);
      mw.list_grid_content = 2;
      break;
    case 2:
      browse_opening_library(window, entries);
      mw.list_grid_content = 2;
      offer_symmetry_viewer(entries);
      break;
    case 3:
      browse_corner_joseki(window, entries);
      mw.list_grid_content = 2;
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      collection_lists().collection_count = 0;
      XX_qita(window, entries, course - 3);
      if (collection_lists().collection_count > 0) mw.list_grid_content = 2;
      break;
    case kLastLocalCourse:
      open_how_to_play_course(window, kLastLocalCourse);
      break;
    default:
      break;
  }
}

void browse_opening_library(StudyWindowPort& window, StudyEntryWindow& entries) {
  try {
    empty_list_rows(window);
    OpeningLibrary& lib = opening_library();
    if (lib.opening_name_count == 0) load_opening_names();
    for (std::int16_t j = 0; j <= lib.opening_name_count; ++j)
      window.set_grid_text(j + 1, " " + opening_title(j));
    MainWindowState& mw = main_window_state();
    mw.display_mode = 3;
    mw.selected_opening = kFirstShownOpening;
    // The tree is always the list's default library (entry 0); the title shown is entry 18's.
    load_opening_library(opening_file_name_of(lib.opening_names[0]), interface_language());
    window.set_title_text(opening_title(kFirstShownOpening));
    if (lib.opening_top_id > 0) entries.Command_new_Click();
    mw.list_grid_content = 2;
  } catch (const std::exception& error) {
    show_message(error.what());
  }
}

void open_opening_entry(StudyWindowPort& window, StudyEntryWindow& entries, std::int16_t entry) {
  OpeningLibrary& lib = opening_library();
  main_window_state().selected_opening = entry;
  load_opening_library(opening_file_name_of(lib.opening_names[entry]), interface_language());
  if (lib.opening_top_id > 0) entries.Command_new_Click();
  window.set_title_text(opening_title(entry));
}

void browse_corner_joseki(StudyWindowPort& window, StudyEntryWindow& entries) {
  browse_design_tree(window, entries, 4, 3, [] {
    JosekiDesignTree& tree = joseki_design_tree();
    if (tree.joseki_design_loaded == 0) load_joseki_design_library(interface_language());
    return tree.joseki_design_top_id;
  });
}

void browse_half_game_library(StudyWindowPort& window, StudyEntryWindow& entries) {
  browse_design_tree(window, entries, 5, 4, [] {
    HalfGameDesignTree& tree = half_game_design_tree();
    if (tree.half_game_design_loaded == 0) load_half_game_design_library(interface_language());
    return tree.half_game_design_top_id;
  });
}

void open_how_to_play_course(StudyWindowPort& window, std::int16_t course) {
  (void)course;  // every caller passes the how-to-play course; its folder is fixed
  try {
    CourseLists& lists = course_lists();
    // Read once per run: a count of 0 means the catalogue has not been read.
    if (lists.lesson_count == 0) load_course_catalogue(path_text(resolve_program_path(kHowToPlayCatalogue)));
    if (lists.lesson_count > 0) {
      // The titles already start with their mark ("☆ " or "□ ").
      for (int i = 1; i <= lists.lesson_count; ++i)
        window.set_grid_text(i, in_language(lists.lesson_list[i].name, lists.lesson_list[i].name_en));
      for (int i = lists.lesson_count + 1; i <= kCollectionPageRows; ++i) window.set_grid_text(i, "");
    }
    MainWindowState& mw = main_window_state();
    mw.display_mode = 7;
    mw.list_grid_content = 2;
  } catch (const std::exception&) {
    // Ends silently, keeping what was done.
  }
}

FileDialogRequest collection_dialog_request(int course) {
  static constexpr const char* kStartFolders[] = {
      "go/go05_Learn_Tesuji_学手筋",           "go/go06_Learn_Yose_学官子",
      "go/go07_Learn_life_and_death_学死活", "go/go08_Learn_middle_game_学中盘",
      "go",
  };
  if (course < 1 || course > 5) throw std::out_of_range("collection course " + std::to_string(course));
  FileDialogRequest request;
  request.title = kCollectionDialogTitle;
  // The patterns in both cases: the records come from systems whose names ignore case.
  request.filter = "kifu *.sgf;*orf3|*.sgf;*.SGF;*orf3;*ORF3";
  request.start_folder = path_text(resolve_program_path(kStartFolders[course - 1]));
  request.default_extension = "sgf";
  return request;
}

void XX_qita(StudyWindowPort& window, StudyEntryWindow& entries, int course) {
  try {
    const std::optional<std::string> chosen = services().file_dialogs->open_file(collection_dialog_request(course));
    if (!chosen) return;  // cancel says nothing
    const std::string extension = extension_of(*chosen);
    CollectionLists& lists = collection_lists();
    MainWindowState& mw = main_window_state();
    if (extension == "sgf") {
      // The chosen file stands for its folder: every .sgf file there becomes an entry.
      const fs::path folder = text_path(*chosen).parent_path();
      set_current_folder(folder);
      StudyGridColumn grid(window);
      list_sgf_folder(folder, grid, interface_language());
      lists.collection_kind = 1;
    } else if (extension == "orf3") {
      if (!entries.OPEN_qipu_orf3(*chosen)) return;
      lists.collection_kind = 2;
    } else {
      return;
    }
    mw.display_mode = 6;
    mw.list_grid_content = 2;
  } catch (const std::exception& error) {
    show_message(error.what());
  }
}

}  // namespace orv
