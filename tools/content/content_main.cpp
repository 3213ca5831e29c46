// The content build: compiles the text sources of content/ into the staged program
// folder (the corner-joseki and half-game libraries with their runtime forms, the opening
// list and its sub-libraries, the pattern libraries, the courses, the problem collections and the dictionary),
// then loads what the computer player reads, as a game would, to prove it sound. Runs at
// build time when a source changes; it leaves a stamp file behind for the build system.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/templates.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/runtime_library.h"
#include "engine/runtime_loader.h"
#include "engine/side_patterns.h"
#include "tools/content/content_steps.h"
#include "tools/content/sgf_source.h"
#include "tools/content/yose_check.h"

namespace fs = std::filesystem;

namespace {

// The build has no desktop: message boxes are collected (and printed), every question is
// answered yes.
class CollectingMessages final : public orv::MessageService {
 public:
  void show(const std::string&, const std::string& text) override {
    orv::content::shown_messages().push_back(text);
    std::printf("  [message] %s\n", text.c_str());
  }
  bool ask_yes_no(const std::string&, const std::string&) override { return true; }
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

class QuietTrace final : public orv::TracePane {
 public:
  void append_line(const std::string&) override {}
  void set_text(const std::string&) override {}
};

// Loads the libraries the computer reads, as the game preparation does; any message is a
// failure of the build.
void check_computer_libraries() {
  const std::size_t from = orv::content::shown_messages().size();
  orv::load_joseki_runtime_library();
  orv::load_half_game_runtime();
  orv::load_side_pattern_library();
  orv::build_side_pattern_runtime();
  orv::load_pattern_library();
  orv::build_pattern_runtime();
  orv::content::expect_only(from, {}, "loading the staged libraries");
  const orv::EngineState& e = orv::engine_state();
  if (orv::joseki_runtime().joseki_runtime_loaded != -1 || orv::half_game_runtime().half_game_runtime_loaded != -1 ||
      e.pattern_runtime_ready != -1 || e.side_pattern_runtime_ready != -1)
    throw std::runtime_error("a staged library did not load");
}

// Runs one mode of the tool: 0 when it succeeds, 1 when it finds a fault or cannot run (a
// source it cannot read, a bad setting, a worker process lost), said on the error stream.
template <typename Mode>
int run_mode(Mode&& mode) {
  try {
    return mode() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "orv_content: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--check-problems") {
    // An author's quick look: every problem source checked, every fault listed, nothing written.
    CollectingMessages messages;
    orv::services().messages = &messages;
    return run_mode([&] { return orv::content::check_problem_sources(argv[2]); });
  }
  if (argc == 3 && std::string(argv[1]) == "--count-yose") {
    // An author's look at an endgame problem: the count at the end of each of its lines.
    return run_mode([&] {
      std::printf("%s", orv::content::yose_count_report(orv::content::read_source_tree(argv[2])).c_str());
      return true;
    });
  }
  if (argc == 3 && std::string(argv[1]) == "--audit-problems") {
    CollectingMessages messages;
    orv::services().messages = &messages;
    return run_mode([&] { return orv::content::audit_problem_sources(argv[2]); });
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: orv_content <content folder> <program folder> <stamp file>\n"
                         "       orv_content --check-problems <problem folder>\n"
                         "       orv_content --count-yose <endgame problem source>\n"
                         "       orv_content --audit-problems <problem folder>\n");
    return 2;
  }
  CollectingMessages messages;
  QuietTrace trace;
  orv::services().messages = &messages;
  orv::services().trace = &trace;
  return run_mode([&] {
    const fs::path content = argv[1];
    const fs::path program = argv[2];
    for (const char* sub : {"data", "go", "help"}) fs::create_directories(program / sub);
    orv::set_program_folder(program);
    orv::ensure_all_templates();

    std::printf("orv_content: corner joseki\n");
    orv::content::compile_corner_joseki(content / "joseki.sgf");
    std::printf("orv_content: half-game\n");
    orv::content::compile_half_game(content / "half_game.sgf");
    std::printf("orv_content: openings\n");
    orv::content::compile_openings(content / "openings");
    std::printf("orv_content: patterns\n");
    orv::content::compile_patterns(content / "patterns" / "centre.txt", content / "patterns" / "side.txt");
    std::printf("orv_content: courses\n");
    orv::content::compile_courses(content / "courses");
    std::printf("orv_content: dictionary\n");
    orv::content::compile_dictionary(content / "dictionary.txt", content / "sentences.txt");
    std::printf("orv_content: problems\n");
    orv::content::compile_problems(content / "problems");
    check_computer_libraries();
    std::ofstream(argv[3]) << "content built\n";
    return true;
  });
}
