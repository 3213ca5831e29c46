// The two programs Orvendel_GO (English interface) and 翎川围棋 (Chinese interface) are
// built from this file; ORV_START_ENGLISH selects the language the main window starts in.
// The option --all-menus (app/start_options.h) also shows the edit and research menus.

#include <QApplication>
#include <iostream>

#include "app/start_options.h"
#include "app/study_lists.h"
#include "app/templates.h"
#include "app/windows/form_aaa.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/windows/qt_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
  const orv::StartOptions options = orv::read_start_options(arguments);
  for (const std::string& unknown : options.unknown)
    std::cerr << "Unknown option " << unknown << " (the program knows " << orv::kAllMenusOption << ")\n";

  orv::set_program_folder(QCoreApplication::applicationDirPath().toStdString());
  const orv::QtServices qt_services(nullptr);  // destroyed after the windows, before `app`
  orv::run_guarded([] { orv::ensure_all_templates(); });

  orv::set_study_list_source(&orv::program_study_lists());
  orv::Form_AAA window(ORV_START_ENGLISH != 0);
  if (options.all_menus) window.show_all_menus();
  window.showFullScreen();
  return app.exec();
}
