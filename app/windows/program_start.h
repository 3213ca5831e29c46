#pragma once
// What both programs set up between the application object and its event loop: the
// program folder, the platform services, the empty templates, the study lists, and the
// main window shown full screen. The start-up probe of bench/ starts the same way.

#include <memory>
#include <string>

namespace orv {

class Form_AAA;
class QtServices;

// Kept as a local of main(), after the QApplication: the window goes first, then the
// services (the sound effect among them), both while the application still exists.
struct MainProgram {
  MainProgram(const std::string& program_folder, bool english);
  ~MainProgram();
  MainProgram(const MainProgram&) = delete;
  MainProgram& operator=(const MainProgram&) = delete;

  std::unique_ptr<QtServices> services;
  std::unique_ptr<Form_AAA> window;
};

}  // namespace orv
