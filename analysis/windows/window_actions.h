#pragma once
// The working controls of the analysis windows' sections, one function per window (or per
// group of its sections), named in the windows' catalogue entries.

namespace orv {

class AnalysisBoardWindow;

// Form_AAB: the display buttons of the string analysis (显示棋子, 显示串号, 显示串气, the
// 临点, 气点, 敌围点 and 友点 frames, 气点位置, 串自由度1..4).
void add_string_display_actions(AnalysisBoardWindow& window);

// Form_AAC: the three influence models of Frame_cbpj with their labels and the lead.
void add_evaluator_actions(AnalysisBoardWindow& window);

}  // namespace orv
