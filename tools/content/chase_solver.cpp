#include "tools/content/chase_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tools/content/source_points.h"
#include "tools/content/unconditional_life.h"

namespace orv::content {
namespace {

constexpr int kSteps[4] = {1, -1, 21, -21};
constexpr int kCells = 21 * 21;
constexpr std::int8_t kBorder = 3;  // a point of the ring around the board
// A neighbour of the target with this many liberties or fewer is worth an atari, and worth
// saving.
constexpr int kShortOfLiberties = 2;
// A target with this many liberties or fewer may run a point away from them.
constexpr int kRunLiberties = 3;
// A friend of the target a liberty away with this many liberties or fewer is read with it.
constexpr int kFriendShort = 3;
// A neighbour of the target with this many liberties or fewer may be raced: the defender
// reading in full takes its outside liberties.
constexpr int kRaceLiberties = 4;
// An attacker's string next to a liberty of the target with this many liberties or fewer is
// worth the defender's move on its liberties: one more and the target's move next to it is an
// atari.
constexpr int kNetShort = 3;
// The points within this many steps of a liberty of the target are read by both sides.
constexpr int kReach = 2;
// A fight zone of this many points or fewer (its stones and empty points, short of the stones
// that live) is read in full for both sides: a corner or a side pocket beside groups that
// live holds a few dozen, open ground hundreds.
constexpr int kClosedArea = 40;
// A zone read in full of this many empty points or fewer is a pocket (ChaseSolver::in_pocket).
constexpr int kPocketPoints = 16;
// The liberties at which the proof-number search first guesses a target is nearer out than
// taken: a guide to the order of the reading, never a verdict.
constexpr int kManyLiberties = 5;
// A strong string (ChaseQuestion::strong) left with this many liberties or fewer on a line
// read refuses the question: the reading must never lean on its strength.
constexpr int kStrongShort = 2;
// An area walled in by stones that live unconditionally, with no living stone of the
// target's colour beside it, is shut: the target cannot leave it, and the fight there is
// read to its end up to this many points, half the board. Beyond half the board the target
// stands in the open board, however the living stones lie.
constexpr int kShutIn = 180;
// The eye space of a group the target joins, read for its life (lives_by_reading): each area
// it encloses of this many points or fewer; the reading of one group within this many
// positions (beyond them it is not shown to live, and the chase reads on).
constexpr int kEyeSpace = 16;
constexpr long kLifeBudget = 200'000;
// The stone count of no position: a proof that holds none, or a pass, which makes none.
constexpr int kNoPosition = 0x1FF;
// The most slots of the table of settled positions (a power of two); at that size it is
// emptied when half full.
constexpr std::size_t kSettledSlots = std::size_t{1} << 20;

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// What is known of a settled position: whether the attacker takes the target, and for a win
// of the reader the fewest stones on a position of its proof (below).
struct Settled {
  bool attacker_wins;
  int fewest = kNoPosition;
};

// The positions settled, by key. Open addressing over one array, found by the key's top
// bits: each slot holds a key with its lowest ten bits replaced by the fewest stones (nine
// bits) and the result (one bit), and its eleventh bit set so that no slot in use reads as
// empty (0). The table costs eight bytes a position; it starts small and doubles when half
// full, up to kSettledSlots, where it is emptied instead.
class SettledTable {
 public:
  std::optional<Settled> find(std::uint64_t key) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint64_t k = stored(key);
    for (std::size_t i = slot(k);; i = (i + 1) & (slots_.size() - 1)) {
      const std::uint64_t s = slots_[i];
      if (s == 0) return std::nullopt;
      if ((s & ~kFields) == k) return Settled{(s & 1) == 1, static_cast<int>((s >> 1) & kNoPosition)};
    }
  }
  void keep(std::uint64_t key, Settled settled) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    put(stored(key) | static_cast<std::uint64_t>(std::min(settled.fewest, kNoPosition)) << 1 |
        (settled.attacker_wins ? 1 : 0));
  }

 private:
  static constexpr std::uint64_t kFields = 0x3FF;
  static constexpr std::size_t kFirstSlots = std::size_t{1} << 12;
  static std::uint64_t stored(std::uint64_t key) { return (key & ~kFields) | (kFields + 1); }
  std::size_t slot(std::uint64_t k) const { return static_cast<std::size_t>(k >> shift_); }

  // Puts a slot's value in, over the one of the same key.
  void put(std::uint64_t value) {
    for (std::size_t i = slot(value);; i = (i + 1) & (slots_.size() - 1)) {
      std::uint64_t& s = slots_[i];
      if (s != 0 && (s & ~kFields) != (value & ~kFields)) continue;
      if (s == 0) ++count_;
      s = value;
      return;
    }
  }

  void grow() {
    if (slots_.size() >= kSettledSlots) {
      std::fill(slots_.begin(), slots_.end(), 0);
      count_ = 0;
      return;
    }
    std::vector<std::uint64_t> old(slots_.empty() ? kFirstSlots : 2 * slots_.size(), 0);
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(slots_.size());
    count_ = 0;
    for (const std::uint64_t value : old)
      if (value != 0) put(value);
  }

  std::vector<std::uint64_t> slots_;
  int shift_ = 64;
  std::size_t count_ = 0;
};

}  // namespace

struct ChaseSolver::Search {
  explicit Search(const ChaseQuestion& q)
      : origin(ProblemBoard::index(q.target)), target(origin), defender(q.board.at(q.target)),
        reader(q.reader != 0 ? q.reader : static_cast<std::int8_t>(-defender)) {
    for (const PointXY p : q.region) region.push_back(ProblemBoard::index(p));
    for (const PointXY p : q.seed.empty() ? q.region : q.seed) in_seed[static_cast<std::size_t>(ProblemBoard::index(p))] = true;
    for (const PointXY p : q.strong) {
      const int at = ProblemBoard::index(p);
      if (q.board.at(at) != 1 && q.board.at(at) != -1) continue;  // the problem check refuses it first
      strong_points.push_back(at);
      strong_colour[static_cast<std::size_t>(at)] = q.board.at(at);
    }
  }

  // Whether the string on `at` (a stone) is strong: it holds a point named strong, with a
  // stone of the colour named there.
  bool strong(const ProblemBoard& b, int at) const {
    if (strong_points.empty()) return false;
    const std::int8_t colour = b.at(at);
    for (const int s : b.string_at(at))
      if (strong_colour[static_cast<std::size_t>(s)] == colour) return true;
    return false;
  }

  // Whether the target's string on `b` has joined a strong string of its colour: out.
  bool joins_strong(const ProblemBoard& b) const { return b.at(target) == defender && strong(b, target); }

