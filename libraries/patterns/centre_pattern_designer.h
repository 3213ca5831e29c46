#pragma once
// The centre-pattern designer (Form_AAD_mod, "翎川模式设计器") without widgets. The user
// plays moves on the window's own board; every accepted move cuts a 7x7 template around
// it (centre_template.h), which is shown in the template picture, edited there and stored
// in the centre-pattern library in memory (design_patterns), browsed, searched and saved
// from the window's library frame.
//
// The board is the board-window framework's, with its own click: points on the four
// outer lines of every side record a pass of colour 0 (so the same colour plays again),
// stones go only on lines 5..15 where the whole template lies on the board, and a click on
// a stone cuts the template again around it.
//
// The window passes its option buttons in as fields (auto_mark, to_black, manual_mark) and
// shows what the model writes through PatternDesignerView.

#include <cstdint>
#include <string>

#include "board/board_window_model.h"
#include "board/drawing_surface.h"
#include "libraries/patterns/centre_template.h"
#include "libraries/patterns/pattern_browsing.h"
#include "libraries/patterns/pattern_designer_frame.h"

namespace orv {

inline constexpr const char* kCentreDesignerClass = "Form_AAD_mod";
inline constexpr const char* kPatternRuntimeFailed = "模式运行库生成失败，电脑暂时不用模式库！";

class CentrePatternDesigner : public BoardWindowModel, public PatternDesignerFrame {
 public:
  CentrePatternDesigner(DrawingSurface& board, DrawingSurface& picture, PatternDesignerView& view);

  // The option buttons of the window.
  AutoMark auto_mark = AutoMark::beyond_liberties;  // 自动标记任意点
  bool to_black = false;                            // 模式中心点: 转换为黑
  ManualMark manual_mark = ManualMark::none;        // 手动标记

  // The template state, shared by the capture, the editing and the library buttons.
  CentreTemplate tpl;
  CentreTemplate template_backup;
  std::int16_t backup_present = 0;
  std::int16_t template_duplicate = 0;
  std::int16_t pattern_designer_current = 0;
  // The grid spacing of the template picture: the picture's width / 8.
  std::int32_t template_cell_twips = 482;

  // The window's load after its layout: the urgency 3, the board set up, the library
  // loaded ("载入模式库").
  void set_up_designer();
  // The window's own board slot.
  std::int16_t pattern_designer_slot() const { return window_slot(); }

  void Form_MouseDown(double X, double Y) override;

  // The capture of a template around (x, y) after the board click, and the redraws of the
  // template picture.
  void show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);
  void show_out_MOD();
  void NEW_BOARD_mod();
  // The nearest grid line of the picture under (X, Y) twips: column low, row high 16 bits.
  std::int32_t template_cell_at(std::int32_t X, std::int32_t Y) const;

  // Template editing.
  void Picture_mod_MouseDown(double X, double Y);
  void box_button_Click(BoxButton button);
  void Combo_8b_Click(int index);  // item "1" backs up, "2".."8" apply their symmetry
  void mod_8bian(int k);
  void Command_bak_Click();
  void Command_huanyuan_Click();
  void Command_hbb_Click();
  void Command_del_Click();  // 取消标记
  void Combo_jjd_Click(int index);

  // The library frame. The browsing buttons read Text_goto's text.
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

 private:
  void show_design_pattern(std::int16_t k);
  // The steps add and insert share; false when the template is not to be stored.
  bool prepare_template();
  // Returns whether the search found the template with the same box.
  bool search_library();
  // Writes the template as pattern k (a new number) and shows it as stored.
  void store_new_pattern(std::int16_t k);

  DrawingSurface& picture_;
  // Stones removed by the last move this window played (not by other boards' plays).
  std::int16_t own_captures_ = 0;
};

}  // namespace orv
