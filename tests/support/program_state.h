#pragma once
// One reset of the program's shared state, which every test fixture runs before its test
// (ServicesTest::SetUp does), so that no test sees what an earlier one left behind: the
// board slots and view, the board clipboard, the board windows' slots, the computer player
// with its runtime libraries, the main game's window state and status pane, the interface
// language, the user's settings, the study browser's move numbering, the Go English
// help's lists, and the collection and course lists.

namespace orv::test {

void reset_program_state();

}  // namespace orv::test
