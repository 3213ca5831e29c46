/*
 * Holds each language's text pools and the builders that draw names, events, results, dates,
 * places and comments from them for the SGF charset corpus. The builders take their choices from a
 * CorpusChoices in an order set by the code alone, so the same choices give the same text; texts
 * with several drawn parts are put together with joined, so that the order does not depend on how
 * a compiler evaluates operands. pools maps a Language to a Pools record that is built once, on
 * first use. The CJK records hold the parts from which event names, short comments and sentences
 * are composed, while the others hold whole texts. The lists tied to one charset (trail-byte
 * words, wider-table characters, lookalikes, half-width katakana) are reached through functions
 * keyed by CorpusCharset, which return an empty string or span for charsets they do not cover.
 */
#include "tests/support/sgf_charset_corpus_texts.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace orv::test::corpus {
namespace {

// Draws one entry with a single choice: below(pool.size()) gives 0 .. size - 1, so a pool of 23
// entries takes a number below 23. The entry is turned into a new string. The pool is expected to
// hold at least one entry, which is why clause_start and clause_end switch to the simplified
// clauses where a language has none.
std::string pick(std::span<const char* const> pool, CorpusChoices& choices) {
  return pool[choices.below(pool.size())];
}

// A decimal number from low to high inclusive, drawn with one choice. number(1, 250) takes
// below(250) and adds 1, giving "1" to "250", which is the range of move numbers the commentary
// uses.
std::string number(std::size_t low, std::size_t high, CorpusChoices& choices) {
  return std::to_string(choices.between(low, high));
}

// The parts in the order written. The parts of a braced list are made left to right, where
// the operands of "+" may be made in any order: a text whose parts each take a choice must be
// joined so, or the same choices make other texts under other compilers.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  // Appends the parts in list order. The string_views may point into the caller's temporaries;
  // these live until the end of the caller's full expression, which is after out is built.
  for (const std::string_view part : parts) out += part;
  return out;
}

// 1..99 in Chinese numerals, as event names count their editions ("第二十三届").
std::string chinese_number(std::size_t n) {
  // Index 0 is empty so that a units digit of zero adds nothing. 20 gives 二十, not 二十零, and 10
  // gives 十.
  static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (n < 10) return kDigits[n];
  // From 10 to 19 the tens digit is left out, as Chinese writes them: 13 gives 十三. From 20 on, the
  // tens digit leads: 23 gives 二十三. The callers draw 1 .. 39 for event editions and 1 .. 7 for
  // game numbers, both within this range.
  return (n >= 20 ? std::string(kDigits[n / 10]) : std::string()) + "十" + kDigits[n % 10];
}

// ---- Simplified Chinese: the texts of GB2312, GBK and GB18030 files ----

const char* const kSimplifiedNames[] = {
    "柯洁",   "古力",   "常昊",   "聂卫平", "马晓春", "芈昱廷", "时越",   "陈耀烨", "檀啸",   "唐韦星",
    "江维杰", "范廷钰", "周睿羊", "党毅飞", "辜梓豪", "杨鼎新", "许嘉阳", "谢尔豪", "於之莹", "周泓余",
    "吴清源", "李昌镐", "李世石", "朴廷桓", "曹薰铉", "刘昌赫", "俞斌",   "罗洗河", "孔杰",   "王檄",
    "丁浩",   "王星昊", "李轩豪", "廖元赫", "柁嘉熹", "赵晨宇", "连笑",   "彭立尧", "芮乃伟", "王汝南",
    "华以刚", "刘小光", "钱宇平", "陈祖德", "赵治勋", "井山裕太", "一力辽", "武宫正树", "卞相壹", "黄云嵩",
    "屠晓宇", "李钦诚", "王立诚", "申真谞", "胡耀宇", "邱峻",   "刘星",   "陈一鸣", "张璇",   "华学明",
    "王晨星", "鲁佳",   "李赫",   "宋容慧", "吴依铭", "王爽",   "安国铉", "崔精",   "谢赫",   "童梦成",
    "韩一洲", "陶欣然", "申旻埈", "姜东润", "金志锡", "王元",   "杨晋华", "朴永训", "藤泽秀行", "小林光一",
};

// Competitions, stages and places feed EV and PC. event_name puts a competition and a stage behind
// a drawn edition.
const char* const kSimplifiedCompetitions[] = {
    "梦百合杯", "名人战",   "天元战",   "应氏杯",   "春兰杯",   "三星杯",   "农心杯",   "围甲联赛",
    "阿含桐山杯", "倡棋杯", "全国围棋个人赛", "新人王战", "烂柯杯", "西南棋王赛", "棋圣战", "晚报杯",
    "龙星战",   "国手战",   "棋王战",   "百灵杯",   "乐百氏杯", "理光杯",   "威孚房开杯", "世界围棋锦标赛",
    "全运会围棋赛", "女子围甲", "中国围棋天元赛", "衢州烂柯杯", "招商银行杯", "新奥杯",
};

const char* const kSimplifiedStages[] = {
    "决赛",   "决赛第一局", "决赛第二局", "决赛第三局", "半决赛", "八强赛", "十六强赛", "三十二强",
    "本赛",   "预选赛",     "第一轮",     "第二轮",     "第五轮", "挑战赛", "表演赛",   "复赛",
};

const char* const kSimplifiedPlaces[] = {
    "北京", "上海", "杭州", "衢州", "南京", "成都", "重庆", "贵阳", "广州", "深圳",
    "天津", "武汉", "西安", "长沙", "合肥", "苏州", "首尔", "东京", "中国棋院", "网络对局",
};

// Move words for short comments. short_comment puts a side before one of them and an ending after
// it, as in 黑 + 扳 + 。.
const char* const kSimplifiedMoves[] = {
    "冲",   "挡",   "扳",   "断",   "跳",   "飞",     "尖",   "立",   "挖",   "夹",   "托",   "靠",
    "碰",   "拐",   "顶",   "粘",   "虎",   "打吃",   "提子", "拆二", "小飞", "大飞", "一间跳", "点三三",
    "挂角", "守角", "打入", "镇",   "肩冲", "长",     "退",   "爬",   "压",   "连",   "补",   "做活",
    "脱先", "征子", "枷",   "倒扑", "弃子", "扑",     "渡过", "封锁", "逼",   "分投", "夹击", "跨断",
};

const char* const kSimplifiedSides[] = {"黑", "白", "黑棋", "白棋"};
// Full-width endings, shared by the simplified, traditional and Japanese pools. Korean uses the
// ASCII ones in kKoreanEndings.
const char* const kEndings[] = {"。", "！", "？"};

// Whole short comments, each carrying its own ending. short_comment takes one of these 35 times in
// 100.
const char* const kSimplifiedVerdicts[] = {
    "好手！",   "妙手！",   "本手。",   "恶手！",   "俗手。",   "缓着。",   "败着！",   "胜负手！",
    "疑问手？", "为什么？", "必然。",   "正着。",   "稳健。",   "过分！",   "太缓了。", "好棋！",
    "坚实。",   "可惜！",   "漂亮！",   "大失误！", "先手。",   "后手。",   "双方必然。", "黑棋厚实。",
    "白棋形势不错。", "局面两分。", "这里是要点！", "此手值得商榷？", "还有更好的下法吗？",
    "白棋能活吗？", "黑棋可以吗？", "真的吗？", "征子有利。", "打劫！", "劫材不够。", "官子阶段。",
    "一步失误。", "黑棋中盘胜。", "白棋认输。", "形势逆转！", "这里是急所。", "实战。", "变化图。",
    "参考图。", "定式。", "新手！", "AI推荐。", "失着？", "强手！", "恰当。",
};

// Subjects for chinese_sentence, used 60 times in 100. The other 40 times the subject is a side
// with a move number, such as 白37.
const char* const kSimplifiedActors[] = {"黑棋", "白棋", "实战黑棋", "实战白棋", "此时黑棋",
                                         "这里白棋", "接下来黑棋", "对方"};

const char* const kSimplifiedActions[] = {
    "挂角",     "一间低夹", "二间高夹", "点三三",   "打入右边", "肩冲",     "镇头",     "大飞守角",
    "小飞进角", "拆二",     "跳出",     "扳起",     "断开",     "托角",     "靠压",     "夹击",
    "尖顶",     "粘上",     "虎补",     "长出",     "立下",     "挖断",     "弃掉两子", "抢占大场",
    "脱先他投", "分投",     "逼住",     "封锁",     "补棋",     "打劫",     "扩张模样", "侵消",
};

// Predicates that follow an action. They come after a full-width comma in chinese_sentence's first
// two shapes, and run straight on from the action in its last shape.
const char* const kSimplifiedJudgements[] = {
    "是当前局面下的好点",   "意在压缩对方的眼位",   "目的是扩张右边的模样", "兼顾了左下角的攻击",
    "可以避免被对方封锁",   "略显保守",             "稍嫌过分",             "是职业棋手常用的手法",
    "对对方的弱棋形成很大威胁", "是本局的关键一手", "是值得商榷的一手",     "积极而有力",
    "在实战中很少见",       "是典型的本手",         "符合棋理",             "颇有新意",
    "看似平淡却很有力",     "是简明的下法",         "给对方留下了余味",     "让局面变得复杂",
};

const char* const kSimplifiedOutcomes[] = {
    "此后双方进入中盘战斗", "对方虽然获得了实地，但外势被封住", "黑棋局面稍好",   "形势仍然难解",
    "至此黑棋优势明显",     "白棋需要在中腹寻找机会",           "双方各得其所",   "局面进入细棋阶段",
    "黑棋的大模样初具规模", "白棋的孤棋成为负担",               "左边的战斗将决定胜负", "黑棋实地领先",
    "白棋的厚势发挥了作用", "接下来的收官非常重要",             "这是本局的胜负手", "黑棋征子有利",
    "白棋只能委屈求活",     "此后白棋很难两全",                 "这样下黑棋没有不满", "全局的焦点转到上边",
};

