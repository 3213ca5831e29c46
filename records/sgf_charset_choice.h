#pragma once
// The one rule by which the program settles how an SGF file's bytes are read, before any
// value is cut out of them (records/README.md says it in words, step by step).
// settle_sgf_charset() is the only place that decides; sgf_text.h decodes by its decision
// and writes the line.
//
// - A byte-order mark, or the zero bytes of UTF-16 beside its opening characters, settles
//   the whole file; plain ASCII reads as it stands; ISO-2022 escapes by the root's CA[].
// - Otherwise each game tree of the file is settled by its own bytes and its own root's CA[]
//   (a game with no byte above ASCII reads as ASCII and decides nothing for the others):
//   * the label first: a CA[] is kept wherever its own name's decoders (the Windows and
//     Hong Kong supersets under the standard label) read the game tree with no fault of
//     structure and no more bad bytes than damage. A wrong label whose decoders read the
//     text cleanly is kept, as browsers and SGF editors keep it. A one-byte Latin label
//     over runs of bytes above ASCII that are no Latin words is weighed as if absent;
//   * only where the label fails, or there is none, every candidate charset (UTF-8,
//     Windows-1252, GB18030, Big5, Shift_JIS, EUC-KR as code page 949, EUC-JP) is weighed
//     on its evidence at once: the structure its split of the bytes into values gives (a
//     property swallowed inside a value, or the tree's end swallowed, weighs more than any
//     text), its bad bytes, its common, uncommon and private-use characters, the evidence
//     of UTF-8 and of Latin words, ICU's detector where it is sure, GB18030 first among
//     equals;
//   * the game is split by its charset's least-cost reading of each run of text inside a
//     value (a byte that starts no character costs one character, never the alignment of
//     the rest), and the decoding follows the same split.
// - A one-byte charset that only iconv reads (ISO-8859-5, KOI8-R, ...) is a label like any.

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
  std::vector<std::size_t> lone_leads;

  // The name the trace pane shows ("GB18030", "UTF-16", "ASCII", "KOI8-R", ...).
  std::string name() const;
};

// How the bytes of an SGF file are read: game by game, after `skip` bytes of a mark.
struct SgfCharsetDecision {
  using Form = SgfGameCharset::Form;
  std::size_t skip = 0;
  std::vector<SgfGameCharset> games;  // never empty; they cover the bytes in order
  std::size_t leading = 0;            // the first game with bytes above ASCII (0 when none)

  const SgfGameCharset& lead() const { return games[leading]; }
  std::string name() const { return lead().name(); }
};

SgfCharsetDecision settle_sgf_charset(std::string_view bytes);

}  // namespace orv
