#pragma once
// The program's seams to the desktop: message boxes, input boxes, file dialogs, sound,
// the clipboard, opening pages, letting window events run, and the trace pane of the
// main window. Model code calls these interfaces; the windows install Qt implementations
// at start-up and tests install doubles that script answers and record what was shown.

#include <optional>
#include <string>
#include <vector>

namespace orv {

inline constexpr const char* kAppTitle = "Orvendel GO VER1.0";

// The icon beside a message box's text. Message boxes and questions show none unless a
// message is a warning or a refusal that says so.
enum class MessageIcon { none, warning, error };

class MessageService {
 public:
  virtual ~MessageService() = default;
  // A message box with an OK button and no icon.
  virtual void show(const std::string& title, const std::string& text) = 0;
  // The same with an icon; a service that shows no icons shows the text alone.
  virtual void show_with_icon(const std::string& title, const std::string& text, MessageIcon icon) {
    (void)icon;
    show(title, text);
  }
  virtual bool ask_yes_no(const std::string& title, const std::string& text) = 0;
  // Empty optional when the user cancels.
  virtual std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                           const std::string& default_text) = 0;
};

struct FileDialogRequest {
  std::string title;
  std::string start_folder;
  std::string filter;             // "SGF files (*.sgf)", or pairs "description|*.a;*.b|..."
  std::string default_extension;  // without the dot
  std::string file_name;
};

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // Empty optional: the user cancelled.
  virtual std::optional<std::string> open_file(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> save_file(const FileDialogRequest& request) = 0;
};

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Starts playing a wave file asynchronously; false when it cannot be played.
  virtual bool play_file(const std::string& path) = 0;
  virtual bool is_playing() const = 0;
  virtual void beep() = 0;
};

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  virtual void set_text(const std::string& text) = 0;
  virtual std::string text() const = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands a URL (http, https or file) to the desktop's default application.
  virtual void open(const std::string& url) = 0;
};

class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void process_events() = 0;
};

// The main window's trace pane (Text_debug): the engine appends lines, the library
// loaders replace the whole text with a progress line, the tactical reader appends
// blocks that bring their own CR LF line ends.
class TracePane {
 public:
  virtual ~TracePane() = default;
  virtual void append_line(const std::string& line) = 0;
  virtual void set_text(const std::string& text) = 0;
  // Appends text as it stands. A pane that keeps lines shows each line of it (ended by
  // CR LF or LF) as one appended line.
  virtual void append_text(const std::string& text);
};

struct Services {
  MessageService* messages = nullptr;
  FileDialogService* file_dialogs = nullptr;
  SoundService* sound = nullptr;
  ClipboardService* clipboard = nullptr;
  UrlOpener* url_opener = nullptr;
  EventPump* events = nullptr;
  TracePane* trace = nullptr;
};

// The installed services; never null members (silent defaults are installed until a
// window or a test replaces them).
Services& services();
// Puts back the silent defaults (used by tests between cases).
void reset_services();

// Shorthands used all over the program.
void show_message(const std::string& text, const std::string& title = kAppTitle);
void show_message(const std::string& text, MessageIcon icon, const std::string& title = kAppTitle);
bool ask_yes_no(const std::string& text, const std::string& title = kAppTitle);
void trace_append(const std::string& line);
void trace_append_text(const std::string& text);
void trace_set(const std::string& text);

// A message in both languages: the English lines, an empty line, then the Chinese lines.
std::string bilingual(const std::string& english, const std::string& chinese);

}  // namespace orv
