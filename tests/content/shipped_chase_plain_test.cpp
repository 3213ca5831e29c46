// Every shipped capture and escape read again by the plain search of the differential test
// (chase_corners.h), which shares none of the chase solver's conventions: it reads every move
// of both sides and the pass in the problem's pocket, and calls the target out only where its
// string joins a stone beyond the pocket. The pocket is found here with a life test of this
// file's own, the simplest there is: a string with two one-point eyes, each an empty point
// every neighbour of which is a stone of that string, can never be taken, and the pocket is
// what the target reaches short of such strings and their eyes. Everything beyond the pocket
// is such a string or its eye, so no move there changes the fight, and a join is out for good.
//
// The problem's answers must read as its lines say: with White to play first Black's goal is
// not reached; every listed correct first move reaches it and every listed wrong one does not;
// no other first move of the pocket reaches it; along a correct line the goal stands after
// every move; after a White reply of a wrong line Black cannot reach it any more. A capture of
// the target stands only where White cannot take its point back at once (the plain search's
// rule: a ko or a snapback is read on).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/content/chase_corners.h"
#include "tools/content/chase_solver.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"
#include "tools/content/source_points.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using content::ProblemBoard;
using content::SourceNode;

const fs::path kShipped = fs::path(ORV_SOURCE_DIR) / "content" / "problems";
// The positions the plain search may read for one problem's questions.
constexpr long kPlainLimit = 3'000'000;

bool on_board(int at) {
  const PointXY p = ProblemBoard::point(at);
  return p.x >= 1 && p.x <= 19 && p.y >= 1 && p.y <= 19;
}

std::vector<int> neighbours(int at) {
  std::vector<int> out;
  for (const int step : {-1, 1, -21, 21})
    if (on_board(at + step)) out.push_back(at + step);
  return out;
}

// The stones of the strings with two one-point eyes or more, and those eyes.
std::set<int> living_strings_and_eyes(const ProblemBoard& b) {
  std::set<int> out;
  std::set<int> seen;
  for (int at = 0; at < ProblemBoard::kCells; ++at) {
    if (!on_board(at) || b.at(at) == 0 || seen.count(at) != 0) continue;
    std::vector<int> string(1, at);
    seen.insert(at);
    for (std::size_t k = 0; k < string.size(); ++k)
      for (const int n : neighbours(string[k]))
        if (b.at(n) == b.at(at) && seen.insert(n).second) string.push_back(n);
    const std::set<int> stones(string.begin(), string.end());
    std::set<int> eyes;
    for (const int s : string)
      for (const int n : neighbours(s)) {
        const std::vector<int> around = neighbours(n);
        if (b.at(n) == 0 && std::all_of(around.begin(), around.end(), [&](int q) { return stones.count(q) != 0; }))
          eyes.insert(n);
      }
    if (eyes.size() < 2) continue;
    out.insert(string.begin(), string.end());
    out.insert(eyes.begin(), eyes.end());
  }
  return out;
}

// The problem's pocket: what the target reaches through every point but the living strings
// and their eyes.
std::vector<int> pocket_of(const ProblemBoard& b, int target) {
  const std::set<int> beyond = living_strings_and_eyes(b);
  std::vector<int> pocket(1, target);
  std::set<int> seen{target};
  for (std::size_t k = 0; k < pocket.size(); ++k)
    for (const int n : neighbours(pocket[k]))
      if (beyond.count(n) == 0 && seen.insert(n).second) pocket.push_back(n);
  return pocket;
}

class ShippedProblem {
 public:
  ShippedProblem(const SourceNode& root, bool capture) : capture_(capture) {
    for (const PointXY p : content::source_points(root, "AB")) corner_.board.put(p, 1);
    for (const PointXY p : content::source_points(root, "AW")) corner_.board.put(p, -1);
    corner_.target = ProblemBoard::index(content::source_point(root.property("TG")));
    corner_.area = pocket_of(corner_.board, corner_.target);
    corner_.reader = 1;
    plain_ = std::make_unique<PlainSearch>(corner_, true, kPlainLimit);
  }

  const std::vector<int>& pocket() const { return corner_.area; }
  const ProblemBoard& start() const { return corner_.board; }

  // Whether Black's goal is reached on `b`, `to_move` to play; `before` the position before
  // the last move, where there is one.
  bool reached(const ProblemBoard& b, std::int8_t to_move, const ProblemBoard* before = nullptr) {
    const bool taken = plain_->attacker_wins(b, to_move, before);
    return capture_ ? taken : !taken;
  }

 private:
  bool capture_;
  Corner corner_;
  std::unique_ptr<PlainSearch> plain_;
};

