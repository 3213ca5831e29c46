#pragma once
// The texts of a problem must hold on every board it is shipped on. A problem is written in
// the top-left corner and shipped turned and mirrored into the corners its VR names, so a
// text that says "the stone on the left" or "上边" is wrong on some of them; and a problem
// shipped under one symmetry only is checked as well, since its VR may grow later without
// anyone rereading the text. The check reads the name (GN, GNZ), the statement (C, CZ) and
// the comments of every node, and refuses any word that names a side of the board or a
// direction on it.
//
// English: whole words, case-insensitive, a word being a run of letters (so "left-hand" and
// "set-up" hold the words "left" and "up"). On the list: left, right, top, bottom, above,
// below, up, down, upper, lower, their -most and -ward(s) forms, north, south, east, west
// and their compounds, horizontal(ly), vertical(ly) and (anti)clockwise, which a mirror
// reverses. "right" in the sense of correct and "left" in the sense of remaining are
// flagged too: the reader cannot tell the senses apart on a turned board either, so such
// texts say "correct" and "remain". Not on the list, because they keep their meaning under
// every turn: "under", "underneath" and "beneath" (towards the edge: connecting underneath,
// playing under the stones), "low" and "high" (a line's height), "front", "behind" and "back"
// (relative to stones), "side", "edge", "corner" and "centre".
//
// Chinese: the text is searched for the words below, with no word breaks to go by.
// - 左 and 右 on their own: every use in a Go text is a side, and 左右 ("left and right",
//   and only rarely "about" after a number) names two sides; an approximate count is
//   written with 约.
// - 上 and 下 alone are not directions (下 is "to play", 上 "onto", 上一手 "the last move"),
//   so only their direction words are listed: 上边, 上方, 上面, 上侧, 上端, 上部, 上半,
//   上下, 向上, 往上, 朝上 and the same with 下. 下面 is on the list even where it means
//   "towards the edge" (a stone's 下面 is the point below it on the diagram only in the
//   top corner); such texts say 靠边一侧 or name the line.
// - 东边, 西边, 南边, 北边 (and 方, 面, 侧), but not 东西 ("thing").
// - 横向, 纵向, 竖向, 水平, 垂直, 顺时针, 逆时针: a turn swaps the first three pairs and a
//   mirror the clockwise sense.
// A listed word is passed over where it shares a character with one of these words, which
// then is the reading: 边上, 角上 and 盘上 (on the side, in the corner, on the board: no
// direction; "立下边上" is 立下 + 边上), the verb endings 立下, 打下, 留下, 剩下, 落下, 放下,
// 拿下, 吃下, 连上, 接上, 粘上, and 马上 ("at once"), 以上, 以下, 之上, 之下 ("more than",
// "less than"), 上手 and 下手 (a stronger and weaker player). 线上 is not among them:
// "二路线上方" is above the line, a direction.

#include <string>

#include "tools/content/sgf_source.h"

namespace orv::content {

// Every direction word in the problem's texts, each with the property and the node it
// stands in ("\"left\" in C of the node eb fb"); empty when there is none.
std::string direction_word_fault(const SourceNode& source);

// The direction words of one text, in the order they stand, each once.
std::vector<std::string> direction_words(const std::string& text);

}  // namespace orv::content
