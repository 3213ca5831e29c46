#include "common/services.h"

namespace orv {
namespace {

class SilentMessages final : public MessageService {
 public:
  void show(const std::string&, const std::string&) override {}
  // Questions answer no and input boxes report a cancel, so code run without a window takes the
  // negative branch.
  bool ask_yes_no(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> input(const std::string&, const std::string&,
                                   const std::string&) override {
    return std::nullopt;
  }
};

class NoDialogs final : public FileDialogService {
 public:
  std::optional<std::string> open_file(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> save_file(const FileDialogRequest&) override { return std::nullopt; }
};

class NoSound final : public SoundService {
 public:
  bool play_file(const std::string&) override { return false; }
  bool is_playing() const override { return false; }
  void beep() override {}
};

// Keeps the last text set, so a copy followed by a paste round-trips even without a desktop.
class MemoryClipboard final : public ClipboardService {
 public:
  void set_text(const std::string& text) override { text_ = text; }
  std::string text() const override { return text_; }

 private:
  std::string text_;
};

class NoOpener final : public UrlOpener {
 public:
  void open(const std::string&) override {}
};

class NoEvents final : public EventPump {
 public:
  void process_events() override {}
};

class NoTrace final : public TracePane {
 public:
  void append_line(const std::string&) override {}
  void set_text(const std::string&) override {}
};

Services make_defaults() {
  // These are function-local statics, so each call hands back pointers to the same objects, and
  // text left in the memory clipboard survives reset_services.
  static SilentMessages messages;
  static NoDialogs dialogs;
  static NoSound sound;
  static MemoryClipboard clipboard;
  static NoOpener opener;
  static NoEvents events;
  static NoTrace trace;
  return Services{&messages, &dialogs, &sound, &clipboard, &opener, &events, &trace};
}

}  // namespace

Services& services() {
  static Services installed = make_defaults();
  return installed;
}

void reset_services() { services() = make_defaults(); }

void show_message(const std::string& text, const std::string& title) {
  // The shorthands take text before title, while the service takes title first.
  services().messages->show(title, text);
}

void show_message(const std::string& text, MessageIcon icon, const std::string& title) {
  services().messages->show_with_icon(title, text, icon);
}

bool ask_yes_no(const std::string& text, const std::string& title) {
  return services().messages->ask_yes_no(title, text);
}

void trace_append(const std::string& line) { services().trace->append_line(line); }

// Splits on LF and drops one CR before it: "a\r\nb\n" appends "a" and "b" and no empty third line,
// since the loop stops once start reaches the end. Empty text appends nothing.
void TracePane::append_text(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t line_end = end;
    if (line_end > start && text[line_end - 1] == '\r') --line_end;
    append_line(text.substr(start, line_end - start));
    start = end + 1;
  }
}

void trace_append_text(const std::string& text) { services().trace->append_text(text); }

void trace_set(const std::string& text) { services().trace->set_text(text); }

std::string bilingual(const std::string& english, const std::string& chinese) {
  return english + "\n\n" + chinese;
}

}  // namespace orv
