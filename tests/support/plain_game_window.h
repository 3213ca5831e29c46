#pragma once
// The main window as the game sees it when nothing about the window is under test: a
// surface to draw on, timers and a popup that do nothing.

#include "board/drawing_surface.h"
#include "game/main_game.h"

namespace orv::test {

class PlainGameWindow final : public GameWindowPort {
 public:
  DrawingSurface& main_surface() override { return surface; }
  void set_Timer_duizhan_interval(int) override {}
  void set_Timer_shijian_interval(int) override {}
  void open_board_popup() override {}
  DrawingSurface surface;
};

}  // namespace orv::test
