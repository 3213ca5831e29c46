#pragma once
// The language switch's view of the main window, over the caption helpers of
// common/windows/window_captions.h.

#include <QWidget>
#include <string>

#include "app/language_switch.h"
#include "common/windows/window_captions.h"

namespace orv {

// The language switch's view of a main window: captions by name below `main_window`, the
// list grid "Mg", the title pane "Text_NOW", the comment pane "Text_debug"; the symmetry
// viewer is the top-level window "Form_dsbh" when it exists.
class MainWindowSwitchView final : public LanguageSwitchView {
 public:
  explicit MainWindowSwitchView(QWidget* main_window) : root_(main_window) {}
  void set_caption(const std::string& control, const std::string& text) override;
  void set_visible(const std::string& control, bool visible) override;
  std::string grid_text(int row, int column) const override;
  void set_grid_text(int row, int column, const std::string& text) override;
  void set_title_pane(const std::string& text) override;
  void set_comment_pane(const std::string& text) override;
  void refresh_variation_window() override;

 private:
  QWidget* root_;
};

}  // namespace orv
