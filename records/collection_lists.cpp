#include "records/collection_lists.h"

#include <algorithm>

#include "board/file_helpers.h"
#include "common/interface_language.h"

namespace orv {

CollectionLists& collection_lists() {
  static CollectionLists lists;
  return lists;
}

std::string collection_display_name(const std::string& name, std::int16_t language) {
  return language == kChinese ? name : sgf_ascii_name(name);
}

void show_first_collection_page(CollectionGrid& grid, std::int16_t language) {
  CollectionLists& lists = collection_lists();
  lists.collection_page_offset = 0;
  sgf_name_counter() = 0;
  const long shown = std::min<long>(lists.collection_count, kCollectionPageRows);
  for (long i = 1; i <= shown; ++i)
    grid.set_list_text(static_cast<int>(i),
                       " " + collection_display_name(lists.collection_names[i], language));
  for (long i = shown + 1; i <= kCollectionPageRows; ++i) grid.set_list_text(static_cast<int>(i), "");
}

}  // namespace orv
