#pragma once
// A consistency check of one board slot that tests call after board operations: the
// cells, the string records, the stone lists and the liberty counts must tell the same
// story. It knows nothing of how they were made, so it catches a play, capture, copy or
// paste that updates one table and forgets another.

#include <gtest/gtest.h>

#include <cstdint>

namespace orv::test {

// Succeeds when, on the slot:
// - the border ring has the border colour and every board point is empty, black or white;
// - every stone names a string record in use of its own colour;
// - every string in use lists its stones from first_node through next links to last_node,
//   as many as its stone count, each on a point of its colour that names the string;
// - every stone of the board is in exactly one list, and no other stone node is in use;
// - every string's liberty count is the number of distinct empty points beside it, and
//   its first liberties (up to five) are such points, all different.
::testing::AssertionResult slot_consistent(std::int16_t slot);

}  // namespace orv::test
