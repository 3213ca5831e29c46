/*
 * Builds the program's main window and connects its widgets to the game and study code. The
 * constructor runs in a set order: first the widgets, then the menus, then the trace pane
 * installed in services(), then Form_Load. Form_Load lays out the window, prepares the main board
 * slot, reads the settings file and creates the study browser. It then loads the course lists and
 * finally chooses the language. Most event handlers forward to game_ or to a free function of the
 * study code inside run_guarded. The window also serves as the port that the study code calls back
 * through for tool buttons, the list grid, the title line and the comment pane.
 */
#include "app/windows/form_aaa.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include "common/caption_table.h"
#include "common/interface_language.h"
#include "game/game_texts.h"
#include "app/language_switch.h"
#include "app/main_window_layout.h"
#include "app/settings_file.h"
#include "app/start_options.h"
#include "app/windows/form_set_basic.h"
#include "app/windows/main_menus.h"
#include "app/windows/main_window_switch_view.h"
#include "common/windows/window_captions.h"
#include "app/windows/form_set_game.h"
#include "board/board_state.h"
#include "board/board_view.h"
#include "board/slots.h"
#include "board/windows/drawing_surface_widget.h"
#include "common/handler_guard.h"
#include "game/main_window_state.h"
#include "common/program_folder.h"
#include "common/random_source.h"
#include "common/services.h"
#include "common/user_settings.h"
#include "engine/candidate_tables.h"
#include "engine/computer_move.h"
#include "records/collection_lists.h"
#include "records/record_tree.h"
#include "study/list_grid_click.h"
#include "study/problem_buttons.h"
#include "study/study_browser.h"
#include "study/windows/form_dsbh.h"
#include "study/windows/form_open_sgf.h"
#include "study/tool_refresh.h"

namespace orv {
namespace {

// Passes the byte length explicitly, so the conversion takes the whole string even when it
// contains null bytes.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Grid row r counts from 1 and sits in table row r - 1; set_grid_text and grid_text refuse rows
// outside 1..503.
constexpr int kGridRows = 503;  // list rows 1..500 and the paging rows 501..503

// The main window's own captions, written by the language switch (its menus register
// theirs beside the menus). The title row carries the switch's text, not the form's.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_AAA", "Form_AAA", "Orvendel_GO （翎川围棋汉英双语版）", "Orvendel GO (Orvendel)"},
    {"Form_AAA", "Command_new", "新局", "New"},
    {"Form_AAA", "Command_huiqi", "<悔棋", "<Back", "<上一", "<Back"},
    {"Form_AAA", "Command_pass", ">Pass", ">Pass", ">下一", ">Next"},
    {"Form_AAA", "Mg(0,0)", "序号", "No."},
    {"Form_AAA", "Mg(0,1)", "课程名称", "Course Name"},
};
const CaptionRegistration kCaptions{kCaptionRows};

// Text_debug as the program's trace pane: the engine appends lines, loaders replace the
// whole text with a progress line.
class TextDebugPane final : public TracePane {
 public:
  // edit_ is not owned. The QTextEdit belongs to Frame_set_, and the window's unique_ptr destroys
  // this pane before Qt deletes the child widgets.
  explicit TextDebugPane(QTextEdit* edit) : edit_(edit) {}
  void append_line(const std::string& line) override {
    // Moving a copy of the cursor to the end appends without disturbing the text. Setting it back
    // moves the caret there, so ensureCursorVisible scrolls to the new line.
    QTextCursor cursor = edit_->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(q(line) + "\n");
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
  }
  void set_text(const std::string& text) override { edit_->setPlainText(q(text)); }

 private:
  QTextEdit* edit_;
};

// The index of a control-array item: its data when it carries a number, else the number in
// its object name "array(index)".
std::optional<int> control_array_index(const QAction* item, const QString& array) {
  bool ok = false;
  // Numeric data wins even when the object name carries a different number. An item without data
  // fails the conversion and falls back to its name.
  const int from_data = item->data().toInt(&ok);
  if (ok) return from_data;
  const QString name = item->objectName();
  const QString prefix = array + "(";
  if (!name.startsWith(prefix) || !name.endsWith(")")) return std::nullopt;
  // For "MENU_POP_JC0(12)", the prefix is 13 characters long, and mid(13, 2) gives "12"; the
  // closing parenthesis is left out.
  const int index = name.mid(prefix.size(), name.size() - prefix.size() - 1).toInt(&ok);
  return ok ? std::optional<int>(index) : std::nullopt;
}

QPushButton* new_tool_button(QWidget* parent, const char* name, const char* caption,
                             const char* tooltip = nullptr) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  if (tooltip) button->setToolTip(QString::fromUtf8(tooltip));
  return button;
}

}  // namespace

