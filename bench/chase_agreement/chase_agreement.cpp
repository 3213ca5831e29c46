// The chase solver against the plain search over many seeded corners: for each seed the
// corners the differential test draws (tests/content/chase_corners.h), each question asked
// with every area. Prints every question on which the two differ (or the solver leaves open)
// as a row of the differential test's table, and a line of figures for each seed. Built in
// Release; the seeds are read on every core.
//
//   orv_chase_agreement [--small|--plain|--friends|--strong|--wide|--wide-open] [first seed] [last seed]
//                       [corners a seed] [workers]
//
// The defaults: pockets beside a group that lives (the shape problems are built in), each
// asked with White to play first and after every Black first move; seeds 1 to 32, 1000
// corners each, a worker a core. With --small the small corners between two walls are read
// instead, each asked with either side to play. With --friends the pockets stand beside a
// group of the defender's that lives by its eye space (one eye of six points on the first
// line, or eight points in the corner), which both sides may play in too; the plain search
// calls the target out on joining it only where its own life test finds the group so made
// living. With --strong the pockets (up to sixteen points, in the corner, on the side or in
// the centre) are walled by strong stones of either side (random_strong_pocket), the
// target's side's walls strong friends; a question either reading refuses for a strong
// string left short is counted apart, and each first move of Black beyond the pocket that the
// solver takes for a pass is held to the plain search (White first, the same answer, and no
// strong string left short). With --wide the strong pockets are those a problem is
// drawn in at the most: in the corner, of twelve to sixteen empty points, the plain search
// allowed kWidePlainLimit positions a pocket. With --wide-open the same pockets are read by
// the solver alone, as the problem check reads them (the area grown from the target, White to
// play first and after every first move of Black, each within the check's budget for a first
// move not listed, or for a question in a pocket where the target stands in one), and the
// questions it leaves open are counted. With --plain the plain search's kept results
// are held instead to the same search reading every line to its end, on the small corners
// with seven empty points or fewer (more would take hours).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/content/chase_corners.h"
#include "tools/content/chase_solver.h"
#include "tools/content/problem_check.h"