// The labels that with_labels puts in place of {P}, with one choice for each placeholder.
const char* const kPointLabels[] = {"A", "B", "C", "D", "E"};

// {P} marks a point label. Every question here ends in its own ？, so chinese_sentence adds no 。
// after it.
const char* const kSimplifiedQuestions[] = {
    "白棋为什么不在{P}位挡呢？", "黑棋此时可以脱先吗？", "这手棋是否过分？",
    "如果黑棋在{P}位断，白棋怎么应？", "白棋还有更好的选择吗？", "这里是不是应该先补一手？",
};

// {N} marks a move number from 1 to 250. with_labels fills every {P} before any {N}, so in
// 黑{N}如在{P}位冲 the label's choice is drawn before the number's.
const char* const kSimplifiedAlternatives[] = {
    "参考图中黑棋先在{P}位打吃，白棋只能粘上", "如改在{P}位扳，白棋可以反击",
    "也可以考虑在{P}位跳",                     "黑{N}如在{P}位冲，白棋断后将十分复杂",
    "白棋在{P}位立下是本手",                   "此时{P}位是双方的要点",
};

// ---- Traditional Chinese: Big5 files ----

const char* const kTraditionalNames[] = {
    "周俊勳", "林海峰", "王立誠", "王銘琬", "張栩",   "林至涵", "陳詩淵", "許皓鋐", "王元均", "賴均輔",
    "蕭正浩", "簡靖庭", "黑嘉嘉", "楊承達", "古力",   "李昌鎬", "聶衛平", "吳清源", "曹薰鉉", "趙治勳",
    "柯潔",   "常昊",   "陳耀燁", "林立祥", "潘善琪", "張正平", "周平",   "彭景華", "許嘉陽", "芮乃偉",
};

// The same parts in traditional characters, for Big5 records. The traditional Pools put 屆 after
// the edition where the simplified one puts 届.
const char* const kTraditionalCompetitions[] = {
    "天元戰", "名人戰", "國手戰", "棋王戰", "王座戰", "海峰棒", "應氏盃", "三星盃",
    "春蘭盃", "夢百合盃", "中環盃", "世界圍棋錦標賽", "棋聖戰", "新人王戰", "全國賽", "棋院盃",
};

const char* const kTraditionalStages[] = {"決賽", "決賽第一局", "決賽第二局", "半決賽", "八強賽",
                                          "預賽", "挑戰賽",     "本賽",       "循環圈", "第三輪"};

const char* const kTraditionalPlaces[] = {"台北", "台中", "高雄", "新竹", "香港", "澳門", "台灣棋院", "網路對局"};

const char* const kTraditionalMoves[] = {
    "衝",   "擋",   "扳",   "斷",   "跳",   "飛",   "尖",   "立",   "挖",   "夾",     "托",   "靠",
    "碰",   "拐",   "頂",   "粘",   "虎",   "打吃", "提子", "拆二", "小飛", "大飛",   "點三三", "掛角",
    "守角", "打入", "鎮",   "肩衝", "長",   "退",   "爬",   "壓",   "連",   "補",   "做活",   "脫先",
    "征子", "棄子", "渡過", "封鎖", "逼",   "分投",
};

const char* const kTraditionalSides[] = {"黑", "白", "黑棋", "白棋"};

const char* const kTraditionalVerdicts[] = {
    "好手！", "妙手！", "本手。", "惡手！", "俗手。", "緩著。", "敗著！", "勝負手！", "疑問手？",
    "為什麼？", "必然。", "正著。", "穩健。", "過分！", "可惜！", "漂亮！", "成功！", "也是一法。",
    "許多人會這樣下。", "因為征子有利。", "形勢不錯。", "局面兩分。", "這裡是要點！", "打劫！",
};

// Six subjects, where the simplified pool has eight, so a pick here draws below(6).
const char* const kTraditionalActors[] = {"黑棋", "白棋", "實戰黑棋", "實戰白棋", "此時黑棋", "這裡白棋"};

const char* const kTraditionalActions[] = {
    "掛角", "一間低夾", "二間高夾", "點三三", "打入右邊", "肩衝", "鎮頭",   "大飛守角", "小飛進角", "拆二",
    "跳出", "扳起",     "斷開",     "托角",   "靠壓",     "夾擊", "尖頂",   "粘上",     "虎補",     "長出",
    "立下", "挖斷",     "棄掉兩子", "搶佔大場", "脫先他投", "分投", "包圍", "設下埋伏",
};

const char* const kTraditionalJudgements[] = {
    "是當前局面下的好點", "意在壓縮對方的眼位", "目的是擴張右邊的模樣", "兼顧了左下角的攻擊",
    "可以避免被對方封鎖", "略顯保守",           "稍嫌過分",             "是職業棋士常用的手法",
    "是本局的關鍵一手",   "積極而有力",         "符合棋理",             "頗有新意",
    "非常成功",           "也是一種下法",       "許多棋迷認為很難",     "因為征子有利而成立",
};

const char* const kTraditionalOutcomes[] = {
    "此後雙方進入中盤戰鬥", "黑棋局面稍好",         "形勢仍然難解",         "至此黑棋優勢明顯",
    "白棋需要在中腹尋找機會", "雙方各得其所",       "黑棋的大模樣初具規模", "白棋的孤棋成為負擔",
    "黑棋實地領先",         "白棋實地領先",         "接下來的收官非常重要", "這是本局的勝負手",
    "許多棋迷認為功夫在棋外", "白棋只能委屈求活",   "黑棋布局很快",         "白棋的厚勢發揮了作用",
};

const char* const kTraditionalAlternatives[] = {
    "參考圖（一）中黑棋先在{P}位打吃，白棋只能粘上", "如改在{P}位扳，白棋可以反擊",
    "也可以考慮在{P}位跳",                           "白棋也可以在{P}位脫先",
    "黑{N}如在{P}位衝，白棋斷後將十分複雜",           "此時{P}位是雙方的要點",
};

const char* const kTraditionalQuestions[] = {"白棋為什麼不在{P}位擋呢？", "黑棋此時可以脫先嗎？", "這手棋是否過分？",
                                             "白棋還有更好的選擇嗎？"};

// ---- Japanese: Shift_JIS and EUC-JP files ----

const char* const kJapaneseNames[] = {
    "井山裕太", "張栩",   "一力遼",   "芝野虎丸", "許家元",   "羽根直樹", "高尾紳路", "山下敬吾",
    "趙治勲",   "小林光一", "武宮正樹", "大竹英雄", "藤沢里菜", "上野愛咲美", "河野臨", "余正麒",
    "村川大介", "本木克弥", "坂井秀至", "依田紀基", "結城聡",   "王銘琬",   "林海峰",   "石田芳夫",
    "加藤正夫", "仲邑菫",   "謝依旻",   "向井千瑛", "本因坊秀策", "呉清源",
};

// Japanese events count the edition in Arabic digits between 第 and 期, because the Japanese Pools
// leave chinese_numerals false. With no separator, this gives 第12期本因坊戦決勝.
const char* const kJapaneseCompetitions[] = {
    "本因坊戦", "名人戦", "棋聖戦", "天元戦", "王座戦", "碁聖戦", "十段戦", "竜星戦",
    "NHK杯", "阿含・桐山杯", "女流本因坊戦", "女流名人戦", "新人王戦", "広島アルミ杯",
};

const char* const kJapaneseStages[] = {"挑戦手合第1局", "七番勝負第3局", "五番勝負第2局", "本戦", "決勝",
                                       "準決勝",        "予選",          "リーグ戦",      "最終予選"};

const char* const kJapanesePlaces[] = {"東京", "大阪", "名古屋", "京都", "日本棋院", "関西棋院", "ネット対局"};

const char* const kJapaneseMoves[] = {
    "ハネ", "ツケ", "キリ",   "ノビ",   "オサエ", "カケ", "ボウシ",   "ヒラキ",   "ワリウチ", "打ち込み",
    "ケイマ", "一間トビ", "三々入り", "コスミ", "アテ", "ツギ", "ヌキ", "サガリ", "ハサミ", "シマリ",
    "カカリ", "ノゾキ", "ソバツケ", "肩ツキ", "ソイ", "ブツカリ",
};

// Two one-character sides. The Japanese move joiner の links a side to its move: 黒のハネ！
const char* const kJapaneseSides[] = {"黒", "白"};

const char* const kJapaneseVerdicts[] = {
    "好手！", "悪手。", "本手。", "疑問手？", "緩着。", "妙手！", "敗着。", "勝負手！", "なぜ？",
    "当然。", "手堅い。", "厚い！", "大きい。", "これは痛い！", "ソフトな受け。", "表の構え。",
    "形勢互角。", "黒よし。", "白よし。", "コウ！",
};

// Judgements follow は in the first shape of japanese_sentence and carry no ending; the sentence
// adds the 。 itself.
const char* const kJapaneseJudgements[] = {
    "好手です",       "疑問手でした",     "当然の一手です",     "少し緩かったかもしれません",
    "積極的な打ち方です", "部分的には定石です", "形勢を損じました", "気合いの一手です",
    "本手と言えます", "十分な手です",     "評価が分かれる手です", "可能性を残す手です",
};

