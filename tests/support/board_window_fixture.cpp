/*
 * Runs the shared reset first, then marks the main slot taken and sizes a 19-line board at
 * kBoardWindowCell twips.
 */
#include "tests/support/board_window_fixture.h"

#include "board/board_state.h"
#include "board/board_view.h"

namespace orv::test {

void BoardWindowFixture::SetUp() {
  ServicesTest::SetUp();
  board_state().slot_in_use[board_state().main_slot] = 1;
  board_view_state().board_size_twips = 19 * kBoardWindowCell;
  board_view_state().board_cell_twips = kBoardWindowCell;
}

}  // namespace orv::test
