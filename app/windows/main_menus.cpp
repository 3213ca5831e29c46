/*
 * Builds the main window's menu bar and its popup menus. Each menu and item is created with its
 * Chinese caption, its layout name as object name, its visibility and, where one is given, a
 * handler that runs under run_guarded. build_main_menus calls the per-menu builders from left to
 * right and puts the record item "棋谱(&O)" on the bar as a bare action between study and edit. It
 * then hooks right-click popups onto the trace pane and the title pane. The MainMenus it returns
 * holds the popup and course menus that other windows fill or show. The pane commands at the end
 * serve the text popup.
 */
#include "app/windows/main_menus.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidgetItem>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <initializer_list>

#include "common/caption_table.h"
#include "analysis/windows/analysis_board_window.h"
#include "app/menu_commands.h"
#include "app/windows/form_set_basic.h"
#include "app/windows/form_set_run.h"
#include "board/board_clipboard.h"
#include "board/board_state.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/windows/window_captions.h"
#include "engine/centre_patterns.h"
#include "engine/runtime_loader.h"
#include "engine/side_patterns.h"
#include "libraries/joseki/windows/form_aad_jiao.h"
#include "libraries/patterns/windows/form_aad_bian.h"
#include "libraries/openings/windows/form_aad_banju.h"
#include "libraries/openings/windows/form_aad_buju2.h"
#include "libraries/patterns/windows/form_aad_jmod.h"
#include "libraries/patterns/windows/form_aad_mod.h"
#include "study/windows/form_help_encn.h"
#include "study/windows/form_web.h"
#include "records/collection_lists.h"
#include "records/windows/form_edii_qipu.h"
#include "records/windows/form_open_dir.h"
#include "records/windows/form_qipu_pcl.h"

