// Starts the program as main() does on the staged program folder, plays the stone click a
// few times and quits as a user does: the main window's close, then Yes to the question.
// The test is that the process ends by itself with exit code 0: Qt objects kept by the
// program's services must be gone before the exit handlers run, or the quit crashes or
// hangs in Qt Multimedia's teardown.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/windows/form_aaa.h"
#include "app/windows/program_start.h"
#include "board/board_view.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const orv::MainProgram program(ORV_STAGED_PROGRAM_DIR, true);

  // Answers Yes to the quit question once it shows.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::Yes)->click();
  });
  answer.start(50);

  int clicks = 0;
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    orv::play_click_sound();
    if (++clicks < 4) return;
    clicker.stop();
    program.window->close();
  });
  clicker.start(150);
  const int code = app.exec();
  std::printf("quit after %d clicks\n", clicks);
  return code;
}
