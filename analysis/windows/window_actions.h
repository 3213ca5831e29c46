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

// Form_AAJ: 全部空点自由度1 and 全部空点自由度4 of Frame_kdzyd.
void add_empty_area_actions(AnalysisBoardWindow& window);

// Form_AAP: 显示空串 of Frame_kc.
void add_empty_region_actions(AnalysisBoardWindow& window);

// Form_AAE: 显示全部推荐点 of Frame_tjq, by the option chosen there.
void add_recommender_actions(AnalysisBoardWindow& window);

// Form_AAD_shi: 显示棋势, 显示点位 and 显示点类 of Frame_sds.
void add_influence_designer_actions(AnalysisBoardWindow& window);

}  // namespace orv
