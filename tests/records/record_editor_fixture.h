#pragma once
// The fixture of the record editor's tests: an editor loaded on a plain drawing surface
// (a new empty record, its "新建成功" cleared), moves played through its handlers, and
// the texts and discs drawn on its board.

#include <cstdint>
#include <vector>

#include "board/board_state.h"
#include "records/record_editor.h"
#include "tests/support/board_picture.h"
#include "tests/support/board_window_fixture.h"

namespace orv::test {

class RecordEditorTest : public BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    editor.Form_Load();
    messages.shown.clear();
  }

  // Plays the moves from an empty board: a point is a board click, (0, 0) the PASS button.
  void play(const std::vector<PointXY>& moves) {
    editor.Command_new_Click();
    for (const PointXY& m : moves) {
      if (m.x == 0)
        editor.Command_pass_Click();
      else
        editor.Form_MouseDown(m.x * kBoardWindowCell, m.y * kBoardWindowCell);
    }
  }
  std::int16_t moves() const { return board_state().slot_move_count[editor.editor_slot()]; }
  std::vector<PointLabel> texts_at(int x, int y) const {
    std::vector<PointLabel> out;
    for (const PointLabel& t : point_labels(surface, kBoardWindowCell))
      if (t.x == x && t.y == y) out.push_back(t);
    return out;
  }
  std::vector<PointLabel> all_texts() const { return point_labels(surface, kBoardWindowCell); }
  // The fills of the filled discs of `radius` twips on point (x, y), in drawing order.
  std::vector<Rgb> discs_at(int x, int y, std::int32_t radius) const {
    std::vector<Rgb> out;
    for (const DrawOp& op : surface.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.radius == radius && op.x1 == x * kBoardWindowCell &&
          op.y1 == y * kBoardWindowCell)
        out.push_back(op.fill);
    return out;
  }

  DrawingSurface surface;
  int imports = 0;
  RecordEditor editor{surface, [this] { ++imports; }};
};

}  // namespace orv::test