  // Refuses the question where a strong string on `b` stands on two liberties or fewer (or
  // was taken): the position the line in `line_moves`, then `move`, leads to. Only the
  // strings next to `move` can have lost a liberty by it; without a move (kPass), every
  // strong string is asked.
  void check_strong(const ProblemBoard& b, int move) const {
    if (strong_points.empty()) return;
    const auto refuse = [&](int at) {
      std::string line;
      for (const int m : line_moves) line += " " + (m == kPass ? std::string("pass") : point_letters(ProblemBoard::point(m)));
      if (move != kPass) line += " " + point_letters(ProblemBoard::point(move));
      throw StrongStringShort("the strong stones on " + point_letters(ProblemBoard::point(at)) + " are left " +
                              (b.at(at) == strong_colour[static_cast<std::size_t>(at)]
                                   ? std::to_string(b.liberties(at)) + " liberties"
                                   : std::string("taken")) +
                              " on a line the chase reads (" + (line.empty() ? "the position itself" : line.substr(1)) +
                              "): a strong string must never decide a line");
    };
    if (move == kPass) {
      for (const int s : strong_points)
        if (b.at(s) != strong_colour[static_cast<std::size_t>(s)] || b.liberties(s) <= kStrongShort) refuse(s);
      return;
    }
    for (int k = -1; k < 4; ++k) {
      const int n = k < 0 ? move : move + kSteps[k];
      const std::int8_t c = b.at(n);
      if ((c != 1 && c != -1) || b.liberties(n) > kStrongShort) continue;
      for (const int s : b.string_at(n))
        if (strong_colour[static_cast<std::size_t>(s)] == c) refuse(s);
    }
  }

