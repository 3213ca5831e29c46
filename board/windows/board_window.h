#pragma once
// The board window of the analysis and designer tools: a full-screen window whose surface
// is its board (drawn at the main board's geometry, the board model of
// board/board_window_model.h behind it), with the panel Frame_debug at the right
// holding the framework's buttons 新局, 悔期, PASS, 继承, 复制, 粘贴 and the record frame
// 打谱 (载入, 保存, 第一, 最后, 上一, 下一, 复盘), and room below them for the controls of the window's own purpose.
//
// A window of the catalogue derives from BoardWindow, names itself (its layout name, which
// also keys its board slot) and gives its caption, adds its own controls to Frame_debug,
// moves framework controls with place() where its layout differs, and overrides the
// model's handlers and hooks where its behaviour does (see board_window_model.h).
//
// The window loads when it is first shown (or at load()): the load runs Form_Load inside
// the handler guard. Closing the window deletes it; opening the window class again loads
// a new window, which gets the class's board slot back with an empty board.

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include "board/board_window_model.h"
#include "board/windows/drawing_surface_widget.h"

namespace orv {

// The first steps of a board window's load, also for board windows of other layouts.
// The main window's icon; the window at the screen's top-left corner with the screen's
// width and height.
void fill_screen(QWidget& window);
// Bold 11 pt for the window (the board's coordinates are printed in it); the panel just
// right of the board (left edge at cell + size + 100 twips), as high as the board and
// `panel_width` twips wide.
void use_board_font_and_place_panel(DrawingSurfaceWidget& window, QWidget& panel, int panel_width);

// The shared board size (board_size_twips) from the window's own height: the height in
// twips less 2000, to the nearest whole twip. The grid spacing stays the main window's.
void set_board_size_from_height(const DrawingSurfaceWidget& window);

class BoardWindow : public DrawingSurfaceWidget, public BoardWindowModel {
  Q_OBJECT

 public:
  // The panel's width and the framework's control places, in twips inside the panel.
  static constexpr int kPanelWidth = 4815;

  // `name` is the window's layout name (e.g. "Form_AAV"), `caption` its title.
  BoardWindow(const char* name, const char* caption, QWidget* parent = nullptr);

  // Runs the window's load once, the first time it is asked for (showing the window asks).
  void load();
  bool loaded() const { return loaded_; }

  // Places a control at (left, top) with the size width x height, all in twips, inside its
  // parent (a control of the panel: inside the panel).
  void place(QWidget* control, int left, int top, int width, int height) const;

  QFrame* Frame_debug = nullptr;
  QPushButton* Command_new = nullptr;
  QPushButton* Command_huiqi = nullptr;
  QPushButton* Command_pass = nullptr;
  QPushButton* Command_jicheng = nullptr;
  QPushButton* Command_copy = nullptr;
  QPushButton* Command_paste = nullptr;
  QGroupBox* Frame_dapu = nullptr;
  QPushButton* Command_dapu_in = nullptr;
  QPushButton* Command_dapu_save = nullptr;
  QPushButton* command_dapu_first = nullptr;
  QPushButton* command_dapu_last = nullptr;
  QPushButton* Command_dapu_pri = nullptr;
  QPushButton* Command_dapu_next = nullptr;
  QPushButton* Command_fupan = nullptr;

 protected:
  // The load: fill_screen, then use_board_font_and_place_panel for Frame_debug, then the
  // model's set_up_board. Runs inside the handler guard; windows with further load steps
  // extend it, calling the named steps in their order.
  virtual void Form_Load();

  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* add_button(QWidget* parent, const char* name, const char* caption, int left,
                          void (BoardWindowModel::*handler)());

  bool loaded_ = false;
};

}  // namespace orv
