/*
 * Wires the reader's tactic buttons on two named analysis windows. connect_reader_buttons matches
 * the window's catalogue name against kWindows, looks up each control of kButtons under
 * Frame_debug, and connects its click to reader_button_click with that button's action and liberty
 * count. On each click it builds a ReaderWindow inside run_guarded from the window slot, the
 * current Text_ZX and Text_ZY texts, the window's capture flag and the board_changed callback.
 */
#include "analysis/windows/reader_button_wiring.h"

#include <QPushButton>
#include <string_view>

#include "analysis/tactics/reader_buttons.h"
#include "analysis/windows/analysis_board_window.h"
#include "common/handler_guard.h"

namespace orv {
namespace {

// The windows with the reader's buttons; the capture window's chase goes on to its net
// and its 3-liberty net joins two refusals in one text.
struct ReaderButtonWindow {
  const char* name;
  bool capture_window;
};
// A window whose name matches neither entry passes through the loop with nothing connected.
constexpr ReaderButtonWindow kWindows[] = {{"Form_AAB", false}, {"Form_AAK", true}};

struct ButtonAction {
  const char* control;
  ReaderButton button;
  int liberties;
};
// There are ten controls, the same five actions for 2 and for 3 liberties. A control that is not
// found under Frame_debug is skipped, so a window that lacks some of them still gets the rest.
constexpr ButtonAction kButtons[] = {
    {"Command_zhuidian2", ReaderButton::chase, 2},        {"Command_taodian2", ReaderButton::escape, 2},
    {"Command_zhuidian2_jiachi", ReaderButton::net, 2},   {"Command_ks_2q", ReaderButton::kill, 2},
    {"Command_kt_2q", ReaderButton::live, 2},             {"Command_zhuidian3", ReaderButton::chase, 3},
    {"Command_taodian3", ReaderButton::escape, 3},        {"Command_zhuidian3_jiachi", ReaderButton::net, 3},
    {"Command_ks_3q", ReaderButton::kill, 3},             {"Command_kt_3q", ReaderButton::live, 3},
};

}  // namespace

void connect_reader_buttons(AnalysisBoardWindow& window, std::function<void()> board_changed) {
  const std::string_view name = window.entry().name;
  for (const ReaderButtonWindow& w : kWindows) {
    if (name != w.name) continue;
    for (const ButtonAction& action : kButtons) {
      auto* button = window.Frame_debug->findChild<QPushButton*>(action.control);
      if (!button) continue;
      // action, w and board_changed are captured by value because the loop variables end with the
      // loop. The window is captured by reference and is also the connection's context object, so
      // Qt drops the connection when the window is destroyed.
      QObject::connect(button, &QPushButton::clicked, &window, [&window, action, w, board_changed] {
        run_guarded([&] {
          // The coordinate texts are read when the click happens, not when the button is
          // connected, so the point typed last is the one used.
          const ReaderWindow reader{window.window_slot(), &window,
                                    window.Text_ZX->text().toStdString(), window.Text_ZY->text().toStdString(),
                                    w.capture_window, board_changed};
          reader_button_click(action.button, action.liberties, reader);
        });
      });
    }
  }
}

}  // namespace orv
