#include "tools/content/problem_check.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "analysis/tactics/capture_search.h"
#include "analysis/tactics/search_nodes.h"
#include "board/move_play.h"
#include "board/search_positions.h"
#include "board/slots.h"
#include "board/symmetry.h"
#include "common/program_folder.h"
#include "tools/content/chase_solver.h"
#include "tools/content/life_death_solver.h"
#include "tools/content/source_points.h"
#include "tools/content/text_check.h"

namespace orv::content {
namespace {

// The properties a problem's first node may hold: the record's own, the setup and the
// statement, then those only the checks read.
const char* const kCheckProperties[] = {"GM", "FF", "CA", "SZ", "AB", "AW", "C", "CZ", "GN", "GNZ", "TQ", "TG", "SS", "RS", "RG",
                                        "VR", "YR", "YW", "YWD", "YE"};

enum class Answer { correct, wrong };

struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The first sentence of a statement, without its full stop.
std::string first_sentence(const std::string& text, const std::string& stop) {
  const std::size_t at = text.find(stop);
  return at == std::string::npos ? text : text.substr(0, at);
}

// A comment's text inside an SGF value.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string comment_of(const SourceNode& node) {
  const std::string en = node.property("C");
  const std::string zh = node.property("CZ");
  if (en.empty() && zh.empty()) return {};
  return "C[" + escaped(en) + "\n" + escaped(zh) + "]";
}

// One problem under one symmetry: the position, the moves and where each variation stands.
class Variant {
 public:
  Variant(const SourceNode& source, int symmetry, const std::string& where)
      : source_(source), t_(symmetry), where_(where) {
    for (const auto& [key, colour] : {std::pair<const char*, std::int8_t>{"AB", 1}, {"AW", -1}})
      for (const PointXY p : source_points(source, key)) {
        const PointXY q = turned(p);
        if (start_.at(q) != 0) fail("two setup stones on " + point_letters(p));
        start_.put(q, colour);
        setup_[colour == 1 ? 0 : 1].push_back(q);
      }
  }

  [[noreturn]] void fail(const std::string& what) const { throw Fault(where_ + ": " + what); }
  PointXY turned(PointXY p) const { return p.x == 0 ? p : symmetric_point(t_, p); }
  const ProblemBoard& start() const { return start_; }

  // Every node below the root with its answer and the board after it, parents first; the
  // replay refuses an illegal move (occupied, suicide, the retake of a simple ko).
  void walk(const std::function<void(const SourceNode&, Answer, const ProblemBoard&, std::int8_t)>& visit) const {
    walk([&](const SourceNode& node, Answer answer, const ProblemBoard&, const ProblemBoard& after, std::int8_t to_move) {
      visit(node, answer, after, to_move);
    });
  }
  // The same with the board before the node's move too.
  void walk(const std::function<void(const SourceNode&, Answer, const ProblemBoard&, const ProblemBoard&, std::int8_t)>&
                visit) const {
    struct Step {
      const SourceNode* node;
      Answer answer;
      ProblemBoard before;       // the board before the node's move
      ProblemBoard two_before;   // the board before the previous move
    };
    std::vector<Step> stack;
    if (source_.children.empty()) fail("no answer");
    bool any_correct = false;
    for (const SourceNode& child : source_.children) {
      const std::string en = child.property("C");
      const std::string zh = child.property("CZ");
      Answer answer;
      if (en.starts_with("Correct") && zh.starts_with("正解")) {
        answer = Answer::correct;
        any_correct = true;
      } else if (en.starts_with("Wrong") && zh.starts_with("失败")) {
        answer = Answer::wrong;
      } else {
        fail("a first move neither \"Correct\"/\"正解\" nor \"Wrong\"/\"失败\"");
      }
      stack.push_back({&child, answer, start_, start_});
    }
    if (!any_correct) fail("no correct answer");
    std::reverse(stack.begin(), stack.end());  // the variations in their order
    while (!stack.empty()) {
      Step s = std::move(stack.back());
      stack.pop_back();
      ProblemBoard after = s.before;
      const PointXY move = turned(PointXY{s.node->x, s.node->y});
      if (move.x != 0) {
        if (!after.play(move, static_cast<std::int8_t>(s.node->colour)) || after == s.two_before)
          fail("an illegal move " + point_letters(move));
      }
      visit(*s.node, s.answer, s.before, after, static_cast<std::int8_t>(-s.node->colour));
      for (auto it = s.node->children.rbegin(); it != s.node->children.rend(); ++it)
        stack.push_back({&*it, s.answer, after, s.before});
    }
  }

