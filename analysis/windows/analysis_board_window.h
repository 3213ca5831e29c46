#pragma once
// The analysis board windows: one window class that builds each of the catalogue's
// nineteen windows from its entry (board_window_catalogue.h). Every window is a board
// window (board/windows/board_window.h) with its record frame reading and writing SGF
// files; its entry adds the current point, the analysis re-run after each change of the
// board, the places of the framework's controls, the panel's sections and the actions that
// give the working controls of the sections their handlers (window_actions.h). Every other
// control of the sections does nothing.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/windows/board_window_catalogue.h"
#include "board/windows/board_window.h"

namespace orv {

class AnalysisBoardWindow : public BoardWindow {
  Q_OBJECT

 public:
  explicit AnalysisBoardWindow(const BoardWindowEntry& entry, QWidget* parent = nullptr);

  const BoardWindowEntry& entry() const { return entry_; }

  // The current point: writes (zx, zy) into Text_ZX and Text_ZY and marks the point with a
  // blue disc, which lasts until the board is next drawn.
  void show_dqxzd(std::int16_t zx, std::int16_t zy);

  // The analysis run on the window's slot after every change of its board (the entry's
  // analysis unless replaced; tests count the runs).
  void use_analysis(std::function<void(std::int16_t slot)> analysis) { analysis_ = std::move(analysis); }

  // A section (frame) of the panel by its name; null when the window has none.
  QGroupBox* section(const char* name) const;
  // A control of the panel by its caption, inside `section` when one is named; null when
  // there is none.
  QWidget* control(const char* caption, const char* section = nullptr) const;

  // Makes `handler` the click of the control captioned `caption` (inside `section` when one
  // is named); it runs inside the handler guard. Throws std::logic_error when there is no
  // such control.
  QAbstractButton* on_click(const char* caption, const char* section, std::function<void()> handler);
  // The controls given a handler with on_click; the others do nothing.
  const std::vector<QAbstractButton*>& working_controls() const { return working_controls_; }

  // The stone on the current point: the numbers in Text_ZX and Text_ZY (a fraction to the
  // nearest whole number, a half to the even one). A point off the board or without a
  // stone shows "当前点没有子！" with the error icon and gives nothing; a text that holds no
  // 16-bit number throws with the conversion's error text.
  std::optional<PointXY> current_stone() const;

  // A click: in a window with a current point, a legal move makes the played point current
  // and a click on a stone selects it (after the occupied message) with the blue disc.
  void Form_MouseDown(double X, double Y) override;

  QGroupBox* Frame_dqzxy = nullptr;
  QLineEdit* Text_ZX = nullptr;
  QLineEdit* Text_ZY = nullptr;

 protected:
  void Form_Load() override;
  void board_redrawn() override;

 private:
  void place_framework_controls();
  void add_current_point_frame();
  void add_sections();

  const BoardWindowEntry& entry_;
  std::function<void(std::int16_t)> analysis_;
  std::vector<QAbstractButton*> working_controls_;
};

// Shows the catalogue window of a layout name, modeless: an open window is brought up as
// it is, otherwise a new one loads. Returns it; null for a name outside the catalogue.
AnalysisBoardWindow* show_board_window(const std::string& name);
// The open window of a layout name; null when it is not open.
AnalysisBoardWindow* open_board_window(const std::string& name);
// Unloads every open catalogue window.
void close_board_windows();

}  // namespace orv
