// The problem collections of the course menu: every problem source of content/problems/
// checked (problem_check.h) and compiled, with its variants, into one collection database
// per course folder, and all of them into one more in go/ for the "all collections" entry.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/program_folder.h"
#include "records/collection_database.h"
#include "tools/content/content_steps.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"
#include "tools/content/worker_processes.h"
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
  if (!std::filesystem::is_directory(folder)) throw std::runtime_error("no collection folder " + path_text(folder));
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".sgf") sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  return sources;
}

// The setups of the problems read so far: a source whose position, turned or mirrored,
// is already among them is a copy, not a new problem.
using SeenSetups = std::map<std::string, std::string>;

// A problem source as the build takes it in, in source order: read, and compared with the
// sources before it. `fault` is what refused it there, before any reading of its answers.
struct TakenSource {
  std::string name;
  SourceNode tree;
  std::string fault;
};

TakenSource take_source(const std::filesystem::path& path, bool counted, SeenSetups& seen) {
  TakenSource s{path_text(path), {}, {}};
  try {
    s.tree = read_source_tree(s.name);
    if (counted && !has_yose_counts(s.tree)) throw std::runtime_error(s.name + ": an endgame problem without its counts");
    if (const std::string fault = unexplained_wrong_line(s.tree); !fault.empty())
      throw std::runtime_error(s.name + ": " + fault);
    const auto [at, added] = seen.emplace(setup_key(s.tree), s.name);
    if (!added) throw std::runtime_error(s.name + ": the same position as " + at->second);
  } catch (const std::exception& e) {
    s.fault = e.what();
  }
  return s;
}

// The sources of every collection, in the order of problem_collections(), each collection's
// sources following one another from `first`.
struct TakenCollections {
  std::vector<TakenSource> sources;
  std::vector<std::size_t> first;
  std::size_t end(std::size_t collection) const {
    return collection + 1 < first.size() ? first[collection + 1] : sources.size();
  }
};

// `up_to_first_fault`: no source after the first refused one is taken (the build stops there).
TakenCollections take_collections(const std::filesystem::path& folder, bool up_to_first_fault) {
  TakenCollections taken;
  SeenSetups seen;
  bool refused = false;
  for (const ProblemCollection& c : problem_collections()) {
    taken.first.push_back(taken.sources.size());
    for (const auto& path : problem_sources(folder / c.source)) {
      if (refused && up_to_first_fault) break;
      taken.sources.push_back(take_source(path, c.counted, seen));
      refused = refused || !taken.sources.back().fault.empty();
    }
  }
  return taken;
}

// One source's answers read: what it ships, its figures, the faults the reading collected and
// the one that stopped it (empty when none did).
struct SourceReading {
  std::vector<ShippedProblem> problems;
  ProblemFigures figures;
  std::vector<std::string> findings;
  std::string fault;
  double seconds = 0;
};

// A reading crosses from a worker process to the build as text: each string after its length,
// the figures as they lie in memory (the same program on both sides of the pipe).
static_assert(std::is_trivially_copyable_v<ProblemFigures>);

void put(std::string& out, const std::string& text) {
  const std::size_t size = text.size();
  out.append(reinterpret_cast<const char*>(&size), sizeof size);
  out += text;
}

std::string get(const std::string& in, std::size_t& at) {
  std::size_t size = 0;
  std::memcpy(&size, in.data() + at, sizeof size);
  at += sizeof size;
  std::string text = in.substr(at, size);
  at += size;
  return text;
}

std::string encode(const SourceReading& r) {
  std::string out(reinterpret_cast<const char*>(&r.figures), sizeof r.figures);
  out.append(reinterpret_cast<const char*>(&r.seconds), sizeof r.seconds);
  put(out, r.fault);
  put(out, std::to_string(r.findings.size()));
  for (const std::string& f : r.findings) put(out, f);
  put(out, std::to_string(r.problems.size()));
  for (const ShippedProblem& p : r.problems) {
    put(out, p.title);
    put(out, p.sgf);
  }
  return out;
}