  // The shipped record: plain SGF, the comments in both languages.
  std::string sgf() const {
    std::string out = "(;GM[1]FF[4]CA[UTF-8]SZ[19]";
    for (int c = 0; c < 2; ++c) {
      if (setup_[c].empty()) continue;
      out += c == 0 ? "AB" : "AW";
      for (const PointXY p : setup_[c]) out += "[" + point_letters(p) + "]";
    }
    if (source_.properties.contains("GN"))
      out += "GN[" + escaped(source_.property("GN")) + " / " + escaped(source_.property("GNZ")) + "]";
    out += comment_of(source_);
    // The board letters the first moves A, B, C... in the order of the record and marks A
    // apart, so the answers go in reading order of the shipped board (row, then column):
    // the letters say nothing of which answer is right.
    std::vector<const SourceNode*> answers;
    for (const SourceNode& child : source_.children) answers.push_back(&child);
    std::stable_sort(answers.begin(), answers.end(), [this](const SourceNode* a, const SourceNode* b) {
      const PointXY p = turned({a->x, a->y});
      const PointXY q = turned({b->x, b->y});
      return std::pair(p.y, p.x) < std::pair(q.y, q.x);
    });
    append_branches(out, answers);
    return out + ")";
  }

 private:
  void append_branches(std::string& out, const std::vector<const SourceNode*>& branches) const {
    for (const SourceNode* child : branches) {
      if (branches.size() > 1) out += "(";
      out += std::string(";") + (child->colour == 1 ? "B" : "W") + "[" + point_letters(turned({child->x, child->y})) + "]";
      out += comment_of(*child);
      std::vector<const SourceNode*> next;
      for (const SourceNode& c : child->children) next.push_back(&c);
      append_branches(out, next);
      if (branches.size() > 1) out += ")";
    }
  }