const char* const kJapaneseOutcomes[] = {
    "形勢は互角です",       "黒が少し良いでしょう",     "白は実利で先行している", "黒の模様が大きくなりました",
    "ここから難しい戦いになります", "白の大石が危ない", "黒の布石は速い",         "白はソフトに受けた",
    "ヨセ勝負になりそうです", "黒は厚みを生かしたい",   "白は左辺を固めました",   "局面は細かくなりました",
};

const char* const kJapaneseAlternatives[] = {
    "{P}のツケなら白は困ります", "参考図の黒1とハネるのが本手でした", "{P}にヒラくべきでした",
    "{P}とキるのも有力です",     "黒{N}では{P}のコスミが手堅い",       "白は{P}に打ち込む手もありました",
};

const char* const kJapaneseQuestions[] = {"ここで手を抜けるでしょうか？", "白はなぜ{P}に打たなかったのか？",
                                          "黒はどこに打つべきでしょうか？"};

// ---- Korean: EUC-KR and code page 949 files ----

const char* const kKoreanNames[] = {
    "이세돌", "이창호", "박정환", "신진서", "조훈현", "최정",   "김지석", "변상일", "신민준", "유창혁",
    "서봉수", "목진석", "이영구", "강동윤", "원성진", "안성준", "김명훈", "한상훈", "조혜연", "오유진",
};

// Korean events read 제12회 국수전 8강. The edition text 회 ends in a blank, and stage_separator puts
// another blank before the stage.
const char* const kKoreanCompetitions[] = {"삼성화재배", "LG배 기왕전", "농심신라면배", "국수전", "명인전",
                                           "바둑리그",   "응씨배",      "춘란배",       "몽백합배", "GS칼텍스배"};

const char* const kKoreanStages[] = {"결승 1국", "결승 3번기 제2국", "준결승", "8강", "본선", "예선", "16강"};

const char* const kKoreanPlaces[] = {"서울", "부산", "한국기원", "인터넷 대국", "제주"};

// Korean move words. Most end in a syllable with a final consonant, and a few do not (호구, 밀기);
// korean_topic chooses 은 or 는 from that last syllable.
const char* const kKoreanMoves[] = {"젖힘", "붙임",   "끊음", "뻗음", "막음", "씌움",   "벌림", "침입",   "날일자",
                                    "한칸 뜀", "삼삼 침입", "호구", "이음", "단수", "따냄", "걸침", "협공", "마늘모",
                                    "치중", "밀기"};

const char* const kKoreanSides[] = {"흑", "백"};
// ASCII endings for Korean short comments (흑 젖힘!), where the other CJK pools end in full-width
// signs.
const char* const kKoreanEndings[] = {".", "!", "?"};

const char* const kKoreanVerdicts[] = {"좋은 수!", "악수.", "본수.", "의문수?", "완착.", "묘수!", "패착!",
                                       "승부수!", "왜?",    "당연하다.", "두텁다!", "크다.", "아프다!", "형세 호각."};

// Predicates that follow the topic particle. They have no final period; korean_sentence adds one.
const char* const kKoreanJudgements[] = {"좋은 수였다",     "의문수였다",   "당연한 한 수다", "조금 느슨했다",
                                         "적극적인 수법이다", "정석이다",     "기세의 한 수다", "최선이었다"};

const char* const kKoreanOutcomes[] = {"형세는 팽팽하다",         "흑이 조금 좋다",     "백은 실리로 앞서 있다",
                                       "흑의 세력이 커졌다",      "여기부터 어려운 싸움이 된다", "백 대마가 위험하다",
                                       "흑의 포석이 빠르다",      "끝내기 승부가 될 것 같다"};

const char* const kKoreanAlternatives[] = {"{P}에 붙이면 백이 곤란하다", "참고도 흑1로 젖히는 것이 본수였다",
                                           "{P}에 벌리는 것이 좋았다", "흑{N}로는 {P}에 두는 것이 두터웠다"};

const char* const kKoreanQuestions[] = {"여기서 손을 뺄 수 있을까?", "백은 왜 {P}에 두지 않았을까?"};

// ---- Polish, Czech and Hungarian: ISO-8859-2 and Windows-1250 files ----

const char* const kCentralNames[] = {
    "Łukasz Żółć",      "Mateusz Surma",    "Leszek Sołtysiak", "Kamil Chwedczuk", "Stanisław Frejlak",
    "Paweł Świątek",    "Małgorzata Ścibor", "Grzegorz Łągiewka", "Jan Šimara",     "Ondřej Šilt",
    "Lukáš Podpěra",    "Jiří Řezníček",    "Tomáš Kořínek",    "Vladimír Daněk",  "Šárka Šťastná",
    "Pál Balogh",       "Csaba Mérő",       "Gergely Szűcs",    "Ödön Kovács",     "Zsófia Ősz",
    "Árpád Fűzfa",      "Dániel Őry",       "Żaneta Źrebiec",   "Ďurko Ťažký",
};

// The Central European record holds whole events, results, short comments and sentences. Because
// this Pools record has no competitions, event_name returns one of these events as it stands.
const char* const kCentralEvents[] = {
    "Mistrzostwa Polski", "Turniej w Łodzi", "Puchar Wrocławia", "Mistrovství České republiky",
    "Pražský pohár", "Turnaj v Brně", "Magyar Bajnokság", "Budapesti Őszi Kupa", "Győri Nyílt Verseny",
};

const char* const kCentralResults[] = {
    "B+R", "W+6.5", "Czarne wygrały", "Białe wygrały 2,5 punktu", "Černý vyhrál vzdáním",
    "Bílý vyhrál o 3,5 bodu", "Fekete nyert feladással", "Fehér nyert 1,5 ponttal",
};

const char* const kCentralPlaces[] = {"Łódź", "Kraków", "Wrocław", "Gdańsk", "Praha", "Brno", "Ostrava",
                                      "České Budějovice", "Győr", "Pécs", "Szeged", "Debrecen"};

const char* const kCentralShort[] = {
    "Dobry ruch!", "Błąd.", "Dlaczego?", "Żółć!", "Świetnie!", "Biały odcina.", "Czarny łączy.", "Zbyt wolno.",
    "Dobrý tah!", "Chyba.", "Proč?", "Bílý řeže!", "Černý blokuje.", "Špatně.", "Šťastný tah.", "Příliš pomalé.",
    "Jó lépés!", "Hiba.", "Miért?", "Fehér vág!", "Fekete összeköt.", "Őrült ötlet!", "Kiváló!", "Túl lassú.",
};

const char* const kCentralSentences[] = {
    "Biały gra zbyt łagodnie, czarny zyskuje przewagę.",
    "Ten ruch jest ciężki; lepiej było zagrać w róg.",
    "Czarne źle oceniły sytuację na prawej stronie.",
    "Grupa białych żyje dzięki tej wymianie.",
    "Po tym ruchu pozycja jest wyrównana.",
    "Bílý hraje příliš měkce, černý získává výhodu.",
    "Tento tah je těžký; lepší bylo hrát do rohu.",
    "Černý špatně odhadl situaci na pravé straně.",
    "Skupina bílého žije díky této výměně.",
    "Řez je silný, ale černý má odpověď.",
    "Fehér túl lágyan játszik, fekete előnyhöz jut.",
    "Ez a lépés nehéz; jobb lett volna a sarokba játszani.",
    "Fekete rosszul ítélte meg a jobb oldalt.",
    "A fehér csoport él ennek a cserének köszönhetően.",
    "Ütős vágás, de fekete tud válaszolni.",
};

// ---- French, German and Spanish: Latin-1 and Windows-1252 files ----

const char* const kLatinNames[] = {
    "José",         "Müller",        "François Lévêque", "Jürgen Groß",  "Søren Jørgensen", "Ángel Núñez",
    "Günter Weiß",  "Hélène Dubois", "Björn Ström",      "Íñigo Peña",   "Zoë Brontë",      "Céline Gérard",
    "Jörg Schäfer", "Frédéric Bérard", "Dörte Kühn",     "María Pérez",  "Tomás Ibáñez",    "André Lefèvre",
    "Renée Fauré",  "Stéphane Mérel", "Jean Dupont",     "Hans Becker",  "Pablo García",    "Mónica Sáez",
};

const char* const kLatinEvents[] = {
    "Championnat de France", "Coupe de Paris", "Tournoi de Genève", "Deutsche Meisterschaft",
    "Hamburger Go-Turnier", "Bundesliga Runde 3", "Torneo de Madrid", "Campeonato de España",
    "Europäischer Go-Kongreß", "Européen à Tampere", "Liga Española", "Coupe d'Europe, 2e ronde",
};

// Results that mix the SGF shorthand with phrases in three languages. result_text picks one whole
// for Language::latin.
const char* const kLatinResults[] = {
    "B+R", "W+3.5", "Noir gagne par abandon", "Blanc gagne de 2,5 points", "Schwarz gewinnt durch Aufgabe",
    "Weiß gewinnt mit 6,5 Punkten", "Ganan las negras por abandono", "Ganan las blancas por 0,5",
};

const char* const kLatinPlaces[] = {"Paris", "Genève", "Köln", "München", "Zürich", "Málaga", "Córdoba", "Besançon"};

const char* const kLatinShort[] = {
    "Coup joué.", "Très bon coup !", "Erreur évidente.", "Pourquoi ?", "Bien joué !", "Le blanc coupe.",
    "Noir répond.", "Coup lent.", "Joli tesuji !", "Dommage !", "Müßig.", "Schöner Zug!", "Fehler!",
    "Warum?", "Weiß schneidet!", "Schwarz blockt.", "Zu langsam.", "Gut gespielt!", "Übereilt!",
    "Gefährlich!", "¿Qué pasó?", "¡Buena jugada!", "Jugada dudosa.", "¿Por qué?", "Error grave.",
    "¡Qué bonito tesuji!", "Las blancas cortan.", "Demasiado lento.", "Sí, es sente.", "Größer.",
    "Ça vit.", "Schwäche!", "Señal de peligro.", "Déjà mort.",
};