// What the plain search finds wrong with one problem's answers.
std::vector<std::string> plain_findings(const fs::path& path) {
  const SourceNode root = content::read_source_tree(path.string());
  const bool capture = root.property("TQ") == "capture";
  ShippedProblem p(root, capture);
  std::vector<std::string> out;
  const auto say = [&](const std::string& what) { out.push_back(path.filename().string() + ": " + what); };
  if (p.reached(p.start(), -1)) say("the goal is reached with White to play first");

  std::set<int> listed;
  for (const SourceNode& first : root.children) {
    const int m = ProblemBoard::index({first.x, first.y});
    listed.insert(m);
    if (std::find(p.pocket().begin(), p.pocket().end(), m) == p.pocket().end())
      say("the listed move " + content::point_letters({first.x, first.y}) + " stands outside the pocket");
  }
  for (const int m : p.pocket()) {
    if (listed.count(m) != 0) continue;
    ProblemBoard after = p.start();
    if (after.play(ProblemBoard::point(m), 1) && p.reached(after, -1, &p.start()))
      say("a second solution " + content::point_letters(ProblemBoard::point(m)));
  }
  // Every position of the answers: the goal stands along the correct lines and is out of
  // reach after White's replies of the wrong ones.
  struct Step {
    const SourceNode* node;
    ProblemBoard before;
    bool correct;
  };
  std::vector<Step> steps;
  for (const SourceNode& first : root.children)
    steps.push_back({&first, p.start(), first.property("C").starts_with("Correct")});
  while (!steps.empty()) {
    const Step s = steps.back();
    steps.pop_back();
    ProblemBoard after = s.before;
    const PointXY move{s.node->x, s.node->y};
    const std::string m = content::point_letters(move);
    if (move.x != 0 && !after.play(move, static_cast<std::int8_t>(s.node->colour))) {
      say("the move " + m + " is not legal");
      continue;
    }
    const auto to_move = static_cast<std::int8_t>(-s.node->colour);
    if (s.correct && !p.reached(after, to_move, &s.before))
      say("after " + m + " of a correct answer the goal is lost");
    if (!s.correct && s.node->colour == -1 && p.reached(after, to_move, &s.before))
      say("after White's " + m + " of a wrong answer Black still reaches the goal");
    for (const SourceNode& next : s.node->children) steps.push_back({&next, after, s.correct});
  }
  return out;
}

// The shipped captures and escapes, in their collections' order.
std::vector<fs::path> shipped_chases() {
  std::vector<fs::path> out;
  for (const char* collection : {"tesuji", "yose", "middle_game"}) {
    std::vector<fs::path> sources;
    for (const fs::directory_entry& e : fs::directory_iterator(kShipped / collection)) sources.push_back(e.path());
    std::sort(sources.begin(), sources.end());
    for (const fs::path& path : sources)
      if (!content::read_source_tree(path.string()).property("TQ").empty()) out.push_back(path);
  }
  return out;
}

TEST(ShippedChasePlainTest, EveryShippedCaptureAndEscapeReadsAsItsAnswersSay) {
  std::vector<std::string> findings;
  int read = 0;
  for (const fs::path& path : shipped_chases()) {
    ++read;
    try {
      for (const std::string& f : plain_findings(path)) findings.push_back(f);
    } catch (const PlainSearch::OverLimit&) {
      findings.push_back(path.filename().string() + ": the plain search reads more than its limit");
    }
  }
  EXPECT_EQ(findings, std::vector<std::string>{});
  EXPECT_GT(read, 0);
}

// The chase solver's moves beyond the fight, which the build takes for a pass: on every
// shipped capture and escape, every empty point outside the pocket that touches no black
// stone and takes no white one, and nothing else.
TEST(ShippedChasePlainTest, AMoveBeyondTheFightIsOneOutsideThePocketThatTouchesNothingOfBlacks) {
  for (const fs::path& path : shipped_chases()) {
    const SourceNode root = content::read_source_tree(path.string());
    ShippedProblem p(root, root.property("TQ") == "capture");
    const ProblemBoard& b = p.start();
    const PointXY target = content::source_point(root.property("TG"));
    const content::ChaseSolver solver({b, target, content::grown_region(b, {target}, target), {target}, 1});
    const std::set<int> pocket(p.pocket().begin(), p.pocket().end());
    for (int at = 0; at < ProblemBoard::kCells; ++at) {
      if (!on_board(at) || b.at(at) != 0) continue;
      const std::vector<int> around = neighbours(at);
      const bool apart = pocket.count(at) == 0 && std::none_of(around.begin(), around.end(), [&](int n) {
                           return b.at(n) == 1 || (b.at(n) == -1 && b.liberties(n) == 1);
                         });
      EXPECT_EQ(solver.beyond_fight(b, ProblemBoard::point(at), 1), apart)
          << path.filename().string() << " " << content::point_letters(ProblemBoard::point(at));
    }
  }
}

// Taking a move beyond the fight for a pass changes no finding and no verdict of the check:
// shipped problems read both ways.
TEST(ShippedChasePlainTest, TheCheckFindsTheSameWhetherItReadsMovesBeyondTheFightOrNot) {
  for (const char* name : {"tesuji/ts01_shut_in.sgf", "tesuji/ts24_under_the_stones.sgf",
                           "tesuji/ts36_connect_underneath.sgf", "middle_game/mg06_close_the_open_side.sgf"}) {
    SCOPED_TRACE(name);
    const SourceNode root = content::read_source_tree((kShipped / name).string());
    std::vector<std::string> findings[2];
    content::ProblemFigures figures[2];
    for (const bool read_them : {false, true}) {
      content::CheckOptions options{content::kBuildReading, &findings[read_them]};
      options.read_moves_beyond_the_fight = read_them;
      content::check_problem(root, (kShipped / name).string(), figures[read_them], options);
    }
    EXPECT_EQ(findings[0], findings[1]);
    EXPECT_EQ(figures[0].chase_first_moves, figures[1].chase_first_moves);
    EXPECT_EQ(figures[0].chase_settled, figures[1].chase_settled);
    EXPECT_EQ(figures[0].second_solutions, figures[1].second_solutions);
    EXPECT_EQ(figures[0].wrong_refuted, figures[1].wrong_refuted);
    EXPECT_LT(figures[0].solver_positions, figures[1].solver_positions);
  }
}

}  // namespace
}  // namespace orv::test
