// The problem collections of the course menu: every problem source of content/problems/
// checked (problem_check.h) and compiled, with its variants, into one collection database
// per course folder, and all of them into one more in go/ for the "all collections" entry.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "common/program_folder.h"
#include "records/collection_database.h"
#include "tools/content/content_steps.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"
#include "tools/content/wrong_line_check.h"
#include "tools/content/yose_check.h"

namespace orv::content {

const std::vector<ProblemCollection>& problem_collections() {
  static const std::vector<ProblemCollection> collections = {
      {"tesuji", "go/go05_Learn_Tesuji_学手筋/tesuji_手筋.orf3"},
      {"yose", "go/go06_Learn_Yose_学官子/yose_官子.orf3", true},
      {"life_and_death", "go/go07_Learn_life_and_death_学死活/life_and_death_死活.orf3"},
      {"middle_game", "go/go08_Learn_middle_game_学中盘/middle_game_中盘.orf3"},
  };
  return collections;
}

namespace {

std::vector<std::filesystem::path> problem_sources(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".sgf") sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  return sources;
}

// The setups of the problems read so far: a source whose position, turned or mirrored,
// is already among them is a copy, not a new problem.
using SeenSetups = std::map<std::string, std::string>;

std::vector<ShippedProblem> check_source(const std::string& name, bool counted, SeenSetups& seen,
                                         ProblemFigures& figures, const CheckOptions& options = {kBuildReading}) {
  const SourceNode source = read_source_tree(name);
  if (counted && !has_yose_counts(source)) throw std::runtime_error(name + ": an endgame problem without its counts");
  if (const std::string fault = unexplained_wrong_line(source); !fault.empty()) throw std::runtime_error(name + ": " + fault);
  const auto [at, added] = seen.emplace(setup_key(source), name);
  if (!added) throw std::runtime_error(name + ": the same position as " + at->second);
  return check_problem(source, name, figures, options);
}

std::vector<ShippedProblem> compile_problem_folder(const std::filesystem::path& folder, bool counted, SeenSetups& seen,
                                                   ProblemFigures& figures) {
  std::vector<ShippedProblem> problems;
  for (const auto& source : problem_sources(folder))
    for (ShippedProblem& p : check_source(path_text(source), counted, seen, figures)) problems.push_back(std::move(p));
  return problems;
}

void write_collection(const std::filesystem::path& target, const std::vector<ShippedProblem>& problems) {
  std::vector<Row> rows;
  for (const ShippedProblem& p : problems) {
    char number[8];
    std::snprintf(number, sizeof number, "%03zu ", rows.size() + 1);
    rows.push_back({std::to_string(rows.size() + 1), number + p.title, p.sgf});
  }
  std::filesystem::create_directories(target.parent_path());
  write_table(target, program_path(kCollectionTemplate), collection_database_schema(), kCollectionTable, rows,
              [](db::Recordset& rs, const Row& row) {
                rs.set("II", std::stoi(row[0]));
                rs.set("FN", row[1]);
                rs.set("SGF", row[2]);
              });
}

// What the readings settled: the first moves, the wrong ones and the chase questions.
std::string reading_figures(const ProblemFigures& figures) {
  char text[400];
  std::snprintf(text, sizeof text,
                "first moves read %d (exhaustively %d, by the chase %d); wrong first moves read to a failure %d, "
                "unsettled %d; second solutions %d; chase questions settled %d, unsettled within the budget %d",
                figures.first_moves_read + figures.chase_first_moves, figures.first_moves_read,
                figures.chase_first_moves, figures.wrong_refuted, figures.wrong_unsettled, figures.second_solutions,
                figures.chase_settled, figures.chase_unsettled);
  return text;
}

}  // namespace

bool check_problem_sources(const std::filesystem::path& folder) {
  SeenSetups seen;
  bool sound = true;
  for (const ProblemCollection& c : problem_collections()) {
    ProblemFigures figures;
    for (const auto& source : problem_sources(folder / c.source)) {
      try {
        check_source(path_text(source), c.counted, seen, figures);
      } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        sound = false;
      }
    }
    std::printf("%s: %d problems checked, solver %.2f s; %s; %d endgame problems counted (%d answers, %d lines, "
                "%.3f s)\n",
                c.source, figures.problems, figures.solver_seconds, reading_figures(figures).c_str(),
                figures.yose.problems, figures.yose.answers, figures.yose.lines, figures.yose.seconds);
  }
  return sound;
}

