#pragma once
// The main window's menu bar and its three popup menus (board, branch, trace-pane text).
// Every menu and item carries its layout name as its object name (a submenu: the QMenu
// and its menu action both), so that the language switch and the windows that land later
// find them by name; control-array items are named "name(index)".
//
// Items that open windows of subsystems still to come (record windows, editors, designers,
// analysis windows, the settings windows) are built with their captions and visibility and
// are connected when their window lands. Items that the program gives no action stay inert.

#include <QString>
#include <functional>

class QLineEdit;
class QMainWindow;
class QMenu;
class QTextEdit;

namespace orv {

struct MainMenuTargets {
  QTextEdit* Text_debug = nullptr;  // right click: the text popup
  QLineEdit* Text_NOW = nullptr;    // right click: the local course menu
  std::function<void(int interval_ms)> set_Timer_duizhan_interval;
  std::function<void()> menu_Enlish_Click;
  std::function<void()> MENU_Chinese_Click;
  std::function<void()> menu_open_kifu_Click;
  // The joseki designer's 自动添加: the record import window with its joseki box ticked.
  std::function<void()> open_joseki_import;
};

struct MainMenus {
  QMenu* POP_mmmm = nullptr;
  QMenu* menu_POPmenu = nullptr;
  QMenu* menu_POPfz = nullptr;
  QMenu* menu_pop_txt = nullptr;
  QMenu* menu_xuexi_net = nullptr;
  QMenu* menu_xuexi_XUEXI = nullptr;
};

// Builds every menu on the window's menu bar, left to right, in the captions and
// visibility of the form (the language switch rewrites them), and connects the actions.
MainMenus build_main_menus(QMainWindow& window, const MainMenuTargets& targets);

// The text popup's commands on a pane (menu_pop_txt): copy the selection, select all and
// copy, and the font steps.
void copy_pane_selection(QTextEdit& pane);
void copy_whole_pane(QTextEdit& pane);
void enlarge_pane_font(QTextEdit& pane);
void reduce_pane_font(QTextEdit& pane);

}  // namespace orv