const char* const kLatinSentences[] = {
    "Le blanc a pris l'avantage dans le coin en haut à droite.",
    "Après ce coup, la position est équilibrée.",
    "Noir aurait dû jouer en A, c'était plus sûr.",
    "Cette séquence est un joseki très connu.",
    "Le groupe blanc au centre est encore faible.",
    "Il faut protéger la coupe avant d'attaquer.",
    "C'est le coup décisif de la partie.",
    "Noir menace de tuer le coin, le blanc doit répondre.",
    "Schwarz spielt zu langsam, Weiß übernimmt die Führung.",
    "Das ist ein Fehler, Schwarz müßte zuerst die Ecke sichern.",
    "Übrigens ist die Leiter günstig für Weiß.",
    "Die weiße Gruppe in der Mitte ist noch schwach.",
    "Nach diesem Zug ist die Stellung ausgeglichen.",
    "Schwarz hätte bei A spielen sollen.",
    "Dieser Zug ist der Wendepunkt der Partie.",
    "Jürgen Groß hält diesen Zug für müßig.",
    "El blanco está muy fuerte aquí.",
    "Las negras deberían jugar en A, es más seguro.",
    "Esta secuencia es un joseki muy conocido.",
    "El grupo blanco del centro todavía está débil.",
    "Después de este movimiento la posición está equilibrada.",
    "¿Por qué no cortó el blanco en B?",
    "Es la jugada decisiva de la partida.",
    "¿Qué pasó? El blanco perdió la esquina.",
};

// ---- Russian: Windows-1251 files ----

const char* const kRussianNames[] = {"Александр Динерштейн", "Илья Шикшин", "Наталья Ковалёва", "Дмитрий Суров",
                                     "Светлана Шикшина", "Тимур Сангинов", "Анна Кулькова", "Пётр Иванов"};

const char* const kRussianEvents[] = {"Чемпионат России", "Кубок Европы", "Московский турнир",
                                      "Первенство Санкт-Петербурга", "Кубок Кремля"};

const char* const kRussianResults[] = {"Чёрные выиграли", "Белые выиграли 2,5 очка", "B+R", "W+6.5"};

const char* const kRussianPlaces[] = {"Москва", "Санкт-Петербург", "Новосибирск", "Казань"};

const char* const kRussianShort[] = {"Хороший ход!", "Ошибка.", "Почему?", "Белые режут!", "Чёрные блокируют.",
                                     "Слишком медленно.", "Сильный ход!", "Сэнтэ.", "Готэ?", "Жаль!"};

const char* const kRussianSentences[] = {
    "Чёрные отвечают в углу, и позиция остаётся равной.", "Белым следовало сыграть в точке А.",
    "Это известный джосеки.",                             "Белая группа в центре ещё слаба.",
    "После этого хода у чёрных преимущество.",            "Лестница выгодна белым.",
    "Это решающий ход партии.",                           "Чёрные угрожают убить угол.",
};

// ---- English: the comments around one CJK name ----

const char* const kEnglishNames[] = {"Michael Redmond", "James Davies", "Ryan Li",      "Eric Lui",
                                     "Andrew Jackson",  "Ben Lockhart", "Mingjiu Jiang", "Janice Kim",
                                     "Richard Bozulich", "John Fairbairn", "Matthew Macfadyen", "Gansheng Shi"};

// The English pools have no competition parts, so event_name picks one of these whole. game_name
// joins English players with the default " - ".
const char* const kEnglishEvents[] = {"US Go Congress", "North American Masters", "European Go Congress",
                                      "British Championship", "Online League Round 4", "Pair Go Tournament"};

const char* const kEnglishPlaces[] = {"Online", "KGS", "London", "Seattle", "Amsterdam"};

const char* const kEnglishSentences[] = {
    "Black approaches the corner.",
    "White's pincer is severe.",
    "This is a common joseki.",
    "A slack move; Black should tenuki.",
    "The ladder works for White.",
    "Black is thick here, so White must be careful.",
    "This cut is the start of a long fight.",
    "White lives in the corner but Black gets strong outside.",
    "After this exchange the game is even.",
    "Black should have played at A.",
    "Why not hane at B?",
    "Good move!",
    "A mistake.",
    "Sente.",
    "The game is close.",
    "White resigns after this move.",
    "Black's framework on the right side is getting big.",
    "White invades at the 3-3 point (see variation).",
    "This is the turning point of the game; Black never recovers.",
    "A professional would probably play the shoulder hit here.",
};

// short_comment picks one of these whole, because the English Pools hold no move words.
const char* const kEnglishShort[] = {"Good move!", "A mistake.", "Sente.", "Why?", "Slack.", "Big move!", "Thick.",
                                     "Gote.", "Severe!", "Too slow."};

// ---- Characters ending in "\" or "]" (second byte 0x5C or 0x5D) ----

const char* const kGbkTrailWords[] = {"王立誠", "誠", "淺", "深淺", "沒", "出沒", "考慮", "顧慮", "註", "附註",
                                      "運", "好運", "計謀", "观衆", "祈禱", "发揮", "草廬", "封閉", "告誡",
                                      "推薦", "錦", "衣鉢", "乚", "黒"};
// Names built from the same characters as the GBK list. trail_byte_names returns them for GBK and
// GB18030 alike.
const char* const kGbkTrailNames[] = {"王立誠", "高誠", "吴運", "林衆", "陈誠"};

// Big5's list, which trail_byte_words returns for CorpusCharset::big5 only.
const char* const kBig5TrailWords[] = {"也", "或許", "也許", "允許", "成功", "功", "原因", "因", "包", "假設",
                                       "棋館", "會館", "覆蓋", "擺", "深夜", "吞", "不愧", "排行榜", "入魔",
                                       "珍珠", "子孫", "滑稽", "閱", "功夫", "白棋也"};
const char* const kBig5TrailNames[] = {"林建功", "陳成功", "黃寶珠", "張明珠", "王子孫"};

// Shift_JIS's list. EUC-JP has no case in trail_byte_words, so its records get an empty span.
const char* const kJapaneseTrailWords[] = {"表", "代表", "発表", "可能", "才能", "効能", "入江", "講評",
                                           "寸評", "好評", "希望", "有望", "展望", "好転", "逆転", "一転",
                                           "三十", "五十", "結構", "猶予", "横暴", "ソ", "運転", "十"};
const char* const kJapaneseTrailNames[] = {"堀江", "入江", "大江", "小江", "江"};

// Clause halves for the Chinese and Japanese languages. The Pools of every other language leave
// them empty, and clause_start and clause_end then use the simplified halves.
const char* const kSimplifiedClauseStarts[] = {"白棋", "黑棋", "这里", "实战", "此后", "黑棋如果", "白棋还是"};
const char* const kSimplifiedClauseEnds[] = {"可以脱先", "是好手", "必须补一手", "形势不错", "稍缓", "仍可一战"};
const char* const kTraditionalClauseStarts[] = {"白棋", "黑棋", "這裡", "實戰", "此後", "黑棋如果"};
const char* const kTraditionalClauseEnds[] = {"可以脫先", "是好手", "必須補一手", "形勢不錯", "稍緩"};
const char* const kJapaneseClauseStarts[] = {"黒は", "白は", "ここは", "実戦は", "この後"};
const char* const kJapaneseClauseEnds[] = {"手を抜ける", "好手です", "一手必要", "形勢が良い", "少し緩い"};

// ---- Phrases only some charsets write ----

const char* const kGb18030OwnPhrases[] = {"要点 ✓", "第一局 • 决赛", "黑棋好手 ✓", "参考图 • 变化一", "㐀字的读音？"};
// Returned both by charset_own_phrase and by extension_phrase for code page 949.
const char* const kCp949OwnPhrases[] = {"똠방각하!", "햏", "뷁!", "쌰 좋다"};
// Typographic quotes, dashes, an ellipsis and the euro sign, reached in the same two ways for
// windows_1252.
const char* const kWindows1252OwnPhrases[] = {"Le “tesuji” – superbe", "Zoë sagt: „Gote“ …", "Precio: 5 €",
                                              "‘Sente’ — oui"};

// ---- Characters that look most like another charset ----

// English with no-break spaces (U+00A0) between its words and typographic quotes, as a
// server's client writes it in UTF-8: two bytes each, which another charset reads as one
// common character.
const char* const kNoBreakNames[] = {"Lee\u00A0Sedol", "Cho\u00A0Chikun", "Iyama\u00A0Yuta", "Shin\u00A0Jinseo",
                                     "Ke\u00A0Jie", "Michael\u00A0Redmond", "O\u2019Neill", "D\u2019Arcy\u00A0Smith"};
// Each phrase holds at least one character of three UTF-8 bytes (curly quotes, a dash, an
// ellipsis, a non-breaking hyphen). lookalike_comment leaves them out when two_byte_only is set.
const char* const kTypographicPhrases[] = {"\u201CGote\u201D", "\u2018Sente\u2019", "Black\u2019s move", "White\u2019s group",
                                           "\u201Ctenuki\u201D \u2013 why?", "ko\u2026", "a 3\u20113 invasion",
                                           "\u2014 a slack move", "the \u201Cladder\u201D works", "it\u2019s gote"};