  const SourceNode& source_;
  const int t_;
  const std::string where_;
  ProblemBoard start_;
  std::vector<PointXY> setup_[2];
};

// The tactical reader's verdict on Black's first move against (or for) the string on the
// target: the deepest level read (at least 1) when the move works, -1 when it fails,
// kSearchLimit when a limit stopped the reading.
std::int16_t reader_verdict(const ProblemBoard& board, PointXY target, PointXY move, bool capture) {
  static const std::int16_t slot = allocate_board_slot();
  if (slot < 0) throw std::runtime_error("no board slot is free for the tactical reader");
  clear_board_slot(slot);
  for (std::int16_t y = 1; y <= 19; ++y)
    for (std::int16_t x = 1; x <= 19; ++x)
      if (board.at({x, y}) != 0) play_move(slot, x, y, board.at({x, y}));
  load_search_node(slot, 0);
  free_search_nodes();
  const std::int16_t role = capture ? 1 : -1;
  return read_capture_3lib(0, target.x, target.y, move.x, move.y, role);
}

// The tactical reader on each listed first move: a correct one must work and a wrong one
// fail. Where the chase reads the problem (the build) the reader is not asked: the chase
// settles every listed first move or refuses the problem, and a heuristic reading (one that
// counts a target out at four liberties, and may take a group that lives for one it can
// capture) must not overrule what the chase proves.
void check_by_reader(const Variant& v, const SourceNode& source, bool capture, ProblemFigures& figures) {
  const PointXY target = v.turned(source_point(source.property("TG")));
  const std::int8_t colour = v.start().at(target);
  if (colour != (capture ? -1 : 1))
    v.fail(capture ? "the target of a capture is not a white stone" : "the target of an escape is not a black stone");
  for (const SourceNode& first : source.children) {
    const bool correct = first.property("C").starts_with("Correct");
    const PointXY move = v.turned({first.x, first.y});
    const std::int16_t verdict = reader_verdict(v.start(), target, move, capture);
    if (!correct) ++(verdict == kSearchLimit ? figures.wrong_unsettled : figures.wrong_refuted);
    const bool works = verdict >= 1;
    if (works != correct)
      v.fail("the tactical reader finds the " + std::string(correct ? "correct" : "wrong") + " first move " +
             point_letters(move) + (correct ? " fails" : " works"));
  }
}

LifeResult result_named(const std::string& name) {
  if (name == "dies") return LifeResult::dies;
  if (name == "lives") return LifeResult::lives;
  if (name == "ko") return LifeResult::ko;
  throw Fault("RS is not dies, lives or ko: " + name);
}

void check_by_solver(const Variant& v, const SourceNode& source, ProblemFigures& figures) {
  LifeQuestion question;
  question.board = v.start();
  question.target = v.turned(source_point(source.property("TG")));
  for (const PointXY p : source_points(source, "RG")) question.region.push_back(v.turned(p));
  if (question.region.empty()) v.fail("no region RG");
  question.region_only = true;
  const std::int8_t defender = question.board.at(question.target);
  if (defender == 0) v.fail("no stone on the target");
  const LifeResult stated = result_named(source.property("RS"));
  // Black's order of preference: the attacker wants the target dead, the defender alive.
  const auto better_for_black = [defender](LifeResult a, LifeResult b) {
    return defender == 1 ? static_cast<int>(a) < static_cast<int>(b) : static_cast<int>(a) > static_cast<int>(b);
  };
  SolverStats stats;
  const auto began = std::chrono::steady_clock::now();
  v.walk([&](const SourceNode& node, Answer answer, const ProblemBoard& after, std::int8_t to_move) {
    question.board = after;
    // A line that takes the target off the board has killed it: the solver reads a group
    // that stands.
    const LifeResult r =
        after.at(question.target) != defender ? LifeResult::dies : solve_life(question, to_move, &stats);
    const bool fits = answer == Answer::correct ? r == stated : better_for_black(stated, r);
    if (!fits)
      v.fail("after " + point_letters(v.turned({node.x, node.y})) + " of a " +
             (answer == Answer::correct ? "correct" : "wrong") + " answer the solver finds the target " +
             life_result_name(r) + ", the problem says " + life_result_name(stated));
  });
  figures.solver_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  figures.solver_positions += stats.positions;
}

// The strong stones a capture or an escape names (SS): each point holds a stone, none of the
// target's string (the target cannot be strong: its fate is the question).
void check_strong_stones(const Variant& v, const SourceNode& source) {
  const std::vector<PointXY> strong = source_points(source, "SS");
  if (strong.empty()) return;
  if (source.property("TQ").empty()) v.fail("SS names strong stones, which only a capture or an escape (TQ) reads");
  const PointXY target = v.turned(source_point(source.property("TG")));
  const std::vector<int> target_string =
      v.start().at(target) == 0 ? std::vector<int>{} : v.start().string_at(ProblemBoard::index(target));
  for (const PointXY p : strong) {
    const PointXY q = v.turned(p);
    if (v.start().at(q) == 0) v.fail("SS names the empty point " + point_letters(p) + ": a strong stone must stand there");
    if (std::find(target_string.begin(), target_string.end(), ProblemBoard::index(q)) != target_string.end())
      v.fail("SS names " + point_letters(p) + ", a stone of the target's string: the target cannot be strong");
  }
}

// The first property the reading of the collection's sources needs that the source does not
// carry, as a fault; empty when none is missing (problem_check.h).
std::string missing_reading_property(const SourceNode& source, const std::string& collection) {
  static const std::map<std::string, std::vector<const char*>> kNeeds = {
      {"tesuji", {"TQ", "TG"}},
      {"life_and_death", {"RS", "TG", "RG"}},
  };
  const auto it = kNeeds.find(collection);
  if (it == kNeeds.end()) return {};
  for (const char* property : it->second)
    if (!source.properties.contains(property))
      return "a " + collection + " problem without " + property + ": its answers would be replayed, not read";
  return {};
}

// Where the exhaustive reading's faults go: thrown at once, or collected for an audit.
class Findings {
 public:
  Findings(const Variant& v, std::vector<std::string>* collected) : v_(v), collected_(collected) {}
  void add(const std::string& what) const {
    if (collected_ == nullptr) v_.fail(what);
    collected_->push_back(what);
  }

