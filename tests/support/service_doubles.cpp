/*
 * Implements the test doubles declared beside it and the fixture that installs them. Each double
 * records what the code asked of it in public vectors and answers from queues the test fills
 * beforehand, falling back to No, cancel or 0.0 when a queue runs dry. ServicesTest::SetUp points
 * the shared services and the random source at its own members and swaps in a temporary program
 * folder; TearDown undoes this in reverse order.
 */
#include "tests/support/service_doubles.h"

#include <atomic>
#include <fstream>
#include <unistd.h>
#include <iterator>

#include "common/current_folder.h"
#include "common/program_folder.h"
#include "tests/support/program_state.h"

namespace fs = std::filesystem;

namespace orv::test {

void RecordingMessages::show(const std::string& title, const std::string& text) {
  shown.push_back({title, text});
}

void RecordingMessages::show_with_icon(const std::string& title, const std::string& text,
                                       MessageIcon icon) {
  shown.push_back({title, text, icon});
}

// Records the question, then takes the next queued answer.
bool RecordingMessages::ask_yes_no(const std::string& title, const std::string& text) {
  shown.push_back({title, text});
  if (yes_no_answers.empty()) return false;
  const bool answer = yes_no_answers.front();
  yes_no_answers.pop_front();
  return answer;
}

// The default text is ignored: the answer comes only from input_answers, and an empty queue
// answers as a cancel.
std::optional<std::string> RecordingMessages::input(const std::string& title,
                                                    const std::string& prompt,
                                                    const std::string&) {
  shown.push_back({title, prompt});
  if (input_answers.empty()) return std::nullopt;
  auto answer = input_answers.front();
  input_answers.pop_front();
  return answer;
}

std::vector<std::string> RecordingMessages::texts() const {
  std::vector<std::string> out;
  for (const auto& m : shown) out.push_back(m.text);
  return out;
}

std::string RecordingMessages::last_text() const { return shown.empty() ? std::string() : shown.back().text; }

std::optional<std::string> ScriptedFileDialogs::open_file(const FileDialogRequest& request) {
  requests.push_back(request);
  if (answers.empty()) return std::nullopt;
  auto a = answers.front();
  answers.pop_front();
  return a;
}

// Shares open_file's queue and request log, so a test that scripts both dialogs lists their
// answers in the order the code will ask.
std::optional<std::string> ScriptedFileDialogs::save_file(const FileDialogRequest& request) {
  return open_file(request);
}

bool FakeSound::play_file(const std::string& path) {
  if (!playable) return false;
  played.push_back(path);
  return true;
}

void RecordingTrace::append_line(const std::string& line) {
  appended.push_back(line);
  text += line + "\n";
}

void RecordingTrace::set_text(const std::string& whole) {
  text = whole;
  progress.push_back(whole);
}

// The index is clamped to the last value while position keeps counting: with values {0.2, 0.7} the
// calls give 0.2, 0.7, 0.7, and so on.
double PinnedRandom::next() {
  if (values.empty()) return 0.0;
  const double v = values[std::min(position, values.size() - 1)];
  ++position;
  return v;
}

// The process id plus a per-process counter gives each fixture its own folder, even when test
// processes run side by side. remove_all clears any folder left behind under the same name.
TempProgramFolder::TempProgramFolder() : previous_(program_folder()) {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("orv_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_ / "data");
  set_program_folder(path_);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempProgramFolder::~TempProgramFolder() {
  set_program_folder(previous_);
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ServicesTest::SetUp() {
  reset_program_state();
  // A test that opens a folder (the collection dialog, the folder window) makes it current;
  // the folder goes with the test's temporary folder.
  previous_current_folder_ = current_folder();
  folder.emplace();
  Services& s = services();
  s.messages = &messages;
  s.file_dialogs = &dialogs;
  s.sound = &sound;
  s.clipboard = &clipboard;
  s.url_opener = &opener;
  s.events = &events;
  s.trace = &trace;
  set_random_source(&random);
}

// Services are reset and the current folder restored before the temporary folder is deleted, so
// nothing still points into it.
void ServicesTest::TearDown() {
  reset_services();
  set_random_source(nullptr);
  set_current_folder(previous_current_folder_);
  folder.reset();
}

// A missing file leaves the stream failed, and the iterator pair then yields an empty string.
std::string read_file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orv::test
