#include "tools/content/yose_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/content/life_death_solver.h"
#include "tools/content/source_points.h"

namespace orv::content {
namespace {

constexpr PointXY kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

PointXY step(PointXY p, PointXY d) {
  return {static_cast<std::int16_t>(p.x + d.x), static_cast<std::int16_t>(p.y + d.y)};
}

bool on_board(PointXY p) { return p.x >= 1 && p.x <= 19 && p.y >= 1 && p.y <= 19; }

struct Move {
  PointXY point;  // (0, 0) a move elsewhere
  std::int8_t colour;
};

// How a line ends: its count for Black, and the moves the side that began it spent here
// beyond the other's (0 sente: it plays first elsewhere; 1 gote; 2 gote twice).
struct LineEnd {
  int count = 0;
  int tempo = 0;
};

// The most a move elsewhere gains, when the problem bounds it (YE); none: any number.
using Elsewhere = std::optional<int>;

// Line a leaves Black worse off than line b, whatever a move elsewhere gains up to the
// bound: no better at either end of the range, and worse at one end at least. Without a
// bound that is fewer points and no fewer moves spent here, or as many points and more
// moves spent.
bool worse(const LineEnd& a, const LineEnd& b, const Elsewhere& elsewhere) {
  const auto margin = [&](int gain) { return (b.count - b.tempo * gain) - (a.count - a.tempo * gain); };
  if (!elsewhere) return a.count <= b.count && a.tempo >= b.tempo && (a.count != b.count || a.tempo != b.tempo);
  return margin(0) >= 0 && margin(*elsewhere) >= 0 && (margin(0) > 0 || margin(*elsewhere) > 0);
}

std::string moves_text(const std::vector<Move>& moves) {
  std::string out;
  for (const Move& m : moves) out += (out.empty() ? "" : " ") + point_letters(m.point);
  return out;
}

std::string tempo_word(int tempo) {
  if (tempo == -1) return "sente twice";
  if (tempo == 0) return "sente";
  if (tempo == 1) return "gote";
  if (tempo == 2) return "gote twice";
  return "gote " + std::to_string(tempo) + " times";
}

class RegionCounter {
 public:
  explicit RegionCounter(const SourceNode& source) {
    for (const auto& [key, colour] : {std::pair<const char*, std::int8_t>{"AB", 1}, {"AW", -1}})
      for (const PointXY p : source_points(source, key)) start_.put(p, colour);
    for (const PointXY p : source_points(source, "YR")) {
      if (!inside(p)) region_.push_back(p);
    }
    if (region_.empty()) throw std::runtime_error("no region YR");
  }

  bool inside(PointXY p) const { return std::find(region_.begin(), region_.end(), p) != region_.end(); }

  // Plays the line from the problem's position and counts its end.
  LineEnd count(const std::vector<Move>& moves, const std::vector<PointXY>& dead) const {
    ProblemBoard board = start_;
    ProblemBoard two_before = start_;
    int prisoners = 0;  // Black's less White's
    for (const Move& m : moves) {
      if (m.point.x == 0) {
        two_before = board;
        continue;
      }
      ProblemBoard after = board;
      if (!after.play(m.point, m.colour) || after == two_before)
        throw std::runtime_error("an illegal move " + point_letters(m.point));
      prisoners += m.colour * after.last_captures();
      two_before = board;
      board = after;
    }
    prisoners += take_off_dead(board, dead);
    check_no_atari(board);
    return {territory(board) + prisoners, tempo_spent(moves)};
  }

 private:
  // The moves the side that began the line played here beyond the other's; a move
  // elsewhere ("tt") is not one.
  static int tempo_spent(const std::vector<Move>& moves) {
    int tempo = 0;
    for (const Move& m : moves)
      if (m.point.x != 0) tempo += m.colour == moves.front().colour ? 1 : -1;
    return tempo;
  }

  // The points of the string on p.
  static std::vector<PointXY> string_at(const ProblemBoard& board, PointXY p) {
    const std::int8_t colour = board.at(p);
    std::vector<PointXY> stones{p};
    for (std::size_t i = 0; i < stones.size(); ++i)
      for (const PointXY d : kSteps) {
        const PointXY n = step(stones[i], d);
        if (on_board(n) && board.at(n) == colour && std::find(stones.begin(), stones.end(), n) == stones.end())
          stones.push_back(n);
      }
    return stones;
  }

