#include "tests/content/ladder_reading.h"

#include <algorithm>
#include <set>

namespace orv::test {
namespace {

using content::ProblemBoard;

// A ladder runs its length in a few dozen moves; a longer line proves nothing here.
constexpr std::size_t kLongestLine = 120;
constexpr long kMostPositions = 2'000'000;

bool on_board(int at) {
  const PointXY p = ProblemBoard::point(at);
  return p.x >= 1 && p.x <= 19 && p.y >= 1 && p.y <= 19;
}

}  // namespace

LadderReading::LadderReading(std::vector<int> strong) : strong_(std::move(strong)) {}

bool LadderReading::takes(const ProblemBoard& b, int target, std::int8_t to_move) {
  target_ = target;
  defender_ = b.at(target);
  line_.assign(1, b.hash() ^ static_cast<std::uint64_t>(to_move == 1));
  refuse_short_strong(b);
  if (holds_strong(b)) return false;
  return to_move == defender_ ? defender_turn(b) : attacker_turn(b, 0);
}

bool LadderReading::holds_strong(const ProblemBoard& b) const {
  const std::vector<int> stones = b.string_at(target_);
  return std::any_of(strong_.begin(), strong_.end(),
                     [&](int s) { return std::find(stones.begin(), stones.end(), s) != stones.end(); });
}

void LadderReading::refuse_short_strong(const ProblemBoard& b) const {
  for (const int s : strong_)
    if (b.at(s) == 0 || b.liberties(s) <= 2) throw StrongShort{};
}

// The target's stones `taken` just captured on `after`: the capture stands where no play on
// one of their points takes a stone of the capturing side back.
bool LadderReading::capture_stands(const ProblemBoard& after, const std::vector<int>& taken) const {
  const auto attacker = static_cast<std::int8_t>(-defender_);
  for (const int p : taken) {
    ProblemBoard back = after;
    if (back.play(ProblemBoard::point(p), defender_) && back.stones(attacker) < after.stones(attacker)) return false;
  }
  return true;
}

// The target in atari on `b`, its last liberty `last_liberty`: whether the attacker's capture
// there stands after any one defender move (the pass too) that neither fills that liberty nor
// takes a string next to the target. Such a move takes no liberty of the target's points (they
// hold its stones), and a retake on a point p of the target takes a string only where p is
// its single liberty: so the move can matter only where an attacker string next to the
// target would, after the capture, be left one liberty on the target's points and one
// elsewhere, and the move fills that other one. Those moves and the pass are read, each with
// the capture after it; no other move can change whether the capture stands.
bool LadderReading::capture_stands_whatever_else(const ProblemBoard& b, int last_liberty) const {
  const auto attacker = static_cast<std::int8_t>(-defender_);
  const std::vector<int> stones = b.string_at(target_);
  const std::set<int> taken(stones.begin(), stones.end());
  ProblemBoard after = b;
  if (!after.play(ProblemBoard::point(last_liberty), attacker) || !capture_stands(after, stones)) return false;
  std::set<int> seen;
  std::set<int> moves;  // the other defender moves that can matter
  for (const int t : stones)
    for (const int step : ProblemBoard::kSteps) {
      const int n = t + step;
      if (after.at(n) != attacker || seen.count(n) != 0) continue;
      const std::vector<int> string = after.string_at(n);
      seen.insert(string.begin(), string.end());
      std::vector<int> libs;
      after.liberties(n, &libs);
      std::vector<int> elsewhere;
      for (const int l : libs)
        if (taken.count(l) == 0) elsewhere.push_back(l);
      if (libs.size() - elsewhere.size() == 1 && elsewhere.size() == 1) moves.insert(elsewhere[0]);
    }
  for (const int x : moves) {
    ProblemBoard other = b;
    if (x == last_liberty || !other.play(ProblemBoard::point(x), defender_)) continue;
    if (other.at(target_) != defender_ || other.liberties(target_) != 1) continue;  // a capture next to it: read as a move
    refuse_short_strong(other);
    ProblemBoard captured = other;
    if (!captured.play(ProblemBoard::point(last_liberty), attacker) || !capture_stands(captured, stones)) return false;
  }
  return true;
}

// The attacker to play; `ban` the point of a ko it may not retake at once (0: none).
bool LadderReading::attacker_turn(const ProblemBoard& b, int ban) {
  if (++positions_ > kMostPositions) throw OverLimit{};
  const auto attacker = static_cast<std::int8_t>(-defender_);
  std::vector<int> libs;
  b.liberties(target_, &libs);
  if (libs.size() >= 3 || line_.size() > kLongestLine) return false;
  if (libs.size() == 1) {
    if (libs[0] == ban) return false;
    const std::vector<int> taken = b.string_at(target_);
    ProblemBoard after = b;
    if (!after.play(ProblemBoard::point(libs[0]), attacker)) return false;
    refuse_short_strong(after);
    return capture_stands(after, taken);
  }
  for (const int m : libs) {
    if (m == ban) continue;
    ProblemBoard after = b;
    if (!after.play(ProblemBoard::point(m), attacker)) continue;
    refuse_short_strong(after);
    const std::uint64_t key = after.hash() ^ static_cast<std::uint64_t>(defender_ == 1);
    if (std::find(line_.begin(), line_.end(), key) != line_.end()) continue;
    line_.push_back(key);
    const bool won = defender_turn(after);
    line_.pop_back();
    if (won) return true;
  }
  return false;
}

// The defender to play, the target in atari.
bool LadderReading::defender_turn(const ProblemBoard& b) {
  if (++positions_ > kMostPositions) throw OverLimit{};
  const auto attacker = static_cast<std::int8_t>(-defender_);
  std::vector<int> libs;
  b.liberties(target_, &libs);
  if (libs.size() != 1 || line_.size() > kLongestLine) return false;
  std::vector<int> moves(1, libs[0]);
  std::set<int> seen;
  for (const int t : b.string_at(target_))
    for (const int step : ProblemBoard::kSteps) {
      const int n = t + step;
      if (!on_board(n) || b.at(n) != attacker || seen.count(n) != 0) continue;
      const std::vector<int> string = b.string_at(n);
      seen.insert(string.begin(), string.end());
      std::vector<int> its;
      if (b.liberties(n, &its) == 1 && std::find(moves.begin(), moves.end(), its[0]) == moves.end())
        moves.push_back(its[0]);
    }
  if (!capture_stands_whatever_else(b, libs[0])) return false;
  for (const int m : moves) {
    ProblemBoard after = b;
    if (!after.play(ProblemBoard::point(m), defender_)) continue;
    refuse_short_strong(after);
    if (holds_strong(after)) return false;
    const std::uint64_t key = after.hash() ^ static_cast<std::uint64_t>(attacker == 1);
    if (std::find(line_.begin(), line_.end(), key) != line_.end()) return false;  // against the attacker
    line_.push_back(key);
    const bool taken = attacker_turn(after, after.ko_point_after(m, defender_));
    line_.pop_back();
    if (!taken) return false;
  }
  return true;
}

}  // namespace orv::test