Form_AAA::Form_AAA(bool english, QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form_AAA");
  setWindowTitle(QString::fromUtf8("Orvendel_GO （翎川）"));
  build_controls();
  build_menus();

  // Created after build_controls because it wraps Text_debug_. The previous trace target is saved
  // so the destructor can put it back.
  trace_pane_ = std::make_unique<TextDebugPane>(Text_debug_);
  previous_trace_ = services().trace;
  // From here on, engine trace lines land in Text_debug_, including any written during Form_Load
  // below.
  services().trace = trace_pane_.get();

  // Runs after build_menus, because it hides POP_mmmm_ and adds items to menu_POPfz_.
  Form_Load(english);
  // The program's start option (app/start_options.h), read from its command line.
  std::vector<std::string> arguments;
  // mid(1) drops the program's own name before the arguments are handed over.
  for (const QString& argument : QCoreApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
  if (read_start_options(arguments).all_menus) show_all_menus();
}

Form_AAA::~Form_AAA() {
  // Restores the old target only while this window's pane is still installed, so a target put in
  // later by other code stays.
  if (services().trace == trace_pane_.get()) services().trace = previous_trace_;
}

void Form_AAA::build_controls() {
  auto* central = new QWidget(this);
  central->setObjectName("Form_AAA_client");
  setCentralWidget(central);

  board_ = new DrawingSurfaceWidget(central);
  board_->setObjectName("board_surface");
  connect(board_, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton button, double x, double y) {
            // The right button maps to 2 and every other button to 1, so a middle click acts like
            // a left click.
            Form_MouseDown(button == Qt::RightButton ? 2 : 1, x, y);
          });

  Frame_set_ = new QFrame(central);
  Frame_set_->setObjectName("Frame_set");
  Frame_set_->setFrameShape(QFrame::StyledPanel);

  Command_new_ = new_tool_button(Frame_set_, "Command_new", "新局");
  Command_huiqi_ = new_tool_button(Frame_set_, "Command_huiqi", "<悔棋",
                               "Goback/Regret/withdraw/Afterwards/pull back/Previous MOVE");
  Command_pass_ = new_tool_button(Frame_set_, "Command_pass", "> Pass");
  Command_goback_3_ = new_tool_button(Frame_set_, "Command_goback_3", "3<<", "goback 3 回退3手");
  Command_goback_8_ = new_tool_button(Frame_set_, "Command_goback_8", "8<<", "goback 8 回退8手");
  Command_pri_fenzhi_ = new_tool_button(Frame_set_, "Command_pri_fenzhi", "<<<");
  Command_next_tm_ = new_tool_button(Frame_set_, "Command_next_tm", ">>>");
  // Both problem-navigation buttons start disabled; set_button_enabled turns them on later.
  Command_pri_fenzhi_->setEnabled(false);
  Command_next_tm_->setEnabled(false);
  connect(Command_new_, &QPushButton::clicked, this, [this] { Command_new_Click(); });
  connect(Command_huiqi_, &QPushButton::clicked, this, [this] { Command_huiqi_Click(); });
  connect(Command_goback_3_, &QPushButton::clicked, this, [this] { Command_goback_3_Click(); });
  connect(Command_goback_8_, &QPushButton::clicked, this, [this] { Command_goback_8_Click(); });
  connect(Command_pass_, &QPushButton::clicked, this, [this] { Command_pass_Click(); });
  connect(Command_next_tm_, &QPushButton::clicked, this, [this] { Command_next_tm_Click(); });
  connect(Command_pri_fenzhi_, &QPushButton::clicked, this, [this] { Command_pri_fenzhi_Click(); });

  // 500 list rows plus 3 paging rows. Each cell gets an empty item below, so item(r, c) always
  // exists for setText.
  Mg_ = new QTableWidget(kGridRows, 2, Frame_set_);
  Mg_->setObjectName("Mg");
  Mg_->verticalHeader()->hide();
  Mg_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Mg_->setSelectionBehavior(QAbstractItemView::SelectRows);
  Mg_->setSelectionMode(QAbstractItemView::SingleSelection);
  Mg_->setHorizontalHeaderLabels({QString(), QString()});
  Mg_->horizontalHeader()->setStretchLastSection(true);
  Mg_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int r = 0; r < kGridRows; ++r) {
    Mg_->setItem(r, 0, new QTableWidgetItem());
    Mg_->setItem(r, 1, new QTableWidgetItem());
  }
  // Qt numbers rows from 0, while Mg_Click takes the 1-based row.
  connect(Mg_, &QTableWidget::cellClicked, this, [this](int row, int) { Mg_Click(row + 1); });

  Text_NOW_ = new QLineEdit(Frame_set_);
  Text_NOW_->setObjectName("Text_NOW");
  Text_NOW_->setReadOnly(true);

  Text_debug_ = new QTextEdit(Frame_set_);
  Text_debug_->setObjectName("Text_debug");
  Text_debug_->setReadOnly(true);

  // The timers start stopped; set_timer_interval starts or stops each one by its interval.
  Timer_duizhan_ = new QTimer(this);
  Timer_duizhan_->setObjectName("Timer_duizhan");
  connect(Timer_duizhan_, &QTimer::timeout, this, [this] { Timer_duizhan_Timer(); });
  Timer_shijian_ = new QTimer(this);
  Timer_shijian_->setObjectName("Timer_shijian");
  connect(Timer_shijian_, &QTimer::timeout, this, [this] { Timer_shijian_Timer(); });
  Timer_ztm_ = new QTimer(this);
  Timer_ztm_->setObjectName("Timer_ztm");
  connect(Timer_ztm_, &QTimer::timeout, this, [this] { Timer_ztm_Timer(); });
}

