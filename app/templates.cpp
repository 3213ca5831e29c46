/*
 * Makes sure each template database file exists in the program folder by calling
 * db::ensure_template once per template. Each call pairs a file name under program_path with the
 * schema function from that library's code. The joseki and half-game runtime templates share
 * runtime_library_schema, and the two catalogue templates share lesson_catalogue_schema. Each pair
 * therefore gets the same tables under different file names.
 */
#include "app/templates.h"

#include "common/program_folder.h"
#include "common/table_db.h"
#include "engine/pattern_library_files.h"
#include "engine/runtime_format.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/openings/half_game_library.h"
#include "libraries/openings/opening_library.h"
#include "records/collection_database.h"
#include "records/course_catalogue.h"
#include "records/record_database.h"
#include "study/go_english.h"

namespace orv {

void ensure_all_templates() {
  // Each library adds its template here as its schema lands.
  db::ensure_template(program_path(kJosekiRuntime.template_file), runtime_library_schema());
  db::ensure_template(program_path(kHalfGameRuntime.template_file), runtime_library_schema());
  db::ensure_template(program_path(kCentrePatternTemplate), centre_pattern_library_schema());
  db::ensure_template(program_path(kSidePatternTemplate), side_pattern_library_schema());
  db::ensure_template(program_path(kOpeningTemplateFile), opening_library_schema());
  db::ensure_template(program_path(kRecordTemplate), record_database_schema());
  db::ensure_template(program_path(kHalfGameDesignTemplate), half_game_design_schema());
  db::ensure_template(program_path(kCollectionTemplate), collection_database_schema());
  db::ensure_template(program_path(kCatalogueTemplate), lesson_catalogue_schema());
  // The starting catalogue uses the same schema as the catalogue above it, only under its own file
  // name.
  db::ensure_template(program_path(kStartingCatalogueTemplate), lesson_catalogue_schema());
  db::ensure_template(program_path(kJosekiDesignTemplate), joseki_design_schema());
  db::ensure_template(program_path(kGoEnglishTemplate), go_english_schema());
}

}  // namespace orv
