/*
 * Reads a runtime library file from the program folder while a LongAction is held, showing JDS row
 * progress in the trace pane. The tables are installed only after the whole read succeeds. On any
 * exception the library is cleared again and one message box shows the format's failure text; for
 * a capacity error the exception's text follows on a second line.
 */
#include "engine/runtime_loader.h"

#include <exception>
#include <string>

#include "board/file_helpers.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/random_source.h"
#include "common/services.h"
#include "engine/runtime_file.h"

namespace orv {
namespace {

void show_progress(const RuntimeFormat& format, std::int32_t row, std::int32_t rows) {
  // The share of JDS rows read. (The highest id is no measure: ids are sparse.)
  const long percent = round_half_even(static_cast<double>(row) / rows * 100);
  const std::int16_t language = interface_language();
  // A language other than 0 or 1 writes no text, but window events still run.
  if (language == 0)
    trace_set(format.progress_chinese + std::to_string(percent) + "%");
  else if (language == 1)
    trace_set(format.progress_english + std::to_string(percent) + "%");
  pump_events();
}

}  // namespace

void load_runtime_library(const RuntimeLibraryRef& library) {
  const RuntimeFormat& format = library.format;
  const LongAction busy(format.busy);
  library.clear();
  try {
    if (!file_exists(path_text(program_path(format.file))))
      throw RuntimeFileError(std::string("missing ") + format.file);
    RuntimeTables tables = read_runtime_file(
        format, [&](std::int32_t row, std::int32_t rows) { show_progress(format, row, rows); });
    library.install(std::move(tables));
    library.loaded = -1;
  } catch (const RuntimeCapacityError& e) {
    library.clear();
    show_message(std::string(format.failure) + "\n" + e.what());
  } catch (const std::exception&) {
    library.clear();
    show_message(format.failure);
  }
}

void load_joseki_runtime_library() { load_runtime_library(joseki_runtime_ref()); }

void load_half_game_runtime() { load_runtime_library(half_game_runtime_ref()); }

}  // namespace orv
