/*
 * Checks the settings file both ways: settings_file_text turns a UserSettings into the file's
 * text, save_settings_file writes it into the test folder, and parse_settings_text and
 * load_settings_file read it back. take_comment_font_size checks a single font size given as text.
 * Each setting sits behind its own marker, s1 to s6, in the order start_language,
 * bilingual_comments, show_variation_window, kifu_numbers_mode, sound_on, comment_font_size, as
 * the cases pair them. Every test writes the global settings, so the fixture saves them before
 * each test and restores them after.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/text_encoding.h"
#include "common/user_settings.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// The file written for default settings: the start language and move-number mode are 0, the
// switches that start on are 1, and the font size is 10. Lines end in CR LF, and the whole block
// sits between double quotes.
const std::string kDefaultFile =
    "\"<<<s1>>>0<<<e>>>\r\n<<<s2>>>1<<<e>>>\r\n<<<s3>>>1<<<e>>>\r\n<<<s4>>>0<<<e>>>\r\n"
    "<<<s5>>>1<<<e>>>\r\n<<<s6>>>10<<<e>>>\r\n\"\r\n";

class SettingsFileTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Copied after the base set-up, so the restore in TearDown undoes whatever a test assigns to
    // user_settings().
    saved_ = user_settings();
  }
  void TearDown() override {
    user_settings() = saved_;
    ServicesTest::TearDown();
  }
  fs::path file() const { return folder->path() / "setB.dll"; }

 private:
  UserSettings saved_;
};

TEST_F(SettingsFileTest, DefaultsAreWrittenAsTheKnown113Bytes) {
  ASSERT_EQ(kDefaultFile.size(), 113u);
  EXPECT_EQ(settings_file_text(UserSettings{}), kDefaultFile);

  user_settings() = UserSettings{};
  EXPECT_EQ(save_settings_file(), "");
  EXPECT_EQ(test::read_file_bytes(file()), kDefaultFile);
  // The save goes through this temporary file beside the target, and after a successful save it
  // must be gone.
  EXPECT_FALSE(fs::exists(folder->path() / "setB.dll.tmp~"));
}

TEST_F(SettingsFileTest, EverySettingSurvivesSaveAndLoad) {
  // Between them the three sets move every field away from its default, including a three-digit
  // font size. A lost or swapped field therefore shows in the failing set's file text.
  for (const UserSettings& s : {UserSettings{1, 0, 0, 2, 0, 8}, UserSettings{0, -1, 0, 1, -1, 16},
                                UserSettings{1, 0, -1, 0, 0, 100}}) {
    user_settings() = s;
    ASSERT_EQ(save_settings_file(), "");
    // Reset to defaults before loading, so each value must come from the file and not from memory.
    user_settings() = UserSettings{};
    load_settings_file();
    EXPECT_EQ(user_settings(), s) << settings_file_text(s);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsFileTest, FontSizeBelowTenGetsALeadingZeroAndThreeDigitsStayWhole) {
  UserSettings s;
  s.comment_font_size = 8;
  // The size is padded to two digits, so 8 is written as 08, but 100 keeps all three digits.
  EXPECT_NE(settings_file_text(s).find("<<<s6>>>08<<<e>>>"), std::string::npos);
  s.comment_font_size = 100;
  EXPECT_NE(settings_file_text(s).find("<<<s6>>>100<<<e>>>"), std::string::npos);
}

TEST_F(SettingsFileTest, ReadsEachValueOnItsOwn) {
  const UserSettings d;
  struct Case {
    const char* what;
    std::string text;
    UserSettings expected;
    std::size_t refused;
  };
  const auto with = [&](auto change) {
    UserSettings s = d;
    change(s);
    return s;
  };
  // The cases pin down these rules. s2, s3 and s5 read anything but 1 as off without refusing it,
  // while s1 and s4 refuse an unknown character. Only one character is read after s1 to s5. The
  // first of two equal markers wins, and markers are case-sensitive. A refused value keeps its
  // default while the rest still load. The font size ends at the end marker or a line break, and 0
  // or nothing is refused.
  const Case cases[] = {
      {"empty file", "", d, 0},
      {"only the sound, off", "<<<s5>>>0", with([](UserSettings& s) { s.sound_on = 0; }), 0},
      {"a switch is on only for 1", "<<<s2>>>x<<<s3>>>1", with([](UserSettings& s) { s.bilingual_comments = 0; }), 0},
      {"English start and hidden numbers", "<<<s1>>>1<<<e>>><<<s4>>>2<<<e>>>",
       with([](UserSettings& s) { s.start_language = 1; s.kifu_numbers_mode = 2; }), 0},
      {"one character behind s1..s5", "<<<s4>>>12<<<e>>>", with([](UserSettings& s) { s.kifu_numbers_mode = 1; }), 0},
      {"one-digit font size", "<<<s6>>>8<<<e>>>", with([](UserSettings& s) { s.comment_font_size = 8; }), 0},
      {"old two-digit font size", "<<<s6>>>08<<<e>>>", with([](UserSettings& s) { s.comment_font_size = 8; }), 0},
      {"three-digit font size", "<<<s6>>>100<<<e>>>", with([](UserSettings& s) { s.comment_font_size = 100; }), 0},
      {"font size without end marker", "<<<s6>>>12\r\n\"", with([](UserSettings& s) { s.comment_font_size = 12; }), 0},
      {"the first marker counts", "<<<s5>>>0<<<e>>><<<s5>>>1<<<e>>>", with([](UserSettings& s) { s.sound_on = 0; }), 0},
      {"markers are case-sensitive", "<<<S5>>>0", d, 0},
      {"bad font size keeps the rest", "<<<s5>>>0<<<e>>><<<s6>>>1x<<<e>>><<<s1>>>1",
       with([](UserSettings& s) { s.sound_on = 0; s.start_language = 1; }), 1},
      {"font size 0 is refused", "<<<s6>>>0<<<e>>><<<s3>>>0", with([](UserSettings& s) { s.show_variation_window = 0; }), 1},
      {"empty font size is refused", "<<<s6>>><<<e>>>", d, 1},
      {"bad start language and move numbers", "<<<s1>>>x<<<s4>>>-<<<s6>>>14<<<e>>>",
       with([](UserSettings& s) { s.comment_font_size = 14; }), 2},
      {"a marker at the very end", "<<<s1>>>", d, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SettingsFileRead read = parse_settings_text(c.text);
    EXPECT_EQ(read.settings, c.expected);
    EXPECT_EQ(read.rejected.size(), c.refused);
  }
}

TEST_F(SettingsFileTest, NoFileGivesTheDefaultsSilently) {
  user_settings() = UserSettings{1, 0, 0, 2, 0, 14};
  // With no file in the folder, loading gives the defaults over the values set above and shows no
  // message.
  load_settings_file();
  EXPECT_EQ(user_settings(), UserSettings{});
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsFileTest, ABadValueInTheFileIsNamedAndOnlyItFallsBack) {
  // Only s6 is bad here. The sound stays off as the file says, the font size falls back to 10, and
  // one message quotes the bad text and names its marker.
  test::write_file_bytes(file(), "\"<<<s1>>>0<<<e>>>\r\n<<<s5>>>0<<<e>>>\r\n<<<s6>>>1x<<<e>>>\r\n\"\r\n");
  load_settings_file();
  EXPECT_EQ(user_settings().sound_on, 0);
  EXPECT_EQ(user_settings().comment_font_size, 10);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  EXPECT_NE(text.find("\"1x\""), std::string::npos) << text;
  EXPECT_NE(text.find("s6"), std::string::npos) << text;
  EXPECT_NE(text.find("字体大小"), std::string::npos) << text;
  EXPECT_EQ(messages.shown[0].title, "Orvendel GO VER1.0");
}

TEST_F(SettingsFileTest, ARefusedValueIsShownAsWholeCharacters) {
  // Bytes no character set reads behind s1: the file's decoding makes them a replacement
  // character, which the message shows whole.
  test::write_file_bytes(file(), "\"<<<s1>>>\xFC\x3C<<<e>>>\r\n<<<s5>>>0<<<e>>>\r\n\"\r\n");
  load_settings_file();
  EXPECT_EQ(user_settings().start_language, 0);
  EXPECT_EQ(user_settings().sound_on, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  EXPECT_TRUE(is_valid_utf8(text)) << text;
  // The replacement character appears once quoted beside the marker and once in the curly quotes
  // of the Chinese part.
  EXPECT_NE(text.find("\"\uFFFD\" (s1)"), std::string::npos) << text;
  EXPECT_NE(text.find("“\uFFFD”"), std::string::npos) << text;

  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  // Read directly, a whole character is quoted as it stands. Bytes that the case labels call no
  // character are shown escaped instead, such as \xFC, so the message stays valid UTF-8.
  const Case cases[] = {
      {"a Chinese character behind s4", "<<<s4>>>中<<<e>>>", "\"中\""},
      {"a four-byte character behind s1", "<<<s1>>>\U0001F600", "\"\U0001F600\""},
      {"a byte that starts no character", "<<<s1>>>\xFC<<<e>>>", "\"\\xFC\""},
      {"a character cut off by the end", "<<<s4>>>\xE4\xB8", "\"\\xE4\""},
      {"a font size of bytes that are no text", "<<<s6>>>1\xFC<<<e>>>", "\"1\\xFC\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SettingsFileRead read = parse_settings_text(c.text);
    ASSERT_EQ(read.rejected.size(), 1u);
    EXPECT_TRUE(is_valid_utf8(read.rejected[0])) << read.rejected[0];
    EXPECT_NE(read.rejected[0].find(c.shown), std::string::npos) << read.rejected[0];
  }
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  fs::create_directory(file());  // a folder where the file should be: the rename fails
  user_settings() = UserSettings{};
  // A folder at the file's path makes the save fail. It returns a reason, leaves the folder in
  // place and still removes its temporary file.
  EXPECT_NE(save_settings_file(), "");
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_FALSE(fs::exists(folder->path() / "setB.dll.tmp~"));
}

TEST_F(SettingsFileTest, FontSizeTextIsTakenOnlyWhenItIsASize) {
  user_settings().comment_font_size = 12;
  user_settings().sound_on = 0;
  // Letters, nothing, a fraction, zero, a negative, a size too large and two numbers are each
  // refused. Every refusal shows one message, so there are seven in all, and the last one names 1
  // 2.
  for (const char* bad : {"abc", "", "12.5", "0", "-4", "99999", "1 2"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(take_comment_font_size(bad));
  }
  // A refusal leaves the font size and every other setting as they were.
  EXPECT_EQ(user_settings().comment_font_size, 12);
  EXPECT_EQ(user_settings().sound_on, 0);
  EXPECT_EQ(messages.shown.size(), 7u);
  EXPECT_NE(messages.last_text().find("1 2"), std::string::npos);

  // Blanks around the number are accepted, and so is 100.
  EXPECT_TRUE(take_comment_font_size(" 14 "));
  EXPECT_EQ(user_settings().comment_font_size, 14);
  EXPECT_TRUE(take_comment_font_size("100"));
  EXPECT_EQ(user_settings().comment_font_size, 100);
}

}  // namespace
}  // namespace orv
