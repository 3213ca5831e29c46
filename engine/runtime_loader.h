#pragma once
// The runtime library loaders. Each one empties its library (flag and top id 0), reads
// the file of the program folder and installs the tables at once when the whole file has
// been read and checked; only then is the loaded flag set to -1. Every 100 JDS rows the
// trace pane shows the progress in the interface language and window events run; the
// load is a LongAction meanwhile, so a second load, a game start and the computer's turn
// are refused until it ends. Any fault ends the load with the library empty, its flag and
// top id 0, and one message box: the library's failure text (with the exceeded capacity
// on a second line when a capacity is the cause).
//
// Throws std::runtime_error, before touching anything, when another long action runs;
// the caller's handler guard shows it. Do not call a loader while holding a LongAction.

#include "engine/runtime_library.h"

namespace orv {

// data/JDSyxK.orv2 into joseki_runtime(); "角定式运行库加载失败！" on failure.
void load_joseki_runtime_library();
// data/BANJUyxK.orv2 into half_game_runtime(); "半局运行库加载失败！" on failure.
void load_half_game_runtime();

// The loader both share.
void load_runtime_library(const RuntimeLibraryRef& library);

}  // namespace orv
