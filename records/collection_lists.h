#pragma once
// The collection the main window's list grid pages through: the names (and, for a folder of
// SGF files, the paths) of its entries, and the page shown. The folder listing fills it, as
// does the collection database opener of the study browser; the main window's list grid
// shows a page of 500 names at a time.

#include <cstdint>
#include <string>

#include "common/bounded_array.h"

namespace orv {

inline constexpr long kCollectionPageRows = 500;
inline constexpr const char* kNoNextPageMessage = "NOT NEXT";

struct CollectionLists {
  std::int16_t collection_count = 0;  // entries 1..collection_count are in use
  BoundedTable<std::string, 1, 10000> collection_names;  // display name: the file name or FN
  BoundedTable<std::string, 1, 10000> collection_paths;  // full path of a folder's SGF file
  // The page the list grid shows: 0 shows entries 1..500, 500 entries 501..1000.
  std::int16_t collection_page_offset = 0;
  // What the collection is: 1 a folder's SGF files, 2 the records of a collection database.
  // The caller of a listing or an open sets it.
  std::int16_t collection_kind = 0;
};

CollectionLists& collection_lists();

// Column 1 of rows 1..500 of the main window's list grid.
class CollectionGrid {
 public:
  virtual ~CollectionGrid() = default;
  virtual void set_list_text(int row, const std::string& text) = 0;
};

// The name the list shows for an entry: the name itself in the Chinese interface, its
// ASCII display name (sgf_ascii_name) in the English one.
std::string collection_display_name(const std::string& name, std::int16_t language);

// Shows the page at collection_page_offset: sgf_name_counter goes to the offset, rows 1 to
// the smaller of 500 and the entries after the offset get a blank and the entry's display
// name, the rows after the last entry are emptied up to row 500.
void show_collection_page(CollectionGrid& grid, std::int16_t language);

// Shows the first page (the page offset goes to 0).
void show_first_collection_page(CollectionGrid& grid, std::int16_t language);

// The paging rows "NEXT 500" and "NEXT 2000": when entries lie more than `step` past the
// page offset, the offset grows by step, that page is shown and "next  500" (two blanks,
// the step) is said; otherwise "NOT NEXT" is said and nothing changes. There is no way
// back but listing the collection again.
bool show_next_collection_page(CollectionGrid& grid, long step, std::int16_t language);

}  // namespace orv
