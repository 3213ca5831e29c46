#pragma once
// What the half-game and the opening designer do alike on their boards: the take-backs
// 悔期, 回退到 N and 回退前 N (the slot emptied and the moves to keep replayed), and the
// display transforms of the frame 四角十六变 (the position shown in another of the eight
// orientations of the board, or with the colours exchanged).
//
// A transform rewrites only the board points (board/slot_views.h): the move list, and so
// everything the designer works out from it (the node reached, what an add puts into the
// library), still describe the game as played. Play on such a picture would judge moves
// against strings and a ko point that do not match it, so until a new game or a take-back
// rebuilds the board, a click that would play (and PASS) is refused with a message.

#include <cstdint>
#include <span>
#include <string>

#include "board/board_window_model.h"

namespace orv {

inline constexpr const char* kNothingToTakeBackMessage = "局面无棋可悔！按新局！";
inline constexpr const char* kTransformedBoardMessage = "变后不能继续走，请按新局或悔期！";

// One button of the frame 四角十六变: its control name and caption, its place in the frame
// (twips; every button is 375 high), the board symmetry it shows the stones in (1..8, see
// board/symmetry.h; 0 exchanges the colours), and whether the opening designer numbers the
// candidate moves again on the transformed board.
struct DisplayTransform {
  const char* name;
  const char* caption;
  int left;
  int top;
  int width;
  int symmetry;
  bool numbers;
};

// The fifteen buttons. Each right-hand button undoes its left-hand partner: the mirror
// images and the half turn are their own inverses, and the two quarter turns undo each
// other.
std::span<const DisplayTransform> display_transforms();

inline constexpr const char* kDisplayTransformFrameCaption = "四角十六变（变后不能继续走）";

class DesignerBoard : public BoardWindowModel {
 public:
  using BoardWindowModel::BoardWindowModel;

  // The texts of the lists beside 回退到 and 回退前 (items "1".."20"; the text may be typed).
  std::string Combo_back_dao = "5";
  std::string Combo_back_qian = "5";

  // 悔期: all moves but the last (a game of one move or none becomes the empty board).
  void Command_huiqi_Click();
  // 回退到 N: keep moves 1..N; 回退前 N: take back N moves. Refused when nothing would
  // remain to take back, and for a negative N.
  void Command_back_dao_Click();
  void Command_back_qian_Click();
  // PASS of the side to move, refused on a transformed board.
  void Command_pass_Click();

  // A button of the frame 四角十六变: rewrites the points, redraws the stones alone
  // (show_out_JB_me) and, for the numbering buttons, number_transformed_candidates.
  void Command_transform_Click(const DisplayTransform& transform);
  // Whether the board shows a transformed picture (until a new game or a take-back).
  bool view_transformed() const { return view_transformed_; }

  // The designer's board with the slot's stones and nothing else.
  virtual void show_out_JB_me() = 0;

 protected:
  // True, after the refusal message, when the board shows a transformed picture.
  bool refuse_play_on_transformed_board() const;
  void new_game() override;
  // The numbering step after a numbering transform, with the symmetry that carried the
  // stones; the half-game designer numbers nothing.
  virtual void number_transformed_candidates(int symmetry) { (void)symmetry; }

 private:
  void take_back_to(long keep);

  bool view_transformed_ = false;
};

// A take-back list's text as a 16-bit whole number (halves to even); throws with the
// conversion's error text when it holds none or lies out of range.
std::int16_t list_number(const std::string& text);

}  // namespace orv
