/*
 * Finds words that name a side or direction of the board in a problem's texts. node_faults walks
 * the tree depth first from the root, carrying the path of moves, and hands GN, GNZ, C and CZ of
 * each node to direction_words. That runs an English scan, which matches whole lowercased letter
 * runs, and then a Chinese byte search for the longest listed word overlapping no reading. Each
 * word found becomes one entry, and entries are joined with "; " under direction_word_fault's
 * preface.
 */
#include "tools/content/text_check.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace orv::content {
namespace {

// The reasons for each entry are in the header.
const char* const kEnglishWords[] = {
    "left",       "right",       "top",        "bottom",     "above",      "below",          "up",
    "down",       "upper",       "lower",      "uppermost",  "lowermost",  "topmost",        "bottommost",
    "leftmost",   "rightmost",   "leftward",   "leftwards",  "rightward",  "rightwards",     "upward",
    "upwards",    "downward",    "downwards",  "north",      "south",      "east",           "west",
    "northern",   "southern",    "eastern",    "western",    "northeast",  "northwest",      "southeast",
    "southwest",  "horizontal",  "horizontally", "vertical", "vertically", "clockwise",      "anticlockwise",
    "counterclockwise",
};

const char* const kChineseWords[] = {
    "左边", "右边", "左方", "右方", "左面", "右面", "左侧", "右侧", "左端", "右端", "左上", "右上",
    "左下", "右下", "左右", "左", "右",
    "上边", "下边", "上方", "下方", "上面", "下面", "上侧", "下侧", "上端", "下端", "上部", "下部",
    "上半", "下半", "上下", "向上", "向下", "往上", "往下", "朝上", "朝下",
    "东边", "西边", "南边", "北边", "东方", "西方", "南方", "北方", "东面", "西面", "南面", "北面",
    "东侧", "西侧", "南侧", "北侧",
    "横向", "纵向", "竖向", "水平", "垂直", "顺时针", "逆时针",
};

// Words that share a character with a listed word and are then the reading.
const char* const kChineseReadings[] = {
    "边上", "角上", "盘上", "立下", "打下", "留下", "剩下", "落下", "放下", "拿下", "吃下",
    "连上", "接上", "粘上", "马上", "以上", "以下", "之上", "之下", "上手", "下手",
};

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Keeps the order of first finding and drops repeats, so each word is listed once per text.
void add_once(std::vector<std::string>& words, const std::string& word) {
  if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
}

void english_words(const std::string& text, std::vector<std::string>& found) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_letter(text[i])) {
      ++i;
      continue;
    }
    std::string word;
    // A word ends at any non-letter, so "left-hand" yields "left" and "hand", while "leftover" is
    // one unlisted word.
    while (i < text.size() && is_letter(text[i]))
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    for (const char* listed : kEnglishWords)
      if (word == listed) add_once(found, word);
  }
}

void chinese_words(const std::string& text, std::vector<std::string>& found) {
  // The byte spans of the readings that take precedence.
  std::vector<std::pair<std::size_t, std::size_t>> readings;
  for (const std::string reading : kChineseReadings)
    for (std::size_t at = text.find(reading); at != std::string::npos; at = text.find(reading, at + 1))
      readings.emplace_back(at, at + reading.size());
  const auto overlaps_reading = [&readings](std::size_t begin, std::size_t end) {
    return std::any_of(readings.begin(), readings.end(),
                       [&](const auto& r) { return r.first < end && begin < r.second; });
  };
  std::size_t i = 0;
  while (i < text.size()) {
    // The longest listed word starting here: "左边" rather than "左".
    std::string longest;
    for (const std::string word : kChineseWords)
      if (word.size() > longest.size() && text.compare(i, word.size(), word) == 0) longest = word;
    // In "立下边上" the readings 立下 and 边上 cover bytes 0 to 6 and 6 to 12. 下边 at byte 3 spans 3 to 9,
    // overlaps both, and is passed over.
    if (!longest.empty() && !overlaps_reading(i, i + longest.size())) {
      add_once(found, longest);
      i += longest.size();
    } else {
      // Stepping one byte can land inside a character, but a UTF-8 continuation byte never equals
      // the first byte of a listed word, so no match starts there.
      ++i;
    }
  }
}

// The node's moves from the first node, "eb fb db" ("tt" a pass).
std::string path_name(const std::vector<const SourceNode*>& path) {
  if (path.empty()) return "the first node";
  std::string out = "the node";
  for (const SourceNode* n : path) {
    out += ' ';
    // A pass (x 0) is written "tt", and moves (5, 2) then (6, 2) give "the node eb fb".
    if (n->x == 0) {
      out += "tt";
    } else {
      out += static_cast<char>('a' + n->x - 1);
      out += static_cast<char>('a' + n->y - 1);
    }
  }
  return out;
}

void node_faults(const SourceNode& node, const std::vector<const SourceNode*>& path, std::string& out) {
  for (const char* key : {"GN", "GNZ", "C", "CZ"}) {
    for (const std::string& word : direction_words(node.property(key))) {
      if (!out.empty()) out += "; ";
      out += "\"" + word + "\" in " + key + " of " + path_name(path);
    }
  }
  // Each child gets the path plus itself; the last slot is overwritten for every child, so
  // siblings do not pile up in the path.
  std::vector<const SourceNode*> below = path;
  below.push_back(nullptr);
  for (const SourceNode& child : node.children) {
    below.back() = &child;
    node_faults(child, below, out);
  }
}

}  // namespace

std::vector<std::string> direction_words(const std::string& text) {
  std::vector<std::string> found;
  // English words are listed before Chinese ones, whatever their places in the text.
  english_words(text, found);
  chinese_words(text, found);
  return found;
}

std::string direction_word_fault(const SourceNode& source) {
  std::string faults;
  node_faults(source, {}, faults);
  return faults.empty() ? faults : "a text names a side or direction of the board, wrong once the problem is turned: " + faults;
}

}  // namespace orv::content
