// The least-cost reading of damaged text inside a value, and the weight of a double-byte
// charset's text: both rest on the classes of its characters, by the codes they stand at.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/iconv_converter.h"
#include "records/sgf_charset_parts.h"
#include "records/sgf_text.h"

namespace orv::charset_rule {
namespace {

// One character of a double-byte charset: its class by the codes it stands at. Unmapped: a
// code of the charset's form that its decoders read as no character (U+FFFD), lost as a
// bad byte is.
enum class Class : std::uint8_t { common, rare, uncommon, private_use, unmapped };

long class_cost(Class c) {
  return std::array<long, 5>{-kCommon, 0, kUncommon, kPrivateUse, kBadByte}[static_cast<std::size_t>(c)];
}

Class gb18030_class(unsigned lead, unsigned trail, std::size_t length) {
  if (length == 4) return Class::uncommon;
  if (trail >= 0xA1) {
    if (in(lead, 0xA1, 0xA3)) return Class::common;     // punctuation, ①, full-width forms
    if (in(lead, 0xA4, 0xA9)) return Class::uncommon;   // kana, Greek, Cyrillic, pinyin, box drawing
    if (in(lead, 0xB0, 0xF7)) return lead == 0xD7 && trail >= 0xFA ? Class::private_use : Class::common;
    if (in(lead, 0x81, 0xA0)) return Class::rare;       // GBK's further hanzi
    return Class::private_use;                          // AA..AF, F8..FE: user-defined
  }
  if (in(lead, 0xA1, 0xA7)) return Class::private_use;  // user-defined
  if (in(lead, 0xA8, 0xA9)) return Class::uncommon;     // GBK's further signs
  return Class::rare;  // GBK's further hanzi: the traditional forms of Chinese names ("誠", "潔")
}

Class big5_class(unsigned lead, unsigned trail) {
  const unsigned code = lead << 8 | trail;
  if (in(code, 0xA140, 0xA3BF) || in(code, 0xA440, 0xC67E)) return Class::common;  // signs, level 1
  if (in(code, 0xC940, 0xF9D5)) return Class::rare;                                // level 2
  return Class::uncommon;  // Hong Kong and vendor extensions, user-defined codes
}

Class shift_jis_class(unsigned lead, unsigned trail) {
  const unsigned code = lead << 8 | trail;
  // Greek, Cyrillic and the signs of mathematics (∃, ⊂, ♪), which Go records hardly write: a
  // stray byte inside a katakana or a sign makes them ("ケ" is 83 50: a stray A2 inside it
  // reads "ΔP").
  if (in(code, 0x81B8, 0x81FC) || in(code, 0x839F, 0x8491)) return Class::uncommon;
  if (in(lead, 0x81, 0x84) || in(code, 0x889F, 0x9872)) return Class::common;  // signs, kana, box drawing, level 1
  if (in(lead, 0x99, 0x9F) || in(code, 0x989F, 0x98FC) || in(lead, 0xE0, 0xEA)) return Class::rare;
  if (in(lead, 0xF0, 0xF9)) return Class::private_use;
  return Class::uncommon;  // NEC and IBM extensions
}

Class euc_kr_class(unsigned lead, unsigned trail) {
  if (trail < 0xA1) return Class::rare;  // code page 949's further Hangul ("똠", "햏")
  // Bare jamo are letters of no syllable, which text hardly writes alone.
  if (in(lead, 0xA1, 0xAC) && lead != 0xA4) return Class::common;  // signs, Latin, Cyrillic, kana
  if (in(lead, 0xB0, 0xC8)) return Class::common;                   // Hangul syllables
  if (lead == 0xC9 || lead == 0xFE) return Class::private_use;
  return Class::uncommon;  // Hanja, which Korean Go records hardly write
}

Class euc_jp_class(unsigned lead, unsigned trail, std::size_t length) {
  if (length != 2 || lead == 0x8E) return Class::uncommon;  // JIS X 0212, half-width katakana
  const unsigned code = lead << 8 | trail;
  if (in(lead, 0xA1, 0xA2) || in(code, 0xA3B0, 0xA3FA) || in(code, 0xA4A1, 0xA4F3) || in(code, 0xA5A1, 0xA5F6) ||
      in(code, 0xA6A1, 0xA6D8) || in(code, 0xA7A1, 0xA7F1) || in(code, 0xA8A1, 0xA8C0))
    return Class::common;  // signs, letters and digits, kana, Greek, Cyrillic, box drawing
  if (in(lead, 0xB0, 0xCF)) return lead == 0xCF && trail >= 0xD4 ? Class::uncommon : Class::common;
  if (in(lead, 0xD0, 0xF4)) return Class::rare;
  if (in(lead, 0xF5, 0xFE)) return Class::private_use;
  return Class::uncommon;  // NEC's signs (①), unassigned rows
}

// Hiragana and katakana as Shift_JIS or EUC-JP write them.
bool japanese_kana(SgfCharset charset, unsigned lead, unsigned trail) {
  if (charset == SgfCharset::shift_jis) return (lead == 0x82 && in(trail, 0x9F, 0xF1)) || (lead == 0x83 && in(trail, 0x40, 0x96));
  if (charset == SgfCharset::euc_jp) return (lead == 0xA4 && in(trail, 0xA1, 0xF3)) || (lead == 0xA5 && in(trail, 0xA1, 0xF6));
  return false;
}

// The class of a character by its first two bytes and its length, the codes the decoders
// leave unmapped not told apart.
Class class_of(SgfCharset charset, unsigned lead, unsigned trail, std::size_t length) {
  switch (charset) {
    case SgfCharset::gb18030: return gb18030_class(lead, trail, length);
    case SgfCharset::big5: return big5_class(lead, trail);
    case SgfCharset::shift_jis: return shift_jis_class(lead, trail);
    case SgfCharset::euc_kr: return euc_kr_class(lead, trail);
    case SgfCharset::euc_jp: return euc_jp_class(lead, trail, length);
    case SgfCharset::utf8:
    case SgfCharset::windows_1252: break;
  }
  return Class::common;
}

struct CodeSets;
const CodeSets& code_sets(SgfCharset charset);
Class class_of_code(const CodeSets& codes, unsigned code);

// The class of the character of `length` bytes at `at`.
Class character_class(SgfCharset charset, std::string_view bytes, std::size_t at, std::size_t length) {
  const unsigned lead = byte_at(bytes, at);
  const unsigned trail = byte_at(bytes, at + 1);
  return length == 2 ? class_of_code(code_sets(charset), lead << 8 | trail) : class_of(charset, lead, trail, length);
}

// The characters Go records write most: the commonest of everyday text and the game's own
// words, simplified, traditional and Japanese (and every kana), and their punctuation.
constexpr std::string_view kFrequentSimplified =
    "的一是不了在人有我他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于"
    "着下自之年过发后作里用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还"
    "进好小部其些主样理心她本前开但因只从想实日军者意无力它与长把机十民第公此已工使情"
    "明性知全三又关点正业外将两高间由问很最重并物手应战向头文体政美相见被利什二等产或"
    "新己制身果加西斯月话合回特代内信表化老给世位次度门任常先海通教儿原东声提立及比员"
    "解水名真论处走义各入几口认条平系气题活尔更别打女变四神总何电数安少报才结反受目太"
    "量再感建务做接必场件计管期市直德资命山金指克许统区保至队形社便空决治展马科司五基"
    "眼书非则听白却界达光放强即像难且权思王象完设式色路记南品住告类求据程北边死张该交"
    "规万取拉格望觉术领共确传师观清今切院让识候带导争运笔六七八九百千零局棋黑段劫角腹"
    "星布官胜负攻守断连冲挡扳尖跳飞拆夹碰靠压虎双粘渡挂逼吃征扑枷封镇肩托顶爬退跨挖刺"
    "补紧杀厚薄势围盘筋恶缓俗妙妥稳优劣损亏赛冠半押贴谱图参考疑误漂亮坏错怎终稍落复杂"
    "简互阶收读秒输获失弃选择虑判算析研究讨介绍评录亚季职余初元圣坊座碁杯届轮执韩团联"
    "男午晚昨虽须需希较朋友姐历史济技况办影响环境速标整每般似乎刻突忽往曾刚左右旁附近"
    "周哪谁急败健积极消侵投击材倒归鸡独鬼滚包净单束型转换腾挪孤防状愚废颇";

constexpr std::string_view kFrequentTraditional =
    "的一是不了在人有我他這個們中來上大為和國地到以說時要就出會可也你對生能而子那得於"
    "著下自之年過發後作里用道行所然家種事成方多經麼去法學如都同現當沒動面起看定天分還"
    "進好小部其些主樣理心她本前開但因只從想實日軍者意無力它與長把機十民第公此已工使情"
    "明性知全三又關點正業外將兩高間由問很最重並物手應戰向頭文體政美相見被利什二等產或"
    "新己制身果加西斯月話合回特代內信表化老給世位次度門任常先海通教兒原東聲提立及比員"
    "解水名真論處走義各入幾口認條平系氣題活爾更別打女變四神總何電數安少報才結反受目太"
    "量再感建務做接必場件計管期市直德資命山金指克許統區保至隊形社便空決治展馬科司五基"
    "眼書非則聽白卻界達光放強即像難且權思王象完設式色路記南品住告類求據程北邊死張該交"
    "規萬取拉格望覺術領共確傳師觀清今切院讓識候帶導爭運筆六七八九百千零局棋黑段劫角腹"
    "星布官勝負攻守斷連衝擋扳尖跳飛拆夾碰靠壓虎雙粘渡掛逼吃徵撲枷封鎮肩托頂爬退跨挖刺"
    "補緊殺厚薄勢圍盤筋惡緩俗妙妥穩優劣損虧賽冠半押貼譜圖參考疑誤漂亮壞錯怎終稍落複雜"
    "簡互階收讀秒輸獲失棄選擇慮判算析研究討介紹評錄亞季職余初元聖坊座碁杯屆輪執韓團聯"
    "男午晚昨雖須需希較朋友姐歷史濟技況辦影響環境速標整每般似乎刻突忽往曾剛左右旁附近"
    "周哪誰急敗健積極消侵投擊材倒歸雞獨鬼滾包淨單束型轉換騰挪孤防狀愚廢頗";

constexpr std::string_view kFrequentJapanese =
    "日一国人年大十二本中長出三同時政事自行社見月分議後前民生連五発間対上部東者党地合"
    "市業内相方四定今回新場金員九入選立開手米力学問高代明実円関決子動京全目表戦経通外"
    "最言氏現理調体化田当八六約主題下首意法不来作性的要用制治度務強気小七成期公持野協"
    "取都和統以機平総加山思家話世受区領多県続進正安設保改数記院女初北午指権心界支第産"
    "結百派点教報済書府活原先共得解名交資予川向際査勝面委告軍文反元重近千考判認画海参"
    "売利組知案道信策集在件団別物側任引使求所次水半品昨論計死官増係感特情投示変打男基"
    "私各始島直両朝革価式確村提運終挙果西勢減台広容必応演電歳住争談能無再位置企真流格"
    "有疑口過局少放税検藤町常校料沢裁状工建語球営空職証土与急止送援供可役構木割聞身費"
    "付施切由説転食比難防補車優夫研収断井何南石足違消境神番規術護展態導鮮備宅害配副算"
    "視条幹独警宮究育席輸訪楽起万着請技映沖黒白碁盤段劫眼隅辺星布序寄筋悪緩好妙形劣損"
    "攻守継伸抜押負因坊棋聖王座天杯譜図失互角厚薄模様込侵囲撃御捨換孤掛締桂馬跳挟張虎"
    "退這尖頭突材征欠セキ単整";

// Every record names its players: the commonest Chinese surnames, in both forms.
constexpr std::string_view kFrequentSurnames =
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程"
    "苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝"
    "龚邵万钱严覃武戴莫孔向汤常温康施文牛樊葛邢安齐易乔伍庞颜倪庄聂章鲁岳"
    "張劉陳楊黃趙吳孫馬鄭謝許韓馮鄧蕭葉蘇呂盧鍾譚陸賈韋鄒龍賀顧龔萬錢嚴湯溫齊喬龐顏莊聶魯";

// The commonest Korean surnames, as Hangul.
constexpr std::string_view kKoreanSurnames =
    "김이박최정강조윤장임한오서신권황안송류전홍고문양손배백허유남심노하곽성차주우구민진나지엄채원천방공현함변염여추도소석선설마길연위표명기반왕금옥육인맹제모탁국어은편용예경봉";

// Korean: the commonest Hangul of everyday text, of the game's words and of players' names.
constexpr std::string_view kFrequentKorean =
    "이다는의에하고을가지기서한로대사도리자를수어아나인일정있시해적으전부게국들상보만"
    "제과성장주것구라연동요원개거여면소경신문화중생히무까년위내할우었마조니공관되회학"
    "재세실용방반분말저야물비했치오불행법때유당운모간결식미계발선명통속않영현진차데안"
    "같노러래없심였와교업민산활금각단표본람력련령론료류르른름린림립받번별병복북뿐새석"
    "설손송술습승쓰씨악알앞약양언얼역열예온올완왔왜외울움월육윤은음응익임입작잘잡절점"
    "접족존종좋죽준줄즉증직질집착참창찾책처천철첫청체초총최추축출충취층친칸크큰타태터"
    "토투특파판팔패편평포품프피필함합항향허험형혜호혹확환황후훈흐흑희힘백돌둑바귀변앙"
    "붙젖끊막뻗침걸협두머밀뜀날살따냄궁덤쁜묘삼배엘왕빼느슨곤란김박강권홍곽엄채염탁맹"
    "옥길숙광규범빈찬혁효균덕근율씩듯며뒤먼떻렇떤던려겠네봐줘써돼워죠또더못꼭늘빨좀많"
    "높낮짧넷셋둘째";

// The characters a text must have before its frequent ones weigh as evidence.
constexpr std::size_t kFrequentEvidence = 8;

// What a character outside the frequent ones costs, and one outside the common set more.
constexpr long kRareText = 4;
constexpr long kRarer = 3;

constexpr std::string_view kFrequentSigns =
    "\u3000、。，．：；？！…—～·‘’“”（）《》〈〉「」『』【】－％０１２３４５６７８９①②③④⑤⑥⑦⑧⑨⑩";

// Each charset's two-byte codes, a bit for each: its frequent characters, its punctuation,
// the words a point's label stands before (位, 点, 點: "A位" is the point A), and the
// surnames a player's name begins with (none for Japanese, whose surnames are no one kanji).
struct CodeSets {
  std::vector<bool> frequent = std::vector<bool>(0x10000);
  std::vector<bool> signs = std::vector<bool>(0x10000);
  std::vector<bool> point_words = std::vector<bool>(0x10000);
  std::vector<bool> surnames = std::vector<bool>(0x10000);
  std::vector<Class> classes = std::vector<Class>(0x10000);  // of each two-byte code
  // The two-byte codes the decoders show nothing for: U+FFFD, a private-use code, a C1
  // control; and whether the decoders read the charset at all.
  std::vector<bool> shows_nothing = std::vector<bool>(0x10000);
  bool decoders_read = false;
};
Class class_of_code(const CodeSets& codes, unsigned code) { return codes.classes[code]; }

// The two-byte codes of the charset's form its decoders read as no character, returned, and
// those they show nothing for, these among them, noted: every code decoded at once, each
// followed by a blank.
std::vector<bool> note_unmapped(SgfCharset charset, CodeSets& sets) {
  std::vector<bool> unmapped(0x10000);
  std::string all;
  std::vector<unsigned> codes;
  for (unsigned code = 0x8100; code <= 0xFEFF; ++code) {
    const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const SgfCharacter c = sgf_character_at(charset, std::string_view(pair, 2), 0);
    if (!c.valid || c.length != 2) continue;
    codes.push_back(code);
    all.append(pair, 2);
    all += ' ';
  }
  const DecodedSgfBytes decoded = decode_sgf_charset(all, charset);
  for (const std::uint32_t at : decoded.bad_at) unmapped[codes[at / 3]] = true;
  std::size_t k = 0;
  for (const char32_t c : utf8_characters(decoded.text)) {
    if (c == ' ') ++k;
    else if (k < codes.size() && (c == 0xFFFD || (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF)))
      sets.shows_nothing[codes[k]] = true;
  }
  sets.decoders_read = k == codes.size();
  return unmapped;
}
const CodeSets& code_sets(SgfCharset charset) {
  static const std::array<CodeSets, 7> kCodes = [] {
    std::array<CodeSets, 7> codes;
    const auto add = [&](std::vector<bool>& bits, const char* encoder, std::string_view characters) {
      IconvConverter encode(encoder, "UTF-8");
      for (std::size_t at = 0; at < characters.size();) {
        const std::size_t length = std::max<std::size_t>(1, utf8_length_at(characters, at));
        const std::optional<std::string> bytes = encode.convert(characters.substr(at, length), false, {});
        if (bytes && bytes->size() == 2) bits[byte_at(*bytes, 0) << 8 | byte_at(*bytes, 1)] = true;
        at += length;
      }
    };
    std::string kana;
    for (char32_t k = 0x3041; k <= 0x30FC; ++k)
      if (k <= 0x3093 || k >= 0x30A1) append_utf8(kana, k);
    const std::string japanese = std::string(kFrequentJapanese) + kana + std::string(kFrequentSigns);
    // GBK writes traditional text too, and traditional text writes the characters the
    // simplified forms share with it.
    const std::string chinese = std::string(kFrequentSimplified) + std::string(kFrequentTraditional) +
                                std::string(kFrequentSurnames) + std::string(kFrequentSigns);
    const std::tuple<SgfCharset, const char*, std::string_view> kTexts[] = {
        {SgfCharset::gb18030, "GB18030", chinese}, {SgfCharset::big5, "CP950", chinese},
        {SgfCharset::shift_jis, "CP932", japanese}, {SgfCharset::euc_jp, "EUC-JP", japanese},
        {SgfCharset::euc_kr, "CP949", kFrequentKorean}};
    for (const auto& [charset, encoder, text] : kTexts) {
      add(codes[index_of(charset)].frequent, encoder, text);
      add(codes[index_of(charset)].signs, encoder, kFrequentSigns);
      // Korean names a point before 에 ("C에 붙이면").
      add(codes[index_of(charset)].point_words, encoder, charset == SgfCharset::euc_kr ? "位点點에" : "位点點");
      if (charset != SgfCharset::shift_jis && charset != SgfCharset::euc_jp)
        add(codes[index_of(charset)].surnames, encoder,
            charset == SgfCharset::euc_kr ? kKoreanSurnames : kFrequentSurnames);
      CodeSets& sets = codes[index_of(charset)];
      const std::vector<bool> unmapped = note_unmapped(charset, sets);
      for (unsigned code = 0; code <= 0xFFFF; ++code)
        sets.classes[code] = unmapped[code] ? Class::unmapped : class_of(charset, code >> 8, code & 0xFF, 2);
    }
    return codes;
  }();
  return kCodes[index_of(charset)];
}

// What a character costs the least-cost reading: nothing for a frequent one, more the rarer
// its set (the rest of the common set, GB2312's numbered signs and second level, the rare
// sets, extensions): a misaligned reading lands on the rarer codes.
long reading_cost_of(SgfCharset charset, std::string_view bytes, std::size_t at, std::size_t length) {
  const unsigned lead = byte_at(bytes, at);
  if (length == 1) {
    if (lead < 0x80) return 0;
    // Shift_JIS's half-width katakana come in words of their own ("ｺｳ"): one alone amid
    // full-width text is the trail byte of a character a stray byte put out of step
    // ("の" is 82 CC: a stray lead byte before it reads as a sign and "ﾌ").
    const auto half_width = [&](std::size_t k) { return k < bytes.size() && in(byte_at(bytes, k), 0xA1, 0xDF); };
    const bool alone = at > 0 && byte_at(bytes, at - 1) >= 0x80 && !half_width(at - 1) && at + 1 < bytes.size() &&
                       byte_at(bytes, at + 1) >= 0x80 && !half_width(at + 1);
    return alone ? kDamage - 1 : kUncommon + kCommon;
  }
  const unsigned trail = byte_at(bytes, at + 1);
  Class c = character_class(charset, bytes, at, length);
  // A private-use or unmapped code shows nothing, as a byte read alone does not.
  if (c == Class::private_use || c == Class::unmapped) return kDamage;
  if (length == 2 && code_sets(charset).frequent[lead << 8 | trail]) return 0;
  // GB2312's second level is as rare in text as the other charsets' second levels.
  if (charset == SgfCharset::gb18030 && length == 2 && trail >= 0xA1 && in(lead, 0xD8, 0xF7)) c = Class::rare;
  const bool numbered = charset == SgfCharset::gb18030 && length == 2 && trail >= 0xA1 && lead == 0xA2;
  return kRareText + (c == Class::common ? (numbered ? kCommon : 0) : kRarer + class_cost(c));
}

// The cost of every two-byte code of each double-byte charset, looked up.
const std::vector<signed char>& pair_costs(SgfCharset charset) {
  static const std::array<std::vector<signed char>, kCandidates> kCosts = [] {
    std::array<std::vector<signed char>, kCandidates> costs;
    for (const SgfCharset c : kOrder) {
      if (!double_byte(c)) continue;
      std::vector<signed char>& table = costs[index_of(c)];
      table.resize(0x8000);
      std::string pair(2, '\0');
      for (unsigned code = 0x8000; code <= 0xFFFF; ++code) {
        pair[0] = static_cast<char>(code >> 8);
        pair[1] = static_cast<char>(code & 0xFF);
        table[code - 0x8000] = static_cast<signed char>(reading_cost_of(c, pair, 0, 2));
      }
    }
    return costs;
  }();
  return kCosts[index_of(charset)];
}

// The cost of a character of two bytes at `at` whose second byte is a letter, `cost` as
// its code alone costs. Out of line: most characters' second bytes are no letter.
[[gnu::noinline]] long letter_second_cost(SgfCharset charset, std::string_view bytes, std::size_t at, long cost) {
  const unsigned code = byte_at(bytes, at) << 8 | byte_at(bytes, at + 1);
  // A character that is not frequent whose second byte is a point's capital before a
  // point's word or its row's number ("贓位" is DA 45 and 位 in GBK, "汱16" CB 51 and "16"
  // in Big5): the capital names the point as written ("在E位", "推薦Q16"), and a stray byte
  // before it made the pair. It costs as a damage.
  const unsigned trail = code & 0xFF;
  if (in(trail, 'A', 'T') && trail != 'I' && charset != SgfCharset::shift_jis && charset != SgfCharset::euc_jp &&
      at + 3 < bytes.size() && !code_sets(charset).frequent[code] &&
      (in(byte_at(bytes, at + 2), '1', '9') ||
       code_sets(charset).point_words[byte_at(bytes, at + 2) << 8 | byte_at(bytes, at + 3)]))
    return cost + kDamage;
  // A character that is not frequent whose second byte is a letter, right after a letter
  // that follows ASCII: a Latin word a stray byte split ("LG배" with a stray B0 after the
  // "L" reads "L캢배").
  const bool after_letter = at > 0 && is_letter(bytes[at - 1]) && (at == 1 || byte_at(bytes, at - 2) < 0x80);
  // So does one after ASCII whose second byte starts a word of small letters: a stray byte
  // before the word ("should have" with a stray B8 before the "h" reads "should 竓ave").
  const bool starts_word = at > 0 && byte_at(bytes, at - 1) < 0x80 && at + 3 < bytes.size() &&
                           in(byte_at(bytes, at + 2), 'a', 'z') && in(byte_at(bytes, at + 3), 'a', 'z');
  if ((after_letter || starts_word) && !code_sets(charset).frequent[code]) return cost + kDamage;
  return cost;
}

// What a character costs the least-cost reading, in context.
[[gnu::noinline]] long reading_cost(SgfCharset charset, std::string_view bytes, std::size_t at, std::size_t length) {
  if (length != 2) return reading_cost_of(charset, bytes, at, length);
  const unsigned code = byte_at(bytes, at) << 8 | byte_at(bytes, at + 1);
  const long cost = code >= 0x8000 ? pair_costs(charset)[code - 0x8000] : reading_cost_of(charset, bytes, at, length);
  return is_letter(bytes[at + 1]) ? letter_second_cost(charset, bytes, at, cost) : cost;
}

}  // namespace

bool decodes_whole(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to) {
  const CodeSets& sets = code_sets(charset);
  if (!sets.decoders_read) return false;
  const std::string_view text = bytes.substr(0, to);
  for (std::size_t i = from; i < to;) {
    if (byte_at(text, i) < 0x80) {
      ++i;
      continue;
    }
    const SgfCharacter c = sgf_character_at(charset, text, i);
    if (!c.valid || c.length > 2 || (c.length == 2 && sets.shows_nothing[byte_at(text, i) << 8 | byte_at(text, i + 1)]))
      return false;
    i += c.length;
  }
  return true;
}

bool unmapped_pair(SgfCharset charset, unsigned code) { return code_sets(charset).classes[code] == Class::unmapped; }

bool common_character(SgfCharset charset, std::string_view bytes, std::size_t at, std::size_t length) {
  const Class c = character_class(charset, bytes, at, length);
  // And GBK's further hanzi, the traditional forms of names, which every GBK text writes.
  return c == Class::common || (charset == SgfCharset::gb18030 && c == Class::rare);
}

std::size_t text_run_end(std::string_view bytes, std::size_t from, std::size_t limit) {
  std::size_t j = from + 1;
  limit = std::min(limit, bytes.size());
  while (j < limit) {
    const unsigned b = byte_at(bytes, j);
    if (b < 0x80) {
      // A later byte of a character, or the second byte of one a stray ASCII byte stands
      // inside ("法" is AA 6B in Big5: a stray "@" inside it reads "昇k").
      const unsigned before = byte_at(bytes, j - 1);
      const bool later_byte = b >= 0x30 && b != ']' && b != '\\' && before >= 0x80;
      const bool after_stray = b >= 0x40 && b != ']' && b != '\\' && j >= from + 2 && in(before, 0x40, 0x7F) &&
                               byte_at(bytes, j - 2) >= 0x80;
      if (!later_byte && !after_stray) break;
    }
    ++j;
  }
  return j;
}

bool cut_short(SgfCharset charset, std::string_view bytes, std::size_t at) {
  const std::size_t left = bytes.size() - at;
  const unsigned lead = byte_at(bytes, at);
  if (charset == SgfCharset::utf8) {
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length <= left) return false;
    for (std::size_t k = at + 1; k < bytes.size(); ++k)
      if (!in(byte_at(bytes, k), 0x80, 0xBF)) return false;
    return true;
  }
  if (left == 1) return lead >= 0x81;
  // GB18030's four-byte characters: the lead, a digit, and a third byte above ASCII.
  return charset == SgfCharset::gb18030 && left <= 3 && in(byte_at(bytes, at + 1), 0x30, 0x39) &&
         (left == 2 || byte_at(bytes, at + 2) >= 0x81);
}

