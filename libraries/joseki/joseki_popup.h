#pragma once
// The joseki designer's popup menu pop_menu beyond copy and paste: the two mark sub-menus
// and the comment phrases, as data, and what choosing an item does.
//
// Marks: a node's mark string ZF (and the designer's working copy current_marks) is a run
// of five-character groups, the column and the row as two digits and the symbol. The first
// sub-menu "△△△" marks the point last clicked on the board (01..19, a mark that the main
// window's browsing spreads over the stone's whole string); the second "☆" marks the point
// alone (the coordinates written 30 higher). From a comment box the first sub-menu types
// its symbol into that box instead; the second always marks the board.
//
// Phrases: stock Go phrases typed into the comment box that opened the popup, in that
// box's language: the item's caption into the English box, its Chinese phrase into the
// Chinese box, nothing when the popup was opened on the board. "作者自创" always goes into
// the Chinese box.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orv {

// Where popup_source says the popup was opened.
inline constexpr std::int16_t kPopupFromChineseBox = 1;
inline constexpr std::int16_t kPopupFromEnglishBox = 2;
inline constexpr std::int16_t kPopupFromBoard = 3;

struct MarkItem {
  const char* name;
  const char* symbol;  // the caption and the mark
};

inline constexpr const char* kMarkMenuCaption = "△△△";
inline constexpr const char* kSinglePointMarkMenuCaption = "☆";

// pop_tszf1..9 and pop_tszfd1..3, in menu order.
std::span<const MarkItem> mark_items();
std::span<const MarkItem> single_point_mark_items();

enum class PhraseKind {
  phrase,   // caption into the English box, the Chinese phrase into the Chinese box
  author,   // its Chinese text into the Chinese box, wherever the popup was opened
  inert,    // a line of hyphens: no action
  submenu,  // the header of a sub-menu (its items follow with `menu` set to its name)
};

struct CommentPhrase {
  const char* menu;  // the sub-menu holding the item; null: the popup itself
  const char* name;
  const char* caption;
  const char* chinese;  // null for inert items and headers
  PhraseKind kind;
};

// The 48 items after the mark sub-menus, in popup order: the 43 phrases, three inert
// lines and the headers of 棋形 and 形势.
std::span<const CommentPhrase> comment_phrases();

// Text to type into a comment box: box 1 (TEXT_CN) or 2 (Text_EN), at its caret, in place
// of its selection.
struct BoxInsertion {
  std::int16_t box = 0;
  std::string text;
  friend bool operator==(const BoxInsertion&, const BoxInsertion&) = default;
};

// What choosing the phrase item does for a popup opened from `popup_source`.
std::optional<BoxInsertion> phrase_insertion(const CommentPhrase& phrase, std::int16_t popup_source);

}  // namespace orv
