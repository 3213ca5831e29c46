#pragma once
// The main window's tool refresh (show_tooL_tool): the Pass button's colour, the
// collection's paging rows, the captions and enabled states of the tool buttons and the
// look of the two problem buttons, for the display mode and the interface language.

#include <cstdint>

#include "study/study_window.h"

namespace orv {

// `current_problem` goes into the problem buttons' captions, `collection_count` into the
// paging row "Total=" / "总题数目=".
void show_tooL_tool(StudyWindowPort& window, std::int16_t display_mode, std::int16_t language,
                    std::int16_t current_problem, std::int16_t collection_count);

}  // namespace orv
