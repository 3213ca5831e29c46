#pragma once
// The save buttons ("保存模式库") of the centre-pattern and side-pattern designers: every
// used design record is written as one row, numbered II 1..n without gaps, to
// data/modK.orv2 (table MOD) or data/BmodK.orv2 (table BMOD), through the encodings of
// engine/pattern_library_files.h, which the loaders read back.
//
// The file is replaced whole: the rows go into a copy of the empty template beside the
// library, inside one transaction, and only a complete copy is renamed over it. Any failure
// leaves the former library byte for byte. The records are taken from a copy of the design
// table made when the save starts, so an edit made while the save lets window events run
// does not change what is written.

#include <cstdint>

namespace orv {

inline constexpr const char* kPatternSaveDatabaseError = "数据库错误！";
inline constexpr const char* kCentrePatternSaved = "定式库保存成功！";
inline constexpr const char* kSidePatternSaved = "定式库保存成功！=";  // followed by the row count
// Asked before a save replaces a library file that the last load could not read.
inline constexpr const char* kReplaceUnreadLibraryQuestion =
    "模式库文件没有成功载入，保存将用内存中的模式替换磁盘上的模式库文件。继续保存吗？";

// What a designer window shows of its save: the progress box (Text_now in the centre
// designer, Text_ts in the side designer), its own save button and its unsaved flag.
class PatternSaveView {
 public:
  virtual ~PatternSaveView() = default;
  // Writes the record number into the progress box and repaints it.
  virtual void show_save_progress(int record) = 0;
  virtual void enable_save_button(bool enabled) = 0;
  // The library on disk now holds what the designer holds: library_unsaved := 0.
  virtual void library_saved() = 0;
};

enum class PatternSaveOutcome {
  saved,     // the file was replaced; the success message was shown
  declined,  // the user kept the unread file; nothing changed
  failed,    // an error message was shown; the file is as it was
};

// Writes used records 1..pattern_design_count of design_patterns. Progress at records 1,
// 101, 201, ... (the window's events run there); the save button is disabled meanwhile and
// enabled again whatever the outcome. Messages: "定式库保存成功！" on success, "数据库错误！"
// when the template cannot be made or copied, the error's text for any later failure (a
// record the loader would refuse among them). When the library file exists but the last
// load did not succeed, asks before replacing it. Refused while another long action runs.
PatternSaveOutcome save_centre_pattern_library(PatternSaveView& view);

// The same for design_side_patterns 1..side_pattern_design_count; the success message is
// "定式库保存成功！=" followed by the number of rows written.
PatternSaveOutcome save_side_pattern_library(PatternSaveView& view);

}  // namespace orv