// Accented letters in pairs and words in capitals, as a club's Latin-1 or Windows-1252
// record lists them: each pair is two bytes that GB18030 reads as one common hanzi.
const char* const kAccentedPairs[] = {"Ää", "Àà", "Ââ", "Åå", "Ææ", "Çç", "Èè", "Éé", "Êê", "Ëë", "Íí",
                                      "Îî", "Ïï", "Ññ", "Òò", "Óó", "Ôô", "Öö", "Øø", "Ùù", "Úú", "Ûû", "Üü"};
// Capitals for the second shape of lookalike_comment, each followed by a blank and one of the
// accented comments below.
const char* const kAccentedCapitals[] = {"ÉCOLE", "ÉTUDE", "ÜBER", "KÖNIG", "ÅSA ÖBERG", "ÉLÈVE", "DÉJÀ VU",
                                         "ÇA VIT", "MÜNCHEN", "ZÜRICH", "ÉTÉ", "CÔTE", "ÎLE", "NAÏVE", "SÃO PAULO"};
// Names for the Latin-1 and Windows-1252 lookalikes, and for half of the Latin-9 ones.
const char* const kAccentedPairNames[] = {"Åsa Öberg", "Ærø Ågård", "Émile Çelik", "Søren Ødegård", "Jérôme Lefèvre",
                                          "Zoë Müller", "Åke Ström", "Léa Bénédicte", "Ínés Núñez", "Björn Ängström"};
const char* const kAccentedPairComments[] = {"Leçon: À ou É?", "Élève contre maître.", "Ça, c’est déjà vu.",
                                             "Coup très fort, à mon avis.", "Schöner Zug, aber zu früh.",
                                             "Öffnung für Anfänger.", "Ärger über den Fehler.", "¿Por qué aquí?",
                                             "Très bien joué.", "Här är ett bättre drag."};
// Windows-1252's own signs between 0x80 and 0x9F, around ASCII words.
const char* const kWindowsSigns[] = {"“Gote”", "‘Sente’", "5 €", "ko…", "– tenuki", "Œuvre", "Šah", "„Tesuji“"};
// Guillemets, as French and Swiss commentary quotes: around accented words, and alone.
const char* const kGuillemetPhrases[] = {"«Très bon coup»", "»«»«", "«À éviter»", "« Élégant »", "«ÀÉ»",
                                         "«Çà et là»", "»Schöner Zug«", "«Déjà vu»"};
// Polish, Czech and Hungarian words whose letters of their own stand three and more in a row,
// or alone between blanks, as ISO-8859-2 and Windows-1250 write them.
const char* const kCentralLookalikes[] = {"Żółć", "Šťá", "Łódź", "źdźbło", "żółw", "Ďábel", "čtyřúhelník",
                                          "Pięść", "Śląsk", "Ó, źle!", "ő és ű", "Űrbéli Ősök", "Łąka", "ŠŤÁVA"};
// ISO-8859-15's euro sign and œ, Š, Ž (where ISO-8859-1 has ¤ and other signs).
const char* const kLatin9Phrases[] = {"€€€", "Prix: 50 €", "Cœur de la partie", "Œuvre complète", "Šťastný? Non.",
                                      "Žiga joue bien.", "Préavis: 20 € pour s'inscrire", "€ 5 par partie"};

// Hangul that only code page 949 writes (outside EUC-KR's 2,350), in words: the generator
// keeps those the charsets say so of.
const char* const kCp949OnlyWords[] = {"똠방각하", "뷁", "햏자", "쌰", "펲", "샾", "쀍", "됬다", "갘", "좋앜", "똠", "뷁뷁",
                                       "햏", "믜", "쉢", "뙇"};

// Half-width katakana of Shift_JIS: one byte each, in the range GBK and Big5 read as lead bytes.
const char* const kHalfWidthKatakana[] = {"ｼﾁｮｳ", "ｹｲﾏ", "ｺｽﾐ", "ﾂｹ", "ﾊﾈ", "ﾌﾟﾛ", "ｱﾏ", "ｺﾐ", "ﾀﾞﾒ", "ﾉﾋﾞ",
                                          "ｷﾘ", "ﾎｳﾘｺﾐ", "ｳﾁｺﾐ", "ﾖｾ", "ﾃﾇｷ"};
// Names in half-width katakana with an ASCII blank inside. Shift_JIS lookalike names take one of
// these half the time.
const char* const kHalfWidthNames[] = {"ｲﾔﾏ ﾕｳﾀ", "ﾁｮｳ ｳ", "ｼﾊﾞﾉ ﾄﾗﾏﾙ", "ｲﾁﾘｷ ﾘｮｳ", "ﾅｶﾑﾗ ｽﾐﾚ"};

// ---- The stray Latin-1 byte of a UTF-8 file ----

struct StrayPattern {
  // The text before the stray letter. It is non-empty in all six patterns below.
  const char* before;
  // The text after the letter. It is empty where the letter ends the word, as in caf + é.
  const char* after;
  // The letter as the single byte Latin-1 writes for it, which UTF-8 writes in two: the byte the
  // UTF-8 file carries stray.
  char byte;
  // The same letter in UTF-8, which is how the case's UTF-8 form shows the stray.
  const char* letter;
};
// stray_word draws one of these six patterns with a single choice.
const StrayPattern kStrayPatterns[] = {
    {"caf", "", '\xE9', "é"},   {"Jos", "", '\xE9', "é"},   {"M", "ller", '\xFC', "ü"},
    {"se", "or", '\xF1', "ñ"},  {"na", "ve", '\xEF', "ï"},  {"gar", "on", '\xE7', "ç"},
};

// ---- Latin names and words that begin with an accented capital ----

const char* const kAccentedInitialNames[] = {
    "Émile Durand", "Øystein Bakken", "Šimon Novák", "Œdipe Roy",   "Ángel Ruiz",   "Élodie Fauré",
    "Ödön Kovács",  "Åsa Lindqvist",  "Ümit Demir",  "Ève Martin",  "Íñigo Ortiz",  "Óscar Muñoz",
    "Étienne Lévy", "Ørjan Holm",     "Ésaïe Morel", "Žarko Novak", "Ÿves Naïm",    "Úrsula Díaz",
};

// Comments for accented_initial_comment, each opening with an accented capital or Œ.
const char* const kAccentedInitialComments[] = {
    "Échec.", "Étrange coup !", "Über diesen Zug läßt sich streiten.", "Ärgerlich!", "Öffnung.",
    "Él tiene razón.", "Único movimiento.", "Également possible.", "Œil faux !", "Ça vit.",
    "Ébauche de moyo.", "Übereilt!",
};

// ---- Short names and Go terms ----

const char* const kTraditionalTerms[] = {"國手戰", "天元戰", "名人戰", "棋王戰", "定石", "布局", "打劫", "官子",
                                         "死活", "手筋", "中盤", "收官", "小目", "星位", "三三", "棋聖",
                                         "本手", "妙手", "先手", "後手", "實地", "厚勢", "勝負手", "對局",
                                         "應氏盃", "圍棋", "劫材", "緩著", "敗著", "讀秒"};
// Terms written in kanji alone, with no kana. short_term takes one of these or one of
// kJapaneseKanjiNames for Japanese.
const char* const kJapaneseKanjiTerms[] = {"本因坊", "名人戦", "棋聖戦", "碁聖戦", "十段戦", "天元戦", "王座戦",
                                           "定石",   "布石",   "手筋",   "死活",   "先手",   "後手",   "中押勝",
                                           "好手",   "悪手",   "本手",   "妙手",   "囲碁",   "対局",   "黒番",
                                           "白番",   "持碁",   "半目勝", "秒読",   "大石",   "厚味",   "実利"};
const char* const kJapaneseKanjiNames[] = {"井山裕太", "張栩",   "一力遼", "芝野虎丸", "許家元", "羽根直樹",
                                           "高尾紳路", "山下敬吾", "趙治勲", "小林光一", "武宮正樹", "大竹英雄",
                                           "河野臨",   "余正麒",   "村川大介", "本木克弥", "依田紀基", "結城聡",
                                           "林海峰",   "石田芳夫", "加藤正夫", "仲邑菫",   "謝依旻",   "呉清源"};
// Simplified terms. short_term also uses them for every language its switch does not name.
const char* const kSimplifiedTerms[] = {"定式", "布局", "打劫", "官子", "死活", "手筋", "中盘", "收官",
                                        "小目", "星位", "三三", "棋圣", "本手", "妙手", "先手", "后手",
                                        "实地", "厚势", "胜负手", "对局", "名人战", "国手战", "天元战"};
// Korean terms of one to three syllables. short_term alternates them with Korean player names.
const char* const kKoreanTerms[] = {"정석", "포석", "사활", "맥", "선수", "후수", "실리", "세력", "국수전", "명인전"};

// ---- Characters of a family's wider table ----

const char* const kHongKongPhrases[] = {"白棋嘅好手！", "黑棋攞咗實地。", "呢度有嘢。", "黑棋嚟緊打入。",
                                        "白棋喺右邊做活。", "啱晒！", "深水埗", "鰂魚涌", "李嘉峯", "白棋瞓低。",
                                        "唔好嘥劫材。", "黑棋攞咗角。"};
// Names written with 峯. extension_phrase takes one of these 30 times in 100 for Big5.
const char* const kHongKongNames[] = {"李嘉峯", "梁峯", "張峯", "吳峯"};
// Phrases with circled digits. extension_phrase uses the same pool for Shift_JIS and EUC-JP.
const char* const kCircledPhrases[] = {"参考図①", "黒①から⑤まで", "変化図②", "①の打ち込み", "②③で生き",
                                       "白⑩のツケ", "④が好手", "失敗図③"};
// Phrases in traditional characters, which GBK writes and GB2312 does not. extension_phrase
// returns one for GBK.
const char* const kGbkOnlyPhrases[] = {"王立誠", "許嘉陽", "聶衛平", "應氏杯", "黑棋實地領先。", "白棋為什麼不擋？"};