// Whether no pairing of the bytes makes a character start with the byte `b`.
bool starts_no_character(SgfCharset charset, unsigned b) {
  switch (charset) {
    case SgfCharset::shift_jis: return b == 0x80 || b == 0xA0 || b >= 0xFD;
    case SgfCharset::euc_jp: return b == 0xFF || (in(b, 0x80, 0xA0) && b != 0x8E && b != 0x8F);
    default: return b == 0x80 || b == 0xFF;
  }
}

// A character right after one byte read alone that moves that damage one character back
// from where the plain reading meets it (two before a lead byte a space follows) costs this
// much more: the characters before a stray lead byte keep their bytes ("赵" and a stray
// lead byte before a space is no "院" after a stray byte), unless another reading is much
// the likelier. Further back from a lead byte before a space, a character cut where a name
// was cut to fit its field or a stray byte at a name's end, it costs kShiftedFar ("芈昱廷"
// is no lone byte and "玛磐", "芮乃伟" and CE no lone byte and "悄宋拔"). Before a line's
// end a stray byte inside a sentence shifts freely.
constexpr long kShiftedBack = 8;
constexpr long kShiftedFar = 7;
// A reading in step that a reading with a stray byte (read alone, or inside a character)
// costs no more than this above: the line counts the characters the two read otherwise
// ("包N" where a stray byte came before "麼", whose second byte is "N", costs only a little
// less than the stray byte and "麼"; text written so, "黑C", costs a good deal less than a
// stray byte and GBK's "贑").
constexpr long kDoubtful = 4;
// A further byte read alone a byte or two after one: the halves of the character a stray
// byte split, one damage with it.
constexpr long kSiteByte = 6;
// An ASCII byte right after a byte above ASCII that could take it as its second byte: text
// writes a capital or a bracket after a character ("黑A", "宇["), hardly a small letter or
// another sign, and a reading misaligned by a stray byte ends on such a byte ("頭" is EE 5E
// in GBK). A capital that names a point ("在A位", "D点") is the text's own.
constexpr long kCapitalAfterLead = 9;
constexpr long kAsciiAfterLead = 16;
// Whether the letter at `at` is a result's, where its form writes it, a byte after a byte
// above ASCII: "B" or "W" after the value's "[" and before "+", or "R", "T" or "F" after
// "[B+" or "[W+" ("B+漅" is "B+R" after a stray 9D in GBK).
bool result_letter(std::string_view bytes, std::size_t at) {
  if (at < 2 || at + 1 >= bytes.size()) return false;
  const char letter = bytes[at];
  if (letter == 'B' || letter == 'W') return bytes[at - 2] == '[' && bytes[at + 1] == '+';
  return (letter == 'R' || letter == 'T' || letter == 'F') && at >= 4 && bytes[at - 4] == '[' &&
         (bytes[at - 3] == 'B' || bytes[at - 3] == 'W') && bytes[at - 2] == '+';
}

