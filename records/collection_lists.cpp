/*
 * Keeps one program-wide CollectionLists and draws pages of its names into the main window's list
 * grid. The show functions all read the shared count, names and page offset.
 * show_next_collection_page moves the offset forward and then redraws through
 * show_collection_page, so the grid always follows the offset stored last.
 */
#include "records/collection_lists.h"

#include <algorithm>

#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "common/services.h"

namespace orv {

CollectionLists& collection_lists() {
  static CollectionLists lists;
  return lists;
}

std::string collection_display_name(const std::string& name, std::int16_t language) {
  return language == kChinese ? name : sgf_ascii_name(name);
}

void show_collection_page(CollectionGrid& grid, std::int16_t language) {
  const CollectionLists& lists = collection_lists();
  const long offset = lists.collection_page_offset;
  sgf_name_counter() = lists.collection_page_offset;
  // Names are 1-based, so row i shows entry offset + i. With 1234 entries at offset 1000, shown is
  // 234: rows 1..234 get entries 1001..1234, and rows 235..500 are blanked.
  const long shown = std::clamp<long>(lists.collection_count - offset, 0, kCollectionPageRows);
  for (long i = 1; i <= shown; ++i)
    grid.set_list_text(static_cast<int>(i),
                       " " + collection_display_name(lists.collection_names[offset + i], language));
  for (long i = shown + 1; i <= kCollectionPageRows; ++i) grid.set_list_text(static_cast<int>(i), "");
}

void show_first_collection_page(CollectionGrid& grid, std::int16_t language) {
  collection_lists().collection_page_offset = 0;
  show_collection_page(grid, language);
}

bool show_next_collection_page(CollectionGrid& grid, long step, std::int16_t language) {
  CollectionLists& lists = collection_lists();
  // With 1234 entries at offset 500 and step 500, 734 remain, so the offset moves to 1000. At
  // offset 1000 only 234 remain, so the next call refuses.
  if (lists.collection_count - lists.collection_page_offset <= step) {
    show_message(kNoNextPageMessage);
    return false;
  }
  lists.collection_page_offset = static_cast<std::int16_t>(lists.collection_page_offset + step);
  show_collection_page(grid, language);
  show_message("next  " + std::to_string(step));
  return true;
}

}  // namespace orv
