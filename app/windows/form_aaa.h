#pragma once
// The main window: the board at the top left, drawn on the window's own surface, and to
// its right the panel with the tool buttons, the list grid, the title pane and the comment
// and trace pane. It is the program's start-up object: building it runs the start-up
// (Form_Load), closing it asks for confirmation (Form_QueryUnload). The game itself is
// game/main_game.h; this class holds the widgets and forwards their events. Every control
// carries its layout name as its object name.

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "game/main_game.h"
#include "board/drawing_surface.h"
#include "study/course_entries.h"
#include "study/courses.h"
#include "study/study_window.h"

class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTimer;

namespace orv {

class DrawingSurfaceWidget;
class Form_SET_game;
class TracePane;

class Form_AAA : public QMainWindow,
                 private GameWindowPort,
                 private StudyWindowPort,
                 private StudyEntryWindow,
                 private CourseWindowPort {
  Q_OBJECT

 public:
  // `english` selects the start-up language: Orvendel_GO starts in English, 翎川围棋 in
  // Chinese.
  explicit Form_AAA(bool english, QWidget* parent = nullptr);
  ~Form_AAA() override;

  // Game preparation, new game, the board click and the computer's timer.
  void ini_renji_duizhan();
  void Command_new_Click() override;
  void Form_MouseDown(int button, double x_twips, double y_twips);
  void Timer_duizhan_Timer();
  // The computer-move timer's interval; 0 stops it.
  void set_computer_timer(int interval_ms);

  // Undo, go back three and eight moves, pass.
  void Command_huiqi_Click();
  void Command_goback_3_Click();
  void Command_goback_8_Click();
  void Command_pass_Click();

  // The clocks: one tick, and the text of a clock.
  void Timer_shijian_Timer();
  std::string tm_zhuanhuan(std::int32_t seconds);

  // Handicap stones on the slot.
  void SHOW_rangzi(std::int16_t slot, std::int16_t stones);

  // The play menu's item against the computer and the settings menu's game item.
  void MENU_DUIZHAN_ORVENDEL_Click();
  void menu_set_jb_Click();
  // The game settings window while it is open, else nullptr.
  Form_SET_game* game_settings() const;
  // The game the window shows; the settings windows and the shell's wiring reach it here.
  MainGame& game() { return game_; }

  // The drawing methods the study browser and the game use.
  void show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);
  void show_out_JB_me(DrawingSurface& target, std::int16_t slot);
  void print_form_yuan(std::int16_t x, std::int16_t y, Rgb colour);
  void print_form_XXyuan(std::int16_t x, std::int16_t y, Rgb colour);
  void print_form_BGyuan(std::int16_t x, std::int16_t y, Rgb colour, float factor);
  void save_sgf_auto(std::int16_t slot, const std::string& path);

  // The tool refresh of the display mode and language: the Pass button's colour, the
  // paging rows, the tool buttons' captions and states. Ends silently on a failure.
  void show_tooL_tool() override;

  // The courses: the net course index and menu read at start-up, the local course list with
  // the welcome text, a net course, and the lessons of a net course and of the how-to-play
  // course.
  void load_net_jiaocheng();
  void show_local_course_list() override;
  void menu_xuexi_net_0_Click(int index);
  void open_net_course(std::int16_t course) override;
  void XX_show_OUT_xuerumen(std::int16_t lesson) override;
  void XX_show_OUT_xueweiqi(std::int16_t lesson) override;

  // The problem buttons of a loaded record and the blink timer of the next-problem button.
  void Command_next_tm_Click();
  void Command_pri_fenzhi_Click();
  void Timer_ztm_Timer();

  // A click on row `row` of the list grid (0 the header); ends silently on a failure.
  void Mg_Click(int row);
  // Item `index` of the local course menu (also the title pane's popup).
  void MENU_POP_JC0_Click(int index);

