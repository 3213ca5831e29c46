// Every shipped capture and escape read again by the plain search of the differential test
// (chase_corners.h), which shares none of the chase solver's conventions: it reads every move
// of both sides and the pass in the problem's pocket, and calls the target out only where its
// string joins a stone beyond the pocket. The pocket is found here with a life test of this
// file's own (EyeSpaceReading below): a group that the other side cannot take when it plays
// first in the group's eye space, every liberty outside filled, and the pocket is what the
// target reaches short of such groups and their eye spaces. No move beyond the pocket changes
// the fight, and a join is out for good.
//
// The problem's answers must read as its lines say: with White to play first Black's goal is
// not reached; every listed correct first move reaches it and every listed wrong one does not;
// no other first move of the pocket reaches it; along a correct line the goal stands after
// every move; after a White reply of a wrong line Black cannot reach it any more. A capture of
// the target stands only where White cannot take its point back at once (the plain search's
// rule: a ko or a snapback is read on).
//
// A capture drawn in open ground, its pocket not closed (more than kClosedPocket points) and
// every Black move of its correct lines an atari on the target or its capture, four ataris or
// more on one of them, is a ladder:
// the full-width search cannot read the open board, and it is read by the ladder reading of
// ladder_reading.h instead (its own code, no part of the plain search's or the solver's). That
// proves the correct lines alone: after each move of them, Black takes the target against
// every defence a ladder leaves White (its liberty, the capture of an atari string of Black's
// next to it; any other move loses the target at once, the capture checked against a retake
// on any of its points). What the ladder reading does not read is left to the chase check of
// the build: White to play first, the wrong tries, second solutions in the open board.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/content/chase_corners.h"
#include "tests/content/ladder_reading.h"
#include "tests/support/board_diagram.h"
#include "tools/content/chase_solver.h"
#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"
#include "tools/content/source_points.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using content::ProblemBoard;
using content::SourceNode;

// The shipped problems; where ORV_SHIPPED_PROBLEMS is set, the problem folder it names (to
// read a problem being built before it is shipped).
const fs::path kShipped = [] {
  const char* folder = std::getenv("ORV_SHIPPED_PROBLEMS");
  return folder != nullptr && *folder != '\0' ? fs::path(folder) : fs::path(ORV_SOURCE_DIR) / "content" / "problems";
}();
// The positions the plain search may read for one problem's questions (Cut off the slide, with
// every retake on a point of a capture read, needs more than three million).
constexpr long kPlainLimit = 4'000'000;
// A pocket of more points than this is open ground.
constexpr std::size_t kClosedPocket = 60;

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

// A group that lives, by a search of this file's own: the strings of one colour that border
// the same small enclosed areas, and those areas, its eye space. An area is a run of points
// holding no stone of that colour, walled by its stones and the edge, of a few points at most,
// holding neither the target nor a point beside it. The other side plays first, every move of
// the eye space, retaking a ko at once where it likes; the group's side answers there or
// passes, and may not retake a ko at once. Every liberty of the group outside its eye space
// counts as filled. The other side wins by taking a stone of the group's strings, or by any
// return to a position of the line; the group lives where it has no such win. An eye space is
// walled by the group's strings alone, so while they stand no move in it touches anything
// else and no move beyond touches it: the group lives whatever is played outside.
constexpr std::size_t kEyeSpace = 10;
constexpr std::size_t kSmallEye = 3;
constexpr std::size_t kGroupSpace = 16;
constexpr std::int8_t kOffBoard = 3;

class EyeSpaceReading {
 public:
  EyeSpaceReading(const std::array<std::int8_t, ProblemBoard::kCells>& cells, std::set<int> stones,
                  std::vector<int> space, std::int8_t colour)
      : cells_(cells), stones_(std::move(stones)), space_(std::move(space)), colour_(colour) {}

  bool lives() {
    std::vector<int> string;
    const bool breathing = std::all_of(stones_.begin(), stones_.end(), [&](int s) { return liberties(s, string) != 0; });
    return breathing && !attacker_wins(encode(), true, -1);
  }

