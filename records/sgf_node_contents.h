#pragma once
// Second stage of the SGF import: every node text of the first game tree is read into
// moves. The setup stones of a node become a run of alternating black and white moves, a
// node that begins with a black or white move gives that move, and every node yields a
// description (game information, names, comment) that travels with its move. The moves
// of each branch are stored together, the branch's first position and count written into
// its SgfBranch.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/sgf_parser.h"

namespace orv {

inline constexpr std::size_t kMaxImportMoves = 50000;
inline constexpr std::size_t kMaxImportLine = 5000;  // moves of one branch, and of one line
inline constexpr std::size_t kMaxSetupPoints = 360;  // per colour in one node

// One imported move.
struct MoveText {
  std::int16_t x = 0;  // 1..19; (0, 0) is a pass
  std::int16_t y = 0;
  std::int16_t colour = 0;  // 1 black, -1 white
  std::string text;         // the description of the node the move came from
};

// The names the description clean-up looks for: a Go news site's domain name and Chinese
// name (credit lines that end in them are removed) and another site's Chinese name
// (replaced by "Orvendel"). Empty names rewrite nothing; none are configured by default.
struct SgfSiteNames {
  std::string news_domain;
  std::string news_name;
  std::string other_name;
};

struct ImportMoves {
  std::vector<MoveText> import_moves;  // position p (1-based) is import_moves[p - 1]
  // 0 before the first node was read; -1 when it had no setup stones; otherwise the
  // number of its setup stones, black and white together.
  std::int32_t root_setup_count = 0;
  std::string root_description;  // the first node's description when it had no move
};

// Reads the node texts of the first game tree into moves and sets move_start and
// move_count of its branches. A node's move is its B or W property wherever it stands in
// the node (an empty value, like "tt", is a pass); the first node's description goes to
// the problem's text unless that node has a move. False when a store overflows (a branch
// of more than 5,000 moves, more than 50,000 in all); the caller then has nothing to
// import. ui_language 0 gives Chinese labels, 1 English.
bool SGF_TO_ORV2(SgfTree& tree, std::int16_t ui_language, const SgfSiteNames& sites,
                 ImportMoves& out);

// The description of a node: for each of eleven properties of the node (by whole name:
// "PC" is not "C", "GN" not "N"), a label in the interface language, the unescaped value
// with its brackets, CR LF; then the clean-up.
std::string get_sgf_nod_sm(std::string_view node_text, std::int16_t ui_language,
                           const SgfSiteNames& sites);

// The label of description item 1..11.
std::string_view sgf_sm_encn(int item, std::int16_t ui_language);

std::string clear_txt(std::string text, const SgfSiteNames& sites);

}  // namespace orv