void Form_AAA::build_menus() {
  MainMenuTargets targets;
  targets.Text_debug = Text_debug_;
  targets.Text_NOW = Text_NOW_;
  // The menus receive callbacks rather than the window itself. Each lambda captures this, so the
  // menus must not fire them after Form_AAA is gone.
  targets.set_Timer_duizhan_interval = [this](int interval_ms) { set_Timer_duizhan_interval(interval_ms); };
  targets.menu_Enlish_Click = [this] { menu_Enlish_Click(); };
  targets.MENU_Chinese_Click = [this] { MENU_Chinese_Click(); };
  targets.menu_open_kifu_Click = [this] { menu_open_kifu_Click(); };
  targets.open_joseki_import = [this] { run_guarded([this] { Form_open_sgf::open_for_joseki(this, *this); }); };
  const MainMenus menus = build_main_menus(*this, targets);
  POP_mmmm_ = menus.POP_mmmm;
  menu_POPmenu_ = menus.menu_POPmenu;
  menu_POPfz_ = menus.menu_POPfz;
  menu_xuexi_net_ = menus.menu_xuexi_net;
  menu_xuexi_XUEXI_ = menus.menu_xuexi_XUEXI;
  // The local course menu's items are made at run time; each runs by its number.
  connect(menus.menu_xuexi_XUEXI, &QMenu::triggered, this, [this](QAction* item) {
    // An item whose index cannot be read is ignored.
    if (const std::optional<int> index = control_array_index(item, "MENU_POP_JC0")) MENU_POP_JC0_Click(*index);
  });
  // Both items show the game settings window.
  for (const char* item : {"MENU_DUIZHAN_ORVENDEL", "menu_set_jb"})
    if (auto* action = findChild<QAction*>(item))
      connect(action, &QAction::triggered, this, [this] { menu_set_jb_Click(); });
}

void Form_AAA::show_all_menus() {
  // Showing a menu's menuAction puts the whole menu back on the menu bar.
  for (const char* name : {"menu_edit", "menu_yanjiu"})
    if (auto* menu = findChild<QMenu*>(name)) menu->menuAction()->setVisible(true);
}

