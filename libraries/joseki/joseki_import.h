#pragma once
// Whole SGF files merged into the corner-joseki design tree: the record importer's lines
// (records/sgf_import.h: made to alternate black and white, mapped by the corner switch)
// are added below the tree's root as into a trie, the new nodes with fixed attributes,
// and counted. The import changes the design tree in memory only (the designer saves it)
// and leaves the record tree, the display mode and the main window alone.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "records/sgf_import.h"

namespace orv {

// Followed by the number of nodes the import added.
inline constexpr const char* kJosekiImportAddedMessage = "新加到定式库";
// Each followed by the number of lines left out because a move of theirs lands on a stone.
inline constexpr const char* kJosekiLinesSkippedEnglish = "Lines left out (a move onto a stone): ";
inline constexpr const char* kJosekiLinesSkippedChinese = "跳过的变化（着手落在棋子上）：";

// The import window's counter: the nodes added by the current import, and its box
// Text_add, which is handed the counter's new text after every line that was not wholly
// in the tree already.
struct JosekiImportCounter {
  std::int32_t joseki_nodes_added = 0;
  std::int32_t joseki_lines_skipped = 0;  // lines with a move onto a stone, not merged
  std::function<void(const std::string&)> Text_add;
};

// Merges one line below the root (node 0): the longest prefix already in the tree is
// followed, every further move becomes a new node under the last one (QQ 0, TS 0, PS 0,
// JJD 3, SBM its own id and that code taken, YYM 0, no comments or marks; a pass is the
// move (0, 0)), raising joseki_design_top_id. 0 when the line is in the tree; 1 when no
// id was free (Text_add then shows the nodes added so far) or a node would get a 41st
// child (the tree keeps at most 40; Text_add is not updated).
std::int32_t auto_add_to_joseki(const MergeLine& merge_line, JosekiImportCounter& counter);

// Imports an SGF file, or an SGF text, into the design tree: the counter starts at 0,
// every line is replayed with captures from the empty board and merged (a line with a
// move onto a stone is left out and counted, so the runtime builder never meets one),
// and the import ends with "新加到定式库" & the number added (also when the file held no
// move; the lines left out follow on their own line), or with "error错误" when a merge gave 1 or a line was too
// long (the nodes added before stay). A parse failure shows the importer's message and
// merges nothing. When nodes were added the designer's library_unsaved becomes -1.
// Refused (status busy) while another import runs or the design tree is busy, and
// ("定式库未载入，无法添加！", status busy, the tree unchanged) while a library file
// exists that the last load did not read completely (joseki_library_file_unread()), since
// no save could keep what the import adds.
SgfImportResult import_sgf_file_into_joseki(const std::string& path,
                                            const SgfImportOptions& options,
                                            JosekiImportCounter& counter);
SgfImportResult import_sgf_text_into_joseki(std::string_view text, const SgfImportOptions& options,
                                            JosekiImportCounter& counter);

}  // namespace orv