  // The record menu's Kifu item: the record import window.
  void menu_open_kifu_Click();
  // A collection database listed in the list grid; false, with the reason shown, when it
  // cannot be read.
  bool OPEN_qipu_orf3(const std::string& path) override;

  // The quit question; cancel is set to 1 when the user keeps the window.
  void Form_QueryUnload(int& cancel);

  // The interface language switch.
  void MENU_Chinese_Click();
  void menu_Enlish_Click();

  // The start option --all-menus (read from the command line when the window is built):
  // shows the edit and research menus, hidden in the program as shipped. Their
  // Chinese-only items keep following the language switch.
  void show_all_menus();

  DrawingSurface& board_surface();
  DrawingSurfaceWidget* board_widget() const { return board_; }
  // Background colour of Command_pass as laid out (the study overlays restore it).
  std::uint32_t pass_button_colour() const { return pass_button_colour_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // GameWindowPort
  DrawingSurface& main_surface() override;
  void set_Timer_duizhan_interval(int interval_ms) override;
  void set_Timer_shijian_interval(int interval_ms) override;
  void open_board_popup() override;

  // StudyWindowPort
  void set_button_caption(ToolButton button, const std::string& caption) override;
  void set_button_enabled(ToolButton button, bool enabled) override;
  void set_button_back(ToolButton button, ButtonBack back) override;
  void set_button_tooltip(ToolButton button, const std::string& tooltip) override;
  void set_grid_text(int row, const std::string& text) override;
  void set_title_text(const std::string& text) override;
  std::string grid_text(int row) const override;
  std::string comment_text() const override;
  void set_comment_text(const std::string& text) override;
  // StudyWindowPort and RecordOpenWindow
  void set_Timer_ztm_interval(int interval_ms) override;
  QPushButton* tool_button(ToolButton button) const;

  // CourseWindowPort and StudyEntryWindow
  void set_course_menu_item(CourseMenu menu, int index, const std::string& caption) override;
  void show_list_panes() override;
  std::int16_t net_lesson_count() const override;
  void show_symmetry_viewer() override;
  CourseView course_view();

  void build_controls();
  void build_menus();  // the menu bar and popups: app/windows/main_menus.h
  void show_game_settings();
  void Form_Load(bool english);
  void lay_out(std::int32_t width_twips, std::int32_t height_twips);
  void get_set();
  void switch_language(std::int16_t language);
  void set_timer_interval(QTimer* timer, int interval_ms);

  MainGame game_{*this};
  std::unique_ptr<StudyBrowser> study_;

  DrawingSurfaceWidget* board_ = nullptr;
  QFrame* Frame_set_ = nullptr;
  QTableWidget* Mg_ = nullptr;
  QLineEdit* Text_NOW_ = nullptr;
  QTextEdit* Text_debug_ = nullptr;
  QPushButton* Command_new_ = nullptr;
  QPushButton* Command_huiqi_ = nullptr;
  QPushButton* Command_pass_ = nullptr;
  QPushButton* Command_goback_3_ = nullptr;
  QPushButton* Command_goback_8_ = nullptr;
  QPushButton* Command_pri_fenzhi_ = nullptr;
  QPushButton* Command_next_tm_ = nullptr;
  QTimer* Timer_duizhan_ = nullptr;
  QTimer* Timer_shijian_ = nullptr;
  QTimer* Timer_ztm_ = nullptr;
  QMenu* POP_mmmm_ = nullptr;
  QMenu* menu_POPmenu_ = nullptr;
  QMenu* menu_POPfz_ = nullptr;
  QMenu* menu_xuexi_net_ = nullptr;
  QMenu* menu_xuexi_XUEXI_ = nullptr;
  QPointer<Form_SET_game> game_settings_;
  std::uint32_t pass_button_colour_ = 0;
  std::unique_ptr<TracePane> trace_pane_;
  TracePane* previous_trace_ = nullptr;
};

}  // namespace orv