long ascii_after_lead_cost(SgfCharset charset, std::string_view bytes, std::size_t at, bool latin_run, ValueOf value) {
  if (value == ValueOf::result && result_letter(bytes, at)) return 0;
  const unsigned b = byte_at(bytes, at);
  const unsigned next = at + 1 < bytes.size() ? byte_at(bytes, at + 1) : 0;
  // A word's first letter: text writes Latin words after its characters ("柯洁VS AlphaGo",
  // "柯洁vs申真谞"). A small letter before a capital is a second byte out of step ("時" is
  // 95 72 in GBK, and a stray byte before it reads "皶rB位"), and so is one in a run of text
  // that begins inside a Latin word (`latin_run`: "ü" is C3 BC in UTF-8, "Müller").
  if (is_letter(static_cast<char>(next)) && (in(b, 'A', 'Z') || (in(b, 'a', 'z') && in(next, 'a', 'z') && !latin_run)))
    return 0;
  // A word's next letter after one byte above ASCII alone between letters that follow
  // ASCII (not a character's second byte): a stray byte inside a Latin word ("AI推荐" with a
  // stray B6 after the "A" reads "A禝推荐").
  if (is_letter(static_cast<char>(b)) && at >= 2 && is_letter(bytes[at - 2]) && (at == 2 || byte_at(bytes, at - 3) < 0x80))
    return 0;
  if (b < 'A' || b > 'Z') return b == '[' ? kCapitalAfterLead : kAsciiAfterLead;
  // A player's name or a result names no point: a capital alone in it ("彭景叭A" where a
  // stray byte came before 華, C8 41 in GBK; "黑勝5中S3/4子" where one came before 又, A4 53
  // in Big5) is a second byte out of step.
  if (value != ValueOf::text) return kAsciiAfterLead;
  // A point: a capital before a point's word ("在A位") or its row's number ("推荐C3位").
  if (in(next, '0', '9') ||
      (at + 2 < bytes.size() && code_sets(charset).point_words[next << 8 | byte_at(bytes, at + 2)]))
    return kCommon;
  // No point of the board is named "I" or past "T": alone, such a capital is a letter of a
  // word, which text writes with others.
  return b > 'T' || b == 'I' ? kAsciiAfterLead : kCapitalAfterLead;
}

