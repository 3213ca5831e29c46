/*
 * Starts the program in a fixed order: program folder, platform services, templates, study lists,
 * and finally the main window shown full screen.
 */
#include "app/windows/program_start.h"

#include "app/study_lists.h"
#include "app/templates.h"
#include "app/windows/form_aaa.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/windows/qt_services.h"

namespace orv {

MainProgram::MainProgram(const std::string& program_folder, bool english) {
  set_program_folder(program_folder);
  services = std::make_unique<QtServices>(nullptr);
  // Templates are created under run_guarded after the folder and services exist, and before the
  // window is made.
  run_guarded([] { ensure_all_templates(); });

  set_study_list_source(&program_study_lists());
  window = std::make_unique<Form_AAA>(english);
  window->showFullScreen();
}

MainProgram::~MainProgram() = default;

}  // namespace orv