namespace orv {
namespace {

// The menus' captions that the language switch writes. Where the Chinese column equals the
// caption the menus are built with, the switch writes it back all the same; menu_set_run
// and the bitmap item carry the switch's text, not the built one.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_AAA", "menu_encn", "English(&N)", "Chinese(&N)"},
    {"Form_AAA", "menu_xuexi", "学习(&X)", "Study(&X)"},
    {"Form_AAA", "menu_xuexi_net", "网络教程", "Net   Course"},
    {"Form_AAA", "menu_xuexi_XUEXI", "本地教程", "Local Course"},
    {"Form_AAA", "menu_open_kifu", "棋谱(&O)", "Kifu(&O)"},
    {"Form_AAA", "menu_edit", "编辑(&E)", "Edit(&E)"},
    {"Form_AAA", "edit_qipu", "编辑棋谱", "Edit Kifu"},
    {"Form_AAA", "MENU_DUIZHAN", "对战(&P)", "Play(&P)"},
    {"Form_AAA", "MENU_DUIZHAN_RR", "人人对战", "Man to man"},
    {"Form_AAA", "MENU_DUIZHAN_ORVENDEL", "和翎川程序对战", "Play with Orvendel(Orvendel_GO)"},
    {"Form_AAA", "menu_set", "设置(&S)", "Setting(&S)"},
    {"Form_AAA", "menu_set_set", "常用设置", "Set(Basic)"},
    {"Form_AAA", "menu_set_jb", "对局设置", "Set(Game)"},
    {"Form_AAA", "menu_set_run", "Set(Man to Computer)", "Set(Man to Computer)"},
    {"Form_AAA", "menu_help", "帮助(&H)", "Help(&H)"},
    {"Form_AAA", "menu_help_help", "使用帮助", "Using help"},
    {"Form_AAA", "MENU_HELP_ZZ", "作者信息", "Author information"},
    {"Form_AAA", "menu_help_rjsj", "软件升级", "Updata"},
    {"Form_AAA", "menu_help_guize", "围棋规则", "GO Game Rules"},
    {"Form_AAA", "menu_help_netplay", "网络对战", "Network for go game"},
    {"Form_AAA", "menu_odrin", "澜岫助学", "Love students"},
    {"Form_AAA", "menu_POP_saveas_BITMAP", "另存为位图", "SaveAs bitmap"},
    {"Form_AAA", "menu_POP_saveas_qipu", "另存为棋谱", "SaveAs SGF kifu"},
    {"Form_AAA", "menu_POP_xssz", "显示数字", "Show number"},
};

// Shown only in the Chinese interface: the Go English help, the record batch tool, the
// author introduction page, the references and the technical settings.
constexpr const char* kChineseOnlyItems[] = {"menu_edit_encn", "edit_qipu_pcl", "menu_help_zzjj",
                                             "MENU_HELP_ckwx", "menu_set_run"};

// Built at namespace scope from the two tables above. The control names in the rows must match the
// object names given by the builders below, because captions and visibility are applied by name.
const CaptionRegistration kCaptions{kCaptionRows, kChineseOnlyItems};

using Handler = std::function<void()>;

// One entry as the builders list it: `name` becomes the action's object name and `caption` its
// text. An item built with visible false still exists as an action, so it can still be found and
// shown later by name.
struct Item {
  const char* name;
  const char* caption;
  Handler action;  // empty: inert, or connected when its window lands
  bool visible = true;
};

// The caption literals in this file are UTF-8 source text; fromUtf8 keeps the Chinese characters
// intact in the QString.
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Both the QMenu and its menu action get the name, so a lookup by name finds the submenu whether
// the caller searches for a QMenu or for a QAction.
void name_menu(QMenu* menu, const char* name) {
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
}

// A menu of the menu bar or a submenu.
template <typename Parent>
QMenu* add_menu(Parent* parent, const char* name, const char* caption, bool visible = true) {
  // addMenu works on a QMenuBar or a QMenu parent and returns the new submenu. Visibility is set
  // on the menu action, because that action is what shows or hides the entry in its parent.
  QMenu* menu = parent->addMenu(q(caption));
  name_menu(menu, name);
  menu->menuAction()->setVisible(visible);
  return menu;
}

void connect_action(QAction* action, Handler handler) {
  // An empty handler leaves the action unconnected, so triggering it does nothing until something
  // connects it later by name.
  if (!handler) return;
  // The action is the context object, so the connection goes away with the action. The handler is
  // moved into the lambda and called through run_guarded on each trigger.
  QObject::connect(action, &QAction::triggered, action,
                   [handler = std::move(handler)] { run_guarded(handler); });
}

// Appends at the end of `menu`, so the order of add calls is the order on screen.
QAction* add_item(QMenu* menu, const Item& item) {
  QAction* action = menu->addAction(q(item.caption));
  action->setObjectName(item.name);
  action->setVisible(item.visible);
  connect_action(action, item.action);
  return action;
}

void add_items(QMenu* menu, std::initializer_list<Item> items) {
  for (const Item& item : items) add_item(menu, item);
}

// The research menu's separators keep their caption of 14 hyphens.
void add_separator(QMenu* menu, const char* name) {
  // addSeparator returns the separator's action. Giving it text and a name lets a lookup by name
  // reach it like any other item.
  QAction* separator = menu->addSeparator();
  separator->setText(q("--------------"));
  separator->setObjectName(name);
}

// Keeps the two course submenus in `menus` because the study browser appends its course items to
// them after the bar is built.
void build_study_menu(QMenuBar* bar, MainMenus& menus) {
  QMenu* study = add_menu(bar, "menu_xuexi", "学习(&X)");
  // Item 0 of each course menu heads the list; the study browser adds items 1..n.
  menus.menu_xuexi_net = add_menu(study, "menu_xuexi_net", "网络教程");
  // The "(0)" suffix follows the control-array naming "name(index)", so the items the browser adds
  // continue the same array as indices 1..n.
  add_item(menus.menu_xuexi_net, {"menu_xuexi_net_0(0)", "       课程列表", {}});
  menus.menu_xuexi_XUEXI = add_menu(study, "menu_xuexi_XUEXI", "本地教程");
  // The local course list opens from here once the study browser is connected.
  add_item(menus.menu_xuexi_XUEXI, {"MENU_POP_JC0(0)", "       课程列表", {}});
}

// Column 1 of the main window's list grid, where the folder window lists a folder. A child
// of the main window, so it lives as long as the grid.
class MainListGrid final : public QObject, public CollectionGrid {
 public:
  // Parented to the main window so Qt deletes it together with the window. The folder item's
  // handler holds it through a raw pointer, which stays valid as long as the window lives.
  explicit MainListGrid(QWidget* main_window) : QObject(main_window), main_window_(main_window) {}
  // Writes column 1 of `row`. When list_grid_cell returns no cell for that row, the text is
  // dropped without error.
  void set_list_text(int row, const std::string& text) override {
    if (QTableWidgetItem* cell = list_grid_cell(main_window_, row, 1, true))
      cell->setText(QString::fromStdString(text));
  }

