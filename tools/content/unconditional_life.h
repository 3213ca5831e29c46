#pragma once
// Unconditional life (Benson's test): the stones of one colour that no sequence of the other
// side's moves can take, even if their owner passes forever.
//
// The colour's blocks are its strings; a region is a maximal connected set of points that
// hold no stone of the colour (empty points and the other side's stones). A region is vital
// to a block when every empty point of it is a liberty of the block: the other side can
// never fill its last point there without the block still breathing elsewhere. Blocks with
// fewer than two vital regions are dropped, and with them every region that borders a
// dropped block; again and again until nothing changes. The blocks that remain live
// whatever is played, each keeping two vital regions that the other side cannot fill.

#include <array>
#include <cstdint>

#include "tools/content/life_death_solver.h"

namespace orv::content {

// One flag per point of the board's layout (ProblemBoard::index), set on every stone of the
// colour that lives unconditionally.
using PointFlags = std::array<bool, ProblemBoard::kCells>;

PointFlags unconditionally_alive(const ProblemBoard& board, std::int8_t colour);

// Whether the string on `at` (a stone) lives unconditionally; does the same work.
bool lives_unconditionally(const ProblemBoard& board, int at);

// A quick test that every string that lives unconditionally passes and most others fail: a
// vital region of the string holds one of its liberties at least, and every empty point next
// to such a liberty is in the region, so a liberty of the string as well. Two such liberties
// are needed.
bool may_live_unconditionally(const ProblemBoard& board, int at);

}  // namespace orv::content
