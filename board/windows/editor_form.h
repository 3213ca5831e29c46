#pragma once
// What the editor windows (the record editor and the library designers) share: a full-screen
// window whose surface is the editor's board, with the side panel Frame_debug at the right,
// and whose model (a record editor or a designer) holds every field the window shows.
//
// The window loads at its first showing: it fills the screen, takes the board font, places
// the panel beside the board, runs its own layout steps, the model's Form_Load and its
// steps after the load, shows the fields and lets the panel scroll where the screen is too
// low for it. Every handler copies the controls into the model, runs inside the handler
// guard and shows the model's fields again; the model asks for that too (fields_changed)
// when a handler changes the fields while they are not being shown. Closing asks the
// model's close question (Form_QueryUnload); a window whose handlers let window events run
// (a save, an import) may refuse to close while one of them runs.
//
// A window derives from EditorForm<ItsClass, ItsModel>, builds its controls into Frame_debug
// and gives read_controls and show_fields. One window of a class is open at a time.

#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <utility>

#include "board/windows/drawing_surface_widget.h"

namespace orv {

// Whether the window may close while one of its handlers runs.
enum class CloseWhileBusy { ask, refuse };

struct EditorFormShape {
  const char* name;     // the window's layout name, which also keys its captions
  const char* caption;  // its title
  int panel_width;      // Frame_debug's width in twips
  CloseWhileBusy close_while_busy = CloseWhileBusy::ask;
};

class EditorFormBase : public DrawingSurfaceWidget {
 public:
  // Runs the load once (showing the window runs it).
  void load();
  // True while a handler run through run_handler has not returned (it may be letting
  // window events run).
  bool handler_running() const { return handlers_running_ > 0; }

  QFrame* Frame_debug = nullptr;

 protected:
  EditorFormBase(const EditorFormShape& shape, QWidget* parent);

  // The controls' texts into the model, and the model's fields onto the controls.
  virtual void read_controls() = 0;
  virtual void show_fields() = 0;
  // The window's own load steps, before and after the model's Form_Load.
  virtual void before_model_load() {}
  virtual void after_model_load() {}

  // Runs a model handler between reading the controls and showing the fields again.
  void run_handler(const std::function<void()>& handler);
  // A button whose click runs the handler through run_handler, switched off meanwhile (a
  // save or an import lets window events run).
  QPushButton* add_handler_button(QWidget* parent, const char* name, const char* caption,
                                  std::function<void()> handler);
  // Places a control at (left, top) with a size, all in twips inside its parent.
  void place(QWidget* control, int left, int top, int width, int height) const;
  // Shows the model's fields, unless they are being shown already (a control changed by
  // show_fields can make the model report a change).
  void show_model_fields();

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  virtual void model_load() = 0;
  virtual bool model_may_close() = 0;

  EditorFormShape shape_;
  bool loaded_ = false;
  bool showing_ = false;
  int handlers_running_ = 0;
};

template <typename Form, typename Model>
class EditorForm : public EditorFormBase, public Model {
 public:
  // The open window; null when there is none.
  static Form* loaded() { return open_form(); }

 protected:
  // The model is made on the window's board, with `model_args` after the board.
  template <typename... ModelArgs>
  EditorForm(const EditorFormShape& shape, QWidget* parent, ModelArgs&&... model_args)
      : EditorFormBase(shape, parent),
        Model(static_cast<DrawingSurface&>(*this), std::forward<ModelArgs>(model_args)...) {}

  void fields_changed() override { show_model_fields(); }

  using EditorFormBase::add_handler_button;
  // A button running a handler of the model.
  QPushButton* add_handler_button(QWidget* parent, const char* name, const char* caption, void (Model::*handler)()) {
    return add_handler_button(parent, name, caption, std::function<void()>([this, handler] { (this->*handler)(); }));
  }

  // The open window of the class (set by its show_form).
  static QPointer<Form>& open_form() {
    static QPointer<Form> form;
    return form;
  }

 private:
  void model_load() override { Model::Form_Load(); }
  bool model_may_close() override { return Model::Form_QueryUnload(); }
};

}  // namespace orv
