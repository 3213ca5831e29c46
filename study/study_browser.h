#pragma once
// The program's study browser as the main game sees it: the overlay of each study display
// mode and the problem start of a record. The main window builds one over its game and its
// controls and connects it to the game.

#include "game/main_game.h"
#include "study/study_window.h"

namespace orv {

class MainStudyBrowser final : public StudyBrowser {
 public:
  MainStudyBrowser(MainGame& game, StudyWindowPort& window) : game_(game), window_(window) {}

  void show_record_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                               std::int16_t colour) override;
  void show_opening_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                                std::int16_t colour) override;
  void show_joseki_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                               std::int16_t colour) override;
  void show_half_game_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                                  std::int16_t colour) override;
  void show_problem_start() override;
  bool record_loaded() const override;

 private:
  MainGame& game_;
  StudyWindowPort& window_;
};

}  // namespace orv
