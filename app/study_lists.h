#pragma once
// The program's own study lists as the language switch reads them: the net courses and
// lessons, the local course names, the how-to-play lessons and the open collection. The
// program installs it at start-up (set_study_list_source).

#include "app/language_switch.h"

namespace orv {

const StudyListSource& program_study_lists();

}  // namespace orv
