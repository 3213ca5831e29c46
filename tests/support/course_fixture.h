/*
 * Writes course databases into a test's program folder. Each helper creates the parent folder,
 * makes a fresh database from its table's schema, then adds every row inside one transaction that
 * it commits at the end.
 */
#pragma once
// Course databases made in a test's program folder: lesson catalogues (table DIR) and the
// course-name table data/jcname.orv2 (table JCNAME).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "records/course_catalogue.h"

namespace orv::test {

// One row of table DIR; each member is written to the column of the same name.
struct CatalogueRow {
  int II = 0;
  std::string FN;
  std::string FNEN;
  std::string SGF;
  std::string HTT;
};

inline void write_catalogue(const std::filesystem::path& path, const std::vector<CatalogueRow>& rows) {
  std::filesystem::create_directories(path.parent_path());
  db::Database database = db::Database::create(path, lesson_catalogue_schema());
  db::Recordset rs = database.table(kCatalogueTable);
  // One transaction around all rows, so the rows are committed together at the end rather than one
  // by one.
  database.begin();
  for (const CatalogueRow& r : rows) {
    // Each row is begun with add_new, filled column by column, then stored with update.
    rs.add_new();
    rs.set("II", r.II);
    rs.set("FN", r.FN);
    rs.set("FNEN", r.FNEN);
    rs.set("SGF", r.SGF);
    rs.set("HTT", r.HTT);
    rs.update();
  }
  database.commit();
}

// Courses 1..n as (Chinese, English) names.
inline void write_course_names(const std::vector<std::pair<std::string, std::string>>& names) {
  // The file's location comes from program_path, so it lands in the current test's program folder.
  const std::filesystem::path path = program_path(kCourseNamesFile);
  std::filesystem::create_directories(path.parent_path());
  db::Database database = db::Database::create(path, course_name_schema());
  db::Recordset rs = database.table(kCourseNameTable);
  database.begin();
  int k = 0;
  for (const auto& [cn, en] : names) {
    rs.add_new();
    // Pre-increment numbers the courses from 1: the first pair gets II 1, the third II 3, so II
    // follows the order of the vector.
    rs.set("II", ++k);
    rs.set("EN", en);
    rs.set("CN", cn);
    rs.update();
  }
  database.commit();
}

}  // namespace orv::test
