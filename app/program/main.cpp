// The two programs Orvendel_GO (English interface) and 翎川围棋 (Chinese interface) are
// built from this file; ORV_START_ENGLISH selects the language the main window starts in.

#include <QApplication>

#include "app/study_lists.h"
#include "app/templates.h"
#include "app/windows/form_aaa.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/windows/qt_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  orv::set_program_folder(QCoreApplication::applicationDirPath().toStdString());
  const orv::QtServices qt_services(nullptr);  // destroyed after the windows, before `app`
  orv::run_guarded([] { orv::ensure_all_templates(); });

  orv::set_study_list_source(&orv::program_study_lists());
  orv::Form_AAA window(ORV_START_ENGLISH != 0);
  window.showFullScreen();
  return app.exec();
}