bool audit_problem_sources(const std::filesystem::path& folder) {
  SeenSetups seen;
  ProblemFigures total;
  int flagged = 0;
  for (const ProblemCollection& c : problem_collections()) {
    ProblemFigures figures;
    int collection_flagged = 0;
    const auto began = std::chrono::steady_clock::now();
    for (const auto& source : problem_sources(folder / c.source)) {
      const std::string name = path_text(source.filename());
      std::vector<std::string> findings;
      const ProblemFigures before = figures;
      // The build's own reading, every fault collected instead of the first thrown.
      CheckOptions options{kBuildReading, &findings};
      try {
        check_source(path_text(source), c.counted, seen, figures, options);
      } catch (const std::exception& e) {
        findings.push_back(e.what());
      }
      if (figures.searched > before.searched)
        std::printf("  %-52s region %3d points, %3d first moves read, %9ld positions, %6.2f s%s\n", name.c_str(),
                    figures.region_points - before.region_points, figures.first_moves_read - before.first_moves_read,
                    figures.solver_positions - before.solver_positions, figures.solver_seconds - before.solver_seconds,
                    findings.empty() ? "" : "  FLAGGED");
      else if (figures.read_by_reader > before.read_by_reader)
        std::printf("  %-52s chase  %3d first moves read; questions %3d settled, %3d open; %9ld positions, "
                    "%6.2f s%s\n",
                    name.c_str(), figures.chase_first_moves - before.chase_first_moves,
                    figures.chase_settled - before.chase_settled, figures.chase_unsettled - before.chase_unsettled,
                    figures.solver_positions - before.solver_positions,
                    figures.solver_seconds - before.solver_seconds, findings.empty() ? "" : "  FLAGGED");
      else
        std::printf("  %-52s replayed%s\n", name.c_str(), findings.empty() ? "" : "  FLAGGED");
      for (const std::string& f : findings) std::printf("      - %s\n", f.c_str());
      if (!findings.empty()) ++collection_flagged;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const auto per_problem = [](int moves, int problems) { return problems > 0 ? static_cast<double>(moves) / problems : 0.0; };
    std::printf("%s: %d problems, %d read exhaustively (%.1f first moves a problem), %d chased (%.1f first moves a "
                "problem), %d replayed; %s; %ld positions; %.2f s; %d flagged\n\n",
                c.source, figures.problems, figures.searched, per_problem(figures.first_moves_read, figures.searched),
                figures.read_by_reader, per_problem(figures.chase_first_moves, figures.read_by_reader),
                figures.replayed, reading_figures(figures).c_str(), figures.solver_positions,
                seconds, collection_flagged);
    flagged += collection_flagged;
    total.problems += figures.problems;
    total.solver_seconds += seconds;
  }
  std::printf("%d problems, %d flagged, %.2f s\n", total.problems, flagged, total.solver_seconds);
  return flagged == 0;
}

void compile_problems(const std::filesystem::path& folder) {
  ProblemFigures figures;
  SeenSetups seen;
  std::vector<ShippedProblem> all;
  for (const ProblemCollection& c : problem_collections()) {
    const std::vector<ShippedProblem> problems = compile_problem_folder(folder / c.source, c.counted, seen, figures);
    if (problems.empty()) throw std::runtime_error("no problems in " + path_text(folder / c.source));
    write_collection(program_path(text_path(c.target)), problems);
    all.insert(all.end(), problems.begin(), problems.end());
    std::printf("  %-16s %3zu problems\n", c.source, problems.size());
  }
  write_collection(program_path(text_path(kAllProblemsCollection)), all);
  std::printf("  %d problems: %d read by the tactical reader and the chase solver, %d read exhaustively, %d "
              "replayed; %s; %ld positions, %.2f s\n",
              figures.problems, figures.read_by_reader, figures.searched, figures.replayed,
              reading_figures(figures).c_str(), figures.solver_positions, figures.solver_seconds);
  std::printf("  %d endgame problems counted: %d answers, %d lines played out and counted (%.3f s)\n",
              figures.yose.problems, figures.yose.answers, figures.yose.lines, figures.yose.seconds);
}

}  // namespace orv::content