 private:
  std::uint64_t encode() const {
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < space_.size(); ++k) {
      const std::int8_t v = cells_[static_cast<std::size_t>(space_[k])];
      key |= static_cast<std::uint64_t>(v == 0 ? 0 : v == colour_ ? 1 : 2) << (2 * k);
    }
    return key;
  }
  void decode(std::uint64_t key) {
    for (std::size_t k = 0; k < space_.size(); ++k) {
      const std::uint64_t v = (key >> (2 * k)) & 3;
      cells_[static_cast<std::size_t>(space_[k])] = static_cast<std::int8_t>(v == 0 ? 0 : v == 1 ? colour_ : -colour_);
    }
  }
  std::int8_t& cell(int at) { return cells_[static_cast<std::size_t>(at)]; }
  bool in_space(int at) const { return std::find(space_.begin(), space_.end(), at) != space_.end(); }

  // The liberties in the eye space of the string on `at`, its stones left in `stones`.
  int liberties(int at, std::vector<int>& stones) {
    stones.assign(1, at);
    std::set<int> seen{at};
    std::set<int> free;
    for (std::size_t k = 0; k < stones.size(); ++k)
      for (const int n : neighbours(stones[k])) {
        if (cell(n) == 0 && in_space(n)) free.insert(n);
        if (cell(n) == cell(at) && seen.insert(n).second) stones.push_back(n);
      }
    return static_cast<int>(free.size());
  }

  // Plays `mover` on the empty point `at`: false (the board as it was) for a suicide. `took`
  // the stones it takes; where they would hold a stone of the group's strings it takes none,
  // `group_taken` says so and the board is left as it was.
  bool play(int at, std::int8_t mover, std::vector<int>& took, bool& group_taken) {
    cell(at) = mover;
    took.clear();
    group_taken = false;
    std::vector<int> stones;
    for (const int n : neighbours(at)) {
      if (cell(n) != -mover || liberties(n, stones) != 0) continue;
      group_taken = group_taken || std::any_of(stones.begin(), stones.end(), [&](int s) { return stones_.count(s) != 0; });
      took.insert(took.end(), stones.begin(), stones.end());
    }
    if (group_taken || (took.empty() && liberties(at, stones) == 0)) {
      cell(at) = 0;
      return group_taken;
    }
    for (const int s : took) cell(s) = 0;
    return true;
  }

  // Whether the other side wins from the eye space `key`; `ban` the point (an index of the
  // space) the group's side may not retake at once, or -1.
  bool attacker_wins(std::uint64_t key, bool attacker_to_move, int ban) {
    const std::uint64_t node = (key << 8) | (static_cast<std::uint64_t>(ban + 1) << 1) | (attacker_to_move ? 1 : 0);
    if (const auto known = known_.find(node); known != known_.end()) return known->second;
    if (!on_line_.insert(node).second) {
      repeated_ = true;
      return true;
    }
    const bool repeated_before = repeated_;
    repeated_ = false;
    // The other side looks for a win; the group's side for a move that keeps it, the pass first.
    bool wins = !attacker_to_move && attacker_wins(key, true, -1);
    for (std::size_t k = 0; k < space_.size() && wins == !attacker_to_move; ++k) {
      decode(key);
      const int at = space_[k];
      if (cell(at) != 0 || static_cast<int>(k) == ban) continue;
      std::vector<int> took;
      bool group_taken = false;
      if (!play(at, attacker_to_move ? static_cast<std::int8_t>(-colour_) : colour_, took, group_taken)) continue;
      if (group_taken) {
        wins = true;
        break;
      }
      std::vector<int> stones;
      const int next_ban =
          attacker_to_move && took.size() == 1 && liberties(at, stones) == 1
              ? static_cast<int>(std::find(space_.begin(), space_.end(), took[0]) - space_.begin())
              : -1;
      wins = attacker_wins(encode(), !attacker_to_move, next_ban);
    }
    decode(key);
    on_line_.erase(node);
    if (!repeated_) known_[node] = wins;
    repeated_ = repeated_ || repeated_before;
    return wins;
  }

  std::array<std::int8_t, ProblemBoard::kCells> cells_;
  std::set<int> stones_;
  std::vector<int> space_;
  std::int8_t colour_;
  std::map<std::uint64_t, bool> known_;
  std::set<std::uint64_t> on_line_;
  bool repeated_ = false;
};

