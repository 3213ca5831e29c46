#include "engine/computer_move.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "board/board_state.h"
#include "board/legality.h"
#include "common/handler_guard.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/corner_joseki_matcher.h"
#include "engine/empty_sides.h"
#include "engine/half_game_matcher.h"
#include "engine/opening_corners.h"
#include "engine/runtime_library.h"
#include "engine/side_patterns.h"

namespace orv {
namespace {

std::string error_text(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Whatever happens inside the move choice, the engine ends idle; otherwise one bad library
// record would stop the computer for the rest of the game.
class BusyScope {
 public:
  BusyScope() { engine_state().engine_busy = -1; }
  ~BusyScope() { engine_state().engine_busy = 0; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

void write_label(const char* label) { trace_append(label); }

// The library sources of the cascade. Each has its switch, its readiness flag, its hook,
// its urgent flag (none for the half-game replies) and the tables its matcher writes.
enum class LibrarySource { half_game, corner_joseki, side_patterns, centre_patterns };

bool source_ready(LibrarySource source) {
  const EngineState& e = engine_state();
  switch (source) {
    case LibrarySource::half_game:
      return switch_on(e.use_half_game_library) &&
             switch_on(half_game_runtime().half_game_runtime_loaded);
    case LibrarySource::corner_joseki:
      return switch_on(e.use_corner_joseki) && switch_on(joseki_runtime().joseki_runtime_loaded);
    case LibrarySource::side_patterns:
      return switch_on(e.use_side_patterns) && switch_on(e.side_pattern_runtime_ready);
    case LibrarySource::centre_patterns:
      return switch_on(e.use_centre_patterns) && switch_on(e.pattern_runtime_ready);
  }
  return false;
}

const MoveSource& matcher_of(LibrarySource source, const MoveSources& sources) {
  switch (source) {
    case LibrarySource::half_game: return sources.find_half_game_moves;
    case LibrarySource::corner_joseki: return sources.recommend_corner_joseki;
    case LibrarySource::side_patterns: return sources.match_side_patterns;
    case LibrarySource::centre_patterns: break;
  }
  return sources.match_patterns;
}

const char* source_name(LibrarySource source) {
  switch (source) {
    case LibrarySource::half_game: return "find_half_game_moves";
    case LibrarySource::corner_joseki: return "recommend_corner_joseki";
    case LibrarySource::side_patterns: return "match_side_patterns";
    case LibrarySource::centre_patterns: return "match_patterns";
  }
  return "";
}

// A matcher that failed part-way yields nothing in this move: its tables go back to their
// reset values and its urgent flag to 0, so the later steps skip it.
void discard_results(LibrarySource source) {
  EngineState& e = engine_state();
  for (long x = 1; x <= 19; ++x) {
    for (long y = 1; y <= 19; ++y) {
      switch (source) {
        case LibrarySource::half_game:
          e.half_game_reply_marks[x][y].score = -1;
          e.half_game_marks[x][y].score = -1;
          break;
        case LibrarySource::corner_joseki:
          e.urgent_joseki_marks[x][y].score = -1;
          e.joseki_marks[x][y].score = -1;
          break;
        case LibrarySource::side_patterns:
          e.urgent_side_pattern_results[x][y].specificity = -1;
          e.side_pattern_results[x][y].specificity = -1;
          break;
        case LibrarySource::centre_patterns:
          e.urgent_pattern_results[x][y].jj = -1;
          e.urgent_pattern_results[x][y].specificity = -1;
          e.pattern_results[x][y].jj = -1;
          e.pattern_results[x][y].specificity = -1;
          break;
      }
    }
  }
  if (source == LibrarySource::corner_joseki) e.urgent_joseki_found = 0;
  if (source == LibrarySource::side_patterns) e.urgent_side_pattern_found = 0;
  if (source == LibrarySource::centre_patterns) e.urgent_pattern_found = 0;
}

// Runs the source's matcher; false when it is off, not ready or failed.
bool run_matcher(LibrarySource source, std::int16_t slot, const ComputerTurn& turn,
                 const MoveSources& sources) {
  if (!source_ready(source)) return false;
  try {
    const MoveSource& matcher = matcher_of(source, sources);
    if (!matcher) throw std::logic_error("no matcher is connected to this source");
    matcher(slot, turn.colour, turn.last_human_move);
  } catch (...) {
    trace_append(std::string(source_name(source)) + ": " + error_text(std::current_exception()));
    discard_results(source);
    return false;
  }
  return true;
}

// Votes with one operation, collects the legal voted points, and writes the label when
// that gave a candidate.
bool decide(void (*vote)(), std::int16_t slot, const char* label) {
  vote();
  collect_candidates(slot);
  if (engine_state().candidate_count <= 0) return false;
  write_label(label);
  return true;
}

bool urgent_step(LibrarySource source, const std::int16_t& urgent_found, void (*vote)(),
                 std::int16_t slot, const ComputerTurn& turn, const MoveSources& sources,
                 const char* label) {
  if (!run_matcher(source, slot, turn, sources)) return false;
  if (urgent_found != -1) return false;
  return decide(vote, slot, label);
}

// Steps 1 and 2: the opening corner rule and the empty corners. True when they decided.
bool corner_steps(std::int16_t slot, std::int16_t colour, int move_number) {
  EngineState& e = engine_state();
  if (move_number <= 4) {
    choose_opening_corner_move(slot, colour);
    return true;
  }
  if (e.empty_corner_flags[0] == -1) {
    const PointXY p = pick_empty_corner_move(slot);
    if (p.x != 0) {
      e.candidate_points[1] = p;
      e.candidate_count = 1;
      write_label("走空角");
      return true;
    }
  }
  if (e.corner_keys_ready == 0 && e.empty_corner_flags[0] == 0) build_corner_keys(slot);
  return false;
}

}  // namespace

MoveSources program_move_sources() {
  MoveSources sources;
  sources.find_half_game_moves = find_half_game_moves;
  sources.recommend_corner_joseki = recommend_corner_joseki;
  sources.match_side_patterns = match_side_patterns;
  sources.match_patterns = match_centre_patterns;
  return sources;
}

void run_move_sources(std::int16_t slot, const ComputerTurn& turn, const MoveSources& sources) {
  EngineState& e = engine_state();
  const std::int16_t colour = turn.colour;
  const int move_number = board_state().slot_move_count[slot] + 1;
  trace_append("");
  trace_append("当前手数=" + std::to_string(move_number));
  e.candidate_count = 0;
  reset_move_tables();

  if (corner_steps(slot, colour, move_number)) return;

  if (run_matcher(LibrarySource::half_game, slot, turn, sources) &&
      decide(vote_half_game_replies, slot, "半局模仿器出子"))
    return;
  if (urgent_step(LibrarySource::corner_joseki, e.urgent_joseki_found, mark_urgent_corner_candidates,
                  slot, turn, sources, "走紧急角定式"))
    return;
  if (urgent_step(LibrarySource::side_patterns, e.urgent_side_pattern_found,
                  add_urgent_side_pattern_candidates, slot, turn, sources, "走紧急边模式"))
    return;
  if (urgent_step(LibrarySource::centre_patterns, e.urgent_pattern_found, add_urgent_pattern_candidates,
                  slot, turn, sources, "走紧急模式"))
    return;
  // The ordinary tables of the libraries hold only reset values unless their matcher
  // ran above, so these steps run whatever the switches say.
  if (decide(vote_half_game_moves, slot, "半局模仿器出子")) return;
  if (decide(vote_joseki_points, slot, "走角定式")) return;
  if (e.open_side_flags[0] == -1) {
    find_empty_sides(slot, 7);
    if (decide(add_empty_side_candidates, slot, "占空边")) return;
  }
  if (decide(add_side_pattern_candidates, slot, "走边定式")) return;
  if (decide(add_pattern_candidates, slot, "走普通模式")) return;
  pick_random_legal_point(slot);
  write_label("随机出子调试阶段");
}

std::optional<std::int32_t> choose_computer_move(const ComputerTurn& turn, const MoveSources& sources) {
  // A library load or build lets window events run while its tables are half written;
  // the computer waits until it has finished, and the timer keeps asking.
  if (LongAction::running()) return std::nullopt;
  BusyScope busy;
  try {
    const std::int16_t slot = board_state().main_slot;
    build_illegal_map(slot, turn.colour, turn.rule_set, engine_state().illegal_points);
    run_move_sources(slot, turn, sources);
    return pick_candidate();
  } catch (...) {
    trace_append("choose_computer_move: " + error_text(std::current_exception()));
    return std::nullopt;
  }
}

}  // namespace orv
