#pragma once
// Font files read piece by piece instead of mapped whole. The toolkit opens every font
// file through FreeType's FT_New_Face, which maps the whole file; each glyph loaded then
// faults in a much larger part of the file around it (the kernel maps neighbouring pages
// with each fault), so a few hundred Chinese glyphs of the welcome text kept about
// 3.4 MB of the CJK font resident. The programs define FT_New_Face themselves (a program's
// own definition takes the place of the library's for every caller in the process) and
// open the face on a stream that reads only the bytes FreeType asks for.

#include <ft2build.h>
#include FT_FREETYPE_H

namespace orv {

// Opens face `index` of the font file `path` on a stream of positioned reads. When the file
// cannot be opened or read that way, opens it as FreeType does itself (so errors are
// FreeType's own). The face owns the stream: FT_Done_Face closes the file.
FT_Error open_face_by_reads(FT_Library library, const char* path, FT_Long index, FT_Face* face);

}  // namespace orv