SourceReading decode(const std::string& in) {
  SourceReading r;
  std::memcpy(&r.figures, in.data(), sizeof r.figures);
  std::memcpy(&r.seconds, in.data() + sizeof r.figures, sizeof r.seconds);
  std::size_t at = sizeof r.figures + sizeof r.seconds;
  r.fault = get(in, at);
  for (std::size_t n = std::stoul(get(in, at)); n > 0; --n) r.findings.push_back(get(in, at));
  for (std::size_t n = std::stoul(get(in, at)); n > 0; --n) {
    ShippedProblem p;
    p.title = get(in, at);
    p.sgf = get(in, at);
    r.problems.push_back(std::move(p));
  }
  return r;
}

SourceReading read_answers(const TakenSource& s, bool collect_findings) {
  SourceReading r;
  if (!s.fault.empty()) {
    r.fault = s.fault;
    return r;
  }
  // The build's own reading; the audit collects every fault instead of the first thrown.
  const CheckOptions options{kBuildReading, collect_findings ? &r.findings : nullptr};
  const auto began = std::chrono::steady_clock::now();
  try {
    r.problems = check_problem(s.tree, s.name, r.figures, options);
  } catch (const std::exception& e) {
    r.fault = e.what();
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return r;
}

// The sources in the order their readings start: the chases first, which read longest, then
// the fights read exhaustively, then the lines only replayed.
std::vector<std::size_t> longest_first(const std::vector<TakenSource>& sources) {
  const auto weight = [&](std::size_t i) {
    const auto& properties = sources[i].tree.properties;
    return properties.contains("TQ") ? 2 : properties.contains("RS") ? 1 : 0;
  };
  std::vector<std::size_t> order(sources.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return weight(a) > weight(b); });
  return order;
}

// Every source's answers read, over content_workers() processes, in source order. Each
// source is read alone, from the same state of the program, so the readings are those of a
// serial run.
std::vector<SourceReading> read_all_answers(const std::vector<TakenSource>& sources, bool collect_findings) {
  const std::vector<std::string> texts = run_in_processes(
      sources.size(), content_workers(),
      [&](std::size_t i) { return encode(read_answers(sources[i], collect_findings)); }, longest_first(sources));
  std::vector<SourceReading> readings;
  for (const std::string& text : texts) readings.push_back(decode(text));
  return readings;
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
  const TakenCollections taken = take_collections(folder, false);
  const std::vector<SourceReading> readings = read_all_answers(taken.sources, false);
  bool sound = true;
  for (std::size_t c = 0; c < problem_collections().size(); ++c) {
    ProblemFigures figures;
    for (std::size_t i = taken.first[c]; i < taken.end(c); ++i) {
      const SourceReading& r = readings[i];
      figures += r.figures;
      if (r.fault.empty()) continue;
      std::printf("%s\n", r.fault.c_str());
      sound = false;
    }
    std::printf("%s: %d problems checked, solver %.2f s; %s; %d endgame problems counted (%d answers, %d lines, "
                "%.3f s)\n",
                problem_collections()[c].source, figures.problems, figures.solver_seconds, reading_figures(figures).c_str(),
                figures.yose.problems, figures.yose.answers, figures.yose.lines, figures.yose.seconds);
  }
  return sound;
}

