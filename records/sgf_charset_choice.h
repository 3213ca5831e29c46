#pragma once
// The one rule by which the program settles how an SGF file's bytes are read, before any
// value is cut out of them (records/README.md says it in words). settle_sgf_charset() is
// the only place that decides; sgf_text.h decodes by its decision and writes the line.
//
// - UTF-16 by its byte-order mark or by the zero bytes beside its opening characters; UTF-8
//   after its byte-order mark; plain ASCII as it stands; ISO-2022 by the root's CA[].
// - Otherwise every candidate charset (UTF-8, Windows-1252, GB18030, Big5, Shift_JIS,
//   EUC-KR as code page 949, EUC-JP) is weighed on all its evidence over the first game
//   tree, never thrown out by one sign:
//   * the structure its split of the bytes into values gives: a property another split
//     reads swallowed inside a value, or the game tree's end swallowed, weighs so heavily
//     that no text can make up for it, since it may cost moves; a run of stray text between
//     properties costs text only and weighs as two bad bytes (a damaged file has it
//     in its own charset too). A "[" right after a value's "]" continues a value list,
//     and a value left open where the file is cut is the mark of every cut file: neither
//     is a fault. A lead byte before a "]" or "\" is read as a character cut to its lead
//     byte where reading the two bytes as one character would cost more faults;
//   * its bad bytes, each costing one replacement character;
//   * its characters of the charset's common set (evidence for it), those outside it,
//     and its private-use characters (against it);
//   * the evidence of UTF-8 (characters of three bytes, letters of words) and of Latin
//     text (accented letters in words);
//   * the root's CA[] as that charset's split reads it, a strong weight where its
//     decoders map every character and only a stray byte or few start none;
//   * ICU's detector, where it is sure on a long text;
//   and among equals GB18030 first, as most of the program's users write it.
// - A one-byte charset that only iconv reads (ISO-8859-5, KOI8-R, ...) is taken where the
//   root declares it and the bytes cut into values as cleanly as in any charset.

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

// How the bytes of an SGF file are read.
struct SgfCharsetDecision {
  enum class Form {
    ascii,    // plain ASCII: as it stands
    utf16,    // `decoder` is UTF-16LE or UTF-16BE, after `skip` bytes of its mark
    iso2022,  // 7-bit text switched by escapes: decoded by `decoder`, the declared name
    table,    // a one-byte charset only iconv reads: `decoder`, the declared name
    family,   // one of the charsets of sgf_charset.h, after `skip` bytes of a UTF-8 mark
  };
  Form form = Form::family;
  SgfCharset charset = SgfCharset::gb18030;
  std::string decoder;
  std::size_t skip = 0;
  SgfCharsetReason reason = SgfCharsetReason::declared;
  std::string declared;  // the root's CA[] as written; empty when none
  // Family: lead bytes read as bad bytes on their own (characters cut to their lead byte
  // before a "]" or "\"), as offsets into the bytes after `skip`, ascending.
  std::vector<std::size_t> lone_leads;
  // Family: where the first game tree ends (after `skip`); what follows is no part of the
  // record, and its bad bytes are not counted.
  std::size_t first_tree_end = std::string::npos;

  // The name the trace pane shows ("GB18030", "UTF-16", "ASCII", "KOI8-R", ...).
  std::string name() const;
};

SgfCharsetDecision settle_sgf_charset(std::string_view bytes);

}  // namespace orv
