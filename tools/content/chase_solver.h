#pragma once
// The reading of a chase: the attacker tries to take the target string off the board, the
// defender to get it out. Unlike a life-and-death fight a chase is not held to a region: a
// ladder or a net goes wherever the stones lead, so the reading follows the target over the
// whole board. The target is out once its string joins a string of its colour that lives
// unconditionally (unconditional_life.h), the two living together, or a strong string
// (below), once it lives
// unconditionally itself, once it has joined a friend and the string so made lives by the
// program's own life-and-death reading of its eye space (below), or when both sides pass
// with it still standing; it is taken once it
// is off the board for good (below: a capture the defender takes back at once, a ko or a
// snapback, is not final).
// Liberties alone prove nothing: a target with many of them may stand in a net, or in a
// pocket whose every point the attacker fills.
//
// Both sides read every move near the target:
//   - the last liberty of every string in atari around it (its neighbours, and the target's
//     friends next to them or a liberty away): a capture, or the rescue of a stone in atari;
//   - the liberties of the target, of its neighbours with two liberties or fewer, and of
//     its friends with three or fewer; the problem's own area;
//   - every point within two of a liberty, for both sides (the defender's hanging
//     connection, jump or ladder breaker; the attacker's block, net or loose net a point
//     further out), and the liberties of every string short of liberties standing near the
//     target;
//   - for the defender, the liberties of every neighbour with four liberties or fewer (a
//     race), and of every attacker's string next to a liberty of the target with three or
//     fewer (one more and the target's move onto that liberty is an atari);
//   - for both sides, the liberties of the target's friends a liberty away with four or
//     fewer, followed on to their own friends a liberty away (a chain the target may join
//     link by link: its link to a strong group, or the block that cuts it off), and the
//     last liberty of an attacker's string in atari next to one of them;
//   - every empty point of the target's fight zone where that is small or shut (below);
//   - a pass.
// Every legal one of those moves is read: no move is left out because it looks idle (a move
// that only lengthens a string may save a stone in atari, or fill a point the other side
// needs; an attacker's move that leaves the target four liberties may be the net). In open
// ground these moves are a choice, the moves near the fight: a move further out that
// changes the chase (a ladder breaker played in advance, a block far down a corridor) is
// not read there.
//
// The fight zone is what the target reaches through every point but the stones of the groups
// that live, of either colour: those that live unconditionally (unconditional_life.h), and
// those that live by the program's own life-and-death reading of the eye space they enclose
// (below), and the strong strings (above). Neither can be taken off, so no move beyond them touches a string of the zone,
// whose liberties all lie in it. Its size counts its points alone, never the stones of a
// group that lives nor that group's eyes. Where the zone holds kClosedArea points or fewer, or is shut (no living or strong stone of the
// target's colour borders it, and it holds at most half the board), every empty point of it
// is read for both sides: the reading is full-width there. A move beyond the zone changes
// nothing in it and does no more than a pass would (the reader has no ko threats to play, by
// the rule below, and the other side needs none).
//
// A friend proven alive: once the defender's move has joined the target to another string of
// its colour, the string so made is read for its life by the region solver
// (life_death_solver.h), the attacker first, every point of its eye space (each area of
// sixteen points or fewer that the string encloses with the edge alone, whatever stands in
// it) played by both sides, with every other liberty of the string filled by the attacker
// for good, and each ko read both ways. Where it lives so, the target is out: no attack
// outside the eye space can do more than those filled liberties, and every attack inside is
// read (the proof is at `lives_by_reading` in chase_solver.cpp). The same holds at the start
// of a question, the attacker to play, where the last move's stone is the target's. So a
// side or corner group living by one big eye, or by the eye space games give a corner
// group, can stand beside a problem: the target joining it is out. A group that lives only
// by its outside liberties (a rectangular six in the corner) is not shown to live so.
//
// A wall that lives by reading: any string of either colour, not the target's, that lives
// by the same reading of the eye space it encloses (the target in none of its areas), its
// other side playing there first and every other liberty of the string filled by that side,
// is a wall of the fight zone, as a group that lives unconditionally is. A move of the other
// side in its eye space touches nothing of the zone, and the string's side answers it there
// as the reading does, so that the string lives on: the exchange changes nothing in the
// zone, and a ko threat it gives is no more than the chase's ko rule already gives (below:
// the reader has none, the other side threats without end). A wall's own side filling its
// eye space only weakens it, which can help only the other side's reading of the zone, and
// the other side gains there nothing a pass would not. A first move in such an eye space is
// no pass (`beyond_fight`): it is a threat, read as a move.
//
// A capture stands only where the defender cannot at once retake: play on any point the
// target's string stood on and take stones of the attacker with it, the stones that took
// the target: a ko, or a snapback of any size (White's lone stone in the corner at aa,
// Black's ab and bb in atari beside it: Black's ba takes aa, and White's aa takes the three
// black stones; or three white stones on the first line whose last liberty is the corner:
// Black's stone there takes them and is left in atari, and White takes it back on the point
// of the white stone next to it). Where it can, the capture is not final: the defender's
// moves are the retakes (any other, or a pass, lets the capture stand), the target is then
// the string on the retake's point, and the chase reads on. So a capture of three or four
// stones the defender answers by taking back one stands where the chase after the retake
// takes the target again. The rule never favours the side whose goal is read: where the
// defender reads (an escape), the attacker's capture stands unless the retake gives the
// whole target back, a lone stone retaken on its own point by taking stones that took it
// (not as a ko, which the reader may not retake at once); a target of several stones is lost
// for good, whatever one stone takes back: losing four stones for one is no escape. One rule
// for every question, in one place (`retakes` in chase_solver.cpp); the problem check asks
// the solver about the position a capture leaves, with the position before it (`takes`'s
// `before`), whose target's string gives the points.
//
// Strong stones (ChaseQuestion::strong: a problem's SS): the string holding each stone named
// is strong, taken as one that cannot be taken, as a problem book's reader takes the stones
// it draws around a fight. A strong string is a wall of the fight zone, as a group that lives
// is (below: the zone stops at it), and a friend: the target is out once its string joins a
// strong string of its colour, on the defender's move or the retake. The word must never
// decide a line: every position the search makes (every move it plays, a capture and the
// retake it reads, the question's own position) is asked, and one where a strong string
// stands on two liberties or fewer (kStrongShort) refuses the question (StrongStringShort,
// naming the string and the line from the question's position). A move can take liberties
// only from the strings next to it, so those alone are asked after a move. The search reads
// no move beyond the fight zone next to a strong string: the string is never taken and the
// zone's strings have their liberties in the zone, so such a move does nothing the chase
// counts, and would only bring the string short on a line no fight needs. A first move there
// that the problem check asks is taken for a pass (`beyond_fight`) only where each strong
// string it touches keeps three liberties or more beyond the zone: the lines read in the zone
// take only its liberties there, so none can bring it short. Otherwise the move is read, so
// that a strong string the problem leaves short outside the fight is refused. Positions kept
// from an earlier question were asked when they were read. Groups that live as below need no
// mark and are read as before.
//
// A ko is no capture and no escape: the side whose goal is read (the question's `reader`)
// may not retake a simple ko at once, while the other side retakes every ko (as if it had
// threats without end), so a target that is taken or gets out only by a ko counts against
// the reader. Where the attacker reads, its capture of a lone target as a simple ko is no
// capture: the defender retakes at once, and the board is back where it was. A whole-board
// position repeated on the line read (a ko the other side has retaken, or several kos
// turning round) is a cycle nobody gives way in, and the reader has not reached its goal:
// the target stands in a capture, is lost in an escape (a capture, or the target joining a
// group that lives, counts before a repetition).
//
// Wherever the target stands, the chase is read to the target taken, joined to a group that
// lives, living, or standing when both sides pass. In a zone read in full that is the
// verdict of every move; a question the allowed positions do not settle (a chase in open
// ground with no living group to reach, a large shut zone) is left open.
//
// What a position is worth may depend on the line to it (a move back to a position of the
// line is a repetition), so a settled position is used again on another line only where
// that cannot change it: a win of the side that is not the reader resting on no repetition
// (another line can only add repetitions, each against the reader), and a win of the
// reader where every position of the line has fewer stones than each position of its proof
// (so none of them can be one of the proof's).
//
// The reading is a proof-number search: it expands the position that settles the question
// soonest, however deep it lies (a ladder across the board is a narrow line, an escape a
// short one). A question the allowed positions do not settle is left open, never guessed.

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "tools/content/life_death_solver.h"