 private:
  const Variant& v_;
  std::vector<std::string>* collected_;
};

// The goal of a problem read by the region solver: the target's fate with Black to play first.
struct Goal {
  PointXY target;
  std::int8_t defender;  // the target's colour
  LifeResult stated;

  // Black's order of preference: the attacker wants the target dead, the defender alive.
  bool better_for_black(LifeResult a, LifeResult b) const {
    return defender == 1 ? static_cast<int>(a) < static_cast<int>(b) : static_cast<int>(a) > static_cast<int>(b);
  }
};

Goal goal_of(const Variant& v, const SourceNode& source) {
  const PointXY target = v.turned(source_point(source.property("TG")));
  const std::int8_t colour = v.start().at(target);
  const std::string tq = source.property("TQ");
  if (tq == "capture" && colour != -1) v.fail("the target of a capture is not a white stone");
  if (tq == "escape" && colour != 1) v.fail("the target of an escape is not a black stone");
  if (colour != 1 && colour != -1) v.fail("no stone on the target");
  if (tq == "capture") return {target, colour, LifeResult::dies};
  if (tq == "escape") return {target, colour, LifeResult::lives};
  return {target, colour, result_named(source.property("RS"))};
}

std::string region_text(const std::vector<PointXY>& region) {
  return std::to_string(region.size()) + " points";
}

// Every legal first move and the lines read to their exact results (problem_check.h).
void check_exhaustively(const Variant& v, const SourceNode& source, const CheckOptions& options,
                        ProblemFigures& figures) {
  const Goal goal = goal_of(v, source);
  const Findings findings(v, options.findings);
  LifeQuestion question;
  question.board = v.start();
  question.target = goal.target;
  std::vector<PointXY> seed;
  for (const PointXY p : source_points(source, "RG")) seed.push_back(v.turned(p));
  if (seed.empty()) {
    if (!source.properties.contains("TQ")) v.fail("no region RG");
    seed.push_back(goal.target);
  }
  question.region = grown_region(question.board, seed, goal.target);
  question.seed = seed;
  figures.region_points += static_cast<int>(question.region.size());
  ++figures.searched;

  RegionSolver solver(question, source.properties.contains("TQ") ? options.chase_budget : options.budget);
  const auto began = std::chrono::steady_clock::now();
  const auto value_after = [&](const ProblemBoard& board, std::int8_t to_move) {
    return board.at(goal.target) != goal.defender ? LifeResult::dies : solver.solve(board, to_move);
  };
  const std::string stated = life_result_name(goal.stated);
  try {
    // Black passing first: the statement must need Black's move.
    const LifeResult without = value_after(v.start(), -1);
    if (!goal.better_for_black(goal.stated, without))
      findings.add("the problem needs no move: with White to play first the target " +
                   std::string(life_result_name(without)) + ", the problem says Black's move makes it " + stated);

    // Every legal first move of the region, and the listed ones wherever they stand.
    std::map<int, Answer> listed;
    for (const SourceNode& first : source.children) {
      const bool correct = first.property("C").starts_with("Correct");
      listed.emplace(ProblemBoard::index(v.turned({first.x, first.y})), correct ? Answer::correct : Answer::wrong);
    }
    std::vector<PointXY> firsts = solver.moves(v.start());
    for (const auto& [at, answer] : listed)
      if (at != 0 && std::find(firsts.begin(), firsts.end(), ProblemBoard::point(at)) == firsts.end())
        firsts.push_back(ProblemBoard::point(at));
    for (const PointXY move : firsts) {
      ProblemBoard after = v.start();
      if (!after.play(move, 1)) continue;
      ++figures.first_moves_read;
      const LifeResult r = value_after(after, -1);
      const auto it = listed.find(ProblemBoard::index(move));
      const std::string m = point_letters(move);
      const std::string gives = " makes the target " + std::string(life_result_name(r));
      if (goal.better_for_black(r, goal.stated))
        findings.add("the first move " + m + gives + ", better for Black than the stated " + stated);
      if (it == listed.end()) {
        if (r == goal.stated) {
          ++figures.second_solutions;
          findings.add("a second solution " + m + ": it" + gives + " as the correct answer does, and is not listed");
        }
      } else if (it->second == Answer::correct) {
        if (goal.better_for_black(goal.stated, r))
          findings.add("the correct first move " + m + gives + " against the best reply, the problem says " + stated);
      } else {
        if (goal.better_for_black(goal.stated, r)) {
          ++figures.wrong_refuted;
        } else if (r == goal.stated) {
          findings.add("the wrong first move " + m + gives + " as the correct answer does");
        }
      }
    }

    // The listed lines, after every move.
    v.walk([&](const SourceNode& node, Answer answer, const ProblemBoard& after, std::int8_t to_move) {
      const LifeResult r = value_after(after, to_move);
      const bool fits = answer == Answer::correct ? r == goal.stated : goal.better_for_black(goal.stated, r);
      if (!fits)
        findings.add("after " + point_letters(v.turned({node.x, node.y})) + " of a " +
                     (answer == Answer::correct ? "correct" : "wrong") + " answer the target " +
                     life_result_name(r) +
                     (answer == Answer::correct ? ", the problem says " : ", no worse for Black than the stated ") + stated);
    });
  } catch (const SolverBudgetExceeded& e) {
    // A verdict the search cannot settle is no verdict: the problem fails.
    findings.add(std::string(source.properties.contains("TQ") ? "the chase" : "the fight") + " in the region of " +
                 region_text(question.region) + " cannot be read within the solver's budget (" + e.what() + ")");
  }
  figures.solver_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  figures.solver_positions += solver.positions();
}

// The points of a problem's corner: the box of its setup stones grown by two lines on every
// side, within the board.
std::vector<PointXY> corner_of(const ProblemBoard& setup) {
  int left = 20, right = 0, top = 20, bottom = 0;
  for (std::int16_t y = 1; y <= 19; ++y)
    for (std::int16_t x = 1; x <= 19; ++x)
      if (setup.at({x, y}) != 0) {
        left = std::min<int>(left, x);
        right = std::max<int>(right, x);
        top = std::min<int>(top, y);
        bottom = std::max<int>(bottom, y);
      }
  std::vector<PointXY> out;
  for (int y = std::max(1, top - 2); y <= std::min(19, bottom + 2); ++y)
    for (int x = std::max(1, left - 2); x <= std::min(19, right + 2); ++x)
      out.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  return out;
}

// What the chase reading proves of one position: the target taken against every defence,
// out against every attack, or neither within the budget.
enum class Chase { taken, out, open };

// One problem's chase, each question within its budget.
class ChaseReading {
 public:
  explicit ChaseReading(const ChaseQuestion& question) : solver_(question) {}