// ---- Go words of simplified Chinese, for the search of those shaped like UTF-8 ----

const char* const kUtf8ShapedCandidates[] = {
    "小目", "学习", "目录", "职业", "实战", "实战图", "图示", "一路", "围住", "全胜", "檀啸", "粘", "压", "双",
    "强",   "应",   "占",   "转",   "失",   "要",     "识",   "师",   "胜",   "位",   "目",   "战", "星位",
    "定式", "布局", "打劫", "官子", "死活", "手筋",   "先手", "后手", "实地", "中盘", "三三", "围棋", "对局",
};

// ---- Each language's pools ----

using Pool = std::span<const char* const>;

// One language's pools and joiners. A span left empty marks something the language lacks, and the
// builders test that emptiness to choose between composing a text from parts and taking a whole
// one.
struct Pools {
  Pool names, places;
  // Events: "第" + edition + "届" + competition + stage in the CJK languages, else whole names.
  Pool competitions, stages, events;
  // The text around the edition: 第 .. 届 in simplified, 第 .. 屆 in traditional, 第 .. 期 in Japanese,
  // and 제 .. 회 followed by a blank in Korean.
  const char* edition_before = "";
  const char* edition_after = "";
  // When true, the edition is written in Chinese numerals (第二十三届); otherwise it is written in
  // Arabic digits.
  bool chinese_numerals = false;
  // Placed between competition and stage. Only Korean sets it, to a blank.
  const char* stage_separator = "";
  // Short comments: a side, its move and an ending ("白冲。"), or a verdict ("好手！"); in the
  // other languages, whole short texts.
  Pool sides, moves, endings, verdicts, short_texts;
  // Placed between side and move in short comments: の in Japanese, a blank in Korean, nothing in
  // Chinese (白冲。).
  const char* move_joiner = "";  // "黒のハネ", "흑 젖힘"
  // Sentences: Chinese ones built from their parts, the others' written whole.
  Pool actors, actions, judgements, outcomes, alternatives, questions, sentences;
  // The subject of the sixth shape of chinese_sentence. It is set only for the two Chinese
  // languages, which are the only ones that reach that shape.
  const char* professionals = "";  // "职业棋手通常会"
  // Placed between the two players in game_name. It stays " - " for the Latin, Central, Russian
  // and English records; the others set 对, 對, 対 or " 대 ".
  const char* versus = " - ";
  Pool clause_starts, clause_ends;
};

// Each language's record is built by a lambda into a function-local static on the first call; C++
// initialises such statics once, even across threads. The record is returned by reference, so its
// spans keep pointing into the static arrays above. Comma expressions let two or three assignments
// share a line.
const Pools& pools(Language language) {
  static const Pools simplified = [] {
    Pools p;
    p.names = kSimplifiedNames, p.places = kSimplifiedPlaces;
    p.competitions = kSimplifiedCompetitions, p.stages = kSimplifiedStages;
    p.edition_before = "第", p.edition_after = "届", p.chinese_numerals = true;
    p.sides = kSimplifiedSides, p.moves = kSimplifiedMoves, p.endings = kEndings, p.verdicts = kSimplifiedVerdicts;
    p.actors = kSimplifiedActors, p.actions = kSimplifiedActions, p.judgements = kSimplifiedJudgements;
    p.outcomes = kSimplifiedOutcomes, p.alternatives = kSimplifiedAlternatives, p.questions = kSimplifiedQuestions;
    p.professionals = "职业棋手通常会", p.versus = "对";
    p.clause_starts = kSimplifiedClauseStarts, p.clause_ends = kSimplifiedClauseEnds;
    return p;
  }();
  static const Pools traditional = [] {
    Pools p;
    p.names = kTraditionalNames, p.places = kTraditionalPlaces;
    p.competitions = kTraditionalCompetitions, p.stages = kTraditionalStages;
    p.edition_before = "第", p.edition_after = "屆", p.chinese_numerals = true;
    p.sides = kTraditionalSides, p.moves = kTraditionalMoves, p.endings = kEndings, p.verdicts = kTraditionalVerdicts;
    p.actors = kTraditionalActors, p.actions = kTraditionalActions, p.judgements = kTraditionalJudgements;
    p.outcomes = kTraditionalOutcomes, p.alternatives = kTraditionalAlternatives, p.questions = kTraditionalQuestions;
    p.professionals = "職業棋士通常會", p.versus = "對";
    p.clause_starts = kTraditionalClauseStarts, p.clause_ends = kTraditionalClauseEnds;
    return p;
  }();
  static const Pools japanese = [] {
    Pools p;
    p.names = kJapaneseNames, p.places = kJapanesePlaces;
    p.competitions = kJapaneseCompetitions, p.stages = kJapaneseStages;
    p.edition_before = "第", p.edition_after = "期";
    p.sides = kJapaneseSides, p.moves = kJapaneseMoves, p.endings = kEndings, p.verdicts = kJapaneseVerdicts;
    p.move_joiner = "の", p.versus = "対";
    p.clause_starts = kJapaneseClauseStarts, p.clause_ends = kJapaneseClauseEnds;
    return p;
  }();
  static const Pools korean = [] {
    Pools p;
    p.names = kKoreanNames, p.places = kKoreanPlaces;
    p.competitions = kKoreanCompetitions, p.stages = kKoreanStages;
    // 회 ends in a blank and the separator puts another before the stage, so the event reads 제12회
    // 삼성화재배 결승 1국.
    p.edition_before = "제", p.edition_after = "회 ", p.stage_separator = " ";
    p.sides = kKoreanSides, p.moves = kKoreanMoves, p.endings = kKoreanEndings, p.verdicts = kKoreanVerdicts;
    p.move_joiner = " ", p.versus = " 대 ";
    return p;
  }();
  // The Latin-alphabet and Cyrillic records hold only whole texts. With no competitions and no
  // move words, the builders pick their events, short comments and sentences as written.
  static const Pools latin = [] {
    Pools p;
    p.names = kLatinNames, p.places = kLatinPlaces, p.events = kLatinEvents;
    p.short_texts = kLatinShort, p.sentences = kLatinSentences;
    return p;
  }();
  static const Pools central = [] {
    Pools p;
    p.names = kCentralNames, p.places = kCentralPlaces, p.events = kCentralEvents;
    p.short_texts = kCentralShort, p.sentences = kCentralSentences;
    return p;
  }();
  static const Pools russian = [] {
    Pools p;
    p.names = kRussianNames, p.places = kRussianPlaces, p.events = kRussianEvents;
    p.short_texts = kRussianShort, p.sentences = kRussianSentences;
    return p;
  }();
  static const Pools english = [] {
    Pools p;
    p.names = kEnglishNames, p.places = kEnglishPlaces, p.events = kEnglishEvents;
    p.short_texts = kEnglishShort, p.sentences = kEnglishSentences;
    return p;
  }();
  // Every enumerator named in the switch returns from inside it; the English record after the
  // switch serves any other value.
  switch (language) {
    case Language::simplified: return simplified;
    case Language::traditional: return traditional;
    case Language::japanese: return japanese;
    case Language::korean: return korean;
    case Language::latin: return latin;
    case Language::russian: return russian;
    case Language::english: return english;
    case Language::central: return central;
  }
  return english;
}

// ---- Builders ----

std::string with_labels(std::string text, CorpusChoices& choices) {
  // Puts a label A..E in place of each {P} in turn, one choice each. Each search starts again from
  // the beginning of the text, and the loop ends because no label contains {P}.
  for (std::size_t at = text.find("{P}"); at != std::string::npos; at = text.find("{P}"))
    text.replace(at, 3, pick(kPointLabels, choices));
  // Move numbers go in only after every label is placed, so a template's labels take their choices
  // first, whatever order the placeholders stand in.
  for (std::size_t at = text.find("{N}"); at != std::string::npos; at = text.find("{N}"))
    text.replace(at, 3, number(1, 250, choices));
  return text;
}

std::string chinese_sentence(const Pools& p, CorpusChoices& choices) {
  // The subject is drawn before the shape, whether or not the shape uses it. 40 times in 100 it is
  // a side and a move number (白37), with the side drawn before the number as the braced list
  // orders them; otherwise it is an actor from the pool.
  const std::string actor =
      choices.chance(40) ? joined({choices.chance(50) ? "黑" : "白", number(1, 250, choices)}) : pick(p.actors, choices);
  // Seven shapes drawn with one choice. Shape 0 gives 白37肩冲，略显保守。; 1 adds an outcome after a
  // second comma; 2 is an outcome alone; 3 is an alternative; 4 is a question carrying its own ？;
  // 5 opens with the professionals' phrase; 6 runs action and judgement together.
  switch (choices.below(7)) {
    case 0: return joined({actor, pick(p.actions, choices), "，", pick(p.judgements, choices), "。"});
    case 1:
      return joined({actor, pick(p.actions, choices), "，", pick(p.judgements, choices), "，", pick(p.outcomes, choices),
                     "。"});
    // In each + here only one operand draws a choice, so the ordering rule behind joined does not
    // come into play.
    case 2: return pick(p.outcomes, choices) + "。";
    case 3: return with_labels(pick(p.alternatives, choices), choices) + "。";
    case 4: return with_labels(pick(p.questions, choices), choices);
    case 5: return joined({p.professionals, pick(p.actions, choices), "，", pick(p.outcomes, choices), "。"});
    default: return joined({actor, pick(p.actions, choices), pick(p.judgements, choices), "。"});
  }
}

