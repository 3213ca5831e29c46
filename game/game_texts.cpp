/*
 * Builds the game's message strings, mostly through bilingual from an English and a Chinese part.
 * The quit verses sit in a static table: quit_verse_number turns a random value into a verse
 * number, and quit_question joins that verse's lines under the question.
 */
#include "game/game_texts.h"

#include <array>
#include <vector>

#include "common/random_source.h"
#include "common/services.h"

namespace orv {
namespace {

// Codes 2 and 3 share this English text and differ only in their Chinese line.
constexpr const char* kSuicideEnglish =
    "Forbidden Moves(disable)(suicide)(self-capture)\n"
    "Stones at the top to have no liberties \n"
    "No Dutch act,can not kill yourself! ";

// Codes 4..6 share the English ko text. Their Chinese part is a fixed first line, the given cycle
// line and a fixed closing line.
std::string ko_message(const char* cycle_line) {
  return bilingual(
      "ko!\n"
      "Rule of No Repetition:\n"
      "One may not play a move which repeats a previous board position.\n"
      "This is a Ko! play a ko threat please!",
      std::string("根据规则\n") + cycle_line + "\n请寻找劫材");
}

// The verses of the quit question; an empty string stands for an empty line.
const std::array<std::vector<const char*>, 13>& verses() {
  // The table is built on the first call. It must keep 13 entries to match the upper bound that
  // quit_verse_number returns.
  static const std::array<std::vector<const char*>, 13> table = {{
      {"编程日当午", "汗滴额下图", "谁知盘中子", "粒粒皆辛苦"},
      {"革命尚未成功", "电脑还需努力"},
      {"轻轻的我走了", "正如我轻轻的来", "我点一点鼠标", "带不走一棵死子"},
      {"电脑棋盘鼠标子", "一着功成百子枯", "被让九子君莫笑", "向人挑战输不悔", ""},
      {"世事如棋，一局争来千秋业；", "柔情似水，几时流尽六朝春。"},
      {"棋如人生，若即若离，", "黑白世界，纵横驰骋，", "人生之旅，坎坷而行，",
       "大局为重，不计小利。", "", "尖飞跳拆，攻守均衡，", "扳靠跨镇，手筋连发，",
       "中盘之争，难分高下，", "一着不慎，满盘皆输。", "", "棋势如宏，虽败犹荣，",
       "戏说人生，若出其中。"},
      {"全世界电脑联合起来！", "打倒全部人类围棋手！"},
      {"不求同分同秒生，", "但求同分同秒死！", "提子吧，", "18秒后我还是颗好棋！"},
      {"黑白阴阳，玄玄其中。", "天圆地方，气在其中。", "目即是空，佛在其中。",
       "有生于无，道在棋中。"},
      {"观棋不语大丈夫，", "落子无悔真电脑！"},
      {"千编万编出深山", "鼠标键盘若等闲", "三劫四劫浑不怕", "要留黑白在人间"},
      {"离离盘上棋", "一岁一枯荣", "有子杀不尽", "寻劫棋又生"},
      {"实地诚可贵", "外势价更高", "若为自由度", "两者皆可抛"},
  }};
  return table;
}

}  // namespace

std::optional<std::string> rule_message(std::int16_t code) {
  switch (code) {
    case 1:
      return bilingual("There have a stone now!", "这里已经有子！");
    case 2:
      return bilingual(kSuicideEnglish, "根据规则,禁止自杀！");
    case 3:
      return bilingual(kSuicideEnglish, "根据应氏规则,禁止颗子自尽！");
    case 4:
      return ko_message("禁止1劫循环导致的全局同型再现！");
    case 5:
      return ko_message("禁止3劫循环导致的全局同型再现！");
    case 6:
      return ko_message("禁止4劫循环导致的全局同型再现！");
    default:
      // Code 0 and any unlisted code give no text, and the caller then shows nothing.
      return std::nullopt;
  }
}

std::string computer_thinking_message() {
  return bilingual("Computer is thinking now!", "电脑我正在思考中！");
}

std::string game_over_message() {
  return bilingual("The game is over ,press <New> please!", "对局已经结束，请按新局！");
}

std::string new_game_question() {
  return "The game is not over\nAre you sure ,you will paly a new game? \n\n对局没有结束，是否要新对局！";
}

std::string game_full_message() {
  return bilingual("The game has reached 1000 moves!", "对局已满1000手！");
}

std::string pass_message(std::int16_t colour) {
  // Any value other than 1, including 0, gives the White text.
  return colour == 1 ? "Black pass!\n黑方pass" : "White pass!\n白方pass";
}

std::string tm_zhuanhuan(std::int32_t seconds) {
  // Integer division and remainder split the seconds, so 3725 gives 62 and 5. A negative count
  // would give negative parts.
  return number_text(seconds / 60) + "分" + number_text(seconds % 60) + "秒";
}

std::string block_suicide_warning(std::int16_t x, std::int16_t y) {
  return bilingual("Dutch act,self-capture", "根据应氏规则\n块子自尽！\n\nX=" +
                                                 signed_number_text(x) + "  Y=" +
                                                 signed_number_text(y));
}

std::string computer_pass_message(std::int16_t colour) {
  // Any other colour gives an empty string, which the redraw then skips showing.
  if (colour == 1) return "Black pass 电脑我黑方！";
  if (colour == -1) return "White pass 电脑我白方！";
  return {};
}

int quit_verse_number(double r) {
  // Some traced values: r = 0.1 gives 2.5, which rounds to 2; r = 0.02 gives 0.5, which rounds to
  // 0 and becomes verse 1; r = 0.54 gives 13.5, which rounds to 14 and also becomes verse 1.
  const long n = round_half_even(r * 25);
  if (n < 1) return 1;
  if (n > 13) return 1;
  return static_cast<int>(n);
}

std::string quit_question(int verse) {
  std::string text = "Are you sure ,you will Quit? \n\n真的要退出么？\n\n";
  // at() throws std::out_of_range for a verse outside 1..13; verse 0 wraps to a huge index. An
  // empty line in the table adds only the newline, which leaves a blank line.
  for (const char* line : verses().at(static_cast<std::size_t>(verse - 1))) {
    text += line;
    text += '\n';
  }
  return text;
}

std::string coordinate_label(const char* prefix, std::int16_t value) {
  std::string text = prefix;
  // Only 0..9 get the leading zero, so 7 gives "X=07" while 12 and negative values stay as they
  // are.
  if (value >= 0 && value < 10) text += '0';
  return text + number_text(value);
}

std::string side_to_move_text(std::int16_t colour_just_played, std::int16_t ui_language) {
  // Only 1 counts as Black having just moved. Language 1 gives the English words, and any other
  // value gives Chinese.
  const bool white_next = colour_just_played == 1;
  if (ui_language == 1) return white_next ? "WHITE" : "BLACK";
  return white_next ? "轮到白方下子" : "轮到黑方下子";
}

}  // namespace orv