  static int liberties(const ProblemBoard& board, const std::vector<PointXY>& stones) {
    std::vector<PointXY> seen;
    for (const PointXY s : stones)
      for (const PointXY d : kSteps) {
        const PointXY n = step(s, d);
        if (on_board(n) && board.at(n) == 0 && std::find(seen.begin(), seen.end(), n) == seen.end())
          seen.push_back(n);
      }
    return static_cast<int>(seen.size());
  }

  // The marked dead strings, each proven dead with its owner to play in the empty points of
  // the region it reaches, the empty points just beyond them standing as the other side's
  // (the region is drawn around the points the lines decide); taken off, they give
  // prisoners, Black's less White's.
  int take_off_dead(ProblemBoard& board, const std::vector<PointXY>& dead) const {
    std::vector<std::vector<PointXY>> strings;
    for (const PointXY p : dead) {
      const std::int8_t colour = board.at(p);
      if (colour != 1 && colour != -1) throw std::runtime_error("no stone on the dead point " + point_letters(p));
      if (!inside(p)) throw std::runtime_error("the dead stone " + point_letters(p) + " is outside the region");
      LifeQuestion question{board, {}, p};
      std::vector<PointXY> beyond;
      reach(board, p, question.region, beyond);
      for (const PointXY q : beyond) question.board.put(q, static_cast<std::int8_t>(-colour));
      if (solve_life(question, colour) != LifeResult::dies)
        throw std::runtime_error("the stone " + point_letters(p) + " marked dead can live or fight a ko");
      strings.push_back(string_at(board, p));
    }
    int prisoners = 0;
    for (const auto& stones : strings) {
      if (board.at(stones.front()) == 0) continue;  // marked twice
      prisoners -= board.at(stones.front()) * static_cast<int>(stones.size());
      for (const PointXY s : stones) board.put(s, 0);
    }
    return prisoners;
  }

  // The empty points of the region the string on p reaches through its own colour and
  // empty points of the region, and the empty points outside the region next to them.
  void reach(const ProblemBoard& board, PointXY p, std::vector<PointXY>& empty, std::vector<PointXY>& beyond) const {
    const std::int8_t colour = board.at(p);
    std::vector<PointXY> reached{p};
    for (std::size_t i = 0; i < reached.size(); ++i)
      for (const PointXY d : kSteps) {
        const PointXY n = step(reached[i], d);
        if (!on_board(n) || board.at(n) == -colour) continue;
        if (!inside(n)) {
          if (board.at(n) == 0 && std::find(beyond.begin(), beyond.end(), n) == beyond.end()) beyond.push_back(n);
          continue;
        }
        if (std::find(reached.begin(), reached.end(), n) != reached.end()) continue;
        reached.push_back(n);
        if (board.at(n) == 0) empty.push_back(n);
      }
  }

  // A string in atari in or beside the region: the line stops before a capture.
  void check_no_atari(const ProblemBoard& board) const {
    for (const PointXY p : region_)
      for (const PointXY d : {PointXY{}, kSteps[0], kSteps[1], kSteps[2], kSteps[3]}) {
        const PointXY n = step(p, d);
        if (!on_board(n) || (board.at(n) != 1 && board.at(n) != -1)) continue;
        if (liberties(board, string_at(board, n)) == 1)
          throw std::runtime_error("the line ends with the stone on " + point_letters(n) + " in atari");
      }
  }