// The stones of the groups that live, of both colours, and their eye spaces, each area of
// which holds `most` points at most. No group holds the target's string.
std::set<int> living_strings_and_eyes(const ProblemBoard& b, int target, std::size_t most) {
  std::array<std::int8_t, ProblemBoard::kCells> cells{};
  for (int at = 0; at < ProblemBoard::kCells; ++at) cells[static_cast<std::size_t>(at)] = on_board(at) ? b.at(at) : kOffBoard;
  const std::vector<int> target_string = b.string_at(target);
  // The target's stones and their neighbours: no eye space holds one.
  std::set<int> by_target(target_string.begin(), target_string.end());
  for (const int t : target_string)
    for (const int n : neighbours(t)) by_target.insert(n);
  std::set<int> out;
  for (const std::int8_t colour : {std::int8_t{1}, std::int8_t{-1}}) {
    // The runs of points that hold no stone of `colour`, each walled by its stones.
    std::vector<std::vector<int>> areas;
    std::vector<int> area_of(ProblemBoard::kCells, -1);
    for (int at = 0; at < ProblemBoard::kCells; ++at) {
      if (!on_board(at) || b.at(at) == colour || area_of[static_cast<std::size_t>(at)] != -1) continue;
      std::vector<int> area(1, at);
      area_of[static_cast<std::size_t>(at)] = static_cast<int>(areas.size());
      for (std::size_t k = 0; k < area.size(); ++k)
        for (const int n : neighbours(area[k]))
          if (b.at(n) != colour && area_of[static_cast<std::size_t>(n)] == -1) {
            area_of[static_cast<std::size_t>(n)] = static_cast<int>(areas.size());
            area.push_back(n);
          }
      areas.push_back(area);
    }
    const auto usable = [&](int a) {
      const std::vector<int>& area = areas[static_cast<std::size_t>(a)];
      return area.size() <= most &&
             std::none_of(area.begin(), area.end(), [&](int q) { return by_target.count(q) != 0; }) &&
             std::any_of(area.begin(), area.end(), [&](int p) { return b.at(p) == 0; });
    };
    // The groups: strings and areas joined where a string borders an area.
    std::set<int> done;
    for (int at = 0; at < ProblemBoard::kCells; ++at) {
      if (!on_board(at) || b.at(at) != colour || done.count(at) != 0) continue;
      std::set<int> stones;
      std::set<int> group_areas;
      std::vector<int> open(1, at);
      while (!open.empty()) {
        const int s = open.back();
        open.pop_back();
        if (!stones.insert(s).second) continue;
        for (const int n : neighbours(s)) {
          if (b.at(n) == colour) {
            open.push_back(n);
            continue;
          }
          const int a = area_of[static_cast<std::size_t>(n)];
          if (!usable(a) || !group_areas.insert(a).second) continue;
          for (const int p : areas[static_cast<std::size_t>(a)])
            for (const int q : neighbours(p))
              if (b.at(q) == colour) open.push_back(q);
        }
      }
      done.insert(stones.begin(), stones.end());
      std::vector<int> space;
      for (const int a : group_areas)
        space.insert(space.end(), areas[static_cast<std::size_t>(a)].begin(), areas[static_cast<std::size_t>(a)].end());
      const bool holds_target = std::any_of(target_string.begin(), target_string.end(),
                                            [&](int t) { return stones.count(t) != 0; });
      if (holds_target || group_areas.size() == 0 || space.size() > kGroupSpace) continue;
      if (!EyeSpaceReading(cells, stones, space, colour).lives()) continue;
      out.insert(stones.begin(), stones.end());
      out.insert(space.begin(), space.end());
    }
  }
  return out;
}

