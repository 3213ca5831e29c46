// Font files opened by positioned reads: the faces match FreeType's own opening of the same
// file, every failure is FreeType's own, and the file is closed with the face.

#ifdef ORV_FONT_READING

#include "app/program/font_file_reading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include FT_TRUETYPE_TABLES_H

namespace orv {
namespace {

namespace fs = std::filesystem;

// Counts this process's open descriptors on Linux. The iterator's own descriptor is in every
// count, so only differences between counts are compared.
std::size_t open_files() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// FreeType's own opening by path is the reference that faces and errors from open_face_by_reads
// are compared against.
FT_Error open_by_path(FT_Library library, const char* path, FT_Long index, FT_Face* face) {
  FT_Open_Args args{};
  args.flags = FT_OPEN_PATHNAME;
  // FT_Open_Args holds the path as a non-const char pointer, though FreeType only reads it.
  args.pathname = const_cast<char*>(path);
  return FT_Open_Face(library, &args, index, face);
}

// What a face shows the toolkit: names, counts, a sfnt table, glyph outlines and advances.
std::string describe(FT_Face face) {
  std::string d = std::string(face->family_name) + "/" + face->style_name + " glyphs " +
                  std::to_string(face->num_glyphs) + " faces " + std::to_string(face->num_faces);
  FT_ULong cmap_length = 0;
  // A null buffer asks only for the table's length, which is 0 when the face has no cmap table.
  FT_Load_Sfnt_Table(face, FT_MAKE_TAG('c', 'm', 'a', 'p'), 0, nullptr, &cmap_length);
  d += " cmap " + std::to_string(cmap_length);
  FT_Set_Pixel_Sizes(face, 0, 16);
  // Two ASCII letters and two code points beyond ASCII. Glyph 0 means the character is missing, so
  // only the index 0 is recorded.
  for (const FT_ULong c : {FT_ULong{'A'}, FT_ULong{'g'}, FT_ULong{0x6C38}, FT_ULong{0x56F4}}) {
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    d += " [" + std::to_string(glyph);
    if (glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
      d += " " + std::to_string(face->glyph->outline.n_points) + " " +
           std::to_string(face->glyph->advance.x);
    d += "]";
  }
  return d;
}

class FontFileReading : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
  void TearDown() override { FT_Done_FreeType(library); }
  FT_Library library = nullptr;
};

TEST_F(FontFileReading, FacesMatchFreeTypesOwnOpeningAndCloseTheirFile) {
  struct Font {
    const char* path;
    FT_Long index;
  };
  // Two faces of one collection and a single-face file. Fonts that are not installed are skipped,
  // and the test is skipped only if none is.
  const Font fonts[] = {{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
                        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1},
                        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}};
  int tried = 0;
  for (const Font& font : fonts) {
    if (!fs::exists(font.path)) continue;
    ++tried;
    FT_Face mapped = nullptr;
    ASSERT_EQ(open_by_path(library, font.path, font.index, &mapped), 0) << font.path;
    const std::string expected = describe(mapped);
    FT_Done_Face(mapped);

    // Taken after the reference face is closed, so each read face must add exactly one descriptor
    // and give it back in FT_Done_Face.
    const std::size_t files = open_files();
    // The programs' FT_New_Face is this reader: its stream reads, it maps nothing.
    for (const bool through_new_face : {false, true}) {
      FT_Face read = nullptr;
      ASSERT_EQ(through_new_face ? FT_New_Face(library, font.path, font.index, &read)
                                 : open_face_by_reads(library, font.path, font.index, &read),
                0)
          << font.path;
      // A stream with a read function, as opposed to a memory-backed one.
      EXPECT_NE(read->stream->read, nullptr) << font.path;
      EXPECT_EQ(describe(read), expected) << font.path;
      EXPECT_EQ(open_files(), files + 1) << font.path;
      FT_Done_Face(read);
      EXPECT_EQ(open_files(), files) << font.path;
    }
  }
  if (tried == 0) GTEST_SKIP() << "no font installed";
}

TEST_F(FontFileReading, FailuresAreFreeTypesOwnAndLeaveNoFileOpen) {
  // The process id in the folder name keeps concurrent runs from sharing files.
  const fs::path folder = fs::temp_directory_path() / ("orv_font_test_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path text = folder / "not_a_font.ttf";
  std::ofstream(text) << std::string(4000, 'x');
  const fs::path empty = folder / "empty.ttf";
  std::ofstream{empty};
  const std::string wqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  struct Case {
    std::string path;
    FT_Long index;
  };
  // A missing file, a directory, 4000 bytes of text and an empty file.
  std::vector<Case> cases = {{(folder / "missing.ttf").string(), 0}, {folder.string(), 0},
                             {text.string(), 0}, {empty.string(), 0}};
  if (fs::exists(wqy)) cases.push_back({wqy, 7});  // a face the collection lacks
  const std::size_t files = open_files();
  for (const Case& c : cases) {
    FT_Face expected_face = nullptr;
    const FT_Error expected = open_by_path(library, c.path.c_str(), c.index, &expected_face);
    // Each case must first fail through FreeType's path opening, whose error is the one the reader
    // must return.
    ASSERT_NE(expected, 0) << c.path;
    FT_Face face = nullptr;
    EXPECT_EQ(open_face_by_reads(library, c.path.c_str(), c.index, &face), expected) << c.path;
    EXPECT_EQ(face, nullptr) << c.path;
    EXPECT_EQ(open_files(), files) << c.path;
  }
  // A null path and a null face pointer are rejected without touching the library.
  EXPECT_EQ(open_face_by_reads(library, nullptr, 0, nullptr), FT_Err_Invalid_Argument);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace orv

#endif