  // Black's territory less White's: each group of empty points of the region belongs to the
  // one colour it touches, or is dame when each of its points touches both.
  int territory(const ProblemBoard& board) const {
    int total = 0;
    std::vector<PointXY> counted;
    for (const PointXY start : region_) {
      if (board.at(start) != 0 || std::find(counted.begin(), counted.end(), start) != counted.end()) continue;
      std::vector<PointXY> group{start};
      bool black = false;
      bool white = false;
      bool every_point_touches_both = true;
      for (std::size_t i = 0; i < group.size(); ++i) {
        bool touches_black = false;
        bool touches_white = false;
        for (const PointXY d : kSteps) {
          const PointXY n = step(group[i], d);
          if (!on_board(n)) continue;
          touches_black = touches_black || board.at(n) == 1;
          touches_white = touches_white || board.at(n) == -1;
          if (board.at(n) == 0 && inside(n) && std::find(group.begin(), group.end(), n) == group.end())
            group.push_back(n);
        }
        black = black || touches_black;
        white = white || touches_white;
        every_point_touches_both = every_point_touches_both && touches_black && touches_white;
      }
      counted.insert(counted.end(), group.begin(), group.end());
      if (black != white) {
        total += (black ? 1 : -1) * static_cast<int>(group.size());
      } else if (!black || !every_point_touches_both) {
        throw std::runtime_error("the region is not closed at " + point_letters(start));
      }
    }
    return total;
  }