// The same, the groups read once with their areas of up to kEyeSpace points and once with
// their small eyes alone (a group with a wide territory and two eyes).
std::set<int> living_strings_and_eyes(const ProblemBoard& b, int target) {
  std::set<int> out = living_strings_and_eyes(b, target, kEyeSpace);
  const std::set<int> small = living_strings_and_eyes(b, target, kSmallEye);
  out.insert(small.begin(), small.end());
  return out;
}

// The problem's pocket: what the target reaches through every point but the living strings
// and their eyes, `beyond`.
std::vector<int> pocket_of(int target, const std::set<int>& beyond) {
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
    beyond_ = living_strings_and_eyes(corner_.board, corner_.target);
    // The strings the source names strong (SS) wall the pocket too, taken as never taken.
    for (const PointXY p : content::source_points(root, "SS")) {
      const int at = ProblemBoard::index(p);
      corner_.strong.push_back(at);
      if (corner_.board.at(at) != 0)
        for (const int s : corner_.board.string_at(at)) beyond_.insert(s);
    }
    corner_.area = pocket_of(corner_.target, beyond_);
    corner_.reader = 1;
    plain_ = std::make_unique<PlainSearch>(corner_, true, kPlainLimit);
  }

  const std::vector<int>& pocket() const { return corner_.area; }
  int target() const { return corner_.target; }
  const std::vector<int>& strong() const { return corner_.strong; }
  bool capture() const { return capture_; }
  const ProblemBoard& start() const { return corner_.board; }
  // Whether `at` is a stone of a living group or a point of its eye space.
  bool living_or_eye(int at) const { return beyond_.count(at) != 0; }

  // Whether Black's goal is reached on `b`, `to_move` to play; `before` the position before
  // the last move, where there is one.
  bool reached(const ProblemBoard& b, std::int8_t to_move, const ProblemBoard* before = nullptr) {
    const bool taken = plain_->attacker_wins(b, to_move, before);
    return capture_ ? taken : !taken;
  }

 private:
  bool capture_;
  Corner corner_;
  std::set<int> beyond_;
  std::unique_ptr<PlainSearch> plain_;
};

// Whether the problem is a ladder in open ground (above): a capture whose pocket is not
// closed and whose correct lines' Black moves each leave the target in atari or take it, four
// ataris or more on one line. `ataris` counts the ataris of the longest correct line.
bool open_ground_ladder(const SourceNode& root, const ShippedProblem& p, int* ataris = nullptr) {
  if (!p.capture() || p.pocket().size() <= kClosedPocket) return false;
  int most = 0;
  bool any = false;
  for (const SourceNode& first : root.children) {
    if (!first.property("C").starts_with("Correct")) continue;
    any = true;
    ProblemBoard b = p.start();
    int count = 0;
    for (const SourceNode* n = &first;; n = &n->children.front()) {
      if (n->x == 0 || !b.play({n->x, n->y}, static_cast<std::int8_t>(n->colour))) return false;
      if (n->colour == 1) {
        if (b.at(p.target()) == -1 && b.liberties(p.target()) != 1) return false;
        if (b.at(p.target()) == -1) ++count;
      }
      if (n->children.empty()) break;
    }
    most = std::max(most, count);
  }
  if (ataris != nullptr) *ataris = most;
  return any && most >= 4;
}

// The correct lines of a ladder in open ground, read by the ladder reading.
std::vector<std::string> ladder_findings(const SourceNode& root, const ShippedProblem& p) {
  std::vector<std::string> out;
  LadderReading ladder(p.strong());
  for (const SourceNode& first : root.children) {
    if (!first.property("C").starts_with("Correct")) continue;
    ProblemBoard b = p.start();
    for (const SourceNode* n = &first;; n = &n->children.front()) {
      b.play({n->x, n->y}, static_cast<std::int8_t>(n->colour));
      if (b.at(p.target()) == -1 && !ladder.takes(b, p.target(), static_cast<std::int8_t>(-n->colour)))
        out.push_back("after " + content::point_letters({n->x, n->y}) +
                      " of a correct answer the ladder reading finds no capture");
      if (n->children.empty()) break;
    }
  }
  return out;
}