 private:
  QWidget* main_window_;
};

// The whole edit menu is built hidden (the trailing false); its items keep their own visibility
// underneath it.
void build_edit_menu(QMenuBar* bar, QMainWindow* window, const MainMenuTargets& targets) {
  // Record editor, folder conversion, record batch, Go English help: windows of the record
  // and study subsystems.
  QMenu* edit = add_menu(bar, "menu_edit", "编辑(&E)", false);
  // One grid adapter is created per menu build, owned by the window through its QObject parent and
  // captured by pointer in the folder item's lambda.
  auto* list_grid = new MainListGrid(window);
  add_items(edit, {
                      {"edit_qipu", "编辑棋谱",
                       [window, open_import = targets.menu_open_kifu_Click] {
                         // open_import is a copy of menu_open_kifu_Click taken when the menu is
                         // built, so later changes to `targets` do not reach this item.
                         Form_EDII_QIPU::show_form(window, open_import);
                       }},
                      {"edit_qipu_zsjk", "棋谱转数据库",
                       [window, list_grid] { Form_open_dir::show_form(window, *list_grid); }},
                      {"edit_qipu_pcl", "棋谱批处理", [window] { Form_qipu_pcl::show_form(window); }},
                      {"menu_edit_encn", "围棋英语", [window] { Form_HELP_ENCN::show_form(window); }},
                  });
}

void build_play_menu(QMenuBar* bar, const MainMenuTargets& targets) {
  QMenu* play = add_menu(bar, "MENU_DUIZHAN", "对战(&P)");
  // Copied so that the lambda owns its own std::function. It may be empty, which is why it is
  // tested before the call.
  const auto stop_timer = targets.set_Timer_duizhan_interval;
  add_items(play, {
                      {"MENU_DUIZHAN_RR", "人人对战",
                       [stop_timer] {
                         // Man-to-man play is started first; then, when a setter was supplied, the
                         // duel timer interval is set to 0.
                         start_man_to_man();
                         if (stop_timer) stop_timer(0);
                       }},
                      {"MENU_DUIZHAN_ORVENDEL", "和翎川程序对战", {}},  // Form_AAA opens Form_SET_game
                  });
}

// The research menu is built hidden. Its reload items call the library loaders directly, and the
// designer items open their windows.
void build_research_menu(QMenuBar* bar, QMainWindow* window, const MainMenuTargets& targets) {
  QMenu* research = add_menu(bar, "menu_yanjiu", "研究(&Y)", false);
  // Each reload runs its loader whatever the library switches say and whether or not the
  // library was loaded; the loader empties the library first and reports its own failure.
  QMenu* reload = add_menu(research, "menu_re_load_dsk", "重载翎川定式库");
  add_items(reload, {
                        {"menu_re_load_bujuku", "重载布局库", {}},
                        {"menu_re_load_banjuku", "重载半局库", load_half_game_runtime},
                        {"menu_re_load_sanjiaoku", "重载三角库", {}},
                        {"menu_re_load_jdsk", "重载角定式库", load_joseki_runtime_library},
                        {"menu_re_load_jmod", "重载角模式库", {}},
                        {"menu_re_load_bmod", "重载边模式库",
                         [] {
                           // The side-pattern library is loaded before its runtime is built, both
                           // in the same click; the belly patterns below follow the same two-step
                           // order.
                           load_side_pattern_library();
                           build_side_pattern_runtime();
                         }},
                        {"menu_re_load_fmod", "重载腹模式库",
                         [] {
                           load_pattern_library();
                           build_pattern_runtime();
                         }},
                        {"menu_re_load_smod", "重载势模式库", {}},
                    });
  // The analysis, designer and board windows open from here as they land.
  add_separator(research, "menu_debug_empty4");
  add_items(research, {
                          {"menu_debug_kongchang", "翎川空场调试器", {}},
                          {"menu_debug_chuan", "翎川串信息调试", {}},
                          {"menu_debug_lian", "翎川棋链调试器", {}},
                          {"menu_debug_YAN", "翎川眼信息调试", {}},
                          {"menu_debug_gj", "翎川关节调试器", {}},
                          {"menu_debug_zyd", "翎川自由度调试", {}},
                          {"menu_debug_kuai", "翎川块信息调试", {}},
                      });
  add_separator(research, "menu_debug_empty3");
  add_items(research, {
                          {"menu_debug_tjq", "翎川推荐器调试", {}},
                          {"menu_debug_pjq", "翎川评价器调试", {}},
                      });
  add_separator(research, "menu_debug_empty1");
  add_items(research, {
                          {"menu_debug_bujuku", "翎川布局库设计", [window] { Form_AAD_buju2::show_form(window); }},
                          {"menu_debug_banjuku", "翎川半局库设计", [window] { Form_AAD_banju::show_form(window); }},
                          {"menu_debug_dssjq", "翎川角定式设计",
                           [window, open_import = targets.open_joseki_import] {
                             // The joseki designer gets a copy of open_joseki_import taken at
                             // build time; if that copy is empty, the designer receives an empty
                             // callback.
                             Form_AAD_jiao::show_form(window, open_import);
                           }},
                          {"menu_debug_jmodsjq", "翎川角模式设计", [] { Form_AAD_jmod::show_form(); }},
                          {"menu_debug_bmodsjq", "翎川边模式设计", [window] { Form_AAD_bian::show_form(window); }},
                          {"menu_debug_modsjq", "翎川模式设计器", [window] { Form_AAD_mod::show_form(window); }},
                          {"menu_debug_SDSsjq", "翎川势模式设计", {}},
                      });
  add_separator(research, "menu_debug_empty2");
  add_items(research, {
                          {"menu_debug_chizi", "翎川吃子器调试", {}},
                          {"menu_debug_ziyaun", "翎川资源分配器", {}},
                          {"menu_debug_bad", "翎川坏着过滤器", {}},
                          {"menu_debug_youhua", "翎川着点优化器", {}},
                          {"menu_debug_shoujin", "翎川手筋调试器", {}},
                          {"menu_debug_duisha", "翎川对杀调试器", {}},
                          {"menu_debug_jiesha", "翎川劫杀调试器", {}},
                          {"menu_debug_sr", "翎川刺激响应器", {}},
                          {"menu_debug_wdd", "翎川稳定度评价", {}},
                      });
  // The board windows of the catalogue; an item without a window does nothing.
  for (const BoardWindowEntry& entry : board_window_catalogue())
    if (entry.menu_item)
      connect_action(research->findChild<QAction*>(entry.menu_item),
                     [name = std::string(entry.name)] { show_board_window(name); });
}

// The basic settings and technical settings items open their windows. 对局设置 has no handler here, so
// it stays inert.
void build_settings_menu(QMenuBar* bar, QMainWindow* window) {
  // Form_SET_game opens from here when it lands.
  QMenu* settings = add_menu(bar, "menu_set", "设置(&S)");
  add_items(settings, {
                          {"menu_set_set", "常用设置", [window] { Form_SET_BASIC::show_form(window); }},
                          {"menu_set_jb", "对局设置", {}},  // Form_AAA opens Form_SET_game
                          {"menu_set_run", "技术设置", [window] { Form_SET_run::show_form(window); }},
                      });
}

// The help browser shown on a page of the program folder's help folder, or on a web
// address (which the browser hands to the desktop's browser).
void show_help_address(QWidget* window, const std::string& address) {
  // The browser window is obtained first and then sent to the address. A local page and a web
  // address take this same path.
  Form_WEB::show_form(window)->gotoweb(address);
}

// The path is computed inside the lambda, at click time rather than at menu build. For example,
// page "help.htm" becomes help/help.htm under the program folder. `page` is kept as a raw pointer,
// so callers pass string literals.
Handler help_page(QWidget* window, const char* page) {
  return [window, page] {
    show_help_address(window, path_text(program_path(std::filesystem::path("help") / page)));
  };
}

// The update item is built hidden by its trailing false. The author box and the two maker
// addresses are read when their item is triggered.
void build_help_menu(QMenuBar* bar, QMainWindow* window) {
  QMenu* help = add_menu(bar, "menu_help", "帮助(&H)");
  add_items(help, {
                      {"menu_help_help", "使用帮助", help_page(window, "help.htm")},
                      {"MENU_HELP_ZZ", "作者信息", show_author_box},
                      {"menu_help_zzjj", "作者简介", help_page(window, "zzjj.htm")},
                      {"menu_help_rjsj", "软件升级",
                       [window] { show_help_address(window, maker_details().software_update_address); }, false},
                      // The browser on the page it showed last.
                      {"MENU_HELP_ckwx", "参考文献", [window] { Form_WEB::show_form(window); }},
                      {"menu_help_guize", "围棋规则", help_page(window, "guize.htm")},
                      {"menu_help_netplay", "网络对战", help_page(window, "netplay.htm")},
                      {"menu_odrin", "澜岫助学",
                       [window] { show_help_address(window, maker_details().charity_forum_address); }},
                  });
}

// Either language callback may be empty; that item then stays inert.
void build_language_menu(QMenuBar* bar, const MainMenuTargets& targets) {
  QMenu* language = add_menu(bar, "menu_encn", "English(&N)");
  add_items(language, {
                          {"menu_Enlish", "English", targets.menu_Enlish_Click},
                          {"MENU_Chinese", "Chinese", targets.MENU_Chinese_Click},
                      });
}

// The three popups hang as submenus under a bar menu named "POP_mmmm". MainMenus keeps each of
// them so that callers can show it with popup().
void build_popup_menus(QMenuBar* bar, const MainMenuTargets& targets, MainMenus& menus) {
  menus.POP_mmmm = add_menu(bar, "POP_mmmm", "POP");

  menus.menu_POPmenu = add_menu(menus.POP_mmmm, "menu_POPmenu", "POPmenu");
  add_items(menus.menu_POPmenu,
            {
                {"menu_POP_empty", "", {}},
                {"menu_POPmenu_dscx", "定式查询", {}},
                {"menu_POPmenu_zzcx", "征子查询", {}},
                {"menu_POPmenu_shcx", "死活查询", {}},
                {"menu_POP_saveas_BITMAP", "另存为图片", {}},
                {"menu_POP_saveas_qipu", "另存为棋谱", {}},
                {"menu_POP_xssz", "显示数字", {}},
                {"menu_POP_copy_jm", "copy局面", [] { copy_board_to_clipboard(board_state().main_slot); }},
            });

  // Item 0 of the branch popup; the window's load adds items 1..10. Nothing shows it.
  menus.menu_POPfz = add_menu(menus.POP_mmmm, "menu_POPfz", "POPfenzhi");
  // The "(0)" index starts the branch control array that the window's load extends.
  add_item(menus.menu_POPfz, {"pop_sel_fz(0)", "选择分支", {}});

  menus.menu_pop_txt = add_menu(menus.POP_mmmm, "menu_pop_txt", "popTXT");
  // The pane pointer is copied into each text command, so every command acts on this pane
  // whichever widget showed the popup.
  QTextEdit* pane = targets.Text_debug;
  add_items(menus.menu_pop_txt, {
                                    {"menu_pop_txt_copy", "Copy_text", [pane] { copy_pane_selection(*pane); }},
                                    {"menu_pop_txt_copyall", "Copy_all", [pane] { copy_whole_pane(*pane); }},
                                });
  // The font submenu's two steps go through enlarge_pane_font and reduce_pane_font below, which
  // compute the next size from the current point size.
  QMenu* font = add_menu(menus.menu_pop_txt, "menu_pop_txt_font_zise", "Font_zise");
  add_items(font, {
                      {"menu_pop_txt_font_zise_SUB", "--", [pane] { reduce_pane_font(*pane); }},
                      {"menu_pop_txt_font_zise_ADD", "++", [pane] { enlarge_pane_font(*pane); }},
                  });
}

// A right click on the widget shows the popup at the mouse.
void popup_on_right_click(QWidget* widget, QWidget* position_base, QMenu* popup) {
  // With CustomContextMenu, the widget emits customContextMenuRequested instead of showing its own
  // default context menu.
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a QTextEdit the request position is in viewport coordinates, which is why the caller
  // passes the viewport as position_base. The popup is the context object, so the connection ends
  // if the menu is deleted.
  QObject::connect(widget, &QWidget::customContextMenuRequested, popup,
                   [position_base, popup](const QPoint& at) { popup->popup(position_base->mapToGlobal(at)); });
}

// Returns early when the size is unchanged, so a step that yields the current size neither resets
// the font nor repaints.
void set_pane_font_size(QTextEdit& pane, int size) {
  QFont font = pane.font();
  if (font.pointSize() == size) return;
  font.setPointSize(size);
  pane.setFont(font);
  // Repaints the visible text at once in the new size.
  pane.viewport()->update();
}

}  // namespace