void Form_AAA::Form_Load(bool english) {
  run_guarded([&] {
    MainWindowState& mw = main_window_state();
    // 1. The pass button's own colour; the joseki view's corner and colours.
    pass_button_colour_ = Command_pass_->palette().color(QPalette::Button).rgba();
    mw.joseki_corner_shown = 1;
    mw.colour_multiplier = 1;
    // 2. Message boxes carry the title "Orvendel GO VER1.0": show_message's default.
    // 3. The holder of the popup menus is hidden.
    POP_mmmm_->menuAction()->setVisible(false);
    // 4.-9. The whole screen, the board geometry, the font, the panel and the grid.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the window takes 1024 by 768 pixels.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(area);
    // The layout works in twips: the screen's pixel size times twips per pixel, so 1920 pixels at
    // 15 twips per pixel give 28800 twips.
    const double tpp = board_->twips_per_pixel();
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(10);
    board_->setFont(bold);
    lay_out(static_cast<std::int32_t>(std::lround(area.width() * tpp)),
            static_cast<std::int32_t>(std::lround(area.height() * tpp)));
    // Column 0 numbers the first 500 rows as " 1" to " 500"; the three paging rows stay blank.
    for (int row = 1; row <= 500; ++row) Mg_->item(row - 1, 0)->setText(" " + QString::number(row));
    // 10. Stone colours.
    board_view_state().black_stone_colour = rgb(0, 0, 0);
    board_view_state().white_stone_colour = rgb(250, 250, 250);
    // 11. The main board.
    BoardState& b = board_state();
    // main_slot must be set before draw_empty_board and before any code that reads
    // board_state().main_slot, such as start_man_to_man.
    b.main_slot = allocate_board_slot();
    clear_board_slot(b.main_slot);
    draw_empty_board(*board_);
    // 12. Rules, no game yet, the computer's sources and joseki match sizes.
    mw.rule_set = 0;
    mw.game_stopped = -1;
    restore_default_switches();
    // 13. The settings file.
    get_set();
    // 14. Ten more items of the branch popup.
    for (int i = 1; i <= 10; ++i)
      menu_POPfz_->addAction(QString::fromUtf8("选择分支"))
          ->setObjectName(QString("pop_sel_fz(%1)").arg(i));
    // 15. The study browser, which follows the game in the study modes.
    study_ = std::make_unique<MainStudyBrowser>(game_, static_cast<StudyWindowPort&>(*this));
    game_.connect_study(study_.get());
    // The course lists, read before the language is chosen.
    load_net_jiaocheng();
    show_local_course_list();
    // 16. The deliverable's language, over whatever the settings file chose.
    if (english)
      menu_Enlish_Click();
    else
      MENU_Chinese_Click();
  });
}

void Form_AAA::lay_out(std::int32_t width_twips, std::int32_t height_twips) {
  // main_window_layout returns every rectangle in twips, and place converts each one with
  // board_->to_pixels.
  const MainWindowLayout l = main_window_layout(width_twips, height_twips);
  BoardViewState& view = board_view_state();
  // Stored in board_view_state() so the board drawing reads the sizes this layout chose.
  view.board_size_twips = l.board_size_twips;
  view.board_cell_twips = l.board_cell_twips;
  const auto px = [this](std::int32_t twips) { return board_->to_pixels(twips); };
  const auto place = [&](QWidget* w, const TwipsRect& r) {
    w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
  };
  place(board_, l.board);
  place(Frame_set_, l.Frame_set);
  place(Mg_, l.Mg);
  place(Text_NOW_, l.Text_NOW);
  place(Text_debug_, l.Text_debug);
  QPushButton* const buttons[] = {Command_new_,      Command_huiqi_,      Command_pass_,
                                  Command_goback_3_, Command_goback_8_,   Command_pri_fenzhi_,
                                  Command_next_tm_};
  const int count = static_cast<int>(std::size(buttons));
  // The tool row is split into equal steps, with each button 40 twips narrower than its step to
  // leave a gap. A 7000-twip row gives steps of 1000 and buttons 960 wide; integer division drops
  // any remainder.
  const std::int32_t step = l.tool_row.width / count;
  for (int i = 0; i < count; ++i)
    place(buttons[i], TwipsRect{l.tool_row.left + i * step, l.tool_row.top, step - 40,
                                l.tool_row.height});
  // Column 1 takes the rest of the grid's width (the last section stretches), so that the
  // vertical scroll bar never pushes the grid into scrolling sideways.
  Mg_->setColumnWidth(0, px(l.Mg_column0_width));
}

// The settings file: the six settings, the comment pane's font size and, for a start
// language of 1, the English interface.
void Form_AAA::get_set() {
  // Refused values are reported by load_settings_file itself. Only a start language of exactly 1
  // changes the language here; any other value leaves it as it is.
  load_settings_file();
  apply_comment_font_size(this);
  if (user_settings().start_language == 1) menu_Enlish_Click();
}