std::string japanese_sentence(CorpusChoices& choices) {
  // The subject is always a side with a move number, such as 黒58, unlike the Chinese sentences,
  // which may use an actor instead.
  const std::string actor = joined({pick(kJapaneseSides, choices), number(1, 250, choices)});
  // Five shapes. Shape 0 gives 黒58のハネは好手です。, and the default joins move and outcome with で、
  // (黒58のツケで、形勢は互角です。).
  switch (choices.below(5)) {
    case 0: return joined({actor, "の", pick(kJapaneseMoves, choices), "は", pick(kJapaneseJudgements, choices), "。"});
    case 1: return pick(kJapaneseOutcomes, choices) + "。";
    case 2: return with_labels(pick(kJapaneseAlternatives, choices), choices) + "。";
    case 3: return with_labels(pick(kJapaneseQuestions, choices), choices);
    default: return joined({actor, "の", pick(kJapaneseMoves, choices), "で、", pick(kJapaneseOutcomes, choices), "。"});
  }
}

// The topic particle after a Korean word: 은 after a final consonant, 는 after a vowel.
std::string korean_topic(const std::string& word) {
  const std::size_t n = word.size();
  // Reads the word's last three bytes as one UTF-8 character: the low four bits of the lead byte,
  // then the low six bits of each of the next two. A word shorter than three bytes gives 0.
  const char32_t last = n < 3 ? 0
                              : (static_cast<char32_t>(word[n - 3] & 0x0F) << 12) |
                                    (static_cast<char32_t>(word[n - 2] & 0x3F) << 6) |
                                    static_cast<char32_t>(word[n - 1] & 0x3F);
  // Precomposed Hangul runs from U+AC00 to U+D7A3, with 28 finals to each vowel and final index 0
  // meaning no final consonant. 구 is U+AD6C, 364 past U+AC00 and exactly 13 times 28, so 호구 takes
  // 는. 힘 leaves a remainder of 16, so 젖힘 takes 은. Anything that is not Hangul takes 은.
  const bool syllable = last >= 0xAC00 && last <= 0xD7A3;
  return word + (syllable && (last - 0xAC00) % 28 == 0 ? "는" : "은");
}

std::string korean_sentence(CorpusChoices& choices) {
  const std::string actor = joined({pick(kKoreanSides, choices), number(1, 250, choices)});
  // Four shapes. Shape 0 builds 흑12의 젖힘은 좋은 수였다., with the particle matched to the move word; the
  // default is a question that ends in its own ?.
  switch (choices.below(4)) {
    case 0:
      return joined({actor, "의 ", korean_topic(pick(kKoreanMoves, choices)), " ", pick(kKoreanJudgements, choices), "."});
    case 1: return pick(kKoreanOutcomes, choices) + ".";
    case 2: return with_labels(pick(kKoreanAlternatives, choices), choices) + ".";
    default: return with_labels(pick(kKoreanQuestions, choices), choices);
  }
}

}  // namespace

std::string player_name(Language language, CorpusChoices& choices) { return pick(pools(language).names, choices); }

std::string event_name(Language language, CorpusChoices& choices, bool short_form) {
  const Pools& p = pools(language);
  // A language without competition parts returns a whole event, drawn with one choice.
  if (p.competitions.empty()) return pick(p.events, choices);
  const std::string competition = pick(p.competitions, choices);
  // The short form stops after one choice, before the edition and the stage are drawn.
  if (short_form) return competition;
  // The edition (1..39) is drawn before the stage: simplified gives 第二十三届春兰杯决赛, Japanese
  // 第12期本因坊戦決勝, Korean 제12회 국수전 8강.
  const std::size_t edition = choices.between(1, 39);
  const std::string stage = pick(p.stages, choices);
  // All the choices are made above, so joining with + here cannot change their order.
  return p.edition_before + (p.chinese_numerals ? chinese_number(edition) : std::to_string(edition)) +
         p.edition_after + competition + p.stage_separator + stage;
}

std::string result_text(Language language, CorpusChoices& choices) {
  // The side is drawn first for every language, including those that then pick a whole result and
  // never use it; this keeps the count of choices the same across cases.
  const bool black = choices.chance(50);
  switch (language) {
    case Language::simplified:
    case Language::traditional: {
      const bool simplified = language == Language::simplified;
      const std::string side = black ? "黑" : "白";
      const std::string won = simplified ? "胜" : "勝";
      // Six shapes: 黑中盘胜, 黑胜3又1/4子, 白胜12目半, 黑胜3/4子, the SGF shorthand, and 白超时胜.
      switch (choices.below(6)) {
        case 0: return side + (simplified ? "中盘胜" : "中盤勝");
        // Two choices in one expression, the margin and then the fraction, so joined keeps their
        // order.
        case 1: return joined({side, won, number(1, 9, choices), "又", choices.chance(50) ? "1/4" : "3/4", "子"});
        case 2: return side + won + number(1, 20, choices) + "目半";
        case 3: return side + won + (choices.chance(50) ? "1/4子" : "3/4子");
        // The ternary mixes a literal with a std::string, so its result is a string. The margin is
        // drawn only for White, giving W+0.5 to W+20.5; Black always gets B+R.
        case 4: return black ? "B+R" : "W+" + number(0, 20, choices) + ".5";
        default: return side + (simplified ? "超时胜" : "超時勝");
      }
    }
    case Language::japanese:
      // 黒中押し勝ち, 白5目半勝ち, 黒半目勝ち, or 持碁, which names no side.
      switch (choices.below(4)) {
        case 0: return std::string(black ? "黒" : "白") + "中押し勝ち";
        case 1: return std::string(black ? "黒" : "白") + number(1, 15, choices) + "目半勝ち";
        case 2: return std::string(black ? "黒" : "白") + "半目勝ち";
        default: return "持碁";
      }
    case Language::korean:
      // 흑 불계승, 백 7집반승 or 흑 반집승.
      switch (choices.below(3)) {
        case 0: return std::string(black ? "흑" : "백") + " 불계승";
        case 1: return std::string(black ? "흑" : "백") + " " + number(1, 15, choices) + "집반승";
        default: return std::string(black ? "흑" : "백") + " 반집승";
      }
    case Language::latin: return pick(kLatinResults, choices);
    case Language::central: return pick(kCentralResults, choices);
    case Language::russian: return pick(kRussianResults, choices);
    case Language::english: return black ? "B+R" : "W+" + number(0, 20, choices) + ".5";
  }
  // Reached only for a value outside the listed languages, and gives an empty result.
  return {};
}

std::string date_text(Language language, CorpusChoices& choices) {
  // Year (1950..2024), month and day are drawn first, three choices whatever the format. Days stop
  // at 28, so every month holds them.
  const std::string year = number(1950, 2024, choices);
  const std::string month = number(1, 12, choices);
  const std::string day = number(1, 28, choices);
  const bool cjk = language == Language::simplified || language == Language::traditional || language == Language::japanese;
  // For the CJK languages, 40 times in 100 the date reads 2003年7月9日. Because && stops early, this
  // chance is drawn only for those languages, and the Korean chance below only for Korean.
  if (cjk && choices.chance(40)) return year + "年" + month + "月" + day + "日";
  if (language == Language::korean && choices.chance(40)) return year + "년 " + month + "월 " + day + "일";
  // Otherwise the ISO form, with a one-digit month or day padded: 2003-07-09.
  return year + "-" + (month.size() == 1 ? "0" : "") + month + "-" + (day.size() == 1 ? "0" : "") + day;
}

std::string place_text(Language language, CorpusChoices& choices) { return pick(pools(language).places, choices); }

std::string game_name(Language language, CorpusChoices& choices) {
  // Half of the simplified game names are 第三局, with the number from 1 to 7, and the chance is
  // drawn only for simplified. Otherwise two drawn players stand around the language's versus.
  if (language == Language::simplified && choices.chance(50)) return "第" + chinese_number(choices.between(1, 7)) + "局";
  return joined({player_name(language, choices), pools(language).versus, player_name(language, choices)});
}

std::string short_comment(Language language, CorpusChoices& choices) {
  const Pools& p = pools(language);
  // A language without move words takes a whole short text.
  if (p.moves.empty()) return pick(p.short_texts, choices);
  // 35 times in 100 a verdict; otherwise a side, the joiner, a move and an ending: 白冲。, 黒のハネ！, 흑
  // 젖힘?
  if (choices.chance(35)) return pick(p.verdicts, choices);
  return joined({pick(p.sides, choices), p.move_joiner, pick(p.moves, choices), pick(p.endings, choices)});
}

std::string commentary_sentence(Language language, CorpusChoices& choices) {
  switch (language) {
    case Language::simplified:
    // The Chinese, Japanese and Korean sentences are composed from parts; every other language
    // takes a whole sentence from its pool.
    case Language::traditional: return chinese_sentence(pools(language), choices);
    case Language::japanese: return japanese_sentence(choices);
    case Language::korean: return korean_sentence(choices);
    default: return pick(pools(language).sentences, choices);
  }
}

std::string charset_own_phrase(CorpusCharset charset, CorpusChoices& choices) {
  // Only GB18030, code page 949 and Windows-1252 have phrases of their own; every other charset
  // gets an empty string.
  switch (charset) {
    case CorpusCharset::gb18030: return pick(kGb18030OwnPhrases, choices);
    case CorpusCharset::cp949: return pick(kCp949OwnPhrases, choices);
    case CorpusCharset::windows_1252: return pick(kWindows1252OwnPhrases, choices);
    default: return {};
  }
}