namespace {

struct SeedRun {
  int corners = 0;
  int compared = 0;
  int corners_differing = 0;
  std::vector<std::string> differences;
  int toward_taken = 0;  // the solver says taken, the plain search out
  int toward_out = 0;
  int open = 0;
  int plain_unread = 0;  // corners the plain search could not read within its limit
  int plain_refused = 0;   // corners on which the plain search refused a line (a strong string short)
  int solver_refused = 0;  // questions the solver refused so
  int passes = 0;          // first moves beyond a strong pocket the solver takes for a pass
  int passes_differing = 0;  // those after which the solver or the plain search reads otherwise
  int passes_plain_refused = 0;  // those after which the plain search refuses a line
  int passes_open = 0;           // those the solver leaves open, or the position with White first
  double seconds = 0;
};

// The positions the plain search may read on one corner's questions: a corner beyond it is
// counted, not compared.
constexpr long kPlainLimit = 300'000;
constexpr long kWidePlainLimit = 40'000'000;

enum class Layout { pockets, small, friends, strong, wide, wide_open };

// The questions the solver leaves open on a wide pocket, read as the problem check reads it.
int open_questions(const orv::test::Corner& c, int& compared) {
  using orv::content::ProblemBoard;
  const orv::PointXY target = ProblemBoard::point(c.target);
  std::vector<orv::PointXY> strong;
  for (const int at : c.strong) strong.push_back(ProblemBoard::point(at));
  orv::content::ChaseSolver solver(
      {c.board, target, orv::content::grown_region(c.board, {target}, target), {target}, c.reader, strong});
  const orv::content::CheckOptions check{};
  int open = 0;
  const auto ask = [&](const ProblemBoard& b, const ProblemBoard* before) {
    ++compared;
    const long budget = solver.in_pocket(b) ? check.chase_pocket_budget : check.chase_unlisted_budget;
    try {
      open += solver.takes(b, -1, budget, before) ? 0 : 1;
    } catch (const orv::content::StrongStringShort&) {
    }
  };
  ask(c.board, nullptr);
  for (const int m : c.area) {
    ProblemBoard after = c.board;
    if (after.play(ProblemBoard::point(m), 1)) ask(after, &c.board);
  }
  return open;
}

// The first moves of Black beyond a strong pocket (within two lines of it) that the solver
// takes for a pass (ChaseSolver::beyond_fight, as the problem check asks it). After each, the
// solver reading the move as a move must find what it finds with White to play first and
// refuse no line for a strong string left short; and the plain search must read what it
// reads with White to play first, where it reads the position at all: it plays every point
// of the pocket, also those a strong string of the pocket shuts off from the target, which
// the solver never reads (a line there may leave a strong string short for the plain search
// alone: counted apart, as a corner it refuses is). Each one read otherwise is returned; one
// the solver leaves open, with White first or after the move, is counted apart.
std::vector<std::string> passes_read_otherwise(const orv::test::Corner& c, int& passes, int& plain_refused,
                                               int& passes_open) {
  using orv::content::ProblemBoard;
  const orv::PointXY target = ProblemBoard::point(c.target);
  std::vector<orv::PointXY> strong;
  for (const int at : c.strong) strong.push_back(ProblemBoard::point(at));
  const orv::content::ChaseQuestion question{
      c.board, target, orv::content::grown_region(c.board, {target}, target), {target}, c.reader, strong};
  orv::content::ChaseSolver solver(question);
  std::vector<std::string> out;
  int x1 = 19, y1 = 19, x2 = 1, y2 = 1;
  for (const int at : c.area) {
    const orv::PointXY p = ProblemBoard::point(at);
    x1 = std::min<int>(x1, p.x), y1 = std::min<int>(y1, p.y), x2 = std::max<int>(x2, p.x), y2 = std::max<int>(y2, p.y);
  }
  std::optional<bool> solver_white, plain_white;
  for (int y = std::max(1, y1 - 2); y <= std::min(19, y2 + 2); ++y)
    for (int x = std::max(1, x1 - 2); x <= std::min(19, x2 + 2); ++x) {
      const orv::PointXY p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
      ProblemBoard after = c.board;
      if (!solver.beyond_fight(c.board, p, 1) || !after.play(p, 1)) continue;
      ++passes;
      const std::string at = orv::content::point_letters(p);
      try {
        if (!solver_white) solver_white = solver.takes(c.board, -1, 2'000'000);
        orv::content::ChaseSolver reading(question);
        const std::optional<bool> read = reading.takes(after, -1, 2'000'000, &c.board);
        if (!read || !solver_white) ++passes_open;
        else if (*read != *solver_white)
          out.push_back(at + ": the solver reading the move reads otherwise than with White first");
      } catch (const orv::content::StrongStringShort&) {
        out.push_back(at + ": the solver reading the move refuses a line for a strong string left short");
      }
      try {
        if (!plain_white) plain_white = orv::test::PlainSearch(c, true, kPlainLimit).attacker_wins(c.board, -1);
        orv::test::PlainSearch plain(c, true, kPlainLimit);
        if (plain.attacker_wins(after, -1, &c.board) != *plain_white)
          out.push_back(at + ": the plain search reads otherwise than with White first");
      } catch (const orv::test::PlainSearch::StrongShort&) {
        ++plain_refused;
      } catch (const orv::test::PlainSearch::OverLimit&) {
      }
    }
  return out;
}

SeedRun run_seed(unsigned seed, int corners, Layout layout) {
  SeedRun run;
  const auto began = std::chrono::steady_clock::now();
  std::mt19937 random(seed);
  while (run.corners < corners) {
    const bool wide = layout == Layout::wide || layout == Layout::wide_open;
    const std::optional<orv::test::Corner> c =
        layout == Layout::small            ? orv::test::random_corner(random)
        : layout == Layout::strong || wide ? orv::test::random_strong_pocket(random, wide)
                                           : orv::test::random_pocket(random, layout == Layout::friends);
    if (!c) continue;
    const int index = run.corners++;
    if (layout == Layout::wide_open) {
      const int open = open_questions(*c, run.compared);
      run.open += open;
      run.corners_differing += open > 0 ? 1 : 0;
      if (open > 0)
        std::fprintf(stderr, "seed %u corner %d: %d open\n%s\n", seed, index, open,
                     orv::test::difference_text({"open", -1, false, std::nullopt, false, *c, ""}).c_str());
      continue;
    }
    if (layout == Layout::strong)
      for (const std::string& d : passes_read_otherwise(*c, run.passes, run.passes_plain_refused, run.passes_open)) {
        ++run.passes_differing;
        run.differences.push_back("seed " + std::to_string(seed) + " corner " + std::to_string(index) + ": a pass at " + d +
                                  "\n" + orv::test::difference_text({"pass", -1, false, std::nullopt, false, *c, ""}));
        std::fprintf(stderr, "%s\n", run.differences.back().c_str());
      }
    std::optional<std::vector<orv::test::Difference>> read;
    try {
      read = orv::test::compare_on_corner(*c, 2'000'000, run.compared, wide ? kWidePlainLimit : kPlainLimit);
    } catch (const orv::test::PlainSearch::StrongShort&) {
      ++run.plain_refused;
      continue;
    }
    if (!read) {
      ++run.plain_unread;
      continue;
    }
    const std::vector<orv::test::Difference>& found = *read;
    if (!found.empty()) ++run.corners_differing;
    for (const orv::test::Difference& d : found) {
      if (d.refused) ++run.solver_refused;
      else if (!d.solver) ++run.open;
      else if (*d.solver) ++run.toward_taken;
      else ++run.toward_out;
      run.differences.push_back("seed " + std::to_string(seed) + " corner " + std::to_string(index) + ": " +
                                orv::test::difference_text(d));
      // Shown at once too: a seed of a long run takes many minutes.
      std::fprintf(stderr, "%s\n", run.differences.back().c_str());
    }
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return run;
}

// The plain search with its kept results against the same search without them.
SeedRun run_plain_seed(unsigned seed, int corners) {
  SeedRun run;
  const auto began = std::chrono::steady_clock::now();
  std::mt19937 random(seed);
  for (int index = 0; run.corners < corners; ++index) {
    const std::optional<orv::test::Corner> c = orv::test::random_corner(random);
    if (!c) continue;
    const auto empty = std::count_if(c->area.begin(), c->area.end(), [&](int at) { return c->board.at(at) == 0; });
    if (empty > 7) continue;
    ++run.corners;
    orv::test::PlainSearch kept(*c);
    orv::test::PlainSearch every_line(*c, false);
    const std::size_t before = run.differences.size();
    for (const std::int8_t to_move : {std::int8_t{1}, std::int8_t{-1}}) {
      ++run.compared;
      const bool expected = every_line.attacker_wins(to_move);
      const bool got = kept.attacker_wins(to_move);
      if (got == expected) continue;
      ++(got ? run.toward_taken : run.toward_out);
      run.differences.push_back("seed " + std::to_string(seed) + " corner " + std::to_string(index) + ": " +
                                orv::test::difference_text({"every line read", to_move, expected, got, false, *c, ""}));
    }
    if (run.differences.size() > before) ++run.corners_differing;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const bool plain = argc > 1 && std::string(argv[1]) == "--plain";
  const bool small = argc > 1 && std::string(argv[1]) == "--small";
  const bool friends = argc > 1 && std::string(argv[1]) == "--friends";
  const bool strong = argc > 1 && std::string(argv[1]) == "--strong";
  const bool wide = argc > 1 && std::string(argv[1]) == "--wide";
  const bool wide_open = argc > 1 && std::string(argv[1]) == "--wide-open";
  if (plain || small || friends || strong || wide || wide_open) {
    --argc;
    ++argv;
  }
  const unsigned first = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 1;
  const unsigned last = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 32;
  const int corners = argc > 3 ? std::atoi(argv[3]) : 1000;
  const int workers = argc > 4 ? std::atoi(argv[4]) : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (last < first || corners < 1 || workers < 1) {
    std::fprintf(stderr,
                 "usage: orv_chase_agreement [--small|--plain|--friends|--strong|--wide|--wide-open] [first seed] "
                 "[last seed] [corners a seed] [workers]\n");
    return 2;
  }
  std::vector<SeedRun> runs(last - first + 1);
  std::atomic<unsigned> next{0};
  std::mutex print;
  const auto began = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w)
    threads.emplace_back([&] {
      for (unsigned k = next++; k < runs.size(); k = next++) {
        const Layout layout = small       ? Layout::small
                              : friends   ? Layout::friends
                              : strong    ? Layout::strong
                              : wide      ? Layout::wide
                              : wide_open ? Layout::wide_open
                                          : Layout::pockets;
        runs[k] = plain ? run_plain_seed(first + k, corners) : run_seed(first + k, corners, layout);
        const std::lock_guard<std::mutex> lock(print);
        std::fprintf(stderr, "seed %u read: %zu differences, %.1f s\n", first + k, runs[k].differences.size(),
                     runs[k].seconds);
      }
    });
  for (std::thread& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  SeedRun total;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const SeedRun& r = runs[k];
    for (const std::string& d : r.differences) std::printf("%s\n", d.c_str());
    total.corners += r.corners;
    total.compared += r.compared;
    total.corners_differing += r.corners_differing;
    total.toward_taken += r.toward_taken;
    total.toward_out += r.toward_out;
    total.open += r.open;
    total.plain_unread += r.plain_unread;
    total.plain_refused += r.plain_refused;
    total.solver_refused += r.solver_refused;
    total.passes += r.passes;
    total.passes_differing += r.passes_differing;
    total.passes_plain_refused += r.passes_plain_refused;
    total.passes_open += r.passes_open;
    total.seconds += r.seconds;
  }
  std::printf("\nseed  corners  plain unread  questions  corners differing  solver taken  solver out  solver open  seconds\n");
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const SeedRun& r = runs[k];
    std::printf("%4u  %7d  %12d  %9d  %17d  %12d  %10d  %11d  %7.1f\n", first + static_cast<unsigned>(k), r.corners,
                r.plain_unread, r.compared, r.corners_differing, r.toward_taken, r.toward_out, r.open, r.seconds);
  }
  std::printf("all   %7d  %12d  %9d  %17d  %12d  %10d  %11d  %7.1f (%.1f s on %d workers)\n", total.corners,
              total.plain_unread, total.compared,
              total.corners_differing, total.toward_taken, total.toward_out, total.open, total.seconds, seconds, workers);
  std::printf("refused for a strong string short: %d corners by the plain search, %d questions by the solver\n",
              total.plain_refused, total.solver_refused);
  if (strong)
    std::printf("first moves beyond the pocket taken for a pass: %d, read otherwise: %d (left open by the solver: %d; the "
                "plain search refusing a line after %d)\n",
                total.passes, total.passes_differing, total.passes_open, total.passes_plain_refused);
  if (wide_open)
    std::printf("wide pockets read as the check reads them: %d of %d with a question left open (%d questions open of %d)\n",
                total.corners_differing, total.corners, total.open, total.compared);
  return total.corners_differing == 0 && total.passes_differing == 0 ? 0 : 1;
}
