/*
 * Holds the fixed caption rows the language switch writes, keyed by window and control name. A row
 * may carry a second Chinese/English pair that is used while a collection is shown (display mode
 * 6). caption_rows_of filters one window's rows in table order, caption_text picks a row's text
 * for a language and mode, and chinese_only_items names the menu items shown only in Chinese. The
 * tables are constexpr, so every call reads the same rows and nothing here keeps state.
 */
#include "app/caption_table.h"

#include <array>

namespace orv {
namespace {

// Where the Chinese column equals the form's own caption the switch writes it back all the
// same; rows whose form caption differs (the window title, menu_set_run, the bitmap item)
// carry the switch's text.
constexpr CaptionRow kRows[] = {
    // The main window: the language switch writes these.
    {"Form_AAA", "Form_AAA", "Orvendel_GO （翎川围棋汉英双语版）", "Orvendel GO (Orvendel)"},
    {"Form_AAA", "menu_encn", "English(&N)", "Chinese(&N)"},
    {"Form_AAA", "menu_xuexi", "学习(&X)", "Study(&X)"},
    {"Form_AAA", "menu_xuexi_net", "网络教程", "Net   Course"},
    {"Form_AAA", "menu_xuexi_XUEXI", "本地教程", "Local Course"},
    {"Form_AAA", "menu_open_kifu", "棋谱(&O)", "Kifu(&O)"},
    {"Form_AAA", "menu_edit", "编辑(&E)", "Edit(&E)"},
    {"Form_AAA", "edit_qipu", "编辑棋谱", "Edit Kifu"},
    {"Form_AAA", "MENU_DUIZHAN", "对战(&P)", "Play(&P)"},
    {"Form_AAA", "MENU_DUIZHAN_RR", "人人对战", "Man to man"},
    {"Form_AAA", "MENU_DUIZHAN_ORVENDEL", "和翎川程序对战", "Play with Orvendel(Orvendel_GO)"},
    {"Form_AAA", "menu_set", "设置(&S)", "Setting(&S)"},
    {"Form_AAA", "menu_set_set", "常用设置", "Set(Basic)"},
    {"Form_AAA", "menu_set_jb", "对局设置", "Set(Game)"},
    {"Form_AAA", "menu_set_run", "Set(Man to Computer)", "Set(Man to Computer)"},
    {"Form_AAA", "menu_help", "帮助(&H)", "Help(&H)"},
    {"Form_AAA", "menu_help_help", "使用帮助", "Using help"},
    {"Form_AAA", "MENU_HELP_ZZ", "作者信息", "Author information"},
    {"Form_AAA", "menu_help_rjsj", "软件升级", "Updata"},
    {"Form_AAA", "menu_help_guize", "围棋规则", "GO Game Rules"},
    {"Form_AAA", "menu_help_netplay", "网络对战", "Network for go game"},
    {"Form_AAA", "menu_odrin", "澜岫助学", "Love students"},
    {"Form_AAA", "menu_POP_saveas_BITMAP", "另存为位图", "SaveAs bitmap"},
    {"Form_AAA", "menu_POP_saveas_qipu", "另存为棋谱", "SaveAs SGF kifu"},
    {"Form_AAA", "menu_POP_xssz", "显示数字", "Show number"},
    {"Form_AAA", "Command_new", "新局", "New"},
    {"Form_AAA", "Command_huiqi", "<悔棋", "<Back", "<上一", "<Back"},
    {"Form_AAA", "Command_pass", ">Pass", ">Pass", ">下一", ">Next"},
    {"Form_AAA", "Mg(0,0)", "序号", "No."},
    {"Form_AAA", "Mg(0,1)", "课程名称", "Course Name"},

    // The basic settings window: its English captions, set when it loads in English.
    {"Form_SET_BASIC", "Form_SET_BASIC", "Basic set 翎川围棋基本设置", "Set(Basic)"},
    {"Form_SET_BASIC", "Frame_QIZI", "Stone 棋子设置", "Stone"},
    {"Form_SET_BASIC", "Frame_heizi", "Black 黑子", "Black"},
    {"Form_SET_BASIC", "Frame_baizi", "White 白子", "White"},
    {"Form_SET_BASIC", "Frame_encn", "English Chinese  中文英文", "English Chinese"},
    {"Form_SET_BASIC", "Option_both", "Both 双语", "Both"},
    {"Form_SET_BASIC", "Option_one", "Only one 单语", "Only one"},
    {"Form_SET_BASIC", "Frame_dsl", "4-8-16 of corner variable 学习定式类型的时候（打开变化窗口）",
     "4-8-16 of corner variable"},
    {"Form_SET_BASIC", "Option_poen_dsc", "打开", "OPEN"},
    {"Form_SET_BASIC", "Option_notpoen_dsc", "不打开", "NOT OPEN"},
    {"Form_SET_BASIC", "Frame_KIFU", "When open kifu（打开棋谱的时候）", "When open kifu"},
    {"Form_SET_BASIC", "Option_kifu_show", "显示数字", "SHOW number"},
    {"Form_SET_BASIC", "Option_kifu_not", "不显数字", "NOT SHOW"},
    {"Form_SET_BASIC", "Option_kifu_auto", "自动显示", "AUTO"},
    {"Form_SET_BASIC", "Frame_sound", "When a stone down\r\n\r\n(当棋子落下的时候)", "When a stone down"},
    {"Form_SET_BASIC", "Option_Sound", "play Sound(播放声音)", "play Sound"},
    {"Form_SET_BASIC", "Option_noSound", "no Sound(不放声音)", "no Sound"},
    {"Form_SET_BASIC", "Command_SAVE", "save 保存", "Save"},

    // The game settings window: its English captions, set when it loads in English (the
    // X/Y labels, the lists and the tooltips keep theirs).
    {"Form_SET_game", "Form_SET_game", "对局设置", "Set(GAME)"},
    {"Form_SET_game", "Frame_djz", "对局者(PLayer)", "PLayer"},
    {"Form_SET_game", "Option_rrdz", "人人", "Man to Man"},
    {"Form_SET_game", "Option_rjdz", "人机", "Man to Computer"},
    {"Form_SET_game", "Frame_bjhb", "本机黑白", "Computer Black or White"},
    {"Form_SET_game", "Option_bjhb_h", "黑", "Black"},
    {"Form_SET_game", "Option_bjhb_b", "白", "White"},
    {"Form_SET_game", "Frame_rangzi", "贴目     让子", "Komi     Handicap"},
    {"Form_SET_game", "Frame_gz", "规则(Rules)", "Rules"},
    {"Form_SET_game", "Option_gzzg", "中国C", "Chinese"},
    {"Form_SET_game", "Option_gzrb", "日本J", "Japanese"},
    {"Form_SET_game", "Option_gzys", "应氏I", "Ing"},
    {"Form_SET_game", "Option_gzdn", "电脑PC", "Computer"},
    {"Form_SET_game", "Frame_zt", "状态", "State"},
    {"Form_SET_game", "Option_bjsk", "本机思考中", "Comuter"},
    {"Form_SET_game", "Option_dfsk", "等待对方落子", "Opponent"},
    {"Form_SET_game", "Label_HBXZ", "轮到黑方下子", "Balck"},
    {"Form_SET_game", "label_zxsj", "总限时间", "Total time"},
    {"Form_SET_game", "Label_yshf", "黑方用时", "Black time"},
    {"Form_SET_game", "Label_ysbf", "白方用时", "White time"},
    {"Form_SET_game", "Label_hftz", "黑方提白", "Black kill"},
    {"Form_SET_game", "Label_bftz", "白方提黑", "White kill"},
    {"Form_SET_game", "Label_dqdjs", "当前第几手", "Now"},

    // The technical settings window: its English captions, set when it loads in English.
    {"Form_SET_run", "Form_SET_run", "技术设置", "Set(Man to Computer)"},
    {"Form_SET_run", "Command_defalt", "默认设置", "Default"},
    {"Form_SET_run", "Command_ok", "确定", "OK"},
};

// The switch makes each of these visible only when the language is 0. menu_set_run also has a
// caption row, so its caption is written even while it is hidden.
constexpr std::array<const char*, 5> kChineseOnlyItems = {
    "menu_edit_encn", "edit_qipu_pcl", "menu_help_zzjj", "MENU_HELP_ckwx", "menu_set_run"};

}  // namespace

// The whole table is returned as a view over static storage, valid for the life of the program.
std::span<const CaptionRow> caption_table() { return kRows; }

// A linear scan that keeps table order, so captions are written in the order the rows appear. A
// window with no rows gives an empty vector.
std::vector<CaptionRow> caption_rows_of(std::string_view window) {
  std::vector<CaptionRow> rows;
  // The comparison goes through string_view, so it matches by content, not by pointer.
  for (const CaptionRow& row : kRows)
    if (window == row.window) rows.push_back(row);
  return rows;
}

// Any nonzero language counts as English. For example, Command_pass gives ">下一" in Chinese and
// ">Next" in English in mode 6, and ">Pass" in both languages in any other mode.
std::string caption_text(const CaptionRow& row, std::int16_t language, std::int16_t display_mode) {
  const bool english = language != 0;
  // Rows written with four texts leave the collection pair null, and this null test sends them to
  // the plain pair even in mode 6.
  if (display_mode == 6 && row.chinese_in_collection)
    return english ? row.english_in_collection : row.chinese_in_collection;
  return english ? row.english : row.chinese;
}

std::span<const char* const> chinese_only_items() { return kChineseOnlyItems; }

}  // namespace orv
