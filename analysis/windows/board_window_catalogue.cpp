/*
 * Describes every analysis board window as constexpr data. Each window has one PanelSection table
 * listing its sections with captions, twip places and control specs, one FrameworkPlaces value
 * overriding only the places that differ, and optionally a SectionActions array naming the
 * functions that give its buttons handlers. kCatalogue ties these together in one entry per
 * window, and the two functions below only read it. AnalysisBoardWindow::on_click matches control
 * captions from these specs, so each caption an action function uses must appear here in the
 * section it names.
 */
#include "analysis/windows/board_window_catalogue.h"

#include "analysis/windows/window_actions.h"

namespace orv {
namespace {

using CP = CurrentPointFrame;
using BA = BoardAnalysis;

// Most sections span the panel's width at its left margin.
constexpr int kLeft = 120;
// kLeft + kWide ends a section at 4695, while the full-width rows of kStrings start at 0 and are
// 4815 wide.
constexpr int kWide = 4575;

// The third entry has no name of its own and ends with Frame_kcsb, a section earlier in this
// table. The two Frame_kdzyd captions before '#' are the ones add_empty_area_actions connects.
constexpr PanelSection kEmptyArea[] = {
    {"Frame_kdzyd", "空点自由度", kLeft, 1920, kWide, 1095, "全部空点自由度1#Command_xskdzyd1|全部空点自由度4#Command_xskdzyd4"},
    {"Frame_kcsb", "空场识别", kLeft, 3240, kWide, 3255, "空角度|区域密度/空边度/空腹度"},
    {nullptr, nullptr, 120, 1920, 1695, 0, "公共区识别/敌我临界区识别", "Frame_kcsb"},
};

// Frame_zhuitao2 and Frame_zhuitao3 reuse names that kCapture also uses; there is no clash, since
// section() searches only its own window's panel. Only the captions that
// add_string_display_actions connects do anything here.
constexpr PanelSection kStrings[] = {
    {nullptr, nullptr, 0, 720, 4815, 375,
     "显示棋子#Command_hbk@120,0,975,375|显示串号#Command_cuanhao@1080,0,975,375|"
     "显示串气#Command_chuanqi@2040,0,975,375"},
    {"Frame_cld", nullptr, 120, 1920, 1695, 2055,
     "显示串临点1#Command_Ld1@120,120,1455,375/显示串临点2#Command_Ld2@120,480,1455,375/"
     "显示串临点3#Command_Ld3@120,840,1455,375/显示串临点4#Command_Ld4@120,1200,1455,375/"
     "!显示串临点全#Command_Ld_ALL@120,1560,1455,375"},
    {"Frame_cdwd", nullptr, 120, 3960, 1695, 2175,
     "显示串敌围点1#Command_wd1@120,240,1455,375/显示串敌围点2#Command_wd2@120,600,1455,375/"
     "显示串敌围点3#Command_wd3@120,960,1455,375/显示串敌围点4#Command_wd4@120,1320,1455,375/"
     "!显示串敌围点全#Command_wd_all@120,1680,1455,375"},
    {"Frame_cqd", nullptr, 1800, 1920, 1695, 2055,
     "显示串气点1#Command_Q1D@120,120,1455,375/显示串气点2#Command_Q2D@120,480,1455,375/"
     "显示串气点3#Command_Q3D@120,840,1455,375/显示串气点4#Command_Q4D@120,1200,1455,375/"
     "!显示串气点全#Command_QD_all@120,1560,1455,375"},
    {"Frame_cyd", nullptr, 1800, 3960, 1695, 2175,
     "显示串友点2#Command_cyd2@120,240,1455,375/显示串友点3#Command_cyd3@120,600,1455,375/"
     "显示串友点4#Command_cyd4@120,960,1455,375/!显示串友点全#Command_cyd_all@120,1320,1455,375"},
    {"Frame_zhuitao2", "简单死活2气", 3480, 1920, 1215, 2415,
     "追点#Command_zhuidian2/逃点#Command_taodian2/枷吃#Command_zhuidian2_jiachi/可杀#Command_ks_2q/可逃#Command_kt_2q"},
    {"Frame_zhuitao3", "简单死活3气", 3480, 4440, 1215, 1755,
     "追点#Command_zhuidian3/逃点#Command_taodian3/枷吃#Command_zhuidian3_jiachi/可杀#Command_ks_3q/可逃#Command_kt_3q"},
    {nullptr, nullptr, 0, 6240, 4815, 375,
     "气点强度#Command_xsqdqd@120,0,1095,375|间接气点#Command_xsjjqd@1200,0,975,375|"
     "气点位置#Command_qd_wz_shuxing@2160,0,1095,375"},
    {"Frame_shatao", nullptr, 0, 6720, 4815, 1575,
     "1气可提串#Command_1q_keti@120,240,1095,375|1气不可提#Command_1q_buketi@1200,240,1095,375|"
     "1气可逃串#Command_1q_ketao@2280,240,1095,375|1气不可逃#Command_1q_buketao@3360,240,1095,375|"
     "显示2气对方先可逃串#Command_2q_dfx_ketao@120,600,2175,375|"
     "显示2气对方先不可逃串#Command_2q_dfx_buketao@2280,600,2295,375|"
     "显示2气己方先可逃串#Command_2q_jfx_ketao@120,960,2175,375|"
     "显示2气己方先不可逃串#Command_2q_jfx_buketao@2280,960,2295,375"},
    {nullptr, nullptr, 0, 8280, 4815, 735,
     "串自由度1#Command_ziyoudu1@120,0,1095,375|串自由度2#Command_ziyoudu2@1200,0,1095,375|"
     "串自由度3#Command_ziyoudu3@2280,0,1095,375|串自由度4#Command_ziyoudu4@3360,0,1095,375|"
     "串自由度5#Command_ziyoudu5@120,360,1095,375|串自由度6#Command_ziyoudu6@1200,360,1095,375|"
     "串自由度7#Command_ziyoudu7@2280,360,1095,375|串自由度8#Command_ziyoudu8@3360,360,1095,375"},
};

// Each array holds one function; the entry's actions span runs them in order once the sections
// exist.
constexpr SectionActions kStringActions[] = {add_string_display_actions};
constexpr SectionActions kEmptyAreaActions[] = {add_empty_area_actions};

// add_empty_region_actions connects only the 显示空串 button in Frame_kc; the other captions of this
// window stay inert.
constexpr PanelSection kEyes[] = {
    {"Frame_yqjd", "眼区阶段（发育一期）", 120, 1800, 2535, 1935, "主控区|封闭度/次控区|小眼数/扩眼区/缩眼区"},
    {"Frame_kc", nullptr, 2760, 1800, 1815, 1935, "显示空串#Command_kzc"},
    {"Frame_ypjd", "眼胚阶段（发育二期）", kLeft, 4080, kWide, 1455, "攻击点|目数/防守点|小眼数"},
    {"Frame_zyjd", "真眼阶段（发育三期）", kLeft, 5760, kWide, 1695, "单眼|目数/复眼|攻击点/小眼数|防守点"},
    {"Frame_gysy", "公眼私眼判断", kLeft, 7560, kWide, 1215, "公眼私眼判断"},
};

constexpr SectionActions kEyeActions[] = {add_empty_region_actions};

// No actions array goes with this table, so none of the joint window's controls get a handler; the
// same holds for every later window whose entry lists no actions.
constexpr PanelSection kJoints[] = {
    {"Frame_gjlx", "关节类型", kLeft, 1920, kWide, 2775,
     "眼关节|跳关节|大跳关节/虎关节|飞关节|大飞关节/尖关节|V关节|复合关节/并关节|大V关节|弱联系/串联关节|并联关节"},
    {"Frame_gjxx", "关节信息", kLeft, 4920, kWide, 2055, "关节控点|主串/连接强度|从串/主攻击点|主防守点/次攻击点|次防守点"},
    {"Frame_lian", "链接关系(强连接类型）", kLeft, 7080, kWide, 1455, "显示链接关系"},
};

// Frame_kaqd's own spec is empty. The three unnamed entries after it name it as their last field,
// with lefts of 120, 2280 and 3480.
constexpr PanelSection kBlocks[] = {
    {nullptr, nullptr, 120, 1560, 1095, 0, "分块"},
    {"Frame_kaqd", "块安全度", kLeft, 2040, kWide, 2655, ""},
    {nullptr, nullptr, 120, 240, 2055, 0, "内自由度（折算眼数）/外自由度（扩展点数）/封闭块死活判断/包围网弱点/块安全度评价值",
     "Frame_kaqd"},
    {nullptr, nullptr, 2280, 240, 1095, 0, "子控比/控制度/稳定度/封闭度/动态活/静态活", "Frame_kaqd"},
    {nullptr, nullptr, 3480, 240, 975, 0, "o:过活/o:活/o:临界区/o:死/o:过死", "Frame_kaqd"},
    {"Frame_knlx", "块内联系", kLeft, 4800, kWide, 1215, "主控区|同色串|块内关节|主串/次控区|敌色死串|从串"},
    {"Frame_knyw", "块内眼位", kLeft, 6000, kWide, 735, "眼位|折算小眼数"},
    {"Frame_kzydkzd", "块自由度扩展点", kLeft, 6840, kWide, 1335, "关位|飞位|尖位/生长点活力|格式化自由度|总自由度"},
    {"Frame_kbwwrd", "块包围网弱点", kLeft, 8280, kWide, 735, "歼灭测试|包围强度分析|封锁点识别"},
};

// add_recommender_actions looks Option_tjq_bds up by this object name, and its checked state picks
// side patterns over corner joseki.
constexpr PanelSection kRecommender[] = {
    {"Frame_tjq", nullptr, 240, 840, 4335, 2175, "o*:角定式#Option_tjq_jds|o:边定式#Option_tjq_bds/显示全部推荐点#Command_shou_all"},
};

constexpr SectionActions kRecommenderActions[] = {add_recommender_actions};

// Combo_main_KCD and Combo_mini_KCD are found by object name when a model button is clicked, and
// their current text goes through text_to_int16, so every choice listed must be a 16-bit number,
// as these are.
constexpr PanelSection kEvaluator[] = {
    {"Frame_cbpj", "初步评价（基于棋气位）（影响函数）", kLeft, 960, kWide, 1455,
     "绕射模型#Command_raoshe@120,360,1455,375|透射模型#Command_toushe@1560,360,1455,375|"
     "复合模型#Command_fuhe@3000,360,1335,375|l:主控区最小控制度@120,960,1455,375|"
     "c:Combo_main_KCD=0,10,20,*30,40,50@1560,960,615,300|l:势控区最小控制度@2280,960,1440,255|"
     "c:Combo_mini_KCD=0,*10,20@3720,960,615,300"},
    {"Frame_jdpj", "简单评价（基于棋串安全）", kLeft, 2520, kWide, 855, ""},
    {"Frame_zcpj", "再次评价（基于棋块安全）", kLeft, 3600, kWide, 1455, ""},
    {"Frame_dpj", "多评价器投票累积评价", kLeft, 5280, kWide, 1935, ""},
    {"Frame_zhpj", "最终评价", kLeft, 7320, kWide, 1575, ""},
};

constexpr SectionActions kEvaluatorActions[] = {add_evaluator_actions};

// add_influence_designer_actions connects only the three captions followed by '#' in Frame_sds.
constexpr PanelSection kInfluenceDesigner[] = {
    {"Frame_sds", "资源竞争（空场定式）", kLeft, 1800, kWide, 1695,
     "分投F|拆投C|拆兼逼CB|显示棋势#Command_xsqs/打入D|逼投B|连投L|显示点位#Command_xsdw/围投W|消投X|天王山T|显示点类#Command_xsdl"},
    {"Frame_zyjz", "资源剥夺", kLeft, 3600, kWide, 975, "主动剥夺（弃子）|歼灭测试"},
    {"Frame_zygx", "资源共享", kLeft, 4800, kWide, 975, "资源同色共享点|逼迫敌人同色竞争"},
};

constexpr SectionActions kInfluenceDesignerActions[] = {add_influence_designer_actions};

// Here Frame_zhuitao2 and Frame_zhuitao3 name Frame_jdczf as their last field, and their button
// order differs from kStrings'. This window lists no actions, so their buttons do nothing in it.
constexpr PanelSection kCapture[] = {
    {"Frame_jdczf", "简单吃子法", kLeft, 1560, kWide, 2055, ""},
    {"Frame_zhuitao2", "简单死活2气（3气算活）", 120, 360, 4335, 735,
     "追点#Command_zhuidian2|逃点#Command_taodian2|枷吃#Command_zhuidian2_jiachi|可逃#Command_kt_2q|可杀#Command_ks_2q",
     "Frame_jdczf"},
    {"Frame_zhuitao3", "简单死活3气（4气算活）", 120, 1200, 4335, 735,
     "追点#Command_zhuidian3|逃点#Command_taodian3|枷吃#Command_zhuidian3_jiachi|可逃#Command_kt_3q|可杀#Command_ks_3q",
     "Frame_jdczf"},
    {"Frame_ybczf", "一般吃子法", kLeft, 3720, kWide, 975, ""},
    {"Frame_dmb", "多目标吃子法", kLeft, 4800, kWide, 1095, "双打点|缠绕攻击"},
    {"Frame_fbbfb", "封闭半封闭区域攻防", kLeft, 6120, kWide, 1215, ""},
    {"Frame_jzpd", "价值判断", kLeft, 7680, kWide, 1215, "棋筋度|弃子利用点"},
};

constexpr PanelSection kResources[] = {
    {"Frame_dqzy", "当前资源", kLeft, 1080, kWide, 2415, ""},
    {"Frame_zyqqb", "资源请求表", kLeft, 3720, kWide, 2415, ""},
    {"Frame_zyfpb", "资源分配表", kLeft, 6240, kWide, 2415, ""},
};

constexpr PanelSection kBadMoves[] = {
    {"Frame_qxpd", "棋型判断", kLeft, 1680, kWide, 975, "好型|恶型|好型度|愚型度"},
    {nullptr, nullptr, 120, 3240, 1695, 0,
     "禁着点列表/自填真眼坏着/紧气自杀坏着/愚型效率低下/帮敌人做活/消除变化/死上加死/活上加活/封锁活棋/"
     "切断2侧活棋/联络2侧活棋/自成裂型/同色竞争资源"},
};

constexpr PanelSection kOptimiser[] = {
    {"Frame_youhua", nullptr, kLeft, 1920, kWide, 4335, "推荐器/推荐理由/着点优化"},
    {nullptr, nullptr, 120, 1680, 4335, 2415, "m:Text_tjq", "Frame_youhua"},
};

constexpr PanelSection kTesuji[] = {
    {"Frame_shoujin", nullptr, kLeft, 1800, kWide, 3855, ""},
    {nullptr, nullptr, 120, 240, 1575, 0, "2子头必扳/3子头必扳/型方必嘘/左右同型棋在中间/敌之要点我之要点", "Frame_shoujin"},
};

constexpr PanelSection kSemeai[] = {
    {"Frame_wyds", "无眼对杀", kLeft, 1920, kWide, 2295, ""},
    {"Frame_yydwy", "有眼对无眼", kLeft, 4440, kWide, 2055, ""},
    {"Frame_dydxy", "大眼对小眼", kLeft, 6600, kWide, 2175, ""},
};

constexpr PanelSection kKo[] = {
    {"Frame_j", nullptr, kLeft, 1800, kWide, 2895, "劫争点|双方消劫手数/扑劫点|劫总价值/做劫点|劫一手价值/劫才点/劫负担重方"},
    {"Frame_jlx", nullptr, kLeft, 4920, kWide, 1815, "连环劫/盘角曲四"},
};

constexpr PanelSection kFreedom[] = {
    {"Frame_kzydkzd", "块自由度扩展点", kLeft, 1680, kWide, 1335, "关位|飞位|尖位|扩眼区/生长点活力|格式化自由度|总自由度"},
    {"Frame_kzd", "控制度", kLeft, 3240, kWide, 1935, "子控比|打入点/控制度|补强点/封闭度|浅消点/稳定度|腾挪点"},
    {"Frame_zyzdygx", "棋块资源", kLeft, 5280, kWide, 1335, "资源同色共享点/周围敌块竞争点"},
    {"Frame_rkcl", "弱块处理", kLeft, 6720, kWide, 1335, "弱块补强|弃子利用|攻击/弱块出逃|腾挪转身"},
};

constexpr PanelSection kResponse[] = {
    {"Frame_dwyx", "敌人当前手对我影响", kLeft, 1800, kWide, 1575, "0气串位|3气串位/1气串位|4气串位/2气串位"},
    {"Frame_ddyx", "敌人当前手对敌影响", kLeft, 3480, kWide, 1095, "死子要活"},
    {"Frame_zqsb", "战区识别", kLeft, 4800, kWide, 1695,
     "战斗串识别|渐侵检测|入侵检测/战斗块识别|公共区识别/战斗区识别|敌我临界区"},
    {"Frame_ydywms", "应敌应我模式", kLeft, 6600, kWide, 1815, "局部应敌模式|局部脱先代价/局部应我模式|敌我连下效率"},
};

// The framework's places of the windows where they differ from the usual ones.
constexpr FrameworkPlaces kPlain{};
// Designated initializers set only the fields they name; the rest keep FrameworkPlaces' defaults,
// so record_top stays 9120 here.
constexpr FrameworkPlaces kEmptyAreaPlaces{.exchange_left = 2880, .record_left = 240, .record_width = 4335};
// This is the only non-zero panel_top, so only the strings window's panel moves in Form_Load; with
// exchange_left at 2760, its buttons stand at 2760, 3360 and 3960.
constexpr FrameworkPlaces kStringPlaces{
    .panel_top = 120, .exchange_left = 2760, .record_top = 9240, .review_left = 3960, .current_point_top = 1080};
// current_point_top 840 sets the joint window's frame lower than the default 720, though that
// window's current point is idle.
constexpr FrameworkPlaces kJointPlaces{
    .exchange_left = 2880, .record_left = 240, .record_width = 4335, .current_point_top = 840};
constexpr FrameworkPlaces kRecommenderPlaces{.record_left = 240, .record_width = 4335};
constexpr FrameworkPlaces kEvaluatorPlaces{.exchange_left = 2760, .review_left = 3840};
// The capture window uses its current point; its frame is 735 high with 255-high labels, in place
// of 855 and 375.
constexpr FrameworkPlaces kCapturePlaces{
    .exchange_left = 2880, .current_point_height = 735, .current_point_label_height = 255};

// Fields run in this order: name, caption, menu item, current point, analysis, board size from
// height, places, sections, then the optional library flag and actions. Only Form_AAB and Form_AAK
// use a current point, only Form_AAE loads the recommender libraries, and the last three have no
// menu item.
constexpr BoardWindowEntry kCatalogue[] = {
    {"Form_AAJ", "翎川空场调试器", "menu_debug_kongchang", CP::idle, BA::empty_points, false, kEmptyAreaPlaces, kEmptyArea,
     false, kEmptyAreaActions},
    {"Form_AAB", "翎川棋串信息调试", "menu_debug_chuan", CP::used, BA::strings, false, kStringPlaces, kStrings, false,
     kStringActions},
    {"Form_AAV", "翎川棋链调试器", "menu_debug_lian", CP::idle, BA::none, true, kPlain, {}},
    {"Form_AAP", "翎川眼信息调试", "menu_debug_YAN", CP::idle, BA::none, false, kPlain, kEyes, false, kEyeActions},
    {"Form_AAH", "翎川关节调试器", "menu_debug_gj", CP::idle, BA::none, false, kJointPlaces, kJoints},
    {"Form_AAQ", "翎川块信息调试", "menu_debug_kuai", CP::idle, BA::none, false, kPlain, kBlocks},
    {"Form_AAE", "翎川推荐器调试", "menu_debug_tjq", CP::none, BA::none, false, kRecommenderPlaces, kRecommender, true,
     kRecommenderActions},
    {"Form_AAC", "翎川评价器调试", "menu_debug_pjq", CP::none, BA::none, false, kEvaluatorPlaces, kEvaluator, false,
     kEvaluatorActions},
    {"Form_AAD_shi", "翎川势定式设计器", "menu_debug_SDSsjq", CP::idle, BA::none, false, kPlain, kInfluenceDesigner,
     false, kInfluenceDesignerActions},
    {"Form_AAK", "翎川吃子器调试", "menu_debug_chizi", CP::used, BA::none, false, kCapturePlaces, kCapture},
    {"Form_AAM", "翎川资源分配器", "menu_debug_ziyaun", CP::none, BA::none, false, kPlain, kResources},
    {"Form_AAN", "翎川坏着过滤器", "menu_debug_bad", CP::idle, BA::none, false, kPlain, kBadMoves},
    {"Form_AAO", "翎川着点优化器", "menu_debug_youhua", CP::idle, BA::none, false, kPlain, kOptimiser},
    {"Form_AAR", "翎川手筋调试器", "menu_debug_shoujin", CP::idle, BA::none, false, kPlain, kTesuji},
    {"Form_AAS", "翎川对杀调试器", "menu_debug_duisha", CP::idle, BA::none, false, kPlain, kSemeai},
    {"Form_AAT", "翎川劫杀调试器", "menu_debug_jiesha", CP::idle, BA::none, false, kPlain, kKo},
    {"Form_AAU", "翎川自由度调试", nullptr, CP::idle, BA::none, false, kPlain, kFreedom},
    {"Form_AAX", "翎川刺激响应器(翎川着手连贯器)", nullptr, CP::idle, BA::none, true, kPlain, kResponse},
    {"Form_AAF", "翎川", nullptr, CP::idle, BA::none, true, kPlain, {}},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const BoardWindowEntry> board_window_catalogue() { return kCatalogue; }

// A linear search that compares text through string_view; the first entry with that name is
// returned.
const BoardWindowEntry* board_window_entry(std::string_view name) {
  for (const BoardWindowEntry& entry : kCatalogue)
    if (name == entry.name) return &entry;
  return nullptr;
}

}  // namespace orv