// What the plain search finds wrong with one problem's answers.
std::vector<std::string> plain_findings(const fs::path& path) {
  const SourceNode root = content::read_source_tree(path.string());
  const bool capture = root.property("TQ") == "capture";
  ShippedProblem p(root, capture);
  std::vector<std::string> out;
  const auto say = [&](const std::string& what) { out.push_back(path.filename().string() + ": " + what); };
  if (open_ground_ladder(root, p)) {
    for (const std::string& f : ladder_findings(root, p)) say(f);
    return out;
  }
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

// The life test finds the groups that live by their eye space and no other: drawn groups of
// Black, each asked whether its stones count as living, a lone white stone far off the target.
TEST(ShippedChasePlainTest, TheLifeTestKnowsGroupsByTheirEyeSpace) {
  struct Case {
    const char* what;
    Diagram rows;
    bool lives;
  };
  const Case cases[] = {
      {"two eyes of one point", {".X.X", "XXXX"}, true},
      {"a straight three on the side dies", {".X...X", ".XXXXX"}, false},
      {"a straight four on the side lives", {".X....X", ".XXXXXX"}, true},
      {"a rectangular six on the side lives", {".X...X", ".X...X", ".XXXXX"}, true},
      {"a pyramid four and a one-point eye", {"...X.X", "X.XXXX", "XXX..."}, true},
      {"a bent three in the corner and a one-point eye", {"..X.X", ".XXXX", "XX..."}, true},
      {"a rectangular six in the corner without outside liberties, a ko", {"...X", "...X", "XXXX"}, false},
      {"a space walled by four strings, each taken from it", {".X.", "X.X", ".X."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The white stones end with the target, far off in the opposite corner.
    const SourceNode root = content::parse_source_tree("(;" + sgf_setup(c.rows) + "[ss])", c.what);
    ProblemBoard b;
    for (const PointXY p : content::source_points(root, "AB")) b.put(p, 1);
    for (const PointXY p : content::source_points(root, "AW")) b.put(p, -1);
    const std::set<int> beyond = living_strings_and_eyes(b, ProblemBoard::index({19, 19}));
    const PointXY first = content::source_points(root, "AB").front();
    EXPECT_EQ(beyond.count(ProblemBoard::index(first)) != 0, c.lives) << diagram_text(c.rows);
  }
}

// The shipped captures and escapes, in their collections' order; where ORV_SHIPPED_CHASE is
// set, only those whose file name holds it (to read one problem while it is being built).
std::vector<fs::path> shipped_chases() {
  const char* only = std::getenv("ORV_SHIPPED_CHASE");
  std::vector<fs::path> out;
  for (const char* collection : {"tesuji", "yose", "middle_game"}) {
    std::vector<fs::path> sources;
    for (const fs::directory_entry& e : fs::directory_iterator(kShipped / collection)) sources.push_back(e.path());
    std::sort(sources.begin(), sources.end());
    for (const fs::path& path : sources)
      if ((only == nullptr || path.filename().string().find(only) != std::string::npos) &&
          !content::read_source_tree(path.string()).property("TQ").empty())
        out.push_back(path);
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
    } catch (const PlainSearch::StrongShort&) {
      findings.push_back(path.filename().string() + ": a line the plain search reads leaves a strong string two liberties or fewer");
    } catch (const LadderReading::StrongShort&) {
      findings.push_back(path.filename().string() + ": a line the ladder reading reads leaves a strong string two liberties or fewer");
    } catch (const LadderReading::OverLimit&) {
      findings.push_back(path.filename().string() + ": the ladder reading reads more than its limit");
    }
  }
  EXPECT_EQ(findings, std::vector<std::string>{});
  EXPECT_GT(read, 0);
}

// "The ladder runs into a friend" is drawn in open ground: its pocket is not closed, its
// correct line is a ladder of four ataris or more, read by the ladder reading.
TEST(ShippedChasePlainTest, TheLadderIntoAFriendRunsFourAtarisAcrossOpenGround) {
  const fs::path path = fs::path(ORV_SOURCE_DIR) / "content" / "problems" / "tesuji" / "ts16_ladder_into_a_friend.sgf";
  const SourceNode root = content::read_source_tree(path.string());
  ShippedProblem p(root, true);
  int ataris = 0;
  EXPECT_TRUE(open_ground_ladder(root, p, &ataris)) << p.pocket().size() << " points in the pocket, " << ataris << " ataris";
  EXPECT_EQ(ladder_findings(root, p), std::vector<std::string>{});
}

// The chase solver's moves beyond the fight, which the build takes for a pass: on every
// shipped capture and escape, empty points outside the pocket that touch no black stone, take
// no white one and leave each strong white string they touch three liberties or more outside
// the pocket (no line in the pocket can then bring it short), and each such point but those
// of a living group's eye space (which the solver reads as part of the fight where the group
// lives only by its eye space, not unconditionally).
TEST(ShippedChasePlainTest, AMoveBeyondTheFightIsOneOutsideThePocketThatTouchesNothingOfBlacks) {
  for (const fs::path& path : shipped_chases()) {
    const SourceNode root = content::read_source_tree(path.string());
    ShippedProblem p(root, root.property("TQ") == "capture");
    const ProblemBoard& b = p.start();
    const PointXY target = content::source_point(root.property("TG"));
    const std::vector<PointXY> strong = content::source_points(root, "SS");
    const content::ChaseSolver solver({b, target, content::grown_region(b, {target}, target), {target}, 1, strong});
    const std::set<int> pocket(p.pocket().begin(), p.pocket().end());
    // A move on a liberty of a strong white string is read as a move where the string keeps
    // two liberties or fewer outside the pocket: a line in the pocket could then bring it
    // short, which the chase must never lean on.
    std::set<int> strong_white;
    for (const PointXY s : strong)
      if (b.at(ProblemBoard::index(s)) == -1)
        for (const int stone : b.string_at(ProblemBoard::index(s))) strong_white.insert(stone);
    const auto left_short = [&](int n, int at) {
      if (strong_white.count(n) == 0) return false;
      std::vector<int> libs;
      b.liberties(n, &libs);
      return std::count_if(libs.begin(), libs.end(), [&](int l) { return l != at && pocket.count(l) == 0; }) < 3;
    };
    for (int at = 0; at < ProblemBoard::kCells; ++at) {
      if (!on_board(at) || b.at(at) != 0) continue;
      const std::vector<int> around = neighbours(at);
      const bool apart = pocket.count(at) == 0 && std::none_of(around.begin(), around.end(), [&](int n) {
                           return b.at(n) == 1 || (b.at(n) == -1 && b.liberties(n) == 1) || left_short(n, at);
                         });
      const bool passed = solver.beyond_fight(b, ProblemBoard::point(at), 1);
      const std::string where = path.filename().string() + " " + content::point_letters(ProblemBoard::point(at));
      if (passed) {
        EXPECT_TRUE(apart) << where;
      }
      if (apart && !p.living_or_eye(at)) {
        EXPECT_TRUE(passed) << where;
      }
    }
  }
}

// Taking a move beyond the fight for a pass changes no finding and no verdict of the check:
// shipped problems read both ways.
TEST(ShippedChasePlainTest, TheCheckFindsTheSameWhetherItReadsMovesBeyondTheFightOrNot) {
  for (const char* name : {"tesuji/ts01_shut_in.sgf", "tesuji/ts28_under_the_stones_on_the_side.sgf",
                           "tesuji/ts35_cut_for_a_double_atari.sgf", "middle_game/mg06_close_the_open_side.sgf"}) {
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