bool read_least_cost(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to, RunEnd end,
                     std::vector<long>& cost, std::vector<unsigned char>& step, SgfLoneLeads& lone,
                     std::size_t* doubtful, ValueOf value, bool plain_stands) {
  constexpr long kNone = std::numeric_limits<long>::max();
  constexpr unsigned char kAlone = 0x80;  // the step read a byte alone as a bad byte
  // The costs of the readings up to the next few bytes only (a run may be a whole comment),
  // for each of kSiteBytes states: the bytes a damage begun before may still take.
  constexpr std::size_t kAhead = 8;
  constexpr std::size_t kStates = kSiteBytes;
  const std::size_t n = to - from;
  // The states in use: kStates, or twice as many where the least reading that reads a byte
  // alone is asked for, the second half for the readings that have.
  std::size_t states = kStates;
  // Where the plain reading's last unit starts: a reading with a byte read alone is asked to
  // end the same where the run's last byte may take the "]" after it, so that the
  // structure's decision is never in doubt.
  std::size_t plain_last = 0;
  bool end_as_plain = false;
  // Where the run's last lead byte takes the value's "]" or an escape's "\" after it.
  const bool open_end =
      end != RunEnd::free && to < bytes.size() && sgf_character_at(charset, bytes, to - 1).length == 2;
  const std::string_view run = bytes.substr(0, to);
  // Whether the run begins inside a Latin word: after letters that follow no character
  // above ASCII ("Müller", where "vs" in "古力vs李世石" follows one).
  std::size_t word = from;
  while (word > 0 && is_letter(bytes[word - 1])) --word;
  const bool latin_run = word < from && (word == 0 || byte_at(bytes, word - 1) < 0x80);
  // In a result, a character whose second byte is the result's letter costs a damage more: a
  // stray byte before the letter made it.
  const auto character_cost = [&](std::size_t at, std::size_t length) {
    const long base = reading_cost(charset, bytes, at, length);
    return value == ValueOf::result && length == 2 && result_letter(bytes, at + 1) ? base + kDamage : base;
  };
  // Whether the ASCII byte at j may be the second byte of a character whose first byte is
  // the one before it (or of GB18030's four-byte characters: "•" is 81 30 A6 30), or of the
  // character before it with a stray byte inside that one ("！" is 81 49 in Shift_JIS: a
  // stray A9 inside it reads "←I"; "法" is AA 6B in Big5: a stray "@" inside it reads
  // "昇k"). A stray ASCII byte is so taken only inside a character that is no punctuation:
  // "。A" (81 42, "A" in Shift_JIS) is a point named after a sentence.
  const auto could_trail = [&](std::size_t j) {
    if (j == from) return false;
    const unsigned before = byte_at(bytes, j - 1);
    const SgfCharacter pair = sgf_character_at(charset, run, j - 1);
    if (before >= 0x80 && pair.valid && (pair.length == 2 || pair.length == 4)) return true;
    if (j < from + 2 || sgf_character_at(charset, run, j - 2).length != 2) return false;
    if (before < 0x80 && code_sets(charset).signs[byte_at(bytes, j - 2) << 8 | before]) return false;
    return sgf_pair(charset, bytes[j - 2], bytes[j]);
  };
  // A run whose plain reading meets no byte that starts no character is read so, but where
  // it reads an ASCII byte the byte before could take or a character whose second byte is
  // ASCII (a stray byte misaligns text up to such a byte): then a reading with one damage
  // is taken where it costs no more than the plain one (so shown, the line counts what the
  // stray byte cost).
  bool damaged = false;
  bool absorbed = false;
  long plain = 0;
  std::size_t first_bad = n;  // where the plain reading meets a byte that starts no character
  // What the plain reading meets at j: a bad byte, an ASCII byte the byte before could take,
  // a character ending on the last byte that the structure reads better with the "]" or "\"
  // after it, and whether any mark of text out of step.
  struct Met {
    bool bad, ascii_after_lead, misaligned_end, out_of_step;
  };
  const auto meet = [&](std::size_t j, const SgfCharacter& c) {
    Met m{};
    m.bad = !c.valid && !(open_end && j + 1 == to) && !cut_short(charset, bytes, j);
    m.ascii_after_lead = byte_at(bytes, j) < 0x80 && could_trail(j);
    m.misaligned_end = end == RunEnd::pairs && open_end && c.length > 1 && j + c.length == to;
    m.out_of_step =
        m.ascii_after_lead || m.misaligned_end ||
        (c.valid && c.length == 2 && j + 1 < to && byte_at(bytes, j + 1) < 0x80 && !(open_end && j + 2 == to)) ||
        (c.valid && c.length == 1 && byte_at(bytes, j) >= 0x80);
    return m;
  };
  for (std::size_t j = from; j < to && !damaged;) {
    const SgfCharacter c = sgf_character_at(charset, run, j);
    const Met m = meet(j, c);
    plain_last = j - from;
    damaged = m.bad;
    if (damaged) first_bad = j - from;
    absorbed = absorbed || m.out_of_step;
    const long after_lead = m.ascii_after_lead ? ascii_after_lead_cost(charset, bytes, j, latin_run, value) : 0;
    plain += byte_at(bytes, j) < 0x80 ? after_lead
             : c.valid                  ? character_cost(j, c.length) + (m.misaligned_end ? kLostText : 0)
             : open_end && j + 1 == to  ? reading_cost(charset, bytes, j, 2)
                                        : 0;
    j += c.length;
  }
  if (!damaged && !absorbed) return false;
  // A byte that starts no character however the bytes around it are paired (0x80 and 0xFF
  // in GB18030) leaves the reading in step where the plain reading reads it alone: a run
  // whose plain reading meets only such bad bytes, and no mark of text out of step, is read
  // as it stands (two stray bytes in "芮乃伟" are no reason to read it in other pairs).
  if (damaged && !absorbed && starts_no_character(charset, byte_at(bytes, from + first_bad))) {
    bool in_step = true;
    for (std::size_t j = from + first_bad + 1; j < to && in_step;) {
      const SgfCharacter c = sgf_character_at(charset, run, j);
      const Met m = meet(j, c);
      in_step = !m.out_of_step && !(m.bad && !starts_no_character(charset, byte_at(bytes, j)));
      j += c.length;
    }
    if (in_step) return false;
  }
  // Only a byte that starts a character of several bytes is ever kept as a lead byte read
  // alone: a run with none ("\x81[" in EUC-KR) has nothing to decide.
  bool starts_character = false;
  for (std::size_t j = from; j < to && !starts_character; ++j)
    starts_character = sgf_character_at(charset, run, j).length > 1;
  if (!starts_character) return false;
  // A lead byte before a space: a character cut to its lead byte, or a stray lead byte.
  const bool before_space = first_bad + 1 == n && to < bytes.size() && bytes[to] == ' ';
  // A reading inside a damage that costs more than the one outside by what the damage's
  // further bytes may save never wins.
  constexpr long kSiteSaves = (kSiteBytes - 1) * (kDamage - kSiteByte);
  // The least-cost reading in `States` states (`states`, known to the compiler): its cost
  // and the state it ends in.
  const auto least_reading = [&]<std::size_t States>() -> std::pair<long, std::size_t> {
    const auto cost_at = [&](std::size_t p, std::size_t t) -> long& { return cost[p % kAhead * States + t]; };
    // Among readings of equal cost, the one that reads a byte alone later. A step's record:
    // its length, the state it came from, whether it read a byte alone. A byte that starts
    // no character, read alone as a damage's first byte, is a whole damage: it is no half of
    // a character a stray byte split, so a byte read alone after it is damage of its own.
    const auto reach = [&](std::size_t p, std::size_t t, std::size_t length, long c, unsigned char how) {
      const std::size_t s = t % kStates;
      const std::size_t d = t / kStates;
      const bool whole = how && s == 0 && starts_no_character(charset, byte_at(bytes, from + p));
      std::size_t next = length > 1 ? 0 : how ? (s > 0 ? s - 1 : whole ? 0 : kStates - 1) : (s > 0 ? s - 1 : 0);
      if (States > kStates && (d > 0 || how)) next += kStates;
      if (States > kStates && end_as_plain && p + length == n && p != plain_last) return;
      long& slot = cost_at(p + length, next);
      if (c < slot || (how == kAlone && c == slot)) {
        slot = c;
        step[(p + length) * States + next] = static_cast<unsigned char>(length | s << 3 | d << 5 | how);
      }
    };
    cost.assign(kAhead * States, kNone);
    // Every record the way back reads was written on the way there.
    if (step.size() < (n + 1) * States) step.resize((n + 1) * States);
    cost[0] = 0;
    for (std::size_t p = 0; p < n; ++p) {
      // What the byte at p starts and costs, the same from every state.
      const bool ascii = byte_at(bytes, from + p) < 0x80;
      const bool last_pairs = !ascii && open_end && p + 1 == n;
      SgfCharacter c{};
      long step_cost = 0;
      if (ascii)
        step_cost = could_trail(from + p) ? ascii_after_lead_cost(charset, bytes, from + p, latin_run, value) : 0;
      else if (last_pairs) step_cost = reading_cost(charset, bytes, from + p, 2);
      else if ((c = sgf_character_at(charset, run, from + p)).valid)
        step_cost = character_cost(from + p, c.length);
      const bool misaligned_end = end == RunEnd::pairs && open_end && c.length > 1 && p + c.length == n;
      const long outside[2] = {cost_at(p, 0), States > kStates ? cost_at(p, kStates) : kNone};
      // Asked for a reading with a stray byte: one inside a character too, between its bytes
      // ("。" is A1 43 in Big5: a stray D0 inside it reads "－C"), what that costs.
      long inside = kNone;
      if (States > kStates && !ascii && !last_pairs && c.length == 2 && p + 2 < n &&
          sgf_pair(charset, bytes[from + p], bytes[from + p + 2])) {
        const char joined[2] = {bytes[from + p], bytes[from + p + 2]};
        inside = kDamage + reading_cost(charset, std::string_view(joined, 2), 0, 2);
      }
      for (std::size_t t = 0; t < States; ++t) {
        const std::size_t s = t % kStates;
        const long here = cost_at(p, t);
        const long plain_here = outside[t / kStates];
        cost_at(p, t) = kNone;  // from here on it holds the cost up to p + kAhead
        if (here == kNone || (s > 0 && plain_here != kNone && here >= plain_here + kSiteSaves)) continue;
        if (ascii || last_pairs) {
          reach(p, t, 1, here + step_cost, 0);
          continue;
        }
        // A character right after a damage of one byte, which moves that damage back from
        // where the plain reading meets it.
        long shifted = 0;
        if (s == kStates - 1 && p - 1 < first_bad && c.length > 1 && (before_space || p + 1 == first_bad))
          shifted = p + 1 == first_bad || p + 3 >= first_bad ? kShiftedBack : kShiftedFar;
        if (c.valid) reach(p, t, c.length, here + step_cost + shifted + (misaligned_end ? kLostText : 0), 0);
        reach(p, t, 1, here + (s > 0 ? kSiteByte : kDamage), kAlone);
        if (s == 0 && inside != kNone) reach(p, t, 3, here + inside, kAlone);
      }
    }
    const std::size_t first_state = States - kStates;
    std::size_t state = first_state;
    for (std::size_t t = first_state + 1; t < States; ++t)
      if (cost_at(n, t) <= cost_at(n, state)) state = t;
    return {cost_at(n, state), state};
  };
  // The units of the reading that ends in `state`, walked back from the end: `visit(p, record)`
  // for each, p where it starts.
  const auto walk_back = [&](std::size_t state, auto visit) {
    for (std::size_t p = n; p > 0;) {
      const unsigned char record = step[p * states + state];
      p -= record & 7;
      state = ((record >> 3) & 3) + kStates * ((record >> 5) & 1);
      visit(p, record);
    }
  };
  if (!plain_stands) {
    const auto [least, state] = least_reading.template operator()<kStates>();
    // Back from the end: the bytes read alone where the charset reads a character.
    const std::size_t first = lone.size();
    walk_back(state, [&](std::size_t p, unsigned char record) {
      if ((record & kAlone) && sgf_character_at(charset, run, from + p).length > 1)
        lone.push_back(static_cast<std::uint32_t>(from + p));
    });
    std::reverse(lone.begin() + static_cast<std::ptrdiff_t>(first), lone.end());
    if (!(absorbed && !damaged && (lone.size() == first || lone.back() - lone[first] >= kSiteBytes || least > plain)))
      return false;
    lone.resize(first);
  }
  if (!doubtful) return true;
  // No unit of a reading costs less than nothing, and a reading with a stray byte reads its
  // first byte alone for kDamage: where that alone is more than kDoubtful above the plain
  // reading, there is nothing in doubt.
  if (kDamage - plain > kDoubtful) return true;
  // The plain reading stands; where a reading with a stray byte costs hardly more, the
  // characters the two read otherwise may be either, and are counted.
  states = 2 * kStates;
  end_as_plain = open_end;
  const auto [damaged_least, damaged_state] = least_reading.template operator()<2 * kStates>();
  if (damaged_least == kNone || damaged_least - plain > kDoubtful) return true;
  std::vector<bool> damaged_starts(n + 1);
  std::vector<bool> plain_starts(n + 1);
  damaged_starts[n] = plain_starts[n] = true;
  walk_back(damaged_state, [&](std::size_t p, unsigned char) { damaged_starts[p] = true; });
  for (std::size_t j = 0; j < n; j += std::max<std::size_t>(1, sgf_character_at(charset, run, from + j).length))
    plain_starts[j] = true;
  // The units of reading `a` that reading `b` does not read alike.
  const auto apart = [&](const std::vector<bool>& a, const std::vector<bool>& b) {
    std::size_t count = 0;
    for (std::size_t p = 0; p < n;) {
      std::size_t q = p + 1;
      while (!a[q]) ++q;
      bool same = b[p] && b[q];
      for (std::size_t k = p + 1; k < q && same; ++k) same = !b[k];
      count += !same;
      p = q;
    }
    return count;
  };
  const std::size_t doubt = std::max(apart(plain_starts, damaged_starts), apart(damaged_starts, plain_starts));
  // A Shift_JIS half-width katakana alone after a full-width character is counted with the
  // character before it in the decoded text (sgf_text.cpp): not twice.
  std::size_t kana_alone = 0;
  if (charset == SgfCharset::shift_jis) {
    // A unit of the plain reading that is a half-width katakana (not a half-width sign).
    const auto kana = [&](std::size_t p) {
      return plain_starts[p] && plain_starts[p + 1] && in(byte_at(bytes, from + p), 0xA6, 0xDF);
    };
    for (std::size_t p = 1; p < n; ++p)
      if (kana(p) && byte_at(bytes, from + p - 1) >= 0x80 && !kana(p - 1) && (p + 1 == n || !kana(p + 1)))
        kana_alone += 2;
  }
  *doubtful += doubt > kana_alone ? doubt - kana_alone : 0;
  return true;
}