MainMenus build_main_menus(QMainWindow& window, const MainMenuTargets& targets) {
  MainMenus menus;
  QMenuBar* bar = window.menuBar();
  // The order of these calls fixes the left-to-right order of the menus on the bar.
  build_study_menu(bar, menus);
  QAction* kifu = bar->addAction(q("棋谱(&O)"));
  kifu->setObjectName("menu_open_kifu");
  // The record item is connected directly rather than through connect_action, and only when a
  // callback is given.
  if (targets.menu_open_kifu_Click)
    QObject::connect(kifu, &QAction::triggered, kifu, [open = targets.menu_open_kifu_Click] { open(); });
  build_edit_menu(bar, &window, targets);
  build_play_menu(bar, targets);
  build_research_menu(bar, &window, targets);
  build_settings_menu(bar, &window);
  build_help_menu(bar, &window);
  build_language_menu(bar, targets);
  build_popup_menus(bar, targets, menus);

  // The trace pane's popup is placed relative to its viewport. The title line edit has no
  // viewport, so it uses itself and shows the local course menu.
  if (targets.Text_debug)
    popup_on_right_click(targets.Text_debug, targets.Text_debug->viewport(), menus.menu_pop_txt);
  if (targets.Text_NOW) popup_on_right_click(targets.Text_NOW, targets.Text_NOW, menus.menu_xuexi_XUEXI);
  return menus;
}

// Copies only the selected text, as plain text converted to UTF-8. An empty selection hands an
// empty string to the clipboard service.
void copy_pane_selection(QTextEdit& pane) {
  const QString selected = pane.textCursor().selection().toPlainText();
  services().clipboard->set_text(selected.toStdString());
}

void copy_whole_pane(QTextEdit& pane) {
  // selectAll changes the pane's own selection, which stays selected after the copy.
  pane.selectAll();
  copy_pane_selection(pane);
}

void enlarge_pane_font(QTextEdit& pane) {
  // The next size comes from larger_trace_font applied to the current point size;
  // set_pane_font_size then skips the update if the size is unchanged.
  set_pane_font_size(pane, larger_trace_font(pane.font().pointSize()));
}

void reduce_pane_font(QTextEdit& pane) {
  set_pane_font_size(pane, smaller_trace_font(pane.font().pointSize()));
}

}  // namespace orv
