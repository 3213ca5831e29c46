// The two programs Orvendel_GO (English interface) and 翎川围棋 (Chinese interface) are
// built from this file; ORV_START_ENGLISH selects the language the main window starts in.

#include <QApplication>

#include "app/windows/program_start.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Destroyed after the event loop ends and before `app`.
  const orv::MainProgram program(QCoreApplication::applicationDirPath().toStdString(),
                                 ORV_START_ENGLISH != 0);
  return app.exec();
}
