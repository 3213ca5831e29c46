/*
 * Holds the joseki designer popup's mark items and comment phrases as static constant tables and
 * exposes them as spans. A caller builds its menus from the spans in table order and asks
 * phrase_insertion which box, if any, a chosen phrase types into. The tables live for the whole
 * program, so references to their elements stay valid.
 */
#include "libraries/joseki/joseki_popup.h"

namespace orv {
namespace {

// The nine symbols of the "△△△" sub-menu, in menu order. Each symbol is both the item's caption
// and the mark it writes.
constexpr MarkItem kMarkItems[] = {
    {"pop_tszf1", "△"}, {"pop_tszf2", "⊙"}, {"pop_tszf3", "☆"}, {"pop_tszf4", "◎"}, {"pop_tszf5", "◇"},
    {"pop_tszf6", "A"}, {"pop_tszf7", "B"}, {"pop_tszf8", "C"}, {"pop_tszf9", "D"},
};
// The three symbols of the "☆" single-point sub-menu.
constexpr MarkItem kSinglePointMarkItems[] = {{"pop_tszfd1", "☆"}, {"pop_tszfd2", "◇"}, {"pop_tszfd3", "⊙"}};

// Inert separator captions: the second one starts with the ladder phrase and is padded with
// hyphens to a similar length.
constexpr const char* kHyphens = "---------------------------------------";  // 39
constexpr const char* kLadderHyphens = "征子------------------------------------";  // 征子 and 36
// The Chinese text of the author item. Its embedded CR LF is kept as written.
constexpr const char* kAuthorText = "本软件作者自己创作的定式，\r\n不知道能否成立？";

using K = PhraseKind;
// Shared sub-menu names. A header uses one as its `name`, and each of its items uses the same one
// as its `menu`, so a caller can match items to headers by string.
constexpr const char* kShape = "menu_qx";
constexpr const char* kPosition = "menu_xs";

// Popup order matters: a submenu header must come before every item that names it in `menu`. Inert
// and header rows carry a null `chinese`, which phrase_insertion never reads for them.
constexpr CommentPhrase kPhrases[] = {
    {nullptr, "pop_menu_zzzc", "作者自创", kAuthorText, K::author},
    {nullptr, "pop_menu50", "tesuji", "手筋", K::phrase},
    {nullptr, "pop_menu47", "proper move", "本手", K::phrase},
    {nullptr, "pop_menu1", "Right", "正确", K::phrase},
    {nullptr, "pop_menu2", "Mistake", "错误", K::phrase},
    {nullptr, "pop_menu48", "aji  is bad", "味恶", K::phrase},
    {nullptr, "pop_menu13", "Doubt move( not recommended)", "疑问手", K::phrase},
    {nullptr, "pop_menu12", "Special method", "特殊手法", K::phrase},
    {nullptr, "pop_menu3", "A=Right B=Mistake", "A=正确  B=错误", K::phrase},
    {nullptr, "pop_menu46", "A B is miai(must be get one)", "A B见合", K::phrase},
    {nullptr, "pop_empty0", kHyphens, nullptr, K::inert},
    {nullptr, kShape, "棋形", nullptr, K::submenu},
    {kShape, "pop_menu45", "The Black  stones are thin.", "黑薄", K::phrase},
    {kShape, "pop_menu44", "The White  stones are thin.", "白薄", K::phrase},
    {kShape, "pop_menu43", "The Black  stones are thickness.", "黑厚", K::phrase},
    {kShape, "pop_menu42", "The White  stones are thickness.", "白厚", K::phrase},
    {kShape, "pop_menu41", "The Black  stones are light.", "黑轻", K::phrase},
    {kShape, "pop_menu40", "The White  stones are light.", "白轻", K::phrase},
    {kShape, "pop_menu22", "The Black  stones are heavy.", "黑子下重了", K::phrase},
    {kShape, "pop_menu23", "The White  stones are heavy.", "白子下重了", K::phrase},
    {kShape, "pop_menu30", "△ is gukei (bad shape)", "△成为恶型（愚形）", K::phrase},
    {kShape, "pop_menu31", "☆ is good shape", "☆是好形", K::phrase},
    {kShape, "pop_menu51", "The black has low posture", "黑棋姿态太低", K::phrase},
    {kShape, "pop_menu52", "The white has low posture", "白棋姿态太低", K::phrase},
    {nullptr, kPosition, "形势", nullptr, K::submenu},
    {kPosition, "pop_menu28", "Black guts great territories", "黑实地很大", K::phrase},
    {kPosition, "pop_menu29", "White guts great territories", "白实地很大", K::phrase},
    {kPosition, "pop_menu26", "Black guts  superior influence.", "黑外势大", K::phrase},
    {kPosition, "pop_menu27", "White guts  superior influence.", "白外势大", K::phrase},
    {nullptr, "pop_menu4", "Black has the advantage of white.", "黑有利", K::phrase},
    {nullptr, "pop_menu5", "White has the advantage of Black.", "白有利", K::phrase},
    {nullptr, "pop_menu6", "Trick play", "骗招", K::phrase},
    {nullptr, "pop_menu10", "against the trick play", "破骗招", K::phrase},
    {nullptr, "pop_menu7", "Black falls into the trap.", "黑中了骗招", K::phrase},
    {nullptr, "pop_menu8", "White falls into the trap.", "白中了骗招", K::phrase},
    {nullptr, "pop_menu9", "Repent and be saved", "回头是岸", K::phrase},
    {nullptr, "pop_empty1", kLadderHyphens, nullptr, K::inert},
    {nullptr, "pop_menu15", "Ladder ", "征子", K::phrase},
    {nullptr, "pop_menu11", "Ladder must be advantageous to black", "黑需要征子有利", K::phrase},
    {nullptr, "pop_menu14", "Ladder must be advantageous to white", "白需要征子有利", K::phrase},
    {nullptr, "pop_menu20", "If Ladder is not advantageous to black", "如果黑征子不利", K::phrase},
    {nullptr, "pop_menu21", "If Ladder is not advantageous to white", "如果白征子不利", K::phrase},
    {nullptr, "pop_empty2", kHyphens, nullptr, K::inert},
    {nullptr, "pop_menu16", "Ko", "劫", K::phrase},
    {nullptr, "pop_menu19", "Black die", "黑死了", K::phrase},
    {nullptr, "pop_menu18", "White die", "白死了", K::phrase},
    {nullptr, "pop_menu24", "Black sacrifices 1 stone to get a good position.", "黑弃子获利", K::phrase},
    {nullptr, "pop_menu25", "White sacrifices 1 stone to get a good position.", "白弃子获利", K::phrase},
};

}  // namespace

// Each span views a whole static array, so it stays valid and needs no ownership by the caller.
std::span<const MarkItem> mark_items() { return kMarkItems; }
std::span<const MarkItem> single_point_mark_items() { return kSinglePointMarkItems; }
std::span<const CommentPhrase> comment_phrases() { return kPhrases; }

// Example: "本手" opened from the English box (2) gives {2, "proper move"}, and from the Chinese box
// (1) gives {1, "本手"}. From the board (3) it gives nothing. The author item returns {1, its
// Chinese text} for any source, even the board.
std::optional<BoxInsertion> phrase_insertion(const CommentPhrase& phrase, std::int16_t popup_source) {
  switch (phrase.kind) {
    case PhraseKind::author:
      return BoxInsertion{kPopupFromChineseBox, phrase.chinese};
    case PhraseKind::phrase:
      if (popup_source == kPopupFromChineseBox) return BoxInsertion{kPopupFromChineseBox, phrase.chinese};
      if (popup_source == kPopupFromEnglishBox) return BoxInsertion{kPopupFromEnglishBox, phrase.caption};
      // Any source other than 1 or 2, including kPopupFromBoard, leaves the phrase with nothing to
      // type.
      return std::nullopt;
    case PhraseKind::inert:
    case PhraseKind::submenu:
      break;
  }
  // Inert lines and sub-menu headers reach here and never produce an insertion.
  return std::nullopt;
}

}  // namespace orv
