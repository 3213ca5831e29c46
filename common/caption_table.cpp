/*
 * Collects every window's caption rows into one process-wide table as CaptionRegistration objects
 * are built, then answers lookups: the whole table, one window's rows copied out in registration
 * order, a row's caption for a language and display mode, and the Chinese-only menu items. The
 * tables only grow; nothing removes a registration.
 */
#include "common/caption_table.h"

namespace orv {
namespace {

// Registrations run during static initialisation, in no fixed order between files; the
// tables are built on first use so that every registration finds them ready.
std::vector<CaptionRow>& registered_rows() {
  static std::vector<CaptionRow> rows;
  return rows;
}

std::vector<const char*>& registered_chinese_only_items() {
  static std::vector<const char*> items;
  return items;
}

}  // namespace

CaptionRegistration::CaptionRegistration(std::span<const CaptionRow> rows,
                                         std::span<const char* const> chinese_only_items) {
  // Appending keeps each block's rows in their given order; blocks from different files land in
  // whatever order their registrations run.
  registered_rows().insert(registered_rows().end(), rows.begin(), rows.end());
  registered_chinese_only_items().insert(registered_chinese_only_items().end(),
                                         chinese_only_items.begin(), chinese_only_items.end());
}

std::span<const CaptionRow> caption_table() { return registered_rows(); }

std::vector<CaptionRow> caption_rows_of(std::string_view window) {
  std::vector<CaptionRow> rows;
  for (const CaptionRow& row : registered_rows())
    if (window == row.window) rows.push_back(row);
  return rows;
}

std::string caption_text(const CaptionRow& row, std::int16_t language, std::int16_t display_mode) {
  // Any nonzero language counts as English.
  const bool english = language != 0;
  if (display_mode == 6 && row.chinese_in_collection)
    return english ? row.english_in_collection : row.chinese_in_collection;
  return english ? row.english : row.chinese;
}

std::span<const char* const> chinese_only_items() { return registered_chinese_only_items(); }

}  // namespace orv