  // A position where Black's move has just taken the target is read too: the capture stands
  // only where White cannot take the point back at once (chase_solver.h).
  // A question in a pocket reads within `pocket_budget` where that is more.
  Chase read(const ProblemBoard& board, std::int8_t to_move, long budget, long pocket_budget, const ProblemBoard* before) {
    if (pocket_budget > budget && solver_.in_pocket(board)) budget = pocket_budget;
    const std::optional<bool> r = solver_.takes(board, to_move, budget, before);
    return !r ? Chase::open : *r ? Chase::taken : Chase::out;
  }

  std::vector<PointXY> moves(const ProblemBoard& board) const { return solver_.moves(board); }
  bool beyond_fight(const ProblemBoard& board, PointXY move) const { return solver_.beyond_fight(board, move, 1); }
  long positions() const { return solver_.positions(); }

 private:
  ChaseSolver solver_;
};

// A capture or an escape read by the chase solver (chase_solver.h), both sides playing
// every move near the target, each question within a budget of positions (ChaseReading). Every question must be settled: one the
// budget does not settle fails the problem, naming the position. Black's goal is the
// target taken in a capture, out in an escape; the check asks:
//   - with White to play first the goal is not reached (the problem needs Black's move);
//   - every first move (the listed ones, every empty point of the problem's corner and of
//     the region, and every move the chase reads for Black) is read: one not listed
//     that reaches the goal is a second solution, a listed wrong one must fail it (a wrong
//     try refuted);
//   - after every move of the correct lines the goal stands, against every reply;
//   - after every White reply of a wrong line, Black to play, the goal is out of reach.
// The build asks every question; a test may ask some of them (CheckOptions::chase_questions).
void check_by_chase(const Variant& v, const SourceNode& source, const CheckOptions& options, ProblemFigures& figures) {
  const Goal goal = goal_of(v, source);
  const Findings findings(v, options.findings);
  const bool capture = goal.defender == -1;
  const Chase reached = capture ? Chase::taken : Chase::out;
  const Chase failed = capture ? Chase::out : Chase::taken;
  // What Black's move does to the target when it reaches the goal, and what the target does
  // when Black's goal is lost.
  const std::string reaches = capture ? "takes the target against every defence" : "gets the target out against every attack";
  const std::string lost = capture ? "gets out against every attack" : "is taken against every defence";
  std::vector<PointXY> seed;
  for (const PointXY p : source_points(source, "RG")) seed.push_back(v.turned(p));
  if (seed.empty()) seed.push_back(goal.target);
  // Black's goal is read: a ko Black would have to win counts against it.
  std::vector<PointXY> strong;
  for (const PointXY p : source_points(source, "SS")) strong.push_back(v.turned(p));
  const ChaseQuestion question{v.start(), goal.target, grown_region(v.start(), seed, goal.target), seed, 1, strong};
  ChaseReading reading(question);
  const auto began = std::chrono::steady_clock::now();
  // Every question goes through here, and is counted here. A position where Black's move
  // has just taken the target is read by the chase too: a capture White takes back at once
  // (a ko or a snapback) is not final, and the chase reads on after the retake.
  // `before` is the position before the last move, where there is one: a move back to it is
  // a repetition.
  // A line read that brings a strong string short of liberties leaves the question open
  // too, the line named.
  const auto settle = [&](const ProblemBoard& board, std::int8_t to_move, long budget, const std::string& where,
                          const ProblemBoard* before = nullptr) {
    Chase c = Chase::open;
    try {
      c = reading.read(board, to_move, budget, options.chase_pocket_budget, before);
      if (c == Chase::open) findings.add(where + " cannot be read within the chase budget");
    } catch (const StrongStringShort& e) {
      findings.add(where + ": " + e.what());
    }
    ++(c == Chase::open ? figures.chase_unsettled : figures.chase_settled);
    return c;
  };

  const ChaseQuestions& asked = options.chase_questions;
  const auto named = [&](PointXY move) {
    return asked.first_moves.empty() ||
           std::any_of(asked.first_moves.begin(), asked.first_moves.end(),
                       [&](const std::string& m) { return v.turned(source_point(m)) == move; });
  };
  // Black passing first: the problem must need Black's move.
  std::optional<Chase> white_first;
  if (asked.white_first) {
    white_first = settle(v.start(), -1, options.chase_unlisted_budget, "the position with White to play first");
    if (*white_first == reached)
      findings.add("the problem needs no move: with White to play first the target " +
                   std::string(capture ? "is taken against every defence" : "gets out against every attack"));
  }

  std::map<int, Answer> listed;
  for (const SourceNode& first : source.children) {
    const bool correct = first.property("C").starts_with("Correct");
    listed.emplace(ProblemBoard::index(v.turned({first.x, first.y})), correct ? Answer::correct : Answer::wrong);
  }
  // The listed moves, the chase's own, and every point of the problem's corner, where a
  // loose net, a jump or a ladder breaker may stand beyond the moves the chase reads.
  std::vector<PointXY> firsts;
  for (const auto& [at, answer] : listed) firsts.push_back(ProblemBoard::point(at));
  std::vector<PointXY> candidates = reading.moves(v.start());
  for (const PointXY p : corner_of(v.start())) candidates.push_back(p);
  for (const PointXY p : candidates)
    if (std::find(firsts.begin(), firsts.end(), p) == firsts.end()) firsts.push_back(p);
  for (const PointXY move : firsts) {
    const auto it = listed.find(ProblemBoard::index(move));
    if (it != listed.end() && it->second == Answer::correct) continue;  // read along its lines below
    if (!(it == listed.end() ? asked.unlisted_firsts : asked.wrong_firsts) || !named(move)) continue;
    ProblemBoard after = v.start();
    if (!after.play(move, 1)) continue;
    ++figures.chase_first_moves;
    const std::string m = point_letters(move);
    // A move beyond the fight, no more than a pass, has the answer of White to play first.
    const bool as_pass = white_first && *white_first != Chase::open && !options.read_moves_beyond_the_fight &&
                         reading.beyond_fight(v.start(), move);
    if (as_pass) ++figures.chase_settled;
    const Chase c = as_pass ? *white_first
                            : settle(after, -1, it == listed.end() ? options.chase_unlisted_budget : options.chase_listed_budget,
                                     "the first move " + m, &v.start());
    if (it == listed.end()) {
      if (c == reached) {
        ++figures.second_solutions;
        findings.add("a second solution " + m + ": it " + reaches + ", and is not listed");
      }
    } else {
      if (c == failed) ++figures.wrong_refuted;
      if (c == Chase::open) ++figures.wrong_unsettled;
      if (c == reached) findings.add("the wrong first move " + m + " " + reaches);
    }
  }
  v.walk([&](const SourceNode& node, Answer answer, const ProblemBoard& before, const ProblemBoard& after,
             std::int8_t to_move) {
    const std::string m = point_letters(v.turned({node.x, node.y}));
    if (!(answer == Answer::wrong ? asked.wrong_replies : asked.correct_lines)) return;
    if (answer == Answer::wrong) {
      // A White reply of a wrong line must refute the try: Black, to play after it, cannot
      // reach the goal any more. A reply that is itself a blunder shows the learner nothing.
      if (node.colour == -1 &&
          settle(after, to_move, options.chase_listed_budget, "the position after " + m + " of a wrong answer", &before) ==
              reached)
        findings.add("after White's " + m + " of a wrong answer Black still " + reaches);
      return;
    }
    if (std::any_of(source.children.begin(), source.children.end(), [&](const SourceNode& f) { return &f == &node; }))
      ++figures.chase_first_moves;
    if (settle(after, to_move, options.chase_listed_budget, "the position after " + m + " of a correct answer", &before) !=
        failed)
      return;
    if (capture && after.at(goal.target) == 0)
      findings.add("after " + m + " of a correct answer: " + m +
                   " takes the target, but White takes a point of it back at once (a ko or a snapback) and the target " + lost);
    else
      findings.add("after " + m + " of a correct answer the target " + lost);
  });
  figures.solver_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  figures.solver_positions += reading.positions();
}

}  // namespace

