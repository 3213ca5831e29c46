#pragma once
// The one rule by which the program settles how an SGF file's bytes are read, before any
// value is cut out of them (records/README.md says it step by step). settle_sgf_charset()
// is the only place that decides; sgf_text.h decodes by its decision and writes the line.
// A byte-order mark settles the whole file; otherwise each game tree is read by its label
// (its root's CA[], or the label of the game before it) wherever that loses no more than
// damage loses, else by the evidence of every candidate weighed at once, and split by its
// charset's least-cost reading of each run of text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/sgf_charset.h"

namespace orv {

enum class SgfCharsetReason {
  declared,      // as the file says (its CA[], its byte-order mark) or plainly is
  not_declared,  // no CA[]: chosen from the bytes
  unknown_name,  // a CA[] the program has no decoder for: chosen from the bytes
  does_not_fit,  // a CA[] the bytes do not fit: chosen from the bytes
};

// How the bytes of one game tree (or of the whole file) are read.
struct SgfGameCharset {
  enum class Form {
    ascii,    // plain ASCII: as it stands
    utf16,    // `decoder` is UTF-16LE or UTF-16BE (the whole file)
    iso2022,  // 7-bit text switched by escapes: decoded by `decoder`, the declared name
    table,    // a one-byte charset only iconv reads: `decoder`, the declared name
    family,   // one of the charsets of sgf_charset.h
  };
  Form form = Form::family;
  SgfCharset charset = SgfCharset::gb18030;
  std::string decoder;
  SgfCharsetReason reason = SgfCharsetReason::declared;
  std::string declared;  // its root's CA[] as written; empty when none
  // Its bytes, as offsets into the bytes after the decision's `skip`: from `begin` (the end
  // of the game before it, or the file's start) to `end` (where its tree closes, or the
  // file's end for the last game).
  std::size_t begin = 0;
  std::size_t end = std::string::npos;
  // Family: lead bytes read as bad bytes on their own (a stray byte the reading picks up
  // after, a character cut to its lead byte before a "]" or "\"), as offsets from `begin`,
  // ascending: the split's own decisions, which the decoding follows.
  SgfLoneLeads lone_leads;
  // Family: the characters of its text read in step where a reading with a stray byte costs
  // hardly more, which may show other than written (the split's count).
  std::size_t doubtful = 0;
  // Whether its split reads stray text between properties, which a reading that ended a
  // value early leaves there (unknown for the forms not split: true).
  bool stray_text = true;

  // The name the trace pane shows ("GB18030", "UTF-16", "ASCII", "KOI8-R", ...).
  std::string name() const;
  friend bool operator==(const SgfGameCharset&, const SgfGameCharset&) = default;
};

// How the bytes of an SGF file are read: game by game, after `skip` bytes of a mark.
struct SgfCharsetDecision {
  std::size_t skip = 0;
  std::vector<SgfGameCharset> games;  // never empty; they cover the bytes in order
  std::size_t leading = 0;            // the first game with bytes above ASCII (0 when none)

  const SgfGameCharset& lead() const { return games[leading]; }
  friend bool operator==(const SgfCharsetDecision&, const SgfCharsetDecision&) = default;
};

SgfCharsetDecision settle_sgf_charset(std::string_view bytes);
// The same, the games of a collection settled `workers` at a time: the decision is the one
// a single worker makes.
SgfCharsetDecision settle_sgf_charset(std::string_view bytes, unsigned workers);

}  // namespace orv
