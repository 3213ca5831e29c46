#pragma once
// What the two pattern designers share beside their templates: the view of the library
// frame (the number and urgency of the pattern on show, the urgency list, the save's
// progress box and button), the unsaved flag with its closing question, the busy state
// that keeps the library frame and the template editing still while a load, a build or
// a save lets window events run, and the drawing of one template cell in the picture.

#include <cstdint>

#include "board/drawing_surface.h"
#include "libraries/patterns/pattern_library_save.h"

namespace orv {

inline constexpr const char* kLibraryUnsavedQuestion = "定式库未保存，是否退出？";
inline constexpr const char* kPatternDeleted = "该模式已经被删除！";
inline constexpr const char* kPatternLibraryFull = "模式库已有1000个模式，不能再添加！";
inline constexpr const char* kInsertPastLibraryEnd = "模式库最多1000个模式，不能插入到第1001个！";
inline constexpr int kMaxDesignPatterns = 1000;

class PatternDesignerView : public PatternSaveView {
 public:
  // Text_now: the number of the pattern on show.
  virtual void show_pattern_number(int number) = 0;
  // Text_jjd: the urgency of the pattern on show.
  virtual void show_pattern_urgency(int urgency) = 0;
  // Combo_jjd selects the item of the urgency (1..9) without running its click.
  virtual void select_urgency(int urgency) = 0;
  // The library frame and the template editing, off while a long action lets events run.
  virtual void enable_editing(bool enabled) = 0;
};

class PatternDesignerFrame : private PatternSaveView {
 public:
  explicit PatternDesignerFrame(PatternDesignerView& view) : view_(view) {}
  virtual ~PatternDesignerFrame() = default;

  // -1 once the library in memory was changed and not saved.
  std::int16_t library_unsaved = 0;

  // The closing question while the library holds unsaved changes; false keeps the window.
  bool QueryUnload();
  // 插入 stores the template right after the pattern on show; after pattern 1000 (a number
  // kept from a larger library than the one loaded since) there is no room. True, after the
  // message, when the insert is to be refused before anything changes.
  static bool insert_past_library_end(std::int16_t current);
  bool busy() const { return busy_; }

 protected:
  // Switches the library frame and the template editing off for its lifetime.
  class BusyFrame {
   public:
    explicit BusyFrame(PatternDesignerFrame& frame);
    ~BusyFrame();
    BusyFrame(const BusyFrame&) = delete;
    BusyFrame& operator=(const BusyFrame&) = delete;

   private:
    PatternDesignerFrame& frame_;
  };

  // The save as the designer's save button runs it.
  PatternSaveView& save_view() { return *this; }
  PatternDesignerView& view() const { return view_; }

 private:
  void show_save_progress(int record) override { view_.show_save_progress(record); }
  void enable_save_button(bool enabled) override { view_.enable_save_button(enabled); }
  void library_saved() override { library_unsaved = 0; }

  PatternDesignerView& view_;
  bool busy_ = false;
};

// A filled disc in one colour.
void template_disc(DrawingSurface& picture, std::int32_t x, std::int32_t y, std::int32_t radius, Rgb colour);
// One cell of a template picture at (x, y) twips, for grid spacing c: the stones and the
// dots of the permissive codes.
void draw_template_cell(DrawingSurface& picture, std::int16_t code, std::int32_t x, std::int32_t y, std::int32_t c);
// The blue dot on the pattern's point and the green dots of the marks' cells.
void draw_template_point(DrawingSurface& picture, std::int32_t x, std::int32_t y, std::int32_t c);
void draw_template_mark(DrawingSurface& picture, std::int32_t x, std::int32_t y, std::int32_t c);

std::int32_t nearest_twip(double v);

}  // namespace orv