// Language 0 is Chinese and 1 is English for run_language_switch.
void Form_AAA::MENU_Chinese_Click() { run_guarded([&] { switch_language(0); }); }

void Form_AAA::menu_Enlish_Click() { run_guarded([&] { switch_language(1); }); }

void Form_AAA::switch_language(std::int16_t language) {
  MainWindowSwitchView view(this);
  run_language_switch(language, study_list_source(), view);
}

void Form_AAA::ini_renji_duizhan() { game_.ini_renji_duizhan(); }

void Form_AAA::Command_new_Click() { run_guarded([&] { game_.Command_new_Click(); }); }

void Form_AAA::Form_MouseDown(int button, double x_twips, double y_twips) {
  run_guarded([&] { game_.Form_MouseDown(button, x_twips, y_twips); });
}

void Form_AAA::Timer_duizhan_Timer() {
  run_guarded([&] { game_.Timer_duizhan_Timer(); });
}

// The game code's way to set the computer timer; it behaves like set_Timer_duizhan_interval, so an
// interval of 0 stops the timer.
void Form_AAA::set_computer_timer(int interval_ms) { set_Timer_duizhan_interval(interval_ms); }

void Form_AAA::Command_huiqi_Click() { run_guarded([&] { game_.Command_huiqi_Click(); }); }

void Form_AAA::Command_goback_3_Click() { run_guarded([&] { game_.Command_goback_3_Click(); }); }

void Form_AAA::Command_goback_8_Click() { run_guarded([&] { game_.Command_goback_8_Click(); }); }

void Form_AAA::Command_pass_Click() { run_guarded([&] { game_.Command_pass_Click(); }); }

void Form_AAA::Timer_shijian_Timer() { run_guarded([&] { game_.Timer_shijian_Timer(); }); }

// The orv:: qualifier is required. Unqualified, name lookup inside a member function finds this
// member first, and the call would recurse. The same holds for the other forwarders below.
std::string Form_AAA::tm_zhuanhuan(std::int32_t seconds) { return orv::tm_zhuanhuan(seconds); }

void Form_AAA::SHOW_rangzi(std::int16_t slot, std::int16_t stones) {
  game_.SHOW_rangzi(slot, stones);
}

void Form_AAA::MENU_DUIZHAN_ORVENDEL_Click() { run_guarded([&] { show_game_settings(); }); }

void Form_AAA::menu_set_jb_Click() { run_guarded([&] { show_game_settings(); }); }

Form_SET_game* Form_AAA::game_settings() const { return game_settings_.data(); }

// Shown modeless: built when it is not open, then brought to the front.
void Form_AAA::show_game_settings() {
  // Built once and reused while it exists. The position is set only when the window is created, so
  // a settings window the user has moved stays where they put it.
  if (!game_settings_) {
    game_settings_ = new Form_SET_game(*this);
    // Over the list grid, clear of the board and of the trace pane.
    game_settings_->move(Mg_->mapToGlobal(QPoint(Mg_->width() - game_settings_->width(), 0)));
  }
  game_settings_->show();
  game_settings_->raise();
  game_settings_->activateWindow();
}

void Form_AAA::show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y,
                           std::int16_t colour) {
  game_.show_out_ME(slot, x, y, colour);
}

void Form_AAA::show_out_JB_me(DrawingSurface& target, std::int16_t slot) {
  game_.show_out_JB_me(target, slot);
}

void Form_AAA::print_form_yuan(std::int16_t x, std::int16_t y, Rgb colour) {
  game_.print_form_yuan(x, y, colour);
}

void Form_AAA::print_form_XXyuan(std::int16_t x, std::int16_t y, Rgb colour) {
  game_.print_form_XXyuan(x, y, colour);
}

void Form_AAA::print_form_BGyuan(std::int16_t x, std::int16_t y, Rgb colour, float factor) {
  game_.print_form_BGyuan(x, y, colour, factor);
}

void Form_AAA::save_sgf_auto(std::int16_t slot, const std::string& path) {
  game_.save_sgf_auto(slot, text_path(path));
}

void Form_AAA::Form_QueryUnload(int& cancel) {
  // random_unit picks the verse of the quit question. Only a No answer sets cancel.
  const int verse = quit_verse_number(random_unit());
  if (!ask_yes_no(quit_question(verse))) cancel = 1;
}

