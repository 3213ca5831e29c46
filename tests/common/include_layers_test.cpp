// The layers of the program, read from the sources' #include lines: a folder includes only
// from its own layer or from the layers below it, and model code includes neither Qt nor a
// window. Layers, lowest first:
//   common, board, engine and records (side by side), game, study, libraries and analysis
//   (side by side), app.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
  int rank;
  std::string name;  // engine and records, and study, libraries and analysis, are siblings
};

// The layer of a path relative to the source root; none for tests, benchmarks and tools.
std::optional<Layer> layer_of(const std::string& path) {
  static const std::vector<std::pair<std::string, Layer>> layers = {
      {"common/", {0, "common"}},       {"board/", {1, "board"}},
      {"engine/", {2, "engine"}},       {"records/", {2, "records"}},
      {"game/", {3, "game"}},           {"study/", {4, "study"}},
      {"libraries/", {4, "libraries"}}, {"analysis/", {4, "analysis"}},
      {"app/", {5, "app"}},
  };
  for (const auto& [prefix, layer] : layers)
    if (path.rfind(prefix, 0) == 0) return layer;
  return std::nullopt;
}

// Window code: the windows/ folders and the programs' main(), which builds the windows.
bool in_windows_folder(const std::string& path) {
  return path.find("/windows/") != std::string::npos || path.rfind("app/program/", 0) == 0;
}

// What is wrong with `file` including `included` (a project path or, for angle brackets,
// a system header); empty when nothing is.
std::string include_fault(const std::string& file, const std::string& included, bool angle) {
  const std::optional<Layer> from = layer_of(file);
  if (!from) return {};
  const bool model = !in_windows_folder(file);
  if (angle) {
    if (model && included.size() > 1 && included[0] == 'Q' && std::isupper(static_cast<unsigned char>(included[1])))
      return "model code includes Qt";
    return {};
  }
  const std::optional<Layer> to = layer_of(included);
  if (!to) return {};
  if (to->rank > from->rank) return "a lower layer includes a higher one";
  // Sibling layers stay independent of each other; study reads the libraries it shows.
  if (to->rank == from->rank && to->name != from->name && !(from->name == "study" && to->name == "libraries"))
    return "a layer includes its sibling";
  if (model && in_windows_folder(included)) return "model code includes a window";
  return {};
}

struct IncludeLine {
  std::string path;
  bool angle = false;
};

// `#include "path"` or `#include <path>`, blanks allowed around the '#'.
std::optional<IncludeLine> parse_include(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
  const char close = line[i] == '<' ? '>' : '"';
  const std::size_t end = line.find(close, i + 1);
  if (end == std::string::npos) return std::nullopt;
  return IncludeLine{line.substr(i + 1, end - i - 1), close == '>'};
}

std::vector<std::string> faults_in_tree(const fs::path& root) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    if (!layer_of(file)) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const std::optional<IncludeLine> include = parse_include(line);
      if (!include) continue;
      const std::string fault = include_fault(file, include->path, include->angle);
      if (!fault.empty()) faults.push_back(file + " includes " + include->path + ": " + fault);
    }
  }
  return faults;
}

TEST(IncludeLayers, TheRulesJudgeIncludesAsTheLayersSay) {
  const struct {
    const char* file;
    const char* included;
    bool angle;
    bool allowed;
  } cases[] = {
      {"board/move_play.cpp", "common/bounded_array.h", false, true},
      {"board/move_play.cpp", "game/main_window_state.h", false, false},
      {"engine/computer_move.cpp", "game/main_game.h", false, false},
      {"engine/computer_move.cpp", "records/record_tree.h", false, false},
      {"records/record_tree.cpp", "engine/design_tree.h", false, false},
      {"game/main_game.cpp", "engine/computer_move.h", false, true},
      {"study/overlay.cpp", "libraries/joseki/joseki_library.h", false, true},
      {"libraries/joseki/a.cpp", "study/b.h", false, false},
      {"analysis/position/a.cpp", "libraries/patterns/b.h", false, false},
      {"app/windows/form_aaa.cpp", "study/windows/help.h", false, true},
      {"board/board_view.cpp", "QWidget", true, false},
      {"board/windows/drawing_surface_widget.cpp", "QWidget", true, true},
      {"board/board_view.cpp", "board/windows/drawing_surface_widget.h", false, false},
      {"tests/board/x.cpp", "app/windows/form_aaa.h", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(include_fault(c.file, c.included, c.angle).empty(), c.allowed) << c.file << " -> " << c.included;
}

TEST(IncludeLayers, NoSourceFileIncludesAboveItsLayer) {
  const std::vector<std::string> faults = faults_in_tree(ORV_SOURCE_DIR);
  std::string list;
  for (const std::string& f : faults) list += f + "\n";
  EXPECT_TRUE(faults.empty()) << list;
}

}  // namespace
