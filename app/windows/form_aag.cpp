#include "app/windows/form_aag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "common/handler_guard.h"
#include "game/main_window_state.h"
#include "common/services.h"

namespace orv {
namespace {

// Sizes of the button frame, in twips.
constexpr int kFrameWidth = 2700;
constexpr int kButtonLeft = 120;
constexpr int kButtonTop = 240;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 495;
constexpr int kButtonGap = 120;

const char* const kOccupied = "这里已经有子！";
const char* const kSuicide = "根据规则\r\n禁止自杀！";
const char* const kKo = "根据规则\r\n禁止1劫循环导致的全局同型再现！\r\n请寻找劫材";
const char* const kNothingToTakeBack = "局面无棋可悔！按新局！";
// A slot records at most kMaxMoves moves; the click past them is refused in so many words.
const char* const kMoveListFull = "已经下满1000手，不能再落子！";

}  // namespace

Form_AAG::Form_AAG(QWidget* parent) : DrawingSurfaceWidget(parent) {
  setObjectName("Form_AAG");
  setWindowTitle(QString::fromUtf8("翎川"));

  Frame_debug = new QFrame(this);
  Frame_debug->setObjectName("Frame_debug");
  // A click on the frame is not a click on the board behind it.
  Frame_debug->setAttribute(Qt::WA_NoMousePropagation);
  Command_new = new QPushButton(QString::fromUtf8("新局"), Frame_debug);
  Command_new->setObjectName("Command_new");
  Command_huiqi = new QPushButton(QString::fromUtf8("悔期"), Frame_debug);
  Command_huiqi->setObjectName("Command_huiqi");

  connect(this, &DrawingSurfaceWidget::mouse_down, this,
          [this](Qt::MouseButton button, double x, double y) { Form_MouseDown(button, x, y); });
  connect(Command_new, &QPushButton::clicked, this, [this] { run_guarded([this] { Command_new_Click(); }); });
  connect(Command_huiqi, &QPushButton::clicked, this,
          [this] { run_guarded([this] { Command_huiqi_Click(); }); });

  run_guarded([this] { Form_Load(); });
}

void Form_AAG::Form_Load() {
  setWindowIcon(QApplication::windowIcon());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(QRect(QPoint(0, 0), screen->size()));
  QFont bold = font();
  bold.setPointSize(11);
  bold.setBold(true);
  setFont(bold);
  lay_out_controls();

  slot_ = allocate_board_slot();
  Command_new_Click();
  board_clipboard().board_window_loaded = -1;
}

void Form_AAG::lay_out_controls() {
  const BoardViewState& geometry = board_view_state();
  const int board_edge = geometry.board_cell_twips + geometry.board_size_twips;
  Frame_debug->setGeometry(to_pixels(board_edge + 100), 0, to_pixels(kFrameWidth), to_pixels(board_edge));
  Command_new->setGeometry(to_pixels(kButtonLeft), to_pixels(kButtonTop), to_pixels(kButtonWidth),
                           to_pixels(kButtonHeight));
  Command_huiqi->setGeometry(to_pixels(kButtonLeft + kButtonWidth + kButtonGap), to_pixels(kButtonTop),
                             to_pixels(kButtonWidth), to_pixels(kButtonHeight));
}

void Form_AAG::Form_MouseDown(Qt::MouseButton, double x_twips, double y_twips) {
  const PointXY p = click_to_point(x_twips, y_twips);
  if (p.x < 1 || p.x > 19 || p.y < 1 || p.y > 19) return;
  const BoardState& st = board_state();
  const std::int16_t count = st.slot_move_count[slot_];
  const std::int16_t colour = count % 2 == 1 ? kWhite : kBlack;
  switch (check_move(slot_, p.x, p.y, colour)) {
    case kMoveLegal:
      if (count >= kMaxMoves) {
        show_message(kMoveListFull, MessageIcon::error);
        return;
      }
      play_move(slot_, p.x, p.y, colour);
      draw_board_last_move(*this, slot_, p.x, p.y, colour);
      return;
    case kMoveOccupied:
      show_message(kOccupied, MessageIcon::error);
      return;
    case kMoveSuicide:
      show_message(kSuicide, MessageIcon::error);
      return;
    case kMoveKo:
      show_message(kKo, MessageIcon::error);
      return;
    default:
      return;
  }
}

void Form_AAG::Command_new_Click() {
  clear_board_slot(slot_);
  draw_empty_board(*this);
}

void Form_AAG::Command_huiqi_Click() {
  const BoardState& st = board_state();
  const std::int16_t n = static_cast<std::int16_t>(st.slot_move_count[slot_] - 1);
  if (n <= 0) {
    show_message(kNothingToTakeBack, MessageIcon::error);
    return;
  }
  // Room for every move a slot can hold, so any game can be taken back.
  BoundedArray<PointXY, 1, kMaxMoves> kept;
  for (std::int16_t i = 1; i <= n; ++i) kept[i] = st.slot_moves[slot_][i];
  Command_new_Click();
  for (std::int16_t i = 1; i <= n; ++i) play_move(slot_, kept[i].x, kept[i].y, i % 2 == 1 ? kBlack : kWhite);
  draw_board_last_move(*this, slot_, kept[n].x, kept[n].y, n % 2 == 1 ? kBlack : kWhite);
}

}  // namespace orv