namespace {

// The lead bytes read alone in the window: the split's, and in each run of text whose
// plain reading meets a byte that starts no character, those of its least-cost reading
// (`split_read`: the split has read every run so already).
SgfLoneLeads alone_in_window(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to,
                             const SgfLoneLeads& lone, bool split_read, RunReadings* readings) {
  SgfLoneLeads alone(std::lower_bound(lone.begin(), lone.end(), from), std::lower_bound(lone.begin(), lone.end(), to));
  if (split_read) return alone;
  const std::size_t split_alone = alone.size();
  std::vector<long> cost;
  std::vector<unsigned char> step;
  for (std::size_t i = from; i < to;) {
    if (byte_at(bytes, i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t end = text_run_end(bytes, i, to);
    // The split has read the run's last lead byte alone where it would swallow the "]".
    const bool end_pairs = !std::binary_search(alone.begin(), alone.begin() + static_cast<std::ptrdiff_t>(split_alone),
                                               end - 1);
    const std::size_t before = alone.size();
    const bool in_step = read_least_cost(charset, bytes, i, end, end_pairs ? RunEnd::may_pair : RunEnd::free, cost,
                                         step, alone);
    if (readings) {
      const auto lone_from = static_cast<std::uint32_t>(readings->lone.size());
      readings->lone.insert(readings->lone.end(), alone.begin() + static_cast<std::ptrdiff_t>(before), alone.end());
      readings->runs.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(end), lone_from,
                                static_cast<std::uint32_t>(readings->lone.size()), in_step});
    }
    i = end;
  }
  if (alone.size() > split_alone) {
    std::sort(alone.begin(), alone.end());
    alone.erase(std::unique(alone.begin(), alone.end()), alone.end());
  }
  return alone;
}

}  // namespace

