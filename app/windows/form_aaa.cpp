#include "app/windows/form_aaa.h"

#include "common/main_window_state.h"
#include "common/services.h"

namespace orv {

Form_AAA::Form_AAA(bool english, QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form_AAA");
  setWindowTitle(QString::fromUtf8(kAppTitle));
  main_window_state().ui_language = english ? 1 : 0;
}

}  // namespace orv
