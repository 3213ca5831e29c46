#pragma once

namespace orv {

// Makes every empty template database of the program folder that is missing, from the
// schemas in code. Run at build time by the stage tool and at start-up by the programs.
void ensure_all_templates();

}  // namespace orv
