#pragma once
// The program's own study lists as the language switch reads them: the net courses and
// lessons, the local course names, the how-to-play lessons, the open collection, the
// opening list and the comments of the three library trees. The program installs it at
// start-up (set_study_list_source); the switch reads it too while nothing is installed.

#include "app/language_switch.h"

namespace orv {

const StudyListSource& program_study_lists();

}  // namespace orv
