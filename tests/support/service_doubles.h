#pragma once
// Test doubles for the desktop seams, and a fixture that installs them for one test.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/random_source.h"
#include "common/services.h"

namespace orv::test {

struct ShownMessage {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::none;
};

class RecordingMessages final : public MessageService {
 public:
  void show(const std::string& title, const std::string& text) override;
  void show_with_icon(const std::string& title, const std::string& text, MessageIcon icon) override;
  bool ask_yes_no(const std::string& title, const std::string& text) override;
  std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                   const std::string& default_text) override;

  std::vector<ShownMessage> shown;  // message boxes and questions, in order
  std::deque<bool> yes_no_answers;  // answers to the next questions; No when empty
  std::deque<std::optional<std::string>> input_answers;  // cancel when empty

  std::vector<std::string> texts() const;
  std::string last_text() const;
};

class ScriptedFileDialogs final : public FileDialogService {
 public:
  std::optional<std::string> open_file(const FileDialogRequest& request) override;
  std::optional<std::string> save_file(const FileDialogRequest& request) override;
  std::deque<std::optional<std::string>> answers;  // cancel when empty
  std::vector<FileDialogRequest> requests;
};

class FakeSound final : public SoundService {
 public:
  bool play_file(const std::string& path) override;
  bool is_playing() const override { return playing; }
  void beep() override { ++beeps; }
  bool playable = true;  // play_file's answer
  bool playing = false;
  std::vector<std::string> played;
  int beeps = 0;
};

class FakeClipboard final : public ClipboardService {
 public:
  void set_text(const std::string& text) override { contents = text; }
  std::string text() const override { return contents; }
  std::string contents;
};

class FakeOpener final : public UrlOpener {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class CountingEvents final : public EventPump {
 public:
  void process_events() override { ++calls; }
  int calls = 0;
};

class RecordingTrace final : public TracePane {
 public:
  void append_line(const std::string& line) override;
  void set_text(const std::string& text) override;
  void append_text(const std::string& more) override { text += more; }
  std::string text;  // the whole pane
  std::vector<std::string> appended;
  std::vector<std::string> progress;  // every text set as a whole, in order
};

// Returns the pinned values in order, then repeats the last one.
class PinnedRandom final : public RandomSource {
 public:
  explicit PinnedRandom(std::vector<double> values = {0.0}) : values(std::move(values)) {}
  double next() override;
  void reseed_from_time() override { ++reseeds; }
  std::vector<double> values;
  std::size_t position = 0;
  int reseeds = 0;
};

// A fresh program folder under the system's temporary folder, removed afterwards.
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Installs every double (and a temporary program folder) for the duration of a test.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingMessages messages;
  ScriptedFileDialogs dialogs;
  FakeSound sound;
  FakeClipboard clipboard;
  FakeOpener opener;
  CountingEvents events;
  RecordingTrace trace;
  PinnedRandom random{{0.0}};
  std::optional<TempProgramFolder> folder;

 private:
  std::filesystem::path previous_current_folder_;
};

// Reads a whole file as bytes; empty when missing.
std::string read_file_bytes(const std::filesystem::path& path);
void write_file_bytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace orv::test