  ProblemBoard start_;
  std::vector<PointXY> region_;
};

// The lines below the first node: each answer's main line and its other leaves.
struct AnswerLines {
  const SourceNode* first = nullptr;
  bool correct = false;
  std::vector<const SourceNode*> main;
  std::vector<std::vector<const SourceNode*>> others;
};

std::vector<Move> moves_of(const std::vector<const SourceNode*>& nodes) {
  std::vector<Move> out;
  for (const SourceNode* n : nodes) out.push_back({{n->x, n->y}, static_cast<std::int8_t>(n->colour)});
  return out;
}

AnswerLines lines_of(const SourceNode& source, const SourceNode& first) {
  AnswerLines a;
  a.first = &first;
  a.correct = first.property("C").starts_with("Correct");
  for (const SourceNode* n = &first;; n = &n->children.front()) {
    a.main.push_back(n);
    if (n->children.empty()) break;
  }
  for (auto& line : source_lines(source))
    if (line.front() == &first && line != a.main) a.others.push_back(std::move(line));
  return a;
}

std::vector<PointXY> dead_at(const SourceNode& leaf) { return source_points(leaf, "YD"); }

int stated_value(const SourceNode& first) {
  const std::string v = first.property("YV");
  if (v.empty()) throw std::runtime_error("an answer without its count YV");
  std::size_t used = 0;
  const int n = std::stoi(v, &used);
  if (used != v.size()) throw std::runtime_error("YV is not a number: " + v);
  return n;
}

int stated_tempo(const SourceNode& first) {
  const std::string s = first.property("YS");
  for (int tempo = -1; tempo <= 2; ++tempo)
    if (s == tempo_word(tempo)) return tempo;
  throw std::runtime_error("an answer whose YS is not sente, gote, gote twice or sente twice");
}

std::string texts(const std::vector<const SourceNode*>& nodes, const std::string& key) {
  std::string out;
  for (const SourceNode* n : nodes) out += n->property(key) + "\n";
  return out;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "two points", "2 points", "a point" (one) in English, as a phrase of its own.
bool says_points(const std::string& en, int n) {
  static const char* const kWords[] = {"zero",    "one",     "two",       "three",    "four",    "five",   "six",
                                       "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve", "thirteen",
                                       "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  const std::string text = lower(en);
  std::vector<std::string> phrases{std::to_string(n) + " point"};
  if (n >= 0 && n <= 20) phrases.push_back(std::string(kWords[n]) + " point");
  if (n == 1) phrases.push_back("a point");
  for (const std::string& phrase : phrases)
    for (std::size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1))
      if (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) return true;
  return false;
}

// "两目", "三目", "十二目", "3目" in Chinese, not as the end of a larger number.
bool says_moku(const std::string& zh, int n) {
  static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  std::vector<std::string> numbers{std::to_string(n)};
  if (n >= 0 && n <= 10) numbers.push_back(kDigits[n]);
  if (n > 10 && n < 20) numbers.push_back(std::string("十") + kDigits[n - 10]);
  if (n == 20) numbers.push_back("二十");
  if (n == 2) numbers.push_back("两");
  for (const std::string& number : numbers) {
    const std::string phrase = number + "目";
    for (std::size_t at = zh.find(phrase); at != std::string::npos; at = zh.find(phrase, at + 1)) {
      const bool longer = (at >= 3 && zh.compare(at - 3, 3, "十") == 0) ||
                          (at >= 1 && std::isdigit(static_cast<unsigned char>(zh[at - 1])));
      if (!longer) return true;
    }
  }
  return false;
}

// The kind of the correct answer's move against the reference, from the moves each side
// spends here when it plays first.
std::pair<std::string, std::string> kind_words(int black_tempo, int white_tempo) {
  if (black_tempo > 1 || white_tempo > 1) throw std::runtime_error("a line that leaves the other side two moves elsewhere");
  if (black_tempo == 0) return white_tempo == 0 ? std::pair{"double sente", "双先"} : std::pair{"sente", "先手"};
  return white_tempo == 0 ? std::pair{"reverse sente", "逆收"} : std::pair{"gote", "后手"};
}

std::string answer_name(const AnswerLines& a) {
  return std::string(a.correct ? "correct" : "wrong") + " answer " + point_letters({a.first->x, a.first->y});
}

struct Counted {
  AnswerLines lines;
  LineEnd main;
  std::vector<LineEnd> others;  // of lines.others
};

void check_texts(const Counted& c, const Counted& best, int reference_tempo) {
  const std::string en = texts(c.lines.main, "C");
  const std::string zh = texts(c.lines.main, "CZ");
  const auto require = [&](bool said, const std::string& what) {
    if (!said) throw std::runtime_error("the texts of the " + answer_name(c.lines) + " do not say " + what);
  };
  if (c.lines.correct) {
    if (reference_tempo < 0) return;  // no reference: the answers count from this one
    const int value = c.main.count;
    require(says_points(en, value) && says_moku(zh, value),
            "its value, " + std::to_string(value) + " points / " + std::to_string(value) + "目");
    const auto [kind_en, kind_zh] = kind_words(c.main.tempo, reference_tempo);
    require(lower(en).find(kind_en) != std::string::npos && zh.find(kind_zh) != std::string::npos,
            "its kind, " + kind_en + " / " + kind_zh);
    return;
  }
  const int loss = best.main.count - c.main.count;
  if (loss > 0)
    require(says_points(en, loss) && says_moku(zh, loss),
            "what it loses, " + std::to_string(loss) + " points / " + std::to_string(loss) + "目");
  if (c.main.tempo > best.main.tempo)
    require(lower(en).find("gote") != std::string::npos && zh.find("后手") != std::string::npos,
            "that it ends in gote / 后手");
}

std::vector<Move> reference_moves(const SourceNode& source) {
  std::vector<Move> moves;
  std::int8_t colour = -1;
  for (const PointXY p : source_moves(source, "YW")) {
    moves.push_back({p, colour});
    colour = static_cast<std::int8_t>(-colour);
  }
  return moves;
}

// Every line of the problem counted, relative to the reference, or to the first correct
// answer's main line where the problem has none.
struct ProblemCount {
  Elsewhere elsewhere;
  std::vector<Move> reference_line;  // empty: none
  LineEnd reference;
  std::vector<Counted> answers;
};

// A White reply off the main line of a correct answer must not leave Black worse off.
void check_white_replies(const Counted& c, const Elsewhere& elsewhere) {
  for (std::size_t i = 0; i < c.others.size(); ++i) {
    const auto& nodes = c.lines.others[i];
    std::size_t split = 0;
    while (split < nodes.size() && split < c.lines.main.size() && nodes[split] == c.lines.main[split]) ++split;
    if (nodes[split]->colour == -1 && worse(c.others[i], c.main, elsewhere))
      throw std::runtime_error("along the " + answer_name(c.lines) + ", White's reply " +
                               point_letters({nodes[split]->x, nodes[split]->y}) + " leaves Black " +
                               std::to_string(c.others[i].count) + " in " + tempo_word(c.others[i].tempo) +
                               ", less than the main line's " + std::to_string(c.main.count) + " in " +
                               tempo_word(c.main.tempo));
  }
}

ProblemCount count_problem(const SourceNode& source, const RegionCounter& counter, YoseFigures* figures) {
  ProblemCount out;
  const auto count_line = [&](const std::vector<Move>& moves, const std::vector<PointXY>& dead, const char* what) {
    if (figures != nullptr) ++figures->lines;
    try {
      return counter.count(moves, dead);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(what + moves_text(moves) + ": " + e.what());
    }
  };
  if (source.properties.contains("YE")) {
    const int gain = std::stoi(source.property("YE"));
    if (gain < 0) throw std::runtime_error("YE is negative");
    out.elsewhere = gain;
  }
  out.reference_line = reference_moves(source);
  if (!out.reference_line.empty())
    out.reference = count_line(out.reference_line, source_points(source, "YWD"), "the reference ");
  for (const SourceNode& first : source.children) {
    Counted c{lines_of(source, first), {}, {}};
    c.main = count_line(moves_of(c.lines.main), dead_at(*c.lines.main.back()), "the line ");
    for (const auto& nodes : c.lines.others)
      c.others.push_back(count_line(moves_of(nodes), dead_at(*nodes.back()), "the line "));
    out.answers.push_back(std::move(c));
  }
  int base = out.reference.count;
  if (out.reference_line.empty()) {
    const auto correct = std::find_if(out.answers.begin(), out.answers.end(), [](const Counted& c) { return c.lines.correct; });
    if (correct == out.answers.end()) throw std::runtime_error("no correct answer");
    base = correct->main.count;
  }
  for (Counted& c : out.answers) {
    c.main.count -= base;
    for (LineEnd& e : c.others) e.count -= base;
    if (c.lines.correct) check_white_replies(c, out.elsewhere);
  }
  return out;
}

}  // namespace

bool has_yose_counts(const SourceNode& source) { return source.properties.contains("YR"); }

std::string yose_count_fault(const SourceNode& source, YoseFigures& figures) {
  if (!has_yose_counts(source)) return {};
  const auto began = std::chrono::steady_clock::now();
  struct Clock {
    std::chrono::steady_clock::time_point began;
    double& seconds;
    ~Clock() { seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); }
  } clock{began, figures.seconds};
  try {
    const RegionCounter counter(source);
    const ProblemCount counted = count_problem(source, counter, &figures);
    ++figures.problems;
    const Counted* best = nullptr;
    for (const Counted& c : counted.answers) {
      ++figures.answers;
      const int stated = stated_value(*c.lines.first);
      if (c.main.count != stated || c.main.tempo != stated_tempo(*c.lines.first))
        throw std::runtime_error("the " + answer_name(c.lines) + " counts " + std::to_string(c.main.count) +
                                 " in " + tempo_word(c.main.tempo) + ", the source says " +
                                 std::to_string(stated) + " in " + c.lines.first->property("YS"));
      if (!c.lines.correct) continue;
      if (best != nullptr && (best->main.count != c.main.count || best->main.tempo != c.main.tempo))
        throw std::runtime_error("the correct answers count differently");
      best = &c;
    }
    if (best == nullptr) throw std::runtime_error("no correct answer");
    for (const Counted& c : counted.answers)
      if (!c.lines.correct && !worse(c.main, best->main, counted.elsewhere))
        throw std::runtime_error("the " + answer_name(c.lines) + " counts " + std::to_string(c.main.count) + " in " +
                                 tempo_word(c.main.tempo) + ", not less than the correct answer's " +
                                 std::to_string(best->main.count) + " in " + tempo_word(best->main.tempo));
    for (const Counted& c : counted.answers)
      check_texts(c, *best, counted.reference_line.empty() ? -1 : counted.reference.tempo);
  } catch (const std::runtime_error& e) {
    return std::string("the count: ") + e.what();
  }
  return {};
}

std::string yose_count_report(const SourceNode& source) {
  const RegionCounter counter(source);
  const ProblemCount counted = count_problem(source, counter, nullptr);
  const auto line = [](const std::string& name, const std::vector<Move>& moves, const LineEnd& end, const char* side) {
    return name + " " + moves_text(moves) + ": " + std::to_string(end.count) + ", " + side + " " +
           tempo_word(end.tempo) + "\n";
  };
  std::string out;
  if (!counted.reference_line.empty())
    out += line("reference (the answers count from it)", counted.reference_line, counted.reference, "White in");
  for (const Counted& c : counted.answers) {
    out += line(c.lines.correct ? "correct" : "wrong", moves_of(c.lines.main), c.main, "Black in");
    for (std::size_t i = 0; i < c.others.size(); ++i)
      out += line("  other line", moves_of(c.lines.others[i]), c.others[i], "Black in");
  }
  return out;
}

}  // namespace orv::content
