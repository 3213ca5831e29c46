#pragma once
// The runtime library builders: they compile a design tree into its runtime library.
// The designer windows call them from their button "设计库转运行库存贮模式".
//
// A build replays every node's move, breadth-first from the root, on the scratch search
// position -2 (black when the move count before the move is even), and makes one record
// per node from the position after the move: its stones over the library's area (QPXY),
// the colour to move (NEXTHB), the move (QX, QY), the edge-shift flags XCD and YCD
// (tested on the position before the move) and, for the corner library, BIG. The records
// are then grouped by position key and colour to move, keys numbered in the order of
// their first record (increasing id), and written to the library file.
//
// All or nothing: the new tables are built aside and written to a temporary file in one
// transaction, which replaces the library file only when complete; only then do they
// replace the library in memory. A build that fails at any point leaves the file and the
// library in memory as they were (the loaded flag too, except that a build without a
// loaded design tree switches the library off, as it always did).
//
// A build is a LongAction: it throws std::runtime_error, before touching anything, when
// another long action runs. Progress lines replace the trace pane's text and let window
// events run every 100 ids.

namespace orv {

// The corner-joseki tree (joseki_design_tree()) into joseki_runtime() and
// data/JDSyxK.orv2. Phase 1 replays the tree and ends with "角定式运行库转换阶段1完毕！"
// & top id & "个定式装入！"; phase 2 groups the keys, writes the file, installs the library
// and ends with "角定式运行库转换完毕！" & top id & "个定式装入！". A failed phase 1 ends
// the conversion. Failures: "角定式运行库加载失败！" (with the reason on a second line),
// or "数据库错误！" when the file cannot be put in place.
void Joseki_load_SJK_TO_YXK();

// The half-game tree (half_game_design_tree()) into half_game_runtime() and
// data/BANJUyxK.orv2, in one phase; "半局运行库转换完毕！" & top id & "个半局装入！" at the
// end, "半局运行库加载失败！" or "数据库错误！" on failure.
void banJU_load_SJK_TO_YXK();

}  // namespace orv
