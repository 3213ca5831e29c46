#pragma once
// The Qt implementations of the desktop seams, installed by the programs at start-up.

#include <memory>

class QWidget;

namespace orv {

// Installs message boxes, file dialogs, sound, clipboard, page opening and the event pump
// for as long as it lives; `parent` owns the dialogs (may be null). The trace pane is
// installed by the main window.
//
// The program keeps it as a local of main(), between the QApplication and the windows: the
// sound effect and the other Qt objects must be destroyed while the application still
// exists. Qt Multimedia's sample cache is torn down by the exit handlers before any
// function-local static would be, and a sound effect released after it reads freed memory
// (the program then crashed or hung on quit once a stone click had been played).
class QtServices {
 public:
  explicit QtServices(QWidget* parent);
  ~QtServices();
  QtServices(const QtServices&) = delete;
  QtServices& operator=(const QtServices&) = delete;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace orv