void Form_AAA::closeEvent(QCloseEvent* event) {
  int cancel = 0;
  run_guarded([&] { Form_QueryUnload(cancel); });
  // Ignoring the event keeps the window open. Otherwise the close is accepted and the whole
  // application quits.
  if (cancel != 0) {
    event->ignore();
    return;
  }
  event->accept();
  // The program ends at once, whatever other windows are open.
  QCoreApplication::quit();
}

// Both ports draw on the same board widget.
DrawingSurface& Form_AAA::board_surface() { return *board_; }

DrawingSurface& Form_AAA::main_surface() { return *board_; }

void Form_AAA::set_timer_interval(QTimer* timer, int interval_ms) {
  // An interval of 0 stops the timer (a Qt timer with interval 0 would fire continuously).
  timer->setInterval(interval_ms);
  if (interval_ms > 0)
    timer->start();
  else
    timer->stop();
}

void Form_AAA::set_Timer_duizhan_interval(int interval_ms) {
  set_timer_interval(Timer_duizhan_, interval_ms);
}

void Form_AAA::set_Timer_shijian_interval(int interval_ms) {
  set_timer_interval(Timer_shijian_, interval_ms);
}

// Built fresh for each call; it bundles game_ with this window in both of its port roles.
CourseView Form_AAA::course_view() {
  return CourseView{game_, static_cast<StudyWindowPort&>(*this),
                    static_cast<CourseWindowPort&>(*this)};
}

void Form_AAA::load_net_jiaocheng() { run_guarded([&] { orv::load_net_jiaocheng(course_view()); }); }

void Form_AAA::show_local_course_list() {
  run_guarded([&] { orv::show_local_course_list(course_view()); });
}

void Form_AAA::menu_xuexi_net_0_Click(int index) {
  run_guarded([&] { orv::menu_xuexi_net_0_Click(course_view(), index); });
}

void Form_AAA::open_net_course(std::int16_t course) {
  run_guarded([&] { orv::open_net_course(course_view(), course); });
}

void Form_AAA::XX_show_OUT_xuerumen(std::int16_t lesson) {
  orv::XX_show_OUT_xuerumen(course_view(), lesson);  // silent on a failure
}

void Form_AAA::XX_show_OUT_xueweiqi(std::int16_t lesson) {
  orv::XX_show_OUT_xueweiqi(course_view(), lesson);  // silent on a failure
}

void Form_AAA::set_course_menu_item(CourseMenu menu, int index, const std::string& caption) {
  // Net items go to menu_xuexi_net_, and every other menu goes to the local course menu.
  QMenu* const target = menu == CourseMenu::net ? menu_xuexi_net_ : menu_xuexi_XUEXI_;
  const QString name =
      QString("%1(%2)").arg(menu == CourseMenu::net ? "menu_xuexi_net_0" : "MENU_POP_JC0").arg(index);
  // An existing item with that name is reused, so calling again with the same index only changes
  // its caption. FindDirectChildrenOnly keeps actions of nested menus out of the search.
  QAction* item = target->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
  if (!item) {
    item = target->addAction(QString());
    item->setObjectName(name);
    // Only net items are connected here; local course items run through the menu-wide triggered
    // handler made in build_menus.
    if (menu == CourseMenu::net)
      connect(item, &QAction::triggered, this, [this, index] { menu_xuexi_net_0_Click(index); });
  }
  item->setText(q(caption));
}

void Form_AAA::set_Timer_ztm_interval(int interval_ms) { set_timer_interval(Timer_ztm_, interval_ms); }

// The problem handlers answer their own failures with their own texts.
void Form_AAA::Command_next_tm_Click() {
  run_guarded([&] { orv::Command_next_tm_Click(game_, *this); });
}

void Form_AAA::Command_pri_fenzhi_Click() {
  run_guarded([&] { orv::Command_pri_fenzhi_Click(game_, *this); });
}

void Form_AAA::Timer_ztm_Timer() { run_guarded([&] { orv::Timer_ztm_Timer(*this); }); }

// The board popup opens at the mouse pointer's screen position.
void Form_AAA::open_board_popup() { menu_POPmenu_->popup(QCursor::pos()); }

void Form_AAA::menu_open_kifu_Click() {
  run_guarded([this] { Form_open_sgf::menu_open_kifu(this, *this); });
}

bool Form_AAA::OPEN_qipu_orf3(const std::string& path) {
  StudyGridColumn grid(*this);
  return orv::OPEN_qipu_orf3(path, grid, interface_language());
}

