#pragma once
// Reading a board window's picture in tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "board/drawing_surface.h"

namespace orv::test {

// The picture ends with the red last-move disc on point (x, y) of a board drawn at `cell`
// twips per line.
testing::AssertionResult last_move_marked(const DrawingSurface& surface, int x, int y, std::int32_t cell);

// The picture holds no stone and no mark: the figures draw_empty_board draws.
testing::AssertionResult shows_empty_board(const DrawingSurface& surface);

}  // namespace orv::test