bool audit_problem_sources(const std::filesystem::path& folder) {
  const TakenCollections taken = take_collections(folder, false);
  const std::vector<SourceReading> readings = read_all_answers(taken.sources, true);
  ProblemFigures total;
  double total_seconds = 0;
  int flagged = 0;
  for (std::size_t c = 0; c < problem_collections().size(); ++c) {
    ProblemFigures figures;
    double seconds = 0;
    int collection_flagged = 0;
    for (std::size_t i = taken.first[c]; i < taken.end(c); ++i) {
      const SourceReading& r = readings[i];
      const ProblemFigures& f = r.figures;
      std::vector<std::string> findings = r.findings;
      if (!r.fault.empty()) findings.push_back(r.fault);
      const std::string name = path_text(std::filesystem::path(taken.sources[i].name).filename());
      if (f.searched > 0)
        std::printf("  %-52s region %3d points, %3d first moves read, %9ld positions, %6.2f s%s\n", name.c_str(),
                    f.region_points, f.first_moves_read, f.solver_positions, f.solver_seconds,
                    findings.empty() ? "" : "  FLAGGED");
      else if (f.read_by_reader > 0)
        std::printf("  %-52s chase  %3d first moves read; questions %3d settled, %3d open; %9ld positions, "
                    "%6.2f s%s\n",
                    name.c_str(), f.chase_first_moves, f.chase_settled, f.chase_unsettled, f.solver_positions,
                    f.solver_seconds, findings.empty() ? "" : "  FLAGGED");
      else
        std::printf("  %-52s replayed%s\n", name.c_str(), findings.empty() ? "" : "  FLAGGED");
      for (const std::string& finding : findings) std::printf("      - %s\n", finding.c_str());
      if (!findings.empty()) ++collection_flagged;
      figures += f;
      seconds += r.seconds;
    }
    const auto per_problem = [](int moves, int problems) { return problems > 0 ? static_cast<double>(moves) / problems : 0.0; };
    std::printf("%s: %d problems, %d read exhaustively (%.1f first moves a problem), %d chased (%.1f first moves a "
                "problem), %d replayed; %s; %ld positions; %.2f s; %d flagged\n\n",
                problem_collections()[c].source, figures.problems, figures.searched,
                per_problem(figures.first_moves_read, figures.searched), figures.read_by_reader,
                per_problem(figures.chase_first_moves, figures.read_by_reader), figures.replayed,
                reading_figures(figures).c_str(), figures.solver_positions,
                seconds, collection_flagged);
    flagged += collection_flagged;
    total += figures;
    total_seconds += seconds;
  }
  std::printf("%d problems, %d flagged, %.2f s\n", total.problems, flagged, total_seconds);
  return flagged == 0;
}

void compile_problems(const std::filesystem::path& folder) {
  const TakenCollections taken = take_collections(folder, true);
  const std::vector<SourceReading> readings = read_all_answers(taken.sources, false);
  // Every collection is read and checked before any is written: a fault anywhere leaves the
  // collections of the last build as they were, never some of them new and some old.
  ProblemFigures figures;
  std::vector<std::vector<ShippedProblem>> collections;
  for (std::size_t c = 0; c < problem_collections().size(); ++c) {
    std::vector<ShippedProblem>& problems = collections.emplace_back();
    for (std::size_t i = taken.first[c]; i < taken.end(c); ++i) {
      if (!readings[i].fault.empty()) throw std::runtime_error(readings[i].fault);
      figures += readings[i].figures;
      problems.insert(problems.end(), readings[i].problems.begin(), readings[i].problems.end());
    }
    if (problems.empty())
      throw std::runtime_error("no problems in " + path_text(folder / problem_collections()[c].source));
  }
  std::vector<ShippedProblem> all;
  for (std::size_t c = 0; c < problem_collections().size(); ++c) {
    const ProblemCollection& collection = problem_collections()[c];
    write_collection(program_path(text_path(collection.target)), collections[c]);
    all.insert(all.end(), collections[c].begin(), collections[c].end());
    std::printf("  %-16s %3zu problems\n", collection.source, collections[c].size());
  }
  write_collection(program_path(text_path(kAllProblemsCollection)), all);
  std::printf("  %d problems: %d read by the chase solver, %d read exhaustively, %d "
              "replayed; %s; %ld positions, %.2f s\n",
              figures.problems, figures.read_by_reader, figures.searched, figures.replayed,
              reading_figures(figures).c_str(), figures.solver_positions, figures.solver_seconds);
  std::printf("  %d endgame problems counted: %d answers, %d lines played out and counted (%.3f s)\n",
              figures.yose.problems, figures.yose.answers, figures.yose.lines, figures.yose.seconds);
}

}  // namespace orv::content
