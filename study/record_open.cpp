#include "study/record_open.h"

#include <exception>
#include <functional>

#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "common/services.h"
#include "common/table_db.h"
#include "game/main_window_state.h"
#include "libraries/joseki/joseki_import.h"
#include "records/collection_database.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "records/sgf_import.h"
#include "study/study_state.h"

namespace orv {

namespace {

// The lines of an SGF file (md 0) or text into the corner-joseki design tree; the
// import shows its own ending ("新加到定式库" & the count, or its failure).
bool import_into_joseki(const std::string& fname, int md, const SgfOpenOptions& options) {
  JosekiImportCounter counter;
  counter.Text_add = options.Text_add;
  SgfImportOptions import;
  import.ui_language = interface_language();
  import.corner_switch = options.corner_switch;
  const SgfImportResult result = md == 0 ? import_sgf_file_into_joseki(fname, import, counter)
                                         : import_sgf_text_into_joseki(fname, import, counter);
  if (!result.charset_note.empty()) trace_append(result.charset_note);
  return result.ok();
}

// The extension in lower case, empty for a name without one.
std::string lower_extension(const std::string& path) {
  try {
    return file_extension(path);
  } catch (const std::exception&) {
    return {};
  }
}

// The main window shows the record just read: no game runs, and its new game starts the
// first problem.
void start_record(RecordOpenWindow& window) {
  main_window_state().game_stopped = -1;
  window.set_Timer_ztm_interval(record_tree_state().problem_timer_interval);
  window.show_tooL_tool();
  window.Command_new_Click();
}

bool open_sgf_file(const std::string& path, const SgfOpenOptions& options,
                   RecordOpenWindow& window) {
  main_window_state().display_mode = 1;
  return open_sgf_to_orv2(path, 0, options, window);
}

bool open_record_database(const std::string& path, RecordOpenWindow& window) {
  main_window_state().display_mode = 1;
  const RecordLoadResult result = load_record_tree(path);
  if (!result.loaded) {
    // A failed load keeps the former tree, so only the result tells a failure from a record
    // loaded earlier.
    if (!result.reported) show_message(result.error);
    return false;
  }
  record_tree_state().current_problem = 1;
  start_record(window);
  return true;
}

bool open_collection(const std::string& path, RecordOpenWindow& window) {
  if (!window.OPEN_qipu_orf3(path)) return false;
  main_window_state().display_mode = 6;
  collection_lists().collection_kind = 2;
  main_window_state().list_grid_content = 2;
  return true;
}

}  // namespace

FileDialogRequest kifu_dialog_request(KifuType type) {
  struct Kind {
    const char* filter;
    const char* extension;
  };
  // In the order of KifuType. "*orf3" without a dot, as collections have always been offered.
  static constexpr Kind kinds[] = {
      {"*.sgf|*.sgf", "sgf"},
      {"*.orv|*.orv", "orv"},
      {"*.orf3|*.orf3", "orf3"},
      {"*.orv;*.sgf;*orf3|*.orv;*.sgf;*orf3", "sgf"},
  };
  const Kind& kind = kinds[static_cast<std::size_t>(type)];
  FileDialogRequest request;
  request.title = kOpenKifuTitle;
  request.filter = kind.filter;
  request.default_extension = kind.extension;
  return request;
}

namespace {

// An SGF record imported into the record tree by `import_record` (a file, a text, a stored row),
// then shown as open_sgf_to_orv2 says.
bool open_into_record_tree(const std::function<SgfImportResult(const SgfImportOptions&)>& import_record,
                           std::int32_t corner_switch, RecordOpenWindow& window) {
  try {
    SgfImportOptions import;
    import.ui_language = interface_language();
    import.corner_switch = corner_switch;
    const SgfImportResult result = import_record(import);
    switch (result.status) {
      case SgfImportStatus::imported:
        start_record(window);
        // After the new board, which clears the trace pane, so that the user sees it.
        if (!result.charset_note.empty()) trace_append(result.charset_note);
        return true;
      case SgfImportStatus::merge_failed:  // the import has named the limit it met
      case SgfImportStatus::parse_failed:  // the parser has shown its message
      case SgfImportStatus::busy:          // the running import goes on
        return false;
    }
  } catch (const std::exception&) {
    show_message(kImportUnsupportedMessage);
  }
  return false;
}

std::int32_t remembered_corner_switch() {
  const std::int16_t remembered = study_state().remembered_corner_switch;
  return remembered >= 1 && remembered <= 8 ? remembered : 1;
}

}  // namespace

bool open_sgf_to_orv2(const std::string& fname, int md, const SgfOpenOptions& options,
                      RecordOpenWindow& window) {
  if (options.joseki_import) return import_into_joseki(fname, md, options);
  return open_into_record_tree(
      [&](const SgfImportOptions& import) { return md == 0 ? import_sgf_file(fname, import) : import_sgf_text(fname, import); },
      options.corner_switch, window);
}

bool open_sgf_record(const std::string& record, int mode, RecordOpenWindow& window) {
  SgfOpenOptions options;
  options.corner_switch = remembered_corner_switch();
  return open_sgf_to_orv2(record, mode, options, window);
}

RecordOpenOutcome open_record_file(const std::string& path, const SgfOpenOptions& options,
                                   RecordOpenWindow& window) {
  if (path.empty() || !file_exists(path)) return RecordOpenOutcome::ignored;
  const std::string extension = lower_extension(path);
  const std::int16_t former_mode = main_window_state().display_mode;
  bool opened = false;
  try {
    if (extension == "sgf") {
      if (options.joseki_import) {
        // The import goes into the design tree: the main window stays as it is.
        return import_into_joseki(path, 0, options) ? RecordOpenOutcome::opened
                                                    : RecordOpenOutcome::failed;
      }
      opened = open_sgf_file(path, options, window);
    } else if (extension == "orv") {
      opened = open_record_database(path, window);
    } else if (extension == "orf3") {
      opened = open_collection(path, window);
    } else {
      show_message(std::to_string(record_tree_state().record_top_node));
      return RecordOpenOutcome::ignored;
    }
  } catch (const std::exception& error) {
    main_window_state().display_mode = former_mode;
    show_message(error.what());
    return RecordOpenOutcome::failed;
  }
  if (!opened) {
    main_window_state().display_mode = former_mode;
    return RecordOpenOutcome::failed;
  }
  show_message(std::to_string(record_tree_state().record_top_node));
  return RecordOpenOutcome::opened;
}

bool OPEN_qipu_orf3(const std::string& path, CollectionGrid& grid, std::int16_t language) {
  try {
    const std::vector<std::string> names = read_collection_names(path);
    CollectionLists& lists = collection_lists();
    lists.collection_count = static_cast<std::int16_t>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
      lists.collection_names[static_cast<long>(i) + 1] = names[i];
    study_state().collection_database_path = path;
    show_first_collection_page(grid, language);
    return true;
  } catch (const std::exception& error) {
    show_message(error.what());
    return false;
  }
}

bool OPEN_qipu_orf3_NM(long n, RecordOpenWindow& window) {
  const std::string& path = study_state().collection_database_path;
  if (path.empty()) return false;
  std::string text;
  try {
    text = read_collection_record(path, n);
  } catch (const std::exception& error) {
    show_message(error.what());
    return false;
  }
  // The row holds Unicode that the program stored: no charset is weighed again.
  return open_into_record_tree([&](const SgfImportOptions& import) { return import_stored_sgf(text, import); },
                               remembered_corner_switch(), window);
}

}  // namespace orv