namespace orv::content {

struct ChaseQuestion {
  ProblemBoard board;
  PointXY target;               // a stone of the chased string
  std::vector<PointXY> region;  // the problem's area, grown until it is closed
  std::vector<PointXY> seed{};  // the points it was grown from (none: the region)
  std::int8_t reader = 0;       // the side whose goal is read, barred from retaking a ko (0: the attacker)
  std::vector<PointXY> strong{};  // stones named strong: the strings holding them (above)
};

// A line the reading reads brings a strong string down to two liberties or fewer: the
// question gets no verdict, and the problem that asked it is refused. Says which string and
// the line, from the question's position.
struct StrongStringShort : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One chase read from many positions (after each first move, along the lines of a
// problem): the settled positions are shared.
class ChaseSolver {
 public:
  explicit ChaseSolver(const ChaseQuestion& question);
  ~ChaseSolver();
  ChaseSolver(const ChaseSolver&) = delete;
  ChaseSolver& operator=(const ChaseSolver&) = delete;

  // Whether the attacker takes the target on `board` with `to_move` to play: true a
  // capture against every defence read, false a way out against every attack read; nothing
  // when `allowed` positions do not settle it. `before`, where given, is the position before
  // the move that made `board`: a move back to it is a repetition (a ko taken and retaken).
  // `board` may be one where the attacker's move has just taken the target: the capture
  // stands unless the defender takes a point of it back at once (above), `before` then the
  // position before the capture. Throws StrongStringShort where a line read brings a strong
  // string down to two liberties or fewer.
  std::optional<bool> takes(const ProblemBoard& board, std::int8_t to_move, long allowed,
                            const ProblemBoard* before = nullptr);
  // Black's first moves a problem's check reads on `board`: every empty point of the
  // question's region and every move the chase itself reads for Black.
  std::vector<PointXY> moves(const ProblemBoard& board) const;
  // Whether `colour`'s move on `move` lies beyond the target's fight zone on `board`, the
  // zone read in full, touching no stone of its colour and taking none: such a move does no
  // more than a pass, and the question after it has the answer of the other side to play.
  bool beyond_fight(const ProblemBoard& board, PointXY move, std::int8_t colour) const;
  // Whether the target on `board` stands in a pocket: a fight zone read in full (above) of
  // kPocketPoints empty points or fewer (sixteen, a corner problem's pocket at the most).
  // Every point of it is read for both sides, and a fight read to its end there may take
  // millions of positions (a problem's check gives such a question more).
  bool in_pocket(const ProblemBoard& board) const;
  long positions() const;

 private:
  struct Search;
  std::unique_ptr<Search> search_;
};

}  // namespace orv::content