  // The moves of `to_move` on `b` (see the header), in the order the search tries them.
  void candidates(const ProblemBoard& b, std::int8_t to_move, std::vector<int>& out) const {
    out.clear();
    std::array<bool, kCells> taken{};
    const auto add = [&](int at) {
      if (at > 0 && at < kCells && b.at(at) == 0 && !taken[static_cast<std::size_t>(at)]) {
        taken[static_cast<std::size_t>(at)] = true;
        out.push_back(at);
      }
    };
    std::vector<int> libs;
    b.liberties(target, &libs);
    std::array<bool, kCells> seen{};
    const std::vector<int> stones = b.string_at(target);
    for (const int s : stones) seen[static_cast<std::size_t>(s)] = true;
    std::vector<int> in_atari;     // the last liberty of every string in atari around
    std::vector<int> short_libs;   // the liberties of the neighbours short of liberties
    std::vector<int> neighbours;
    std::vector<int> friend_libs;  // the liberties of the target's friends short of liberties
    const auto visit = [&](int at, bool neighbour) {
      for (const int s : b.string_at(at)) seen[static_cast<std::size_t>(s)] = true;
      std::vector<int> l;
      const int count = b.liberties(at, &l);
      if (count == 1) in_atari.push_back(l.front());
      if (neighbour && count <= kShortOfLiberties) short_libs.insert(short_libs.end(), l.begin(), l.end());
      if (!neighbour && count <= kFriendShort) friend_libs.insert(friend_libs.end(), l.begin(), l.end());
    };
    for (const int stone : stones)
      for (const int step : kSteps) {
        const int n = stone + step;
        if (b.at(n) != -defender || seen[static_cast<std::size_t>(n)]) continue;
        neighbours.push_back(n);
        visit(n, true);
      }
    // The target's friends next to its neighbours: the capture of one may free a
    // neighbour, its rescue or its run may take one.
    for (const int n : neighbours)
      for (const int s : b.string_at(n))
        for (const int step : kSteps)
          if (b.at(s + step) == defender && !seen[static_cast<std::size_t>(s + step)]) visit(s + step, false);
    // The target's friends a liberty away: the target may join one, so its liberties count
    // for the target's way out, and an atari on it may cut the way. Those with few liberties
    // are followed on to their own friends a liberty away (a chain the target may join link
    // by link), and an attacker's string in atari next to one of them may be taken.
    std::array<bool, kCells> joined{};
    std::vector<int> joinable_libs;  // the liberties of the friends followed
    for (const int s : stones) joined[static_cast<std::size_t>(s)] = true;
    std::vector<int> reach = libs;  // the liberties the chain may be joined through
    for (std::size_t k = 0; k < reach.size(); ++k)
      for (const int step : kSteps) {
        const int f = reach[k] + step;
        if (b.at(f) != defender || joined[static_cast<std::size_t>(f)]) continue;
        const std::vector<int> friend_stones = b.string_at(f);
        for (const int s : friend_stones) joined[static_cast<std::size_t>(s)] = true;
        std::vector<int> fl;
        const int count = b.liberties(f, &fl);
        if (k < libs.size() && count <= kFriendShort) friend_libs.insert(friend_libs.end(), fl.begin(), fl.end());
        if (fl.size() == 1) in_atari.push_back(fl.front());
        if (count > kRaceLiberties) continue;
        joinable_libs.insert(joinable_libs.end(), fl.begin(), fl.end());
        reach.insert(reach.end(), fl.begin(), fl.end());
        for (const int s : friend_stones)
          for (const int next : kSteps) {
            std::vector<int> al;
            if (b.at(s + next) == -defender && b.liberties(s + next, &al) == 1) in_atari.push_back(al.front());
          }
      }
    for (const int at : in_atari) add(at);
    for (const int at : short_libs) add(at);
    for (const int at : friend_libs) add(at);
    // Either side's moves in the problem's area (an eye, a connection, a liberty taken
    // from the surrounding stones, a block in a closed corner).
    for (const int at : region)
      if (in_play(b, at)) add(at);
    // The defender's ways out a point away from its liberties (a hanging connection, a
    // jump), read before the wider points below: the search tries moves in this order, and
    // a short target's run settles most chases soonest.
    if (to_move == defender && static_cast<int>(libs.size()) <= kRunLiberties)
      for (const int at : libs)
        for (const int step : kSteps) add(at + step);
    for (const int at : libs) add(at);
    // The points near the liberties, within two for either side.
    for (const int at : libs)
      for (int dy = -kReach; dy <= kReach; ++dy)
        for (int dx = -kReach; dx <= kReach; ++dx)
          if (std::abs(dx) + std::abs(dy) <= kReach) add(at + dy * 21 + dx);
    // A race: the defender takes the liberties of a neighbour that is short of them, and of
    // an attacker's string next to one of the target's liberties (a stone of the net: once
    // it is short of liberties the target's move onto that liberty is an atari or a capture).
    if (to_move == defender) {
      for (const int n : neighbours) {
        std::vector<int> l;
        if (b.liberties(n, &l) <= kRaceLiberties)
          for (const int at : l) add(at);
      }
      std::array<bool, kCells> netted{};
      for (const int at : libs)
        for (const int step : kSteps) {
          const int n = at + step;
          if (b.at(n) != -defender || netted[static_cast<std::size_t>(n)]) continue;
          for (const int s : b.string_at(n)) netted[static_cast<std::size_t>(s)] = true;
          std::vector<int> l;
          if (b.liberties(n, &l) <= kNetShort)
            for (const int x : l) add(x);
        }
    }
    // The way out through a friend the target may join: the friend's liberties for both
    // sides (its link to a strong group, or the block that cuts it off).
    for (const int at : joinable_libs) add(at);
    // The strings short of liberties near the target (a stone within two of one of its
    // liberties): an atari, a rescue, a capture that joins the chase.
    std::array<bool, kCells> counted{};
    for (const int at : libs)
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int q = at + dy * 21 + dx;
          if (std::abs(dx) + std::abs(dy) > 2 || q <= 0 || q >= kCells) continue;
          const std::int8_t c = b.at(q);
          if ((c != 1 && c != -1) || counted[static_cast<std::size_t>(q)]) continue;
          if (b.liberties(q) > kShortOfLiberties) continue;  // a count the board remembers
          for (const int st : b.string_at(q)) counted[static_cast<std::size_t>(st)] = true;
          std::vector<int> l;
          b.liberties(q, &l);
          for (const int x : l) add(x);
        }
    // Every point of a fight zone small enough or shut: every move there is read.
    Zone zone;
    const bool zoned = fight_zone(b, zone);
    if (zoned && zone.read_in_full())
      for (const int at : zone.points) add(at);
    // A move beyond the zone next to a strong string does nothing the chase counts: the
    // string is never taken, and the zone's strings have their liberties in the zone. It
    // would only bring the string short of liberties on a line no fight needs: not read.
    if (zoned && !strong_points.empty()) {
      const std::uint32_t in_zone = next_mark();
      for (const int at : zone.points) marked_[static_cast<std::size_t>(at)] = in_zone;
      std::erase_if(out, [&](int at) {
        if (marked_[static_cast<std::size_t>(at)] == in_zone) return false;
        for (const int step : kSteps) {
          const std::int8_t c = b.at(at + step);
          if ((c == 1 || c == -1) && strong(b, at + step)) return true;
        }
        return false;
      });
    }
  }

  // Whether the attacker may not take the target's last liberty at once: it is the point
  // of a ko just taken (a ban is kept only for the reader).
  bool attacker_barred(const ProblemBoard& after, int ban) const {
    if (ban == 0) return false;
    std::vector<int> l;
    after.liberties(target, &l);
    return l.size() == 1 && l.front() == ban;
  }

  // The points where the defender may take back at once the target the attacker has just
  // taken off `b`, `before` the position before the capture: each point the target's string
  // stood on where the defender's move takes attacker's stones, the stones that took the
  // target (a ko, or a snapback of any size: the retake may stand on any stone of the
  // target). Where the defender is the reader, only a lone stone's retake on its own point
  // counts (the whole target back), and a ko the attacker has just taken (the retake takes
  // one lone stone with a lone stone) is barred to it; where the attacker reads, the
  // defender retakes every ko. The capture stands only where no point can be taken back;
  // where one can, the chase reads on with the defender to play, its moves the retakes, and
  // the target is then the string on the retake's point. Every retake read is a position of
  // a line: its strong strings are asked.
  std::vector<int> retakes(const ProblemBoard& before, const ProblemBoard& b) const {
    const auto attacker = static_cast<std::int8_t>(-defender);
    std::vector<int> out;
    if (before.at(target) != defender) return out;
    const std::vector<int> stones = before.string_at(target);
    // Where the defender reads, a retake must give it the whole target back: a lone stone
    // retaken on its own point. A string of several stones is lost for good, whatever one
    // stone takes back.
    if (!reader_attacks && stones.size() > 1) return out;
    for (const int p : stones) {
      ProblemBoard after = b;
      if (b.at(p) != 0 || !after.play(ProblemBoard::point(p), defender) || after.stones(attacker) == b.stones(attacker))
        continue;
      if (!reader_attacks && after.ko_point_after(p, defender) != 0) continue;
      check_strong(after, p);
      out.push_back(p);
    }
    return out;
  }
  bool retaken(const ProblemBoard& before, const ProblemBoard& b) const { return !retakes(before, b).empty(); }

  // Whether the attacker's move on the last liberty of the target in atari on `after` takes
  // it for good: the defender cannot take a point of it back at once.
  bool takes_for_good(const ProblemBoard& after) const {
    std::vector<int> l;
    after.liberties(target, &l);
    ProblemBoard taken = after;
    if (!taken.play(ProblemBoard::point(l.front()), static_cast<std::int8_t>(-defender))) return true;
    check_strong(taken, l.front());
    return !retaken(after, taken);
  }

  // Whether the defender's move `m` from `before` joined the target's string to a string of
  // its colour that lived unconditionally before it, the joined string living unconditionally
  // on `after`: the target is out. A question of the two positions alone, whatever the line.
  bool joins_living(const ProblemBoard& before, const ProblemBoard& after, int m) const {
    int next_to = 0;  // the move joins two strings or more: the target's and a friend
    for (const int step : kSteps) next_to += before.at(m + step) == defender ? 1 : 0;
    if (next_to < 2) return false;
    const std::vector<int> stones = before.string_at(target);
    const auto of_target = [&](int at) { return std::find(stones.begin(), stones.end(), at) != stones.end(); };
    if (std::none_of(std::begin(kSteps), std::end(kSteps), [&](int step) { return of_target(m + step); })) return false;
    for (const int step : kSteps) {
      const int f = m + step;
      if (before.at(f) == defender && !of_target(f) && may_live_unconditionally(before, f) &&
          lives_unconditionally(before, f))
        return lives_unconditionally(after, target);
    }
    return false;
  }

  // Whether the defender's move `m` from `before` joined the target's string to another string
  // of its colour: the group it is now part of may live by reading (lives_by_reading).
  bool joins_friend(const ProblemBoard& before, int m) const {
    const std::vector<int> stones = before.string_at(target);
    const auto of_target = [&](int at) { return std::find(stones.begin(), stones.end(), at) != stones.end(); };
    bool touches_target = false;
    bool touches_friend = false;
    for (const int step : kSteps) {
      const int n = m + step;
      if (before.at(n) != defender) continue;
      (of_target(n) ? touches_target : touches_friend) = true;
    }
    return touches_target && touches_friend;
  }

  // Whether the stone `after` has that `before` had not is one of the target's string.
  bool last_move_of_target(const ProblemBoard& before, const ProblemBoard& after) const {
    const std::vector<int> stones = after.string_at(target);
    return std::any_of(stones.begin(), stones.end(), [&](int at) { return before.at(at) == 0; });
  }

  // Whether the target's string on `b`, the attacker to play, lives by the program's own
  // life-and-death reading (life_death_solver.h) in its own eye space, whatever is played
  // outside it. Its eye space is every area the string encloses: each set of points,
  // whatever stands on them, that the points not of the string split off, bordered by the
  // string and the edge alone, of kEyeSpace points or fewer. Every other liberty of the
  // string is filled with an attacker's stone, and the reading plays every point of the eye
  // space for both sides and the pass, the attacker first, once with the attacker free to
  // retake every ko and once with the defender free to; the string lives only where both
  // readings find it standing when both pass (or living unconditionally), never taken off,
  // not even for a moment (a capture the defender would take back counts as death there),
  // and a cycle of kos counts against it. Then it is out for good, on every line to `b`:
  //   - the eye space is bordered by the string and the edge alone, so a move outside it
  //     touches nothing in it but the string's outside liberties, which the reading has
  //     already given the attacker, for good (the stones filling them are never next to a
  //     point played, so never taken): every attack outside is at most one of those, every
  //     move in the eye space is read, and the moves of both sides there are as legal as in
  //     the reading or more so for the defender (its string has its outside liberties too);
  //   - the defender's answer to an attack outside is a pass; the reading's position is then
  //     the same with the attacker to play, where it was read to live;
  //   - each convention of the reading is at least as hard on the string as the chase's: a
  //     ko the attacker may always retake (the chase bars one side only), a capture final at
  //     once (the chase reads on after a retake), a cycle no life (the chase gives it to the
  //     side that is not the reader), two passes life (as in the chase); a position of the
  //     line before `b` can come back only with the string taken off (its last stone came
  //     with the join), and outside the defender only passes, so the attacker's stones there
  //     only grow: no repetition comes the reading has not read.
  // A string that lives only with its outside liberties (a corner group that a shortage of
  // liberties kills) is not shown to live: the chase reads on, every point of the fight
  // zone, the friend's eye space with it, for both sides. A verdict other than life (death,
  // a ko, the budget spent) proves nothing. Verdicts are kept by the eye space, whatever
  // stands outside it, so a group met again on another line or in another question is not
  // read again.
  bool lives_by_reading(const ProblemBoard& b) const { return lives_by_reading(b, target, defender); }

  // The eye space of the string at `at` (lives_by_reading): its areas of kEyeSpace points or
  // fewer, each bordered by the string and the edge alone, to `eye_space`, and its liberties
  // beyond them to `outside`. A string other than the target's leaves out an area that holds
  // the target: that area is the fight, no eye. The count of empty points of the eye space.
  int eye_space_of(const ProblemBoard& b, int at, std::vector<int>& eye_space, std::vector<int>* outside = nullptr) const {
    const std::vector<int> stones = b.string_at(at);
    std::array<std::int8_t, kCells> seen{};  // 1 in the eye space, 2 outside it, 3 the string
    for (const int s : stones) seen[static_cast<std::size_t>(s)] = 3;
    const bool target_string = seen[static_cast<std::size_t>(target)] == 3;
    std::vector<int> libs;
    b.liberties(at, &libs);
    int empty_points = 0;
    for (const int l : libs) {
      if (seen[static_cast<std::size_t>(l)] != 0) continue;
      // The area of the points not of the string that `l` reaches, or more than kEyeSpace.
      std::vector<int> area(1, l);
      seen[static_cast<std::size_t>(l)] = 1;
      bool small = true;
      for (std::size_t k = 0; k < area.size() && small; ++k)
        for (const int step : kSteps) {
          const int n = area[k] + step;
          const std::int8_t s = seen[static_cast<std::size_t>(n)];
          if (b.at(n) == kBorder || s == 3) continue;
          if (s == 2) {  // part of an area found too large
            small = false;
            break;
          }
          if (s != 0) continue;
          seen[static_cast<std::size_t>(n)] = 1;
          area.push_back(n);
          if (static_cast<int>(area.size()) > kEyeSpace) {
            small = false;
            break;
          }
        }
      if (small && !target_string && std::find(area.begin(), area.end(), target) != area.end()) small = false;
      if (small) {
        for (const int p : area) empty_points += b.at(p) == 0 ? 1 : 0;
        eye_space.insert(eye_space.end(), area.begin(), area.end());
      } else {
        for (const int p : area) seen[static_cast<std::size_t>(p)] = 2;  // a walk that meets it again is large too
      }
    }
    if (outside != nullptr)
      for (const int l : libs)
        if (seen[static_cast<std::size_t>(l)] == 2 ||
            std::find(eye_space.begin(), eye_space.end(), l) == eye_space.end())
          outside->push_back(l);
    return empty_points;
  }

  // The same question of any string, the one at `at` of colour `owner`, its other side the
  // attacker of its eye space: a wall of the fight zone (fight_zone) that lives so.
  bool lives_by_reading(const ProblemBoard& b, int at, std::int8_t owner) const {
    std::vector<int> eye_space;
    std::vector<int> outside;  // the liberties outside the eye space
    if (eye_space_of(b, at, eye_space, &outside) < 2) return false;
    // The verdict depends on the eye space alone, its points and what stands on them, and on
    // whose it is: every point next to it is the string's or the edge, the string's other
    // liberties are filled, and no stone outside is next to a point played.
    std::uint64_t local = mix(0xF51E9D3ULL + static_cast<std::uint64_t>(owner + 1));
    for (const int p : eye_space) local ^= mix(static_cast<std::uint64_t>(p) * 8 + static_cast<std::uint64_t>(b.at(p) + 4));
    if (const auto known = life_verdicts.find(local); known != life_verdicts.end()) return known->second;
    // The points of the eye space, whatever stands on them: a group whose reading has once
    // spent its budget is not read again, however its eye space is filled.
    std::uint64_t shape = mix(0x5A4E7ULL + static_cast<std::uint64_t>(owner + 1));
    for (const int p : eye_space) shape ^= mix(static_cast<std::uint64_t>(p) * 4 + 2);
    if (too_hard.contains(shape)) return false;
    LifeQuestion question;
    question.board = b;
    for (const int p : outside) question.board.put(ProblemBoard::point(p), static_cast<std::int8_t>(-owner));
    question.target = ProblemBoard::point(at);
    for (const int p : eye_space) question.region.push_back(ProblemBoard::point(p));
    question.region_only = true;
    bool lives = false;
    try {
      RegionSolver solver(question, kLifeBudget);
      lives = solver.solve(question.board, static_cast<std::int8_t>(-owner)) == LifeResult::lives;
    } catch (const SolverBudgetExceeded&) {
      too_hard.insert(shape);
      return false;
    }
    life_verdicts.emplace(local, lives);
    return lives;
  }

  // The target's fight zone: the points it reaches through every point but the stones that
  // live unconditionally (unconditional_life.h). Those stones can never be taken off, so a
  // move beyond them changes nothing of the strings in the zone: their liberties are in it.
  struct Zone {
    std::vector<int> points;    // its empty points
    int size = 0;               // its points, stones too
    bool living_friend = false; // a stone of the target's colour that lives borders it
    std::vector<int> by_reading; // a stone of each wall that lives by reading alone
    // Shut: the target cannot leave the zone, nor join a living friend; it lives there or not
    // at all.
    bool shut() const { return !living_friend; }
    bool read_in_full() const { return size <= kClosedArea || shut(); }
  };

  // A fresh mark for a walk over the board: a point is marked when its entry holds it.
  std::uint32_t next_mark() const {
    if (++mark_ == 0) {
      marked_.fill(0);
      mark_ = 1;
    }
    return mark_;
  }

  // Whether the target reaches more than `most` points through empty points and its own
  // stones alone. Those points are in its fight zone whatever lives: a walk that does not
  // ask what lives, for open ground.
  bool reaches_more_than(const ProblemBoard& b, int most) const {
    const std::uint32_t mark = next_mark();
    int top = 0;
    walk_[static_cast<std::size_t>(top++)] = target;
    marked_[static_cast<std::size_t>(target)] = mark;
    for (int count = 1; top > 0;) {
      const int at = walk_[static_cast<std::size_t>(--top)];
      const bool stone = b.at(at) != 0;
      for (const int step : kSteps) {
        const int n = at + step;
        const std::int8_t c = b.at(n);
        // From a stone of the target the walk goes on to its own stones; from an empty point
        // to empty points only (another string of its colour is not its own).
        if ((c != 0 && (!stone || c != defender)) || marked_[static_cast<std::size_t>(n)] == mark) continue;
        marked_[static_cast<std::size_t>(n)] = mark;
        walk_[static_cast<std::size_t>(top++)] = n;
        if (++count > most) return true;
      }
    }
    return false;
  }

  // The points the target reaches through every point but the stones `wall` says stand
  // (the target's own stones always pass), at most `most` of them: false where there are
  // more. Those points go to `reached`.
  template <typename Wall>
  bool reach(const ProblemBoard& b, int most, Wall wall, std::vector<int>& reached) const {
    const std::uint32_t mark = next_mark();
    reached = b.string_at(target);
    for (const int s : reached) marked_[static_cast<std::size_t>(s)] = mark;
    for (std::size_t k = 0; k < reached.size(); ++k)
      for (const int step : kSteps) {
        const int n = reached[k] + step;
        if (marked_[static_cast<std::size_t>(n)] == mark || b.at(n) == kBorder) continue;
        marked_[static_cast<std::size_t>(n)] = mark;
        if (b.at(n) != 0 && wall(n)) continue;
        reached.push_back(n);
        if (static_cast<int>(reached.size()) > most) return false;
      }
    return true;
  }

  // The fight zone of the target on `b`, where it holds kShutIn points or fewer; false for a
  // larger one.
  bool fight_zone(const ProblemBoard& b, Zone& zone, std::vector<int>* points = nullptr) const {
    // In open ground the empty points around the target alone are too many for a zone.
    if (reaches_more_than(b, kShutIn)) return false;
    std::vector<int> own;
    std::vector<int>& reached = points != nullptr ? *points : own;
    // What is known of each string's life: 0 not asked yet, 1 may live (the quick tests),
    // 2 cannot, 3 lives unconditionally or is strong, 4 may but does not, 5 lives by reading
    // its eye space.
    std::array<std::int8_t, kCells> life{};
    const auto mark = [&](int at, std::int8_t known) {
      for (const int s : b.string_at(at)) life[static_cast<std::size_t>(s)] = known;
    };
    const auto may = [&](int at) {
      std::int8_t& m = life[static_cast<std::size_t>(at)];
      if (m == 0) {
        std::vector<int> eyes;
        if (strong(b, at))  // a wall, never taken: the zone stops at it
          mark(at, 3);
        else
          mark(at, may_live_unconditionally(b, at) || eye_space_of(b, at, eyes) >= 2 ? 1 : 2);
      }
      return m != 2;
    };
    // Without the strings that may live (quick tests that every living string passes) the
    // target reaches no more than its zone.
    if (!reach(b, kShutIn, may, reached)) return false;
    // Only the strings the walk meets are asked whether they live, each once: the few walls
    // and groups around a pocket, not every string of the board.
    const auto lives = [&](int at) {
      if (!may(at)) return false;
      std::int8_t& m = life[static_cast<std::size_t>(at)];
      if (m == 1) {
        if (may_live_unconditionally(b, at) && lives_unconditionally(b, at)) {
          mark(at, 3);
        } else if (lives_by_reading(b, at, b.at(at))) {
          mark(at, 5);
          zone.by_reading.push_back(at);
        } else {
          mark(at, 4);
        }
      }
      return m == 3 || m == 5;
    };
    if (!reach(b, kShutIn, lives, reached)) return false;
    zone.size = static_cast<int>(reached.size());
    for (const int at : reached) {
      if (b.at(at) == 0) zone.points.push_back(at);
      for (const int step : kSteps)
        if (b.at(at + step) == defender && lives(at + step)) zone.living_friend = true;
    }
    return true;
  }

  // Whether `colour`'s move on `at` lies beyond the target's fight zone, read in full, and
  // does no more than a pass would: the point is outside the zone (so next to none of its
  // points: the zone holds every empty point next to one of its own), the move touches no
  // stone of its colour and takes none. Touching none of its own, it lies in no region vital
  // to a living string of its colour (every empty point of such a region is that string's
  // liberty), so every living string lives on, the zone is the same, and nothing in it can
  // tell the move from a pass.
  bool beyond_fight(const ProblemBoard& b, int at, std::int8_t colour) const {
    if (b.at(at) != 0 || b.at(target) != defender) return false;
    Zone zone;
    if (!fight_zone(b, zone) || !zone.read_in_full()) return false;
    if (std::find(zone.points.begin(), zone.points.end(), at) != zone.points.end()) return false;
    // A point of the eye space of a wall that lives by reading alone is a threat to its life,
    // which its side answers there: no pass.
    for (const int wall : zone.by_reading) {
      std::vector<int> eyes;
      eye_space_of(b, wall, eyes);
      if (std::find(eyes.begin(), eyes.end(), at) != eyes.end()) return false;
    }
    for (const int step : kSteps) {
      const std::int8_t c = b.at(at + step);
      if (c == colour || (c == -colour && b.liberties(at + step) <= 1)) return false;
      // A move that takes a liberty of a strong string is read, where a line in the zone may
      // then bring the string short: the moves read in the zone take only its liberties
      // there, so it is no more than a pass where more than kStrongShort stay beyond the zone.
      if (c == -colour && strong(b, at + step)) {
        std::vector<int> libs;
        b.liberties(at + step, &libs);
        const auto beyond = std::count_if(libs.begin(), libs.end(), [&](int l) {
          return l != at && std::find(zone.points.begin(), zone.points.end(), l) == zone.points.end();
        });
        if (beyond <= kStrongShort) return false;
      }
    }
    return true;
  }

  // A point of the region away from the seed is played on only near the fight.
  bool in_play(const ProblemBoard& b, int at) const {
    return b.at(at) == 0 && (in_seed[static_cast<std::size_t>(at)] || near_the_fight(b, at, defender));
  }

  // A node of the proof tree: a position reached by `move` (kPass for a pass) from its
  // parent, with its proof and disproof numbers: the fewest positions still to settle to
  // show the attacker takes the target from here (proof) or cannot (disproof). A move that
  // loses at once for its mover is left out of its parent's children; one that wins at
  // once settles the parent without children.
  struct Node {
    std::int32_t parent;
    std::int32_t first_child = -1;
    std::int16_t children = 0;
    std::int16_t move;
    std::int16_t ko_ban = 0;  // the point the side to move here may not retake
    bool passed = false;      // reached by a pass
    bool on_cycle = false;    // a win of the side that is not the reader that rests on a repetition
    std::int16_t stones = kNoPosition;  // the stones of its position (none for a pass: no new position)
    // A win of the reader: the fewest stones on a position of its proof. Where the other side
    // moves, while the node is open: those of the moves left out as lost.
    std::int16_t fewest = kNoPosition;
    std::uint32_t proof = 1;
    std::uint32_t disproof = 1;
    std::int16_t target = 0;  // a stone of the target's string (a retake moves it to the retake's point)
  };
  static constexpr int kPass = -1;
  static constexpr std::uint32_t kInfinite = 1u << 30;

  static std::uint32_t add_numbers(std::uint32_t a, std::uint32_t b) { return std::min(kInfinite, a + b); }
  static bool is_settled(const Node& n) { return n.proof == 0 || n.disproof == 0; }

  void settle(Node& n, bool attacker_wins) {
    n.proof = attacker_wins ? 0 : kInfinite;
    n.disproof = attacker_wins ? kInfinite : 0;
  }

  // The key of a position of the current target (`target`).
  std::uint64_t key(const ProblemBoard& b, std::int8_t to_move, bool passed, int ko_ban) const {
    return b.hash() ^ mix(0x51ED2701ULL + (static_cast<std::uint64_t>(target) << 12) +
                          static_cast<std::uint64_t>(ko_ban) * 4 + (to_move == 1 ? 1 : 0) + (passed ? 2 : 0));
  }

  // A settled position's result, kept for every line to it where it holds there too. The
  // value of a position may depend on the line to it, since a move back to a position of
  // the line is a repetition, which goes against the reader:
  //   - a win of the side that is not the reader is kept where its proof rests on no
  //     repetition: on another line, repetitions can only take moves from the reader or give
  //     the other side wins;
  //   - a win of the reader never rests on a repetition, but on another line a position of
  //     its proof could be one of the line's (the other side moving back to it wins there).
  //     It holds on every line whose positions all have fewer stones than any position of
  //     the proof (`fewest`): none of them can be one of the proof's. Stones come one a move
  //     and go only by captures, so the line to a position has fewer stones than the
  //     positions after it but where a capture took some.
  void keep(std::uint64_t at_key, bool attacker_wins, bool on_cycle, int fewest) {
    if (attacker_wins == reader_attacks) settled.keep(at_key, {attacker_wins, fewest});
    else if (!on_cycle) settled.keep(at_key, {attacker_wins, kNoPosition});
  }

  // The result kept for a position reached on a line whose positions have at most
  // `line_most` stones, where it holds on that line.
  std::optional<Settled> known(std::uint64_t at_key, int line_most) const {
    const std::optional<Settled> s = settled.find(at_key);
    if (s && s->attacker_wins == reader_attacks && s->fewest <= line_most) return std::nullopt;
    return s;
  }

  // The fewest stones on a position of the reader's proof through a child: its own position
  // and those of its proof.
  static int through(const Node& child) { return std::min<int>(child.stones, child.fewest); }

  // The proof and disproof numbers of an expanded node from its children: the attacker
  // needs one child proved where it moves and every child where the defender moves. A node
  // settled when it was expanded keeps what it was given.
  void update(Node& n, bool attacker_to_move, std::uint64_t at_key) {
    if (n.children == 0) return;
    std::uint32_t proof = attacker_to_move ? kInfinite : 0;
    std::uint32_t disproof = attacker_to_move ? 0 : kInfinite;
    for (int c = n.first_child; c < n.first_child + n.children; ++c) {
      const Node& child = nodes[static_cast<std::size_t>(c)];
      if (attacker_to_move) {
        proof = std::min(proof, child.proof);
        disproof = add_numbers(disproof, child.disproof);
      } else {
        proof = add_numbers(proof, child.proof);
        disproof = std::min(disproof, child.disproof);
      }
    }
    n.proof = proof;
    n.disproof = disproof;
    if (!is_settled(n)) return;
    // Settled: by one child (the mover's win) or by all of them (the other side's, together
    // with the moves left out as lost).
    const bool attacker_wins = proof == 0;
    const bool by_one = attacker_wins == attacker_to_move;
    bool on_cycle = by_one ? true : n.on_cycle;
    int fewest = by_one ? -1 : n.fewest;
    for (int c = n.first_child; c < n.first_child + n.children; ++c) {
      const Node& child = nodes[static_cast<std::size_t>(c)];
      const bool wins = attacker_wins ? child.proof == 0 : child.disproof == 0;
      if (by_one && wins) {
        on_cycle = on_cycle && child.on_cycle;
        fewest = std::max(fewest, through(child));  // the proof through the child that keeps most
      }
      if (!by_one) {
        on_cycle = on_cycle || child.on_cycle;
        fewest = std::min(fewest, through(child));
      }
    }
    n.on_cycle = on_cycle;
    n.fewest = static_cast<std::int16_t>(std::clamp(fewest, 0, kNoPosition));
    keep(at_key, attacker_wins, on_cycle, n.fewest);
  }

  // The children of the node at `at`, which stands on `board` with `to_move` to play: each
  // legal move of the chase and the pass. `line_most` is the most stones on a position of the
  // line to it, this one included; `line_attackers` the most of the attacker's stones.
  void expand(int at, std::int8_t to_move, std::uint64_t at_key, int line_most, int line_attackers) {
    const bool attacker = to_move != defender;
    // The attacker has just taken the target, and the defender may take a point of it back
    // at once (retakes): those are its only moves; any other, or a pass, lets the capture
    // stand.
    const bool off = board.at(target) != defender;
    if (!off && joins_strong(board)) {
      // Joined to a strong string of its colour (the retake's stone, or the start): out.
      if (positions + 1 > limit) throw OverLimit{};
      ++positions;
      Node& n = nodes[static_cast<std::size_t>(at)];
      settle(n, false);
      keep(at_key, false, false, kNoPosition);
      return;
    }
    if (!off && board.liberties(target) >= 2 && lives_unconditionally(board, target) &&
        (reader_attacks || line_attackers <= board.stones(static_cast<std::int8_t>(-defender)))) {
      // Two eyes the attacker cannot fill: out for good, whoever is to play. The defender
      // passing from here on cannot lose: no attacker's move takes the target, and the
      // attacker's stones only grow, so the chase ends when both pass with the target
      // standing, or by a repetition. A repetition goes against the attacker where it reads
      // its goal; where the defender reads, none comes while no position of the line had
      // more of the attacker's stones than this one (each position after it has more). The
      // first holds on every line; the second only on lines like this one, and the positions
      // it would pass through are not counted: it is kept for the start of a question alone.
      if (positions + 1 > limit) throw OverLimit{};
      ++positions;
      Node& n = nodes[static_cast<std::size_t>(at)];
      settle(n, false);
      n.fewest = reader_attacks ? kNoPosition : 0;
      keep(at_key, false, false, n.fewest);
      return;
    }
    std::vector<int> points;
    if (!off) candidates(board, to_move, points);
    else if (!attacker) points = retakes(previous, board);
    const Node leaf = nodes[static_cast<std::size_t>(at)];
    const int node_target = target;
    const int banned = to_move == reader ? leaf.ko_ban : 0;  // the other side retakes every ko
    std::vector<Node> children;
    bool lost_on_cycle = false;  // a move left out as lost by a repetition
    bool won_on_cycle = false;   // the move that won was one by a repetition
    int fewest_lost = kNoPosition;  // the reader's proofs of the moves left out as lost
    int fewest_won = kNoPosition;   // the reader's proof of the move that won
    // The mover's move settled at once: a win settles the node, a loss is left out. `on_cycle`
    // a repetition decided it; `fewest` the stones of the reader's proof through it.
    const auto settled_move = [&](bool attacker_wins, bool on_cycle, int fewest) {
      if (attacker_wins == attacker) {
        won_on_cycle = on_cycle;
        fewest_won = fewest;
        return true;
      }
      lost_on_cycle = lost_on_cycle || on_cycle;
      fewest_lost = std::min(fewest_lost, fewest);
      return false;
    };
    bool wins = false;
    long examined = 1;
    for (std::size_t i = 0; i < points.size() && !wins; ++i) {
      const int m = points[i];
      if (m == banned) continue;
      ProblemBoard after = board;
      if (!after.play(ProblemBoard::point(m), to_move)) continue;
      ++examined;
      check_strong(after, m);
      // A retake moves the target onto its point.
      target = off ? m : node_target;
      line_moves.push_back(m);
      const bool taken = after.at(target) != defender;
      const int libs = taken ? 0 : after.liberties(target);
      const int ban = -to_move == reader && !taken ? after.ko_point_after(m, to_move) : 0;
      // A capture, or the target joined to a group that lives or to a strong string, ends the
      // chase before any repetition is asked.
      if (taken && !retaken(board, after)) {
        wins = settled_move(true, false, kNoPosition);
      } else if (!attacker && joins_strong(after)) {
        wins = settled_move(false, false, kNoPosition);
      } else if (!off && !attacker &&
                 (joins_living(board, after, m) || (joins_friend(board, m) && lives_by_reading(after)))) {
        wins = settled_move(false, false, kNoPosition);
      } else if (const auto r = std::find(path.begin(), path.end(), after.hash()); r != path.end()) {
        // A repetition: the side free to retake has retaken a ko, or several kos turn
        // round; nobody gives way, and the reader has not reached its goal. A ko taken and
        // retaken at once brings back the position before the capture, which is on every
        // line to the capture. A target that lives unconditionally is out first, whatever
        // comes back.
        const bool every_line = off && path.size() >= 2 && r == path.end() - 2;
        if (!taken && libs >= 2 && lives_unconditionally(after, target))
          wins = settled_move(false, false, kNoPosition);
        else
          wins = settled_move(reader == defender, !every_line, kNoPosition);
      } else if (!attacker && libs == 1 && !attacker_barred(after, ban) && takes_for_good(after)) {
        // The defender left the target in atari: it is taken at once. The attacker reads
        // every liberty of the target, the last one is no suicide since it takes the target,
        // the ko ban is the only point barred, and the capture ends the chase (it is no ko
        // the defender retakes): the child would find this move first and win by it. The
        // position after the move is one of the proof.
        wins = settled_move(true, false, after.stones());
      } else if (const auto k = known(key(after, static_cast<std::int8_t>(-to_move), false, ban), line_most)) {
        wins = settled_move(k->attacker_wins, false, std::min(after.stones(), k->fewest));
      } else {
        Node child{at, -1, 0, static_cast<std::int16_t>(m), static_cast<std::int16_t>(ban)};
        child.stones = static_cast<std::int16_t>(after.stones());
        child.target = static_cast<std::int16_t>(target);
        // Fewer liberties, nearer a capture; more, nearer the way out (a guess that orders
        // the reading; only a group that lives or two passes get the target out). A capture
        // the defender may take back is read as one liberty.
        child.proof = static_cast<std::uint32_t>(std::max(1, libs));
        child.disproof = static_cast<std::uint32_t>(std::max(1, kManyLiberties - libs));
        children.push_back(child);
      }
      line_moves.pop_back();
    }
    target = node_target;
    if (!wins && !off) {
      // Two passes in a row end the chase with the target standing.
      if (leaf.passed) {
        wins = settled_move(false, false, kNoPosition);
      } else if (const auto k = known(key(board, static_cast<std::int8_t>(-to_move), true, 0), line_most)) {
        wins = settled_move(k->attacker_wins, false, k->fewest);
      } else {
        Node pass{at, -1, 0, kPass};
        pass.passed = true;
        pass.target = static_cast<std::int16_t>(target);
        children.push_back(pass);
      }
    }
    if (positions + examined > limit) throw OverLimit{};
    positions += examined;
    Node& n = nodes[static_cast<std::size_t>(at)];
    if (wins || children.empty()) {
      // Won at once, or every move lost: settled here.
      const bool attacker_wins = wins == attacker;
      settle(n, attacker_wins);
      n.on_cycle = wins ? won_on_cycle : lost_on_cycle;
      n.fewest = static_cast<std::int16_t>(wins ? fewest_won : fewest_lost);
      keep(at_key, attacker_wins, n.on_cycle, n.fewest);
      return;
    }
    n.on_cycle = lost_on_cycle;
    n.fewest = static_cast<std::int16_t>(fewest_lost);
    n.first_child = static_cast<std::int32_t>(nodes.size());
    n.children = static_cast<std::int16_t>(children.size());
    nodes.insert(nodes.end(), children.begin(), children.end());
  }

  // Whether the attacker takes the target from `start` with `to_move` to play, the side
  // that is not the reader free to retake any ko: a proof-number search, which expands the
  // position that settles the question soonest, however deep it lies (a ladder across the
  // board is a narrow line, an escape a short one).
  // `before`, where given, is the position before the last move, on the line read.
  bool attacker_wins(const ProblemBoard& start, std::int8_t to_move, const ProblemBoard* before) {
    target = origin;
    line_moves.clear();
    check_strong(start, kPass);
    // The target taken, the attacker to play: the defender did not take the point back.
    if (start.at(target) != defender && to_move != defender) return true;
    const std::uint64_t start_key = key(start, to_move, false, 0);
    // Whatever is kept holds where no position comes before the start; a win of the reader
    // kept holds where the position before has fewer stones than each position of its proof.
    if (const auto k = known(start_key, before != nullptr ? before->stones() : -1)) return k->attacker_wins;
    // The attacker to play on a target whose group lives by reading: out (lives_by_reading),
    // where no position before comes back: none is given, or the last move's stone is the
    // target's, which goes only with the whole string.
    if (to_move != defender && start.at(target) == defender && (before == nullptr || last_move_of_target(*before, start)) &&
        lives_by_reading(start))
      return false;
    nodes.clear();
    nodes.push_back(Node{-1, -1, 0, kPass});
    nodes.front().target = static_cast<std::int16_t>(origin);
    std::vector<int> line;             // the nodes from the start to the one expanded
    std::vector<std::uint64_t> keys;   // and their keys
    while (!is_settled(nodes.front())) {
      // Down to the most proving position, the board played along.
      board = start;
      previous = before != nullptr ? *before : start;
      target = origin;
      line_moves.clear();
      path.clear();
      if (before != nullptr) path.push_back(before->hash());
      path.push_back(board.hash());
      line.assign(1, 0);
      keys.assign(1, start_key);
      int line_most = std::max(board.stones(), before != nullptr ? before->stones() : 0);
      int line_attackers = board.stones(static_cast<std::int8_t>(-defender));
      if (before != nullptr) line_attackers = std::max(line_attackers, before->stones(static_cast<std::int8_t>(-defender)));
      int at = 0;
      std::int8_t mover = to_move;
      while (nodes[static_cast<std::size_t>(at)].children > 0) {
        const Node& n = nodes[static_cast<std::size_t>(at)];
        const bool attacker = mover != defender;
        int best = n.first_child;
        for (int c = n.first_child; c < n.first_child + n.children; ++c) {
          const Node& child = nodes[static_cast<std::size_t>(c)];
          const Node& b = nodes[static_cast<std::size_t>(best)];
          if (attacker ? child.proof < b.proof : child.disproof < b.disproof) best = c;
        }
        at = best;
        const Node& next = nodes[static_cast<std::size_t>(at)];
        previous = board;
        if (next.move != kPass) board.play(ProblemBoard::point(next.move), mover);
        target = next.target;
        line_moves.push_back(next.move);
        mover = static_cast<std::int8_t>(-mover);
        path.push_back(board.hash());
        line.push_back(at);
        keys.push_back(key(board, mover, next.passed, next.ko_ban));
        line_most = std::max(line_most, board.stones());
        line_attackers = std::max(line_attackers, board.stones(static_cast<std::int8_t>(-defender)));
      }
      expand(at, mover, keys.back(), line_most, line_attackers);
      // Back up to the start.
      for (std::size_t k = line.size(); k-- > 0;) {
        update(nodes[static_cast<std::size_t>(line[k])], mover != defender, keys[k]);
        mover = static_cast<std::int8_t>(-mover);
      }
    }
    return nodes.front().proof == 0;
  }

  // Whether the attacker takes the target from `start`, or nothing when `allowed`
  // positions do not settle it.
  std::optional<bool> proof(const ProblemBoard& start, std::int8_t to_move, long allowed, const ProblemBoard* before) {
    limit = positions + allowed;
    try {
      return attacker_wins(start, to_move, before);
    } catch (const OverLimit&) {
      return std::nullopt;
    }
  }

  const int origin;  // the question's target
  int target;        // a stone of the target's string on the position read (a retake moves it)
  const std::int8_t defender;
  const std::int8_t reader;  // the side barred from retaking a ko at once
  const bool reader_attacks = reader != defender;
  long limit = 0;  // the positions the question being read may reach
  struct OverLimit {};
  long positions = 0;
  std::vector<int> region;
  std::array<bool, kCells> in_seed{};
  ProblemBoard board;
  ProblemBoard previous;  // the position before the last move to `board`
  std::vector<int> line_moves;  // the moves from the start to the one expanded (kPass a pass)
  std::vector<int> strong_points;  // the points named strong
  std::array<std::int8_t, kCells> strong_colour{};  // the colour named strong on each
  std::vector<std::uint64_t> path;  // the positions from the start to the one expanded
  // The proof tree, grown a node at a time: chunks, never moved, so that a reading of tens of
  // millions of positions takes its nodes' room and no more.
  std::deque<Node> nodes;
  SettledTable settled;  // positions settled on every path, kept from question to question
  mutable std::unordered_map<std::uint64_t, bool> life_verdicts;  // lives_by_reading, by the eye space and its owner
  mutable std::unordered_set<std::uint64_t> too_hard;  // the groups whose reading spent its budget
  // The walks over the board: their marks and the points still to visit.
  mutable std::array<std::uint32_t, kCells> marked_{};
  mutable std::uint32_t mark_ = 0;
  mutable std::array<int, kCells> walk_{};
};