std::string setup_key(const SourceNode& source) {
  std::string key;
  for (int t = 1; t <= 8; ++t) {
    std::vector<std::string> stones;
    for (const auto& [property, colour] : {std::pair<const char*, char>{"AB", 'B'}, {"AW", 'W'}})
      for (const PointXY p : source_points(source, property)) stones.push_back(point_letters(symmetric_point(t, p)) + colour);
    std::sort(stones.begin(), stones.end());
    std::string turned;
    for (const std::string& s : stones) turned += s;
    if (t == 1 || turned < key) key = turned;
  }
  return key;
}

std::vector<ShippedProblem> check_problem(const SourceNode& source, const std::string& name, ProblemFigures& figures,
                                          const CheckOptions& options) {
  std::vector<ShippedProblem> out;
  try {
    for (const auto& [key, value] : source.properties) {
      bool known = false;
      for (const char* k : kCheckProperties) known = known || key == k;
      if (!known) throw Fault("a property the problems do not use: " + key);
    }
    const std::string collection = path_text(text_path(name).parent_path().filename());
    if (const std::string fault = missing_reading_property(source, collection); !fault.empty()) throw Fault(fault);
    const std::string en = source.property("C");
    const std::string zh = source.property("CZ");
    if (en.empty() || zh.empty()) throw Fault("the statement needs C and CZ");
    if (const std::string fault = direction_word_fault(source); !fault.empty()) throw Fault(fault);
    if (const std::string fault = yose_count_fault(source, figures.yose); !fault.empty()) throw Fault(fault);
    const std::string name_en = source.property("GN");
    const std::string name_zh = source.property("GNZ");
    if (name_en.empty() != name_zh.empty()) throw Fault("the name needs GN and GNZ");
    const std::string title =
        name_en.empty() ? first_sentence(en, ".") + " / " + first_sentence(zh, "。")
                        : name_en + ": " + first_sentence(en, ".") + " / " + name_zh + "：" + first_sentence(zh, "。");
    const std::string tq = source.property("TQ");
    if (!tq.empty() && tq != "capture" && tq != "escape") throw Fault("TQ is not capture or escape: " + tq);
    const std::string symmetries = source.property("VR", "1357");
    for (const char s : symmetries) {
      if (s < '1' || s > '8') throw Fault("VR holds " + std::string(1, s));
      const int t = s - '0';
      const Variant v(source, t, "symmetry " + std::to_string(t));
      v.walk([](const SourceNode&, Answer, const ProblemBoard&, std::int8_t) {});
      check_strong_stones(v, source);
      const bool fight = tq.empty() && source.properties.contains("RS");
      const bool exhaustive = options.reading == AnswerReading::exhaustive ? !tq.empty() || fight
                                                                           : options.reading == AnswerReading::exhaustive_fights && fight;
      if (exhaustive) {
        check_exhaustively(v, source, options, figures);
      } else if (!tq.empty()) {
        if (options.reading == AnswerReading::exhaustive_fights)
          check_by_chase(v, source, options, figures);
        else
          check_by_reader(v, source, tq == "capture", figures);
        ++figures.read_by_reader;
      } else if (source.properties.contains("RS")) {
        check_by_solver(v, source, figures);
        ++figures.solved;
      } else {
        ++figures.replayed;
      }
      ++figures.problems;
      out.push_back({title, v.sgf()});
    }
  } catch (const std::runtime_error& fault) {  // a Fault, or a malformed point of the source
    throw std::runtime_error(name + ": " + fault.what());
  }
  return out;
}

}  // namespace orv::content