void Form_AAA::Mg_Click(int row) {
  // The tool buttons are refreshed only when the grid click reports true.
  if (orv::Mg_Click(game_, *this, *this, row)) show_tooL_tool();
}

void Form_AAA::MENU_POP_JC0_Click(int index) { orv::MENU_POP_JC0_Click(*this, *this, index); }

void Form_AAA::show_list_panes() {
  Mg_->show();
  Text_NOW_->show();
  const auto twips = [this](std::int32_t t) { return board_->to_pixels(t); };
  Text_NOW_->move(Text_NOW_->x(), Mg_->y() + Mg_->height() + twips(50));
  Text_debug_->move(Text_debug_->x(), Text_NOW_->y() + Text_NOW_->height() + twips(50));
}

std::int16_t Form_AAA::net_lesson_count() const { return net_course_state().net_lesson_count; }

void Form_AAA::show_symmetry_viewer() { Form_dsbh::show_form(this); }

void Form_AAA::show_tooL_tool() {
  try {
    // The display mode, language, current problem and collection count are read at the moment of
    // the call.
    orv::show_tooL_tool(*this, main_window_state().display_mode, interface_language(),
                        record_tree_state().current_problem,
                        collection_lists().collection_count);
  } catch (const std::exception&) {
    // The tool refresh ends silently, keeping what it had set.
  }
}

QPushButton* Form_AAA::tool_button(ToolButton button) const {
  switch (button) {
    case ToolButton::Command_pass:
      return Command_pass_;
    case ToolButton::Command_huiqi:
      return Command_huiqi_;
    case ToolButton::Command_goback_3:
      return Command_goback_3_;
    case ToolButton::Command_goback_8:
      return Command_goback_8_;
    case ToolButton::Command_pri_fenzhi:
      return Command_pri_fenzhi_;
    case ToolButton::Command_next_tm:
      return Command_next_tm_;
  }
  // Every enumerator returns above, so this line is reached only for a value outside them.
  throw std::invalid_argument("unknown tool button");
}

void Form_AAA::set_button_caption(ToolButton button, const std::string& caption) {
  tool_button(button)->setText(q(caption));
}

void Form_AAA::set_button_enabled(ToolButton button, bool enabled) {
  tool_button(button)->setEnabled(enabled);
}

void Form_AAA::set_button_back(ToolButton button, ButtonBack back) {
  QPushButton* target = tool_button(button);
  // Starts from the application palette's button colour, which button_face keeps unchanged.
  QColor colour = QApplication::palette(target).color(QPalette::Button);
  switch (back) {
    case ButtonBack::pass_normal:
      colour = QColor::fromRgba(pass_button_colour_);
      break;
    case ButtonBack::button_face:
      break;
    case ButtonBack::green:
      colour = QColor(0, 255, 0);
      break;
    case ButtonBack::red:
      colour = QColor(255, 0, 0);
      break;
  }
  QPalette palette = target->palette();
  palette.setColor(QPalette::Button, colour);
  // The changed palette is set on this button alone, so the other buttons keep their colours.
  target->setPalette(palette);
}

void Form_AAA::set_button_tooltip(ToolButton button, const std::string& tooltip) {
  tool_button(button)->setToolTip(q(tooltip));
}

void Form_AAA::set_grid_text(int row, const std::string& text) {
  if (row < 1 || row > kGridRows) throw std::out_of_range("list grid row " + std::to_string(row));
  // Row 1 is table row 0. The text goes in column 1, beside the number column that Form_Load
  // filled.
  Mg_->item(row - 1, 1)->setText(q(text));
}

std::string Form_AAA::grid_text(int row) const {
  if (row < 1 || row > kGridRows) throw std::out_of_range("list grid row " + std::to_string(row));
  return Mg_->item(row - 1, 1)->text().toStdString();
}

void Form_AAA::set_title_text(const std::string& text) { Text_NOW_->setText(q(text)); }

// The pane keeps Qt's line feeds; the study texts break lines with CR LF.
std::string Form_AAA::comment_text() const {
  // "a\nb" becomes "a\r\nb".
  return Text_debug_->toPlainText().replace("\n", "\r\n").toStdString();
}

void Form_AAA::set_comment_text(const std::string& text) {
  // Each CR LF pair becomes a single line feed; a lone CR is left as it is.
  Text_debug_->setPlainText(q(text).replace("\r\n", "\n"));
}

}  // namespace orv
