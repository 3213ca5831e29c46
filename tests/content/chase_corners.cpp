#include "tests/content/chase_corners.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "tools/content/chase_solver.h"

namespace orv::test {
namespace {

using content::ProblemBoard;

PointXY point_at(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

bool is_pocket(Walls walls) { return walls != Walls::attacker_all_round && walls != Walls::defender_below && walls != Walls::attacker_below; }

bool on_board(int x, int y) { return x >= 1 && x <= 19 && y >= 1 && y <= 19; }

// The eye space of the group beside a pocket that lives by one, empty.
bool in_big_eye(Walls walls, int x, int y) {
  if (walls == Walls::friend_big_eye || walls == Walls::attacker_big_eye) return y == 1 && x >= 11 && x <= 16;
  if (walls == Walls::friend_corner_eye || walls == Walls::attacker_corner_eye) return y <= 2 && x >= 16;
  return false;
}

bool big_eye_layout(Walls walls) {
  return walls == Walls::friend_big_eye || walls == Walls::friend_corner_eye || walls == Walls::attacker_big_eye ||
         walls == Walls::attacker_corner_eye;
}

// Whether (x, y) outside the corner stands beside it: the strip along the edge next to it (the
// first two lines beside a pocket, the corner's height beside a small corner).
bool beside(const Corner& c, int x, int y) { return x > c.width && y <= (is_pocket(c.walls) ? 2 : c.height); }

// The colour of the wall or group at (x, y) outside the corner.
std::int8_t wall_colour(const Corner& c, int x, int y, std::int8_t defender) {
  const auto attacker = static_cast<std::int8_t>(-defender);
  switch (c.walls) {
    case Walls::attacker_all_round:
    case Walls::attacker_beside:
    case Walls::attacker_big_eye:
    case Walls::attacker_corner_eye:
    case Walls::strong_pocket:  // walled by its strong stones instead (random_strong_pocket)
      return attacker;
    case Walls::defender_below:
      return beside(c, x, y) || y <= c.height ? attacker : defender;
    case Walls::attacker_below:
      return beside(c, x, y) || y <= c.height ? defender : attacker;
    case Walls::friend_beside:
    case Walls::friend_big_eye:
      return beside(c, x, y) ? defender : attacker;
    case Walls::friend_corner_eye:  // the group's stones close its corner below too
      return beside(c, x, y) || (y == 3 && x >= 15) ? defender : attacker;
  }
  return attacker;
}

// The eyes of the walls and groups: far from every corner read here, inside the strip beside
// the corner (on the first line beside a pocket, from its third point on, every second
// point; on the second line of columns 9 to 17 beside a small corner) and inside the part
// below it. Each wall or group is one string with at least four one-point eyes: it cannot be
// taken whatever is played in the corner, so the only moves that matter are the corner's
// points. A group that lives by its eye space has that alone, and its eye space is read with
// the corner.
bool is_eye(const Corner& c, int x, int y) {
  if (beside(c, x, y)) {
    if (big_eye_layout(c.walls)) return in_big_eye(c.walls, x, y);
    if (is_pocket(c.walls)) return y == 1 && x >= c.width + 3 && x <= 17 && (x - c.width) % 2 == 1;
    return y == 2 && x >= 9 && x % 2 == 1;
  }
  // The attacker's group that lives by its eye space is the whole wall, one string with no
  // other eye.
  if (c.walls == Walls::attacker_big_eye || c.walls == Walls::attacker_corner_eye) return false;
  return y >= 10 && y <= 16 && y % 3 == 1 && x >= 3 && x <= 17 && x % 3 == 0;
}

// The corner's points and its walls, empty inside.
Corner walled_corner(int width, int height, Walls walls, std::int8_t defender) {
  Corner c;
  c.width = width;
  c.height = height;
  c.walls = walls;
  for (int y = 1; y <= 19; ++y)
    for (int x = 1; x <= 19; ++x) {
      if (x <= width && y <= height)
        c.area.push_back(ProblemBoard::index(point_at(x, y)));
      else if (!is_eye(c, x, y))
        c.board.put(point_at(x, y), wall_colour(c, x, y, defender));
      else if (in_big_eye(walls, x, y))
        c.eye.push_back(ProblemBoard::index(point_at(x, y)));
    }
  c.area.insert(c.area.end(), c.eye.begin(), c.eye.end());
  return c;
}

// Stones put at random on the corner's points (not in a group's eye space), the target one of
// the defender's; false when a string is left without liberties.
bool put_stones(Corner& c, std::int8_t defender, int stones, std::mt19937& random) {
  const std::size_t points = c.area.size() - c.eye.size();
  c.target = c.area[random() % points];
  c.board.put(ProblemBoard::point(c.target), defender);
  for (int s = 0; s < stones; ++s) {
    const int at = c.area[random() % points];
    if (c.board.at(at) == 0) c.board.put(ProblemBoard::point(at), random() % 2 == 0 ? 1 : -1);
  }
  return std::none_of(c.area.begin(), c.area.end(),
                      [&](int at) { return c.board.at(at) != 0 && c.board.liberties(at) == 0; });
}

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

std::optional<Corner> random_corner(std::mt19937& random) {
  constexpr int kSizes[3][2] = {{3, 3}, {4, 3}, {3, 4}};
  const int* const size = kSizes[random() % 3];
  const std::int8_t defender = random() % 2 == 0 ? 1 : -1;
  Corner c = walled_corner(size[0], size[1], static_cast<Walls>(random() % 3), defender);
  c.reader = random() % 2 == 0 ? defender : static_cast<std::int8_t>(-defender);
  if (!put_stones(c, defender, 3 + static_cast<int>(random() % 4), random)) return std::nullopt;
  return c;
}

std::optional<Corner> random_pocket(std::mt19937& random, bool big_eyes) {
  // Beside a group that lives by its eye space the eye space is read too: the pocket is
  // smaller, four by three points, so that the plain search reads it within its limit.
  const int width = big_eyes ? 4 : random() % 2 == 0 ? 5 : 6;
  // A capture (the target White) or an escape (the target Black), Black's goal read.
  const std::int8_t defender = random() % 2 == 0 ? 1 : -1;
  constexpr Walls kBigEyes[] = {Walls::friend_big_eye, Walls::friend_corner_eye, Walls::attacker_big_eye,
                                Walls::attacker_corner_eye};
  const Walls walls = big_eyes ? kBigEyes[random() % 4] : random() % 4 == 0 ? Walls::attacker_beside : Walls::friend_beside;
  Corner c = walled_corner(width, 3, walls, defender);
  c.reader = 1;
  if (!put_stones(c, defender, (big_eyes ? 5 : 7) + static_cast<int>(random() % 5), random)) return std::nullopt;
  return c;
}

std::optional<Corner> random_strong_pocket(std::mt19937& random, bool wide) {
  Corner c;
  c.walls = Walls::strong_pocket;
  c.reader = 1;
  do {
    c.width = 2 + static_cast<int>(random() % (wide ? 5 : 4));
    c.height = 2 + static_cast<int>(random() % (wide ? 4 : 3));
  } while (wide ? c.width * c.height < 14 || c.width * c.height > 20 : c.width * c.height < 6 || c.width * c.height > 16);
  const int where = wide ? 0 : static_cast<int>(random() % 3);  // the corner, the side, the centre
  c.left = where == 0 ? 1 : 6 + static_cast<int>(random() % 4);
  c.top = where == 2 ? 7 + static_cast<int>(random() % 3) : 1;
  const auto in_pocket = [&](int x, int y) {
    return x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
  };
  for (int y = c.top; y < c.top + c.height; ++y)
    for (int x = c.left; x < c.left + c.width; ++x) c.area.push_back(ProblemBoard::index(point_at(x, y)));
  // The ring round the pocket, in order along it, in runs of one side's stones.
  std::vector<int> ring;
  const int x1 = c.left - 1, x2 = c.left + c.width, y1 = c.top - 1, y2 = c.top + c.height;
  for (int x = x1; x < x2; ++x) ring.push_back(ProblemBoard::index(point_at(x, y1)));
  for (int y = y1; y < y2; ++y) ring.push_back(ProblemBoard::index(point_at(x2, y)));
  for (int x = x2; x > x1; --x) ring.push_back(ProblemBoard::index(point_at(x, y2)));
  for (int y = y2; y > y1; --y) ring.push_back(ProblemBoard::index(point_at(x1, y)));
  std::int8_t colour = random() % 2 == 0 ? 1 : -1;
  int run = 0;
  for (const int at : ring) {
    const PointXY p = ProblemBoard::point(at);
    if (!on_board(p.x, p.y)) continue;
    if (run-- <= 0) {
      run = 1 + static_cast<int>(random() % 5);
      colour = random() % 2 == 0 ? 1 : -1;
    }
    c.board.put(p, colour);
    c.strong.push_back(at);
  }
  // Three liberties or more outside the pocket for every wall string: a stone of its side on
  // one of them, beyond the ring, where it has fewer.
  const auto outside_liberties = [&](int at, std::vector<int>& out) {
    out.clear();
    std::vector<int> l;
    c.board.liberties(at, &l);
    for (const int x : l)
      if (!in_pocket(ProblemBoard::point(x).x, ProblemBoard::point(x).y)) out.push_back(x);
    return static_cast<int>(out.size());
  };
  std::vector<int> l;
  for (std::size_t k = 0; k < c.strong.size(); ++k)
    for (int added = 0; outside_liberties(c.strong[k], l) < 3; ++added) {
      if (added == 4 || l.empty()) return std::nullopt;
      c.board.put(ProblemBoard::point(l[random() % l.size()]), c.board.at(c.strong[k]));
    }
  for (const int at : c.strong)  // a stone added beside one string may have taken another's
    if (outside_liberties(at, l) < 3) return std::nullopt;
  // The fight's stones, the target one of the defender's.
  const std::int8_t defender = random() % 2 == 0 ? 1 : -1;
  c.target = c.area[random() % c.area.size()];
  c.board.put(ProblemBoard::point(c.target), defender);
  const int stones = wide ? 1 + static_cast<int>(random() % 6) : 2 + static_cast<int>(random() % (c.area.size() / 2));
  for (int k = 0; k < stones; ++k) {
    const int at = c.area[random() % c.area.size()];
    if (c.board.at(at) == 0) c.board.put(ProblemBoard::point(at), random() % 2 == 0 ? 1 : -1);
  }
  for (const int at : c.area)
    if (c.board.at(at) != 0 && c.board.liberties(at) == 0) return std::nullopt;
  const auto empty = std::count_if(c.area.begin(), c.area.end(), [&](int at) { return c.board.at(at) == 0; });
  if (wide && (empty < 12 || empty > 16)) return std::nullopt;
  const std::vector<int> target_string = c.board.string_at(c.target);
  for (const int s : c.strong)
    if (std::find(target_string.begin(), target_string.end(), s) != target_string.end()) return std::nullopt;
  return c;
}

Corner drawn_strong_pocket(const std::vector<std::string>& rows, int left, int top, std::int8_t reader) {
  Corner c;
  c.walls = Walls::strong_pocket;
  c.reader = reader;
  int right = 0, bottom = 0;
  c.left = c.top = 20;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      const int x = left + static_cast<int>(k), y = top + static_cast<int>(r);
      const char ch = rows[r][k];
      const PointXY p = point_at(x, y);
      if (ch == 'x' || ch == 'o') {
        c.board.put(p, ch == 'x' ? 1 : -1);
        c.strong.push_back(ProblemBoard::index(p));
      }
      if (std::string(".XOBW").find(ch) == std::string::npos) continue;
      c.area.push_back(ProblemBoard::index(p));
      c.left = std::min(c.left, x), c.top = std::min(c.top, y);
      right = std::max(right, x), bottom = std::max(bottom, y);
      if (ch != '.') c.board.put(p, ch == 'X' || ch == 'B' ? 1 : -1);
      if (ch == 'B' || ch == 'W') c.target = ProblemBoard::index(p);
    }
  c.width = right - c.left + 1;
  c.height = bottom - c.top + 1;
  return c;
}

Corner drawn_corner(const std::vector<std::string>& rows, Walls walls, std::int8_t reader) {
  const int height = static_cast<int>(rows.size());
  const int width = height == 0 ? 0 : static_cast<int>(rows.front().size());
  std::int8_t defender = 0;
  for (const std::string& row : rows)
    for (const char ch : row)
      if (ch == 'B' || ch == 'W') defender = ch == 'B' ? 1 : -1;
  if (defender == 0) throw std::invalid_argument("a corner without its target B or W");
  Corner c = walled_corner(width, height, walls, defender);
  c.reader = reader;
  for (int y = 1; y <= height; ++y)
    for (int x = 1; x <= width; ++x) {
      const char ch = rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
      if (ch == 'B' || ch == 'W') c.target = ProblemBoard::index(point_at(x, y));
      if (ch != '.') c.board.put(point_at(x, y), ch == 'X' || ch == 'B' ? 1 : -1);
    }
  return c;
}

// The box of a strong pocket's rows: the pocket grown by five lines, within the board.
struct Box {
  int x1, y1, x2, y2;
};
Box strong_box(const Corner& c) {
  return {std::max(1, c.left - 5), std::max(1, c.top - 5), std::min(19, c.left + c.width + 4),
          std::min(19, c.top + c.height + 4)};
}

std::vector<std::string> corner_rows(const Corner& c) {
  std::vector<std::string> rows;
  if (c.walls == Walls::strong_pocket) {
    const Box box = strong_box(c);
    for (int y = box.y1; y <= box.y2; ++y) {
      std::string row;
      for (int x = box.x1; x <= box.x2; ++x) {
        const int at = ProblemBoard::index(point_at(x, y));
        const std::int8_t s = c.board.at(at);
        if (std::find(c.area.begin(), c.area.end(), at) == c.area.end())
          row += s == 1 ? 'x' : s == -1 ? 'o' : '-';
        else
          row += at == c.target ? (s == 1 ? 'B' : 'W') : s == 1 ? 'X' : s == -1 ? 'O' : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }
  for (int y = 1; y <= c.height; ++y) {
    std::string row;
    for (int x = 1; x <= c.width; ++x) {
      const int at = ProblemBoard::index(point_at(x, y));
      const std::int8_t s = c.board.at(at);
      row += at == c.target ? (s == 1 ? 'B' : 'W') : s == 1 ? 'X' : s == -1 ? 'O' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// A proof of the reader's win larger than this is not kept.
constexpr std::size_t kProofKept = 2048;
constexpr int kNoRepetition = 1 << 30;

using Positions = std::shared_ptr<const std::vector<std::uint64_t>>;  // sorted hashes

// What a position is worth on the line read, and what that rests on.
struct PlainSearch::Value {
  bool attacker_wins = false;
  // A win of the side that is not the reader: the lowest index on the line of a position a
  // repetition in its proof moved back to (kNoRepetition: none).
  int repeats = kNoRepetition;
  // A win of the reader: the positions of its proof, or null when too many to keep.
  Positions proof;
};

std::vector<std::string> board_rows(const Corner& c) {
  std::vector<std::string> rows;
  for (int y = 1; y <= 19; ++y) {
    std::string row;
    for (int x = 1; x <= 19; ++x) {
      const std::int8_t s = c.board.at(point_at(x, y));
      row += s == 1 ? 'X' : s == -1 ? 'O' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// The results known, by position, side to move, ko ban and pass.
struct PlainSearch::Table {
  struct Key {
    std::uint64_t position;
    int ban;
    bool black_to_move;
    bool passed;
    int target;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return static_cast<std::size_t>(mix(k.position ^ mix(static_cast<std::uint64_t>(k.ban) * 4 + (k.black_to_move ? 2 : 0) +
                                                            (k.passed ? 1 : 0) + (static_cast<std::uint64_t>(k.target) << 16))));
    }
  };
  struct Entry {
    bool attacker_wins;
    Positions proof;  // a win of the reader: the positions a line must not hold
  };
  std::unordered_map<Key, Entry, KeyHash> results;
};

PlainSearch::PlainSearch(const Corner& c, bool keep_results, long limit)
    : c_(c),
      defender_(c.board.at(c.target)),
      target_(c.target),
      in_corner_(ProblemBoard::kCells, false),
      keep_results_(keep_results),
      limit_(limit),
      known_(std::make_unique<Table>()) {
  for (const int at : c.area) in_corner_[static_cast<std::size_t>(at)] = true;
}

PlainSearch::~PlainSearch() = default;

bool PlainSearch::attacker_wins(std::int8_t to_move) { return attacker_wins(c_.board, to_move); }

bool PlainSearch::attacker_wins(const ProblemBoard& from, std::int8_t to_move, const ProblemBoard* before) {
  path_.clear();
  target_ = c_.target;
  if (before != nullptr) path_.push_back(before->hash());
  path_.push_back(from.hash());
  refuse_short_strong(from);
  if (from.at(c_.target) != defender_ && to_move != defender_) return true;
  if (from.at(c_.target) != defender_)
    return after_capture(from, before != nullptr ? before->string_at(c_.target) : std::vector<int>{c_.target}).attacker_wins;
  return value(from, to_move, false, 0).attacker_wins;
}

// Whether the target's string on `b` holds a strong stone: out.
bool PlainSearch::holds_strong(const ProblemBoard& b) const {
  if (c_.strong.empty() || b.at(target_) != defender_) return false;
  const std::vector<int> stones = b.string_at(target_);
  return std::any_of(c_.strong.begin(), c_.strong.end(),
                     [&](int s) { return std::find(stones.begin(), stones.end(), s) != stones.end(); });
}

// Throws StrongShort where a strong stone of the corner is gone from `b` or its string has
// two liberties or fewer.
void PlainSearch::refuse_short_strong(const ProblemBoard& b) const {
  for (const int s : c_.strong)
    if (b.at(s) != c_.board.at(s) || b.liberties(s) <= 2) throw StrongShort{};
}

// The target just taken off `b`, its stones on `captured`, the defender to play: its moves
// that count are those on a point the target stood on that take stones of the attacker (a
// ko, a snapback, on any stone of the target); the target is then the string on that point.
// Any other move lets the capture stand. Where the defender reads its own goal, a retake
// counts only where it leaves every point of the target the defender's again, and not where
// it is a ko it may not retake: the position before the capture would come back.
PlainSearch::Value PlainSearch::after_capture(const ProblemBoard& b, const std::vector<int>& captured) {
  const auto attacker = static_cast<std::int8_t>(-defender_);
  const bool reader_attacks = c_.reader != defender_;
  const int taken_target = target_;
  // The attacker's win over every retake: the reader's proof (the attacker reading), or the
  // lowest repetition it rests on (the defender reading). No retake: the capture stands, on
  // nothing.
  std::vector<std::uint64_t> proof;
  bool proof_kept = true;
  int repeats = kNoRepetition;
  for (const int p : captured) {
    ProblemBoard back = b;
    if (b.at(p) != 0 || !back.play(ProblemBoard::point(p), defender_) || back.stones(attacker) == b.stones(attacker))
      continue;
    refuse_short_strong(back);
    // The defender reading its own goal gets the target back only where every point it stood
    // on is its stone again: four stones lost for one retaken is no escape.
    if (!reader_attacks &&
        std::any_of(captured.begin(), captured.end(), [&](int at) { return back.at(at) != defender_; }))
      continue;
    const bool ko = path_.size() >= 2 && back.hash() == path_[path_.size() - 2];
    if (ko && !reader_attacks) continue;
    Value v;
    if (const auto it = std::find(path_.begin(), path_.end(), back.hash()); it != path_.end()) {
      v = {!reader_attacks, static_cast<int>(it - path_.begin()), nullptr};
    } else {
      path_.push_back(back.hash());
      target_ = p;
      v = value(back, attacker, false, 0);
      target_ = taken_target;
      path_.pop_back();
    }
    const bool readers_win = v.attacker_wins == reader_attacks;
    if (!v.attacker_wins) {  // the retake gets the target back: the defender's choice
      if (readers_win && v.proof) {
        auto with_back = std::make_shared<std::vector<std::uint64_t>>(*v.proof);
        with_back->insert(std::upper_bound(with_back->begin(), with_back->end(), back.hash()), back.hash());
        v.proof = std::move(with_back);
      }
      return v;
    }
    if (readers_win) {
      if (!v.proof) {
        proof_kept = false;
        continue;
      }
      std::vector<std::uint64_t> joined;
      std::set_union(proof.begin(), proof.end(), v.proof->begin(), v.proof->end(), std::back_inserter(joined));
      if (!std::binary_search(joined.begin(), joined.end(), back.hash()))
        joined.insert(std::upper_bound(joined.begin(), joined.end(), back.hash()), back.hash());
      proof = std::move(joined);
      proof_kept = proof_kept && proof.size() <= kProofKept;
    } else {
      repeats = std::min(repeats, v.repeats);
    }
  }
  Value out;
  out.attacker_wins = true;
  if (reader_attacks) {
    if (proof_kept) out.proof = std::make_shared<const std::vector<std::uint64_t>>(std::move(proof));
  } else {
    out.repeats = repeats;
  }
  return out;
}

// Whether the target's string holds a stone beyond the corner: one of a wall or a group
// built to live, which no move in the corner can take.
bool PlainSearch::joined(const ProblemBoard& b) const {
  std::vector<int> stones(1, target_);
  std::vector<bool> seen(ProblemBoard::kCells, false);
  seen[static_cast<std::size_t>(target_)] = true;
  for (std::size_t k = 0; k < stones.size(); ++k) {
    if (!in_corner_[static_cast<std::size_t>(stones[k])]) return true;
    for (const int step : ProblemBoard::kSteps) {
      const int n = stones[k] + step;
      if (seen[static_cast<std::size_t>(n)] || b.at(n) != defender_) continue;
      seen[static_cast<std::size_t>(n)] = true;
      stones.push_back(n);
    }
  }
  return false;
}

// The life test of the string joined to the group beside (chase_corners.h): its outside
// liberties filled, every move of the eye space read, the attacker first. The string holds
// the whole group, which alone borders the eye space, so the test's answer depends on what
// stands in the eye space alone: it is kept by that.
bool PlainSearch::lives_in_its_eye(const ProblemBoard& b) {
  std::uint64_t eye_key = 0;
  for (const int at : c_.eye) eye_key = eye_key * 3 + static_cast<std::uint64_t>(b.at(at) + 1);
  if (const auto known = lives_.find(eye_key); known != lives_.end()) return known->second;
  ProblemBoard filled = b;
  std::vector<int> stones(1, target_);
  std::vector<bool> seen(ProblemBoard::kCells, false);
  seen[static_cast<std::size_t>(target_)] = true;
  for (std::size_t k = 0; k < stones.size(); ++k)
    for (const int step : ProblemBoard::kSteps) {
      const int n = stones[k] + step;
      if (seen[static_cast<std::size_t>(n)]) continue;
      seen[static_cast<std::size_t>(n)] = true;
      if (b.at(n) == defender_) stones.push_back(n);
      else if (b.at(n) == 0 && std::find(c_.eye.begin(), c_.eye.end(), n) == c_.eye.end())
        filled.put(ProblemBoard::point(n), static_cast<std::int8_t>(-defender_));
    }
  // A string left with no liberty once its outside ones are filled is taken by the last of
  // them: no stone of it stands on a point next to the eye space's empty points.
  std::vector<std::uint64_t> line(1, filled.hash());
  bool repeated = false;
  eye_values_.clear();
  const bool lives = filled.liberties(target_) > 0 &&
                     eye_value(filled, static_cast<std::int8_t>(-defender_), false, line, repeated) == 1;
  lives_[eye_key] = lives;
  return lives;
}

// 1 where the string stands, 0 where it is taken or a position of `line` comes back; a result
// that met no repetition is kept.
int PlainSearch::eye_value(ProblemBoard& b, std::int8_t to_move, bool passed, std::vector<std::uint64_t>& line,
                           bool& repeated) {
  if (b.at(target_) != defender_) return 0;
  const std::uint64_t key = b.hash() ^ mix(0xE7E5ULL + (to_move == 1 ? 1 : 0) + (passed ? 2 : 0));
  if (const auto known = eye_values_.find(key); known != eye_values_.end()) return known->second;
  const bool attacker = to_move != defender_;
  const int mover_wins = attacker ? 0 : 1;
  int best = 1 - mover_wins;
  bool here = false;  // a repetition met below
  for (const int m : c_.eye) {
    ProblemBoard after = b;
    if (!after.play(ProblemBoard::point(m), to_move)) continue;
    int r = 0;
    if (after.at(target_) != defender_) {
      r = 0;
    } else if (std::find(line.begin(), line.end(), after.hash()) != line.end()) {
      r = 0;
      here = true;
    } else {
      line.push_back(after.hash());
      bool below = false;
      r = eye_value(after, static_cast<std::int8_t>(-to_move), false, line, below);
      line.pop_back();
      here = here || below;
    }
    if (r == mover_wins) {
      best = r;
      break;
    }
  }
  if (best != mover_wins) {
    bool below = false;
    best = passed ? 1 : eye_value(b, static_cast<std::int8_t>(-to_move), true, line, below);
    here = here || below;
  }
  if (!here) eye_values_[key] = best;
  repeated = repeated || here;
  return best;
}

PlainSearch::Value PlainSearch::value(const ProblemBoard& b, std::int8_t to_move, bool passed, int ban) {
  const bool attacker = to_move != defender_;
  const bool reader_attacks = c_.reader != defender_;
  const bool reader = to_move == c_.reader;
  const int depth = static_cast<int>(path_.size()) - 1;  // b's index on the line
  const Table::Key key{b.hash(), ban, to_move == 1, passed, target_};
  if (const auto known = known_->results.find(key); known != known_->results.end()) {
    const Table::Entry& e = known->second;
    const bool holds = !e.proof || std::none_of(path_.begin(), path_.end(), [&](std::uint64_t p) {
      return std::binary_search(e.proof->begin(), e.proof->end(), p);
    });
    if (holds) return {e.attacker_wins, kNoRepetition, e.proof};
  }
  if (limit_ > 0 && positions_ >= limit_) throw OverLimit{};
  ++positions_;
  // The proof of either side's win, gathered move by move: the reader's needs one winning
  // move where it moves and every reply where the other side does; the other side's the
  // same the other way round.
  std::vector<std::uint64_t> proof;  // the reader's
  bool proof_kept = true;
  int repeats = kNoRepetition;       // the other side's
  const auto add_proof = [&](std::uint64_t position, const Positions& below) {
    if (!below) {
      proof_kept = false;
      return;
    }
    std::vector<std::uint64_t> joined;
    std::set_union(proof.begin(), proof.end(), below->begin(), below->end(), std::back_inserter(joined));
    if (position != 0 && !std::binary_search(joined.begin(), joined.end(), position))
      joined.insert(std::upper_bound(joined.begin(), joined.end(), position), position);
    proof = std::move(joined);
    proof_kept = proof_kept && proof.size() <= kProofKept;
  };
  const auto empty = std::make_shared<const std::vector<std::uint64_t>>();
  // Settles the node on the mover's winning move, or takes in a move the mover loses; true
  // when the mover has won.
  const auto take = [&](const Value& v, std::uint64_t position) {
    const bool mover_wins = v.attacker_wins == attacker;
    if (mover_wins) {
      proof.clear();
      proof_kept = true;
      repeats = kNoRepetition;
    }
    if (v.attacker_wins == reader_attacks) {
      add_proof(position, v.proof);
    } else {
      repeats = std::min(repeats, v.repeats);
    }
    return mover_wins;
  };
  bool won = false;
  for (const int m : c_.area) {
    if (won) break;
    if (reader && m == ban) continue;
    ProblemBoard after = b;
    if (!after.play(ProblemBoard::point(m), to_move)) continue;
    refuse_short_strong(after);
    if (after.at(target_) == defender_ &&
        (holds_strong(after) || (joined(after) && (c_.eye.empty() || lives_in_its_eye(after))))) {
      won = take({false, kNoRepetition, empty}, 0);
    } else if (const auto it = std::find(path_.begin(), path_.end(), after.hash()); it != path_.end()) {
      // A repetition goes against the reader.
      won = take({!reader_attacks, static_cast<int>(it - path_.begin()), nullptr}, 0);
    } else {
      path_.push_back(after.hash());
      const Value v = after.at(target_) != defender_
                          ? after_capture(after, b.string_at(target_))
                          : value(after, static_cast<std::int8_t>(-to_move), false, reader ? 0 : after.ko_point_after(m, to_move));
      path_.pop_back();
      won = take(v, after.hash());
    }
  }
  // The pass leaves the board as it is, already on the line; two passes end the chase with
  // the target standing.
  if (!won) won = take(passed ? Value{false, kNoRepetition, empty} : value(b, static_cast<std::int8_t>(-to_move), true, 0), 0);
  Value out;
  out.attacker_wins = won == attacker;
  if (out.attacker_wins == reader_attacks) {
    if (proof_kept) out.proof = std::make_shared<const std::vector<std::uint64_t>>(std::move(proof));
    if (out.proof && keep_results_) known_->results[key] = {out.attacker_wins, out.proof};
  } else {
    out.repeats = repeats;
    if (repeats >= depth && keep_results_) known_->results[key] = {out.attacker_wins, nullptr};
  }
  return out;
}

namespace {

// One question asked of the solver on every area.
struct Area {
  const char* name;
  std::vector<PointXY> region;
  std::vector<PointXY> seed;
};

// The areas a corner's questions are asked with: the corner itself (for a small corner: the
// solver reads its every point), the area a problem without one gets, grown from the target
// (the liberties of the strings around it, those in the corner: the walls' eyes far away are
// no part of any fight), and the target alone, so that only the solver's own choice of moves
// reads the corner and a move it never offers shows.
std::vector<Area> areas_of(const Corner& c) {
  std::vector<PointXY> corner_area;
  for (const int at : c.area) corner_area.push_back(ProblemBoard::point(at));
  const PointXY target = ProblemBoard::point(c.target);
  std::vector<PointXY> grown;
  for (const PointXY p : content::grown_region(c.board, {target}, target))
    if (std::find(corner_area.begin(), corner_area.end(), p) != corner_area.end()) grown.push_back(p);
  std::vector<Area> areas;
  if (!is_pocket(c.walls)) areas.push_back({"the corner", corner_area, {}});
  areas.push_back({"grown from the target", grown, {target}});
  areas.push_back({"the target alone", {target}, {target}});
  return areas;
}

}  // namespace

std::optional<std::vector<Difference>> compare_on_corner(const Corner& c, long budget, int& compared, long plain_limit,
                                                         bool first_moves) {
  // The positions asked: with either side to play on a small corner; in a pocket, as a
  // problem's check asks them, with White to play first and after every legal Black move.
  struct Asked {
    ProblemBoard board;
    std::int8_t to_move;
    int first_move;  // 0: none
  };
  std::vector<Asked> asked;
  if (is_pocket(c.walls)) {
    asked.push_back({c.board, -1, 0});
    for (const int m : first_moves ? c.area : std::vector<int>{}) {
      ProblemBoard after = c.board;
      if (after.play(ProblemBoard::point(m), 1)) asked.push_back({after, -1, m});
    }
  } else {
    asked = {{c.board, 1, 0}, {c.board, -1, 0}};
  }
  PlainSearch plain(c, true, plain_limit);
  std::vector<bool> plain_takes;
  try {
    for (const Asked& a : asked)
      plain_takes.push_back(plain.attacker_wins(a.board, a.to_move, a.first_move == 0 ? nullptr : &c.board));
  } catch (const PlainSearch::OverLimit&) {
    return std::nullopt;
  }
  std::vector<Difference> out;
  for (const Area& area : areas_of(c)) {
    std::vector<PointXY> strong;
    for (const int at : c.strong) strong.push_back(ProblemBoard::point(at));
    content::ChaseSolver solver({c.board, ProblemBoard::point(c.target), area.region, area.seed, c.reader, strong});
    for (std::size_t k = 0; k < asked.size(); ++k) {
      ++compared;
      std::optional<bool> got;
      bool refused = false;
      try {
        got = solver.takes(asked[k].board, asked[k].to_move, budget, asked[k].first_move == 0 ? nullptr : &c.board);
      } catch (const content::StrongStringShort&) {
        refused = true;
      }
      if (got == plain_takes[k]) continue;
      Corner position = c;
      position.board = asked[k].board;
      out.push_back({area.name, asked[k].to_move, plain_takes[k], got, refused, position,
                     asked[k].first_move == 0 ? std::string() : content::point_letters(ProblemBoard::point(asked[k].first_move))});
    }
  }
  return out;
}

std::string difference_text(const Difference& d) {
  const Corner& c = d.position;
  std::string text = "{{";
  for (const std::string& row : corner_rows(c)) text += "\"" + row + "\", ";
  text.resize(text.size() - 2);
  const char* const walls[] = {"attacker_all_round", "defender_below",  "attacker_below",
                               "friend_beside",      "attacker_beside", "friend_big_eye",
                               "friend_corner_eye",  "attacker_big_eye", "attacker_corner_eye",
                               "strong_pocket"};
  const std::string where = c.walls == Walls::strong_pocket
                                ? std::to_string(strong_box(c).x1) + ", " + std::to_string(strong_box(c).y1)
                                : "Walls::" + std::string(walls[static_cast<int>(c.walls)]);
  text += "}, " + where + ", " + (c.reader == 1 ? "kBlack" : "kWhite") +
          ", " + (d.to_move == 1 ? "kBlack" : "kWhite") + ", " + (d.plain ? "kTaken" : "kOut") + "},  // " +
          (d.first_move.empty() ? "" : "after " + d.first_move + ", ") + d.area + ": the solver says " +
          (d.refused ? "refused (a strong string short)" : d.solver ? (*d.solver ? "taken" : "out") : "nothing");
  return text;
}

}  // namespace orv::test
