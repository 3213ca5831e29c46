/*
 * Drives the editor windows through their load, their handlers and their close. The load runs once
 * in two guarded steps, so the fields are shown and the panel can scroll even when a layout or
 * model load step throws. Each handler runs between read_controls and show_fields.
 * show_model_fields does not run again inside itself.
 */
#include "board/windows/editor_form.h"

#include <QScopedValueRollback>

#include "board/windows/board_window.h"
#include "common/handler_guard.h"
#include "common/windows/editor_window.h"
#include "common/windows/fixed_window.h"

namespace orv {

EditorFormBase::EditorFormBase(const EditorFormShape& shape, QWidget* parent)
    : DrawingSurfaceWidget(parent), shape_(shape) {
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(shape.name);
  setWindowTitle(QString::fromUtf8(shape.caption));
  Frame_debug = named(new QFrame(this), "Frame_debug");
  // A click on the panel is not a click on the board behind it.
  Frame_debug->setAttribute(Qt::WA_NoMousePropagation);
}

void EditorFormBase::load() {
  if (loaded_) return;
  loaded_ = true;
  run_guarded([this] {
    fill_screen(*this);
    use_board_font_and_place_panel(*this, *Frame_debug, shape_.panel_width);
    before_model_load();
    model_load();
    after_model_load();
  });
  run_guarded([this] {
    show_model_fields();
    scroll_when_cut(*Frame_debug);
  });
}

void EditorFormBase::run_handler(const std::function<void()>& handler) {
  read_controls();
  {
    // The rollback lowers the count again when the scope ends, and nested handlers count up past
    // 1.
    const QScopedValueRollback<int> running(handlers_running_, handlers_running_ + 1);
    run_guarded(handler);
  }
  show_model_fields();
}

QPushButton* EditorFormBase::add_handler_button(QWidget* parent, const char* name, const char* caption,
                                                std::function<void()> handler) {
  auto* button = named(new QPushButton(QString::fromUtf8(caption), parent), name);
  connect(button, &QPushButton::clicked, this, [this, button, handler = std::move(handler)] {
    // The button is disabled so it cannot be clicked again while its handler lets window events
    // run.
    button->setEnabled(false);
    run_handler(handler);
    button->setEnabled(true);
  });
  return button;
}

void EditorFormBase::place(QWidget* control, int left, int top, int width, int height) const {
  control->setGeometry(to_pixels(left), to_pixels(top), to_pixels(width), to_pixels(height));
}

void EditorFormBase::show_model_fields() {
  // A change reported through fields_changed during show_fields returns here instead of showing
  // the fields again.
  if (showing_) return;
  const QScopedValueRollback<bool> showing(showing_, true);
  show_fields();
}

void EditorFormBase::showEvent(QShowEvent* event) {
  load();
  DrawingSurfaceWidget::showEvent(event);
}

void EditorFormBase::closeEvent(QCloseEvent* event) {
  close_if(event, [this] {
    // With the ask setting, a busy window still puts the model's close question.
    if (handler_running() && shape_.close_while_busy == CloseWhileBusy::refuse) return false;
    return model_may_close();
  });
}

}  // namespace orv
