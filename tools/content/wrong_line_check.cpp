/*
 * Returns a message naming the first wrong line whose moves never include White's, or whose last
 * node's C or CZ comment has nothing after its opening word, and an empty string when every line
 * passes. Only lines whose first node's C comment begins with "Wrong" are checked, in the order
 * source_lines gives them.
 */
#include "tools/content/wrong_line_check.h"

#include <cctype>

#include "tools/content/source_points.h"

namespace orv::content {
namespace {

// The text after the opening word, its punctuation and spaces.
std::string beyond(const std::string& text, const std::string& opening) {
  std::size_t at = text.starts_with(opening) ? opening.size() : 0;
  for (;;) {
    if (at < text.size() && (std::ispunct(static_cast<unsigned char>(text[at])) ||
                             std::isspace(static_cast<unsigned char>(text[at])))) {
      ++at;
    } else if (text.compare(at, 3, "。") == 0 || text.compare(at, 3, "，") == 0 || text.compare(at, 3, "！") == 0) {
      // Each of these full-width marks is three bytes in UTF-8, so the position skips three;
      // "失败！原因" leaves "原因".
      at += 3;
    } else {
      return text.substr(at);
    }
  }
}

std::string moves_of(const std::vector<const SourceNode*>& line) {
  std::string out;
  for (const SourceNode* n : line) out += (out.empty() ? "" : " ") + point_letters({n->x, n->y});
  return out;
}

}  // namespace

std::string unexplained_wrong_line(const SourceNode& source) {
  for (const auto& line : source_lines(source)) {
    if (!line.front()->property("C").starts_with("Wrong")) continue;
    bool white_reply = false;
    // A White move anywhere in the line is enough, not only at its end.
    for (const SourceNode* n : line) white_reply = white_reply || n->colour == -1;
    const SourceNode& last = *line.back();
    if (!white_reply)
      return "the wrong line " + moves_of(line) + " ends before White's reply";
    // A comment holding only its opening word and punctuation, such as "Wrong!", leaves an empty
    // remainder and fails.
    if (beyond(last.property("C"), "Wrong").empty() || beyond(last.property("CZ"), "失败").empty())
      return "the wrong line " + moves_of(line) + " ends without a comment that says what went wrong, in C and CZ";
  }
  return {};
}

}  // namespace orv::content