TextWeight weigh_double_byte(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to,
                             const SgfLoneLeads& split_lone, const Split& split, bool split_read,
                             RunReadings* readings) {
  const SgfLoneLeads lone = alone_in_window(charset, bytes, from, to, split_lone, split_read, readings);
  const CodeSets& sets = code_sets(charset);
  TextWeight w;
  w.high = static_cast<std::size_t>(std::count_if(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                  bytes.begin() + static_cast<std::ptrdiff_t>(to),
                                                  [](char b) { return static_cast<unsigned char>(b) >= 0x80; }));
  auto next_lone = std::lower_bound(lone.begin(), lone.end(), from);
  std::size_t kana = 0;
  std::size_t frequent = 0;
  DamageSites sites;
  const auto note_bad = [&](std::size_t at) {
    if (w.bad < w.bad_at.size()) w.bad_at[w.bad] = at;
    ++w.bad;
  };
  // The player's name the byte at `at` stands in, or none; asked in ascending order.
  auto next_name = split.names.begin();
  const auto name_at = [&](std::size_t at) -> const std::pair<std::uint32_t, std::uint32_t>* {
    while (next_name != split.names.end() && next_name->second <= at) ++next_name;
    return next_name != split.names.end() && next_name->first <= at ? &*next_name : nullptr;
  };
  for (std::size_t i = from; i < to;) {
    const unsigned b = byte_at(bytes, i);
    if (b < 0x80) {
      // A small letter alone between two characters, which text hardly writes: the second
      // byte of a character read out of step ("趙" is DA 77 in GBK, and EUC-KR reads a stray
      // byte and DA as "곙", then "w"). In a player's name, which names no point, a capital
      // or "_" too, there or after the name's last character ("達" is DF 5F in GBK), where
      // it makes no character with the byte before it either, which no reading of the
      // charset can then take as text: as much as a byte read alone, since a name may be all
      // the text a record has.
      if ((is_letter(static_cast<char>(b)) || b == '_') && i > from && i + 1 < to && byte_at(bytes, i - 1) >= 0x80) {
        const auto* name = name_at(i);
        if (name && (byte_at(bytes, i + 1) >= 0x80 || i + 1 == name->second) &&
            !sgf_character_at(charset, bytes, i - 1).valid)
          w.cost += kDamage;
        else if (in(b, 'a', 'z') && byte_at(bytes, i + 1) >= 0x80)
          w.cost += kUncommon;
      }
      ++i;
      continue;
    }
    const SgfCharacter c = sgf_character_at(charset, bytes, i);
    const bool alone = next_lone != lone.end() && *next_lone == i;
    next_lone += alone ? 1 : 0;
    if (alone || !c.valid) {
      if (alone || !cut_short(charset, bytes, i)) {
        note_bad(i);
        // A stray ASCII byte inside a character (one a run of text may hold): its halves, read
        // alone, are one damage.
        const unsigned between = i >= from + 2 ? byte_at(bytes, i - 1) : 0;
        const bool stray_inside = in(between, 0x30, 0x7E) && between != ']' && between != '\\' &&
                                  sgf_pair(charset, i >= 2 ? bytes[i - 2] : '\0', bytes[i]);
        w.damage += sites.add(i, stray_inside);
      }
      ++i;
      continue;
    }
    if (c.length == 1) {  // Shift_JIS's half-width katakana, which Go records hardly write
      w.cost += kBadByte;
      ++w.half_width;
      ++i;
      continue;
    }
    ++w.multibyte;
    // Between two ASCII letters, its own last byte counting as one where it is a letter, it is
    // a piece of a Latin word read in pairs ("é" is C3 A9 in UTF-8, and GB18030 reads
    // "Stéphane" as "St茅phane"; code page 949 reads the last byte of "ü" and the "l" of
    // "ller" as one): Chinese, Japanese and Korean text hardly writes a character so.
    const bool letter_before = i > 0 && is_letter(bytes[i - 1]);
    const bool letter_after = i + c.length < bytes.size() && is_letter(bytes[i + c.length]);
    const bool ends_in_letter = is_letter(bytes[i + c.length - 1]);
    const bool in_word = (letter_before && (letter_after || ends_in_letter)) || (ends_in_letter && letter_after);
    // A player's name that begins with one of the commonest surnames of the charset's text
    // counts once more, however short the text: a record may hold nothing but names.
    const unsigned code = b << 8 | byte_at(bytes, i + 1);
    const auto* name = name_at(i);
    if (name && name->first == i && c.length == 2 && sets.surnames[code]) w.cost -= kCommon;
    // One whose second byte is a letter, between letters of an ASCII word, or a small one
    // after a small letter, or one after ASCII before two small letters, is a stray byte
    // inside or before that word read with the letter after it ("mistake" with a stray BF
    // after the "s" reads "mis縯ake" in GBK, "Good" with a stray B1 "Goo悝", "should have"
    // with a stray B8 "should 竓ave"), a damage as much as the stray byte read alone.
    // Capitals before a character are a word of their own ("LG盃").
    const bool ascii_before = letter_before && (i == 1 || byte_at(bytes, i - 2) < 0x80);
    const bool small_pair =
        ascii_before && in(byte_at(bytes, i - 1), 'a', 'z') && in(byte_at(bytes, i + c.length - 1), 'a', 'z');
    const bool starts_word = i > 0 && byte_at(bytes, i - 1) < 0x80 && i + c.length + 1 < bytes.size() &&
                             in(byte_at(bytes, i + c.length), 'a', 'z') && in(byte_at(bytes, i + c.length + 1), 'a', 'z');
    const Class cls = c.length == 2 ? sets.classes[code] : character_class(charset, bytes, i, c.length);
    if (cls == Class::unmapped || (ends_in_letter && ((ascii_before && (letter_after || small_pair)) || starts_word))) {
      note_bad(i);
      w.damage += sites.add(i);
    } else {
      w.cost += in_word ? kUncommon : class_cost(cls);
    }
    frequent += c.length == 2 && sets.frequent[code];
    kana += japanese_kana(charset, b, byte_at(bytes, i + 1));
    i += c.length;
  }
  // Kana making a fifth of the characters are Japanese text, which Big5 and GB18030 read
  // as common hanzi of their own.
  if (kana >= kKanaAtLeast && kKanaShare * kana >= w.multibyte) w.cost -= static_cast<long>(kana) * kCommon;
  // Past a few characters, those the charset's text writes most are evidence once more: text
  // of another charset lands on codes of every frequency alike ("신민준" read as GB18030 is
  // "脚刮霖"), where a name or two may be of rare characters.
  if (w.multibyte >= kFrequentEvidence) w.cost -= static_cast<long>(frequent) * kCommon;
  w.cost += w.damage;
  w.damages = sites.sites();
  return w;
}

}  // namespace orv::charset_rule
