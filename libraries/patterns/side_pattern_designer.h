#pragma once
// The side-pattern designer (Form_AAD_bian, "翎川边模式设计") without widgets. The user
// plays moves along the top edge of the window's own board (the view shows rows 1..10;
// stones go on rows 1..6, a click on rows 7..10 records a pass of colour 0); every
// accepted move cuts an edge template around it (side_template.h), shown in the template
// picture below the board, edited there and stored in the side-pattern library in memory
// (design_side_patterns), which is browsed with the centre designer's buttons
// (pattern_browsing.h), searched together with the left-right mirrors of its patterns, and
// saved. Under 连续设计 each move adds its template at once.
//
// The board keeps the moves of the game that stood before each new game (kept_moves), so
// that 恢复 brings that game back; the two rewinds keep the first moves of the game; the
// removal of stones thins the position beside and below the last move.

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_window_model.h"
#include "board/drawing_surface.h"
#include "common/bounded_array.h"
#include "libraries/patterns/pattern_browsing.h"
#include "libraries/patterns/pattern_designer_frame.h"
#include "libraries/patterns/side_template.h"

namespace orv {

inline constexpr const char* kSideDesignerClass = "Form_AAD_bian";
inline constexpr Rgb kStatusReplayed = 0xFFFF;  // yellow
inline constexpr Rgb kStatusRefused = 0xFF;     // red
inline constexpr Rgb kStatusAdded = 0xFF00;     // green

// The side designer's view adds its status line Text_ts.
class SideDesignerView : public PatternDesignerView {
 public:
  // The status line's text and back colour.
  virtual void show_status(const std::string& text, Rgb colour) = 0;
  // Only the back colour.
  virtual void colour_status(Rgb colour) = 0;
};

class SidePatternDesigner : public BoardWindowModel, public PatternDesignerFrame {
 public:
  SidePatternDesigner(DrawingSurface& board, DrawingSurface& picture, SideDesignerView& view);

  // The option buttons of the window.
  bool to_black = false;                 // 模式中心点: 转换为黑
  bool continuous = false;               // 设计方式: 连续设计
  SideMark manual_mark = SideMark::none;  // 手动标记
  bool remove_left = false;              // 取消棋子: 左侧 (else 右侧)

  SideTemplate tpl;
  std::int16_t centre_x = 0;
  std::int16_t centre_y = 0;
  std::int16_t template_duplicate = 0;
  std::vector<PointXY> kept_moves;  // up to a whole move list of 1000
  std::int16_t position_replayed = 0;
  std::int16_t last_click_result = 0;
  std::int16_t side_pattern_designer_current = 0;
  // The left-right mirror of every library pattern, for the search.
  BoundedTable<SidePatternRecord, 1, 1000> mirror_side_patterns;

  // The window's load after its layout: the urgency 3, the board set up (a new game), the
  // library loaded.
  void set_up_designer();
  // The window's own board slot.
  std::int16_t side_designer_slot() const { return window_slot(); }

  void Form_MouseDown(double X, double Y) override;
  // 悔期: as the framework's, but the position is replayed without cutting a template.
  void Command_huiqi_Click();

  void show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);
  void show_out_MOD();
  void NEW_BOARD_me();
  void NEW_BOARD_mod();
  // The nearest grid line of the picture under (X, Y) twips: column low, row high 16 bits.
  static std::int32_t side_template_cell_at(std::int32_t X, std::int32_t Y);

  // Template editing.
  void Picture_mod_MouseDown(double X, double Y);
  void box_button_Click(SideBoxButton button);
  void Command_dcbh_Click();  // 对称变换
  void Command_del_Click();   // 取消标记
  void Combo_jjd_Click(int index);

  // Rewinds, restore and the removal of stones.
  void Combo_back_qian_Click(int index);  // 回退前 index + 1 moves
  void Combo_back_to_Click(int index);    // 回退到 move index + 1
  void Command_redo_Click();              // 恢复
  void Combo_quxiao_Click(int columns);   // 取消棋子 beyond 3, 5 or 8 columns

  // The library frame.
  void Command_mck_in_Click();
  void Command_mck_save_Click();
  void browse(BrowseButton button, const std::string& goto_text = "10");
  void Command_mod_add_Click();
  void Command_insert_Click();
  void Command_mck_xiugai_Click();
  void Command_mck_del_Click();
  void Command_find_pipei_Click();

 protected:
  void new_game() override;
  // 继承 (and any framework handler that puts another position on the board): the captures
  // of this window's last move no longer describe the board.
  void board_redrawn() override;

 private:
  // The board no longer stands just after this window's last move.
  void forget_last_play();
  // Runs the new game, plays the moves with the colours of their numbers and shows the last
  // one without cutting a template.
  void replay(std::vector<PointXY> moves);
  void show_side_pattern(std::int16_t k);
  void rebuild_mirrors();
  void write_mirror(std::int16_t k);
  // Whether the template may be stored at all (a template, its point on lines 1..5);
  // shows why not.
  bool template_storable();
  bool prepare_template();
  bool search_library();
  // Writes the template as pattern n (a new number) and shows it as stored.
  void store_new_pattern(std::int16_t n);
  void announce(const char* text, Rgb status_colour);

  DrawingSurface& picture_;
  SideDesignerView& side_view_;
  // Stones removed by this window's last move, and the position before that move; a cut
  // after a capture takes the template from that position.
  std::int16_t own_captures_ = 0;
  BoardGrid before_last_play_;
};

}  // namespace orv