ChaseSolver::ChaseSolver(const ChaseQuestion& question) : search_(std::make_unique<Search>(question)) {}

ChaseSolver::~ChaseSolver() = default;

std::vector<PointXY> ChaseSolver::moves(const ProblemBoard& board) const {
  search_->target = search_->origin;
  std::vector<int> at;
  if (board.at(search_->target) != search_->defender) return {};
  search_->candidates(board, 1, at);
  return first_moves(board, std::move(at), search_->region);
}

std::optional<bool> ChaseSolver::takes(const ProblemBoard& board, std::int8_t to_move, long allowed,
                                       const ProblemBoard* before) {
  return search_->proof(board, to_move, allowed, before);
}

bool ChaseSolver::beyond_fight(const ProblemBoard& board, PointXY move, std::int8_t colour) const {
  search_->target = search_->origin;
  return search_->beyond_fight(board, ProblemBoard::index(move), colour);
}

bool ChaseSolver::in_pocket(const ProblemBoard& board) const {
  Search& s = *search_;
  s.target = s.origin;
  Search::Zone zone;
  return board.at(s.target) == s.defender && s.fight_zone(board, zone) && zone.read_in_full() &&
         static_cast<int>(zone.points.size()) <= kPocketPoints;
}

long ChaseSolver::positions() const { return search_->positions; }

}  // namespace orv::content
