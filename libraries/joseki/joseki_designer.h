#pragma once
// The corner-joseki designer without widgets: its own board, on which the corner's
// sequences are played (a click beyond the chosen corner template is a quiet pass), the
// board controls 新局, 悔期, 回退到, 回退前 and PASS, the node display that follows the game
// through the design tree after every change, the tree edits (joseki_editing.h), the
// library's load, save, reload and backup, the two code labels, the conversion into the
// runtime library and the close question. The display transforms of 四角十六变 and the
// take-backs are the designers' shared board (libraries/openings/designer_board.h).
//
// The window (windows/form_aad_jiao.h) copies its controls' texts into the model before a
// handler and shows the model's fields after it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "libraries/joseki/joseki_editing.h"
#include "libraries/joseki/joseki_popup.h"
#include "libraries/openings/designer_board.h"

namespace orv {

inline constexpr const char* kJosekiDesignerClass = "Form_AAD_jiao";
inline constexpr const char* kJosekiDesignerCaption = "翎川角定式设计器";
// The designer's board: star points of 50 twips, the background down to 20 cells, no
// letters under the columns.
inline constexpr BoardStyle kJosekiBoardStyle{50, 0, 20, false};

inline constexpr const char* kJosekiCloseQuestion = "定式库未保存，是否退出？";
inline constexpr const char* kJosekiReloadFirstMessage = "请重新装入";
inline constexpr const char* kJosekiReferenceMessage = "应用！";

// Colours of the node display (red in the low byte).
inline constexpr Rgb kEvenChildDisc = 0x8080FF;
inline constexpr Rgb kWorseChildDisc = 0xFFFFC0;
inline constexpr Rgb kSpecialChildDisc = 0xFFFF;
inline constexpr Rgb kDisplayRed = 0xFF;
inline constexpr Rgb kDisplayBlue = 0xFF0000;
inline constexpr Rgb kDisplayYellow = 0xFFFF;

// The corner templates: clicks beyond row or column 11 (or 15) are passes.
enum class JosekiTemplate { eleven = 0, fifteen = 1, automatic = 2 };

// The boxes that the node display fills; an empty optional colour is the window's
// background.
struct JosekiNodeFields {
  std::string Text_dqjdh = "0";  // node id; keeps the last one shown when the game leaves the tree
  std::string Text_dqfq = "0";   // QQ
  std::string Text_dqts = "0";   // TS
  std::string Text_jjd = "0";    // JJD
  std::string Text_dqss = "0";   // moves on the board
  std::string Text_sbm = "0";    // SBM; keeps the last one shown, like the node id (may be typed)
  std::string Text_BJX;
  std::string Text_BJY;
  std::string Text_PSDSX = "10";  // the last occupied point clicked
  std::string Text_PSDSY = "4";
  std::optional<Rgb> dqts_colour;
  std::optional<Rgb> yym_colour;
  bool pass_child = false;  // the PASS button turns red: the node has a pass child
};

class JosekiDesigner : public DesignerBoard {
 public:
  explicit JosekiDesigner(DrawingSurface& board) : DesignerBoard(board) {}

  JosekiDesignerState state;
  JosekiNodeFields fields;
  // The template choice starts at 11 while the option shown chosen is "自动"; the option
  // decides: with "自动" chosen every point plays, whatever template_choice holds.
  JosekiTemplate template_choice = JosekiTemplate::eleven;
  bool auto_template_chosen = true;
  std::int32_t clicked_x = 0;  // the last point right-clicked or played by a click
  std::int32_t clicked_y = 0;
  // Which control opened the popup menu: 0 none yet, 1 TEXT_CN, 2 Text_EN, 3 the board.
  std::int16_t popup_source = 0;
  // Opens the record import window for the automatic add into the tree (the window lives
  // in a higher layer; the main window hands it over).
  std::function<void()> open_joseki_import;

