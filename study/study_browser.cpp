/*
 * Forwards each StudyBrowser call of the main game to the free function of the same display mode,
 * handing it the game and window given at construction; record_loaded reads the record tree
 * directly.
 */
#include "study/study_browser.h"

#include "records/record_tree.h"
#include "study/joseki_overlay.h"
#include "study/library_overlays.h"
#include "study/record_overlay.h"

namespace orv {

void MainStudyBrowser::show_record_browse_node(std::int16_t slot, std::int16_t x,
                                               std::int16_t y, std::int16_t colour) {
  // The orv:: qualifier is needed, because an unqualified name inside this member would find the
  // member itself and recurse.
  orv::show_record_browse_node(game_, window_, slot, x, y, colour);
}

void MainStudyBrowser::show_opening_browse_node(std::int16_t slot, std::int16_t x,
                                                std::int16_t y, std::int16_t colour) {
  orv::show_opening_browse_node(game_, window_, slot, x, y, colour);
}

void MainStudyBrowser::show_joseki_browse_node(std::int16_t slot, std::int16_t x,
                                               std::int16_t y, std::int16_t colour) {
  orv::show_joseki_browse_node(game_, window_, slot, x, y, colour);
}

void MainStudyBrowser::show_half_game_browse_node(std::int16_t slot, std::int16_t x,
                                                  std::int16_t y, std::int16_t colour) {
  orv::show_half_game_browse_node(game_, window_, slot, x, y, colour);
}

void MainStudyBrowser::show_problem_start() { orv::show_problem_start(game_, window_); }

// A top node above zero means a record is loaded into the tree; zero or a negative value means
// none.
bool MainStudyBrowser::record_loaded() const { return record_tree_state().record_top_node > 0; }

}  // namespace orv