std::span<const char* const> trail_byte_words(CorpusCharset charset) {
  // GB18030 shares GBK's list. EUC-JP, EUC-KR, code page 949, UTF-8 and the single-byte charsets
  // get an empty span.
  switch (charset) {
    case CorpusCharset::gbk:
    case CorpusCharset::gb18030: return kGbkTrailWords;
    case CorpusCharset::big5: return kBig5TrailWords;
    case CorpusCharset::shift_jis: return kJapaneseTrailWords;
    default: return {};
  }
}

std::span<const char* const> trail_byte_names(CorpusCharset charset) {
  switch (charset) {
    case CorpusCharset::gbk:
    case CorpusCharset::gb18030: return kGbkTrailNames;
    case CorpusCharset::big5: return kBig5TrailNames;
    case CorpusCharset::shift_jis: return kJapaneseTrailNames;
    default: return {};
  }
}

std::string clause_start(Language language, CorpusChoices& choices) {
  const Pools& p = pools(language);
  // Korean and the non-CJK languages have no clause halves, so they use the simplified ones, and
  // pick is always handed a non-empty pool.
  return pick(p.clause_starts.empty() ? pools(Language::simplified).clause_starts : p.clause_starts, choices);
}

std::string clause_end(Language language, CorpusChoices& choices) {
  const Pools& p = pools(language);
  return pick(p.clause_ends.empty() ? pools(Language::simplified).clause_ends : p.clause_ends, choices);
}

StrayWord stray_word(CorpusChoices& choices) {
  // One choice picks a pattern. The word carries kStrayMarker where the letter goes, and the byte
  // and the letter come back beside it: caf + marker, with é's Latin-1 byte and "é".
  const StrayPattern& p = kStrayPatterns[choices.below(std::size(kStrayPatterns))];
  return {std::string(p.before) + kStrayMarker + p.after, p.byte, p.letter};
}

std::string accented_initial_name(CorpusChoices& choices) { return pick(kAccentedInitialNames, choices); }
std::string accented_initial_comment(CorpusChoices& choices) { return pick(kAccentedInitialComments, choices); }

std::string short_term(Language language, CorpusChoices& choices) {
  // Half the time a term, half the time a name. Japanese names come from the kanji-only list, and
  // every language outside the three named takes the simplified terms with its own names.
  switch (language) {
    case Language::traditional:
      return choices.chance(50) ? pick(kTraditionalTerms, choices) : pick(pools(language).names, choices);
    case Language::japanese:
      return choices.chance(50) ? pick(kJapaneseKanjiTerms, choices) : pick(kJapaneseKanjiNames, choices);
    case Language::korean: return choices.chance(50) ? pick(kKoreanTerms, choices) : pick(pools(language).names, choices);
    default: return choices.chance(50) ? pick(kSimplifiedTerms, choices) : pick(pools(language).names, choices);
  }
}

std::string extension_phrase(CorpusCharset charset, CorpusChoices& choices) {
  // Big5 takes a 峯 name 30 times in 100, otherwise a Hong Kong phrase. Shift_JIS and EUC-JP share
  // the circled-digit phrases, code page 949 and Windows-1252 reuse their own phrases, and any
  // other charset, GB18030 among them, gets an empty string.
  switch (charset) {
    case CorpusCharset::gbk: return pick(kGbkOnlyPhrases, choices);
    case CorpusCharset::big5: return choices.chance(30) ? pick(kHongKongNames, choices) : pick(kHongKongPhrases, choices);
    case CorpusCharset::shift_jis:
    case CorpusCharset::euc_jp: return pick(kCircledPhrases, choices);
    case CorpusCharset::cp949: return pick(kCp949OwnPhrases, choices);
    case CorpusCharset::windows_1252: return pick(kWindows1252OwnPhrases, choices);
    default: return {};
  }
}


std::string lookalike_name(CorpusCharset charset, CorpusChoices& choices, bool two_byte_only) {
  switch (charset) {
    // With two_byte_only, the UTF-8 names stop at the first six, whose only character beyond ASCII
    // is the two-byte no-break space; the last two names hold U+2019, which takes three bytes.
    case CorpusCharset::utf8: return pick(std::span(kNoBreakNames).first(two_byte_only ? 6 : std::size(kNoBreakNames)), choices);
    case CorpusCharset::windows_1252:
    case CorpusCharset::latin1: return pick(kAccentedPairNames, choices);
    case CorpusCharset::latin2:
    // ISO-8859-2 and Windows-1250 take Central names, and Latin-9 takes either an accented pair
    // name or a Latin name, one choice deciding which.
    case CorpusCharset::windows_1250: return player_name(Language::central, choices);
    case CorpusCharset::latin9: return choices.chance(50) ? pick(kAccentedPairNames, choices) : player_name(Language::latin, choices);
    case CorpusCharset::cp949: return player_name(Language::korean, choices);
    case CorpusCharset::shift_jis:
      return choices.chance(50) ? pick(kHalfWidthNames, choices) : player_name(Language::japanese, choices);
    case CorpusCharset::big5: return choices.chance(50) ? pick(kHongKongNames, choices) : player_name(Language::traditional, choices);
    default: return {};
  }
}

// cp949_words is the list the code page 949 words are drawn from. When it is empty, no word is
// added, although the count of words is still drawn.
std::string lookalike_comment(CorpusCharset charset, CorpusChoices& choices, const std::vector<std::string>& cp949_words,
                              bool two_byte_only) {
  switch (charset) {
    case CorpusCharset::utf8: {
      // An English sentence with its blanks made no-break ones (now and then) and its quotes
      // typographic, then a phrase of quotes and dashes.
      std::string sentence = pick(kEnglishSentences, choices);
      std::string out;
      for (const char c : sentence) {
        // One choice is drawn per blank and none for other characters, so a sentence with five
        // blanks draws five. Apostrophes become U+2019 unless two_byte_only keeps every character
        // to two UTF-8 bytes.
        if (c == ' ' && choices.chance(50)) out += "\u00A0";
        else if (c == '\'' && !two_byte_only) out += "\u2019";
        else out += c;
      }
      // Because of &&, the 60 chance is drawn only when two_byte_only is off; the typographic
      // phrase then follows a no-break space.
      if (!two_byte_only && choices.chance(60)) out += "\u00A0" + pick(kTypographicPhrases, choices);
      return out;
    }
    case CorpusCharset::windows_1252:
    case CorpusCharset::latin1: {
      std::string out;
      // Four shapes drawn with one choice: 3 is guillemets, 0 is accented pairs, 1 is capitals
      // followed by a comment, and 2 is a comment alone.
      switch (choices.below(4)) {
        case 3: out = pick(kGuillemetPhrases, choices); break;
        case 0: {
          // From 2 to 8 consecutive pairs, starting at a drawn index and wrapping past the end of
          // the list. Starting at 21 with 3 pairs gives Ûû Üü Ää.
          const std::size_t pairs = choices.between(2, 8);
          const std::size_t first = choices.below(std::size(kAccentedPairs));
          for (std::size_t k = 0; k < pairs; ++k)
            out += std::string(k > 0 ? " " : "") + kAccentedPairs[(first + k) % std::size(kAccentedPairs)];
          break;
        }
        case 1: out = joined({pick(kAccentedCapitals, choices), " ", pick(kAccentedPairComments, choices)}); break;
        default: out = pick(kAccentedPairComments, choices); break;
      }
      // Because of &&, Latin-1 records never draw this choice; only Windows-1252 may append one of
      // its own signs.
      if (charset == CorpusCharset::windows_1252 && choices.chance(40)) out += " " + pick(kWindowsSigns, choices);
      return out;
    }
    case CorpusCharset::latin2:
    case CorpusCharset::windows_1250: {
      // A lookalike word, followed half the time by a blank and a short Central comment.
      std::string out = pick(kCentralLookalikes, choices);
      if (choices.chance(50)) out += " " + pick(kCentralShort, choices);
      return out;
    }
    case CorpusCharset::latin9: {
      std::string out = pick(kLatin9Phrases, choices);
      if (choices.chance(40)) out += " " + pick(kAccentedPairComments, choices);
      return out;
    }
    case CorpusCharset::cp949: {
      // A Korean sentence, then 1 to 3 entries of cp949_words, each after a blank and closed by !
      // or ., with one choice for each mark.
      std::string out = korean_sentence(choices);
      const std::size_t words = choices.between(1, 3);
      for (std::size_t k = 0; k < words && !cp949_words.empty(); ++k)
        out += joined({" ", cp949_words[choices.below(cp949_words.size())], choices.chance(50) ? "!" : "."});
      return out;
    }
    case CorpusCharset::shift_jis:
      // Gives 黒58のｹｲﾏは好手です。 and, 40 times in 100, a trailing half-width word. That word's pick is
      // drawn only when the chance holds, after the chance in the list's order.
      return joined({pick(kJapaneseSides, choices), number(1, 250, choices), "の", pick(kHalfWidthKatakana, choices), "は",
                     pick(kJapaneseJudgements, choices), "。", choices.chance(40) ? pick(kHalfWidthKatakana, choices) : ""});
    case CorpusCharset::big5:
      // 60 times in 100 a Hong Kong phrase alone; otherwise a traditional sentence from
      // chinese_sentence followed by a Hong Kong phrase.
      return choices.chance(60) ? pick(kHongKongPhrases, choices)
                                : joined({chinese_sentence(pools(Language::traditional), choices),
                                          pick(kHongKongPhrases, choices)});
    default: return {};
  }
}

// Every entry, unfiltered; no charset is checked here.
std::span<const char* const> cp949_only_word_candidates() { return kCp949OnlyWords; }

// The whole candidate list as written; no test of the bytes against UTF-8 is made here.
std::span<const char* const> utf8_shaped_word_candidates() { return kUtf8ShapedCandidates; }

}  // namespace orv::test::corpus