  // The load after the window's own layout: the class's slot, the start values, the
  // library (loaded only when it is not in memory yet; the highest id is shown) and a new
  // board; opens the board clipboard to the other board windows.
  void Form_Load();
  // Whether the window may close: asks while the tree holds unsaved changes.
  bool Form_QueryUnload();
  // The options "11", "15" and "自动".
  void choose_template(JosekiTemplate choice);

  // A left click: a point beyond the template is a quiet pass; otherwise the move is judged
  // and played (an occupied point goes into the boxes X= and Y=). Refused on a transformed
  // board.
  void Form_MouseDown(double X, double Y) override;
  // A right click on a board point: remembers the point and the board as the popup's
  // source; true when the popup is to open.
  bool right_click(double X, double Y);
  // A pass of the side to move without the pass message.
  void play_pass_quiet();
  // The first mark sub-menu: from a comment box, the symbol to type there; from the board,
  // the mark's group appended to current_marks and the symbol printed on the point.
  std::optional<BoxInsertion> pop_tszf_Click(const std::string& symbol);
  // The second: a single-point group for the last board point, wherever the popup opened.
  void pop_tszfd_Click(const std::string& symbol);
  // A phrase item: what it types into a comment box, for the popup's source.
  std::optional<BoxInsertion> phrase_Click(const CommentPhrase& phrase) const {
    return phrase_insertion(phrase, popup_source);
  }
  // 悔期: all moves but the last, shown without a pass message.
  void Command_huiqi_Click();
  // 回退前 N: refused for N below 1.
  void Command_back_qian_Click();

  // 载入, 保存 and 备份数据.
  void Command_in_dsk_Click();
  void Command_save_dsk_Click();
  void menu_bak_Click();
  // The tree edits; the display runs again after a delete or a move, so the next edit
  // acts on the node that the display shows.
  void Command_jiaru_dsk_Click();
  void Command_xiugai_Click();
  void Command_del_Click();
  void Command_move_pri_Click();
  // 清除字符: empties the marks of the current node (not the root's).
  void Command_CLEAR_FONT_Click();
  // 清0: both boundaries 0.
  void Command_q0_Click();
  // 识别码: one message per node holding the code in the box. 引用码: jumps to the node
  // whose code the box holds.
  void Label_SBM_Click();
  void Label_yym_Click();
  // Puts the node holding the identification code on the board and shows it; a code no
  // node holds changes nothing.
  void goto_joseki(std::int32_t code);
  // 自动添加: the record import window with its joseki box ticked.
  void menu_auto_add_Click();
  // 设计库转运行库存贮模式: compiles the tree into the runtime library.
  void Command_SJK_TO_YXK_Click();

  // The node display for the move (x, y) just made ((0, 0): a pass or none).
  void show_joseki_node(std::int16_t x, std::int16_t y);
  // The designer's board with the slot's stones and nothing else.
  void show_out_JB_me() override;
  // One filled disc of radius `factor` cells on (x, y); nothing for x = 0.
  void print_form_BGyuan(std::int16_t x, std::int16_t y, Rgb colour, double factor);

 protected:
  // Every change of the game ends in the node display for the slot's last move.
  void board_redrawn() override;
  void draw_move(std::int16_t x, std::int16_t y, std::int16_t colour) override;
  // Runs whenever the model changed the texts the window shows, including in the middle
  // of a save, which lets window events run.
  virtual void fields_changed() {}

 private:
  bool beyond_template(PointXY p) const;
  void draw_children(std::int32_t id, bool root_rule);
  void draw_marks(const std::string& marks);
  void add_mark(const std::string& symbol, bool single_point);
  void print_mark(std::int16_t x, std::int16_t y, const std::string& symbol);
  void show_node_fields(std::int32_t id);
  void refresh_display() { board_redrawn(); }

  // How draw_move treats a move: a pass says so in a message unless it is quiet or shown
  // by a take-back; a stone clicks unless it is replayed for a jump to a node.
  bool pass_message_ = true;
  bool click_sound_ = true;
};

}  // namespace orv
