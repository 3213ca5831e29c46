#pragma once
// The fixture of board window tests: the test doubles and a fresh program state, with the
// main board's slot taken and a board of 5700 twips drawn at kBoardWindowCell twips per
// line.

#include <cstdint>

#include "tests/support/service_doubles.h"

namespace orv::test {

inline constexpr std::int32_t kBoardWindowCell = 300;

class BoardWindowFixture : public ServicesTest {
 protected:
  void SetUp() override;
};

}  // namespace orv::test
