// The help pages shipped with the program say what the game does, in both languages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orv {
namespace {

std::string help_page(const char* name) {
  std::ifstream in(std::filesystem::path(ORV_SOURCE_DIR) / "help" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The paragraphs and list items of a page: each "<p" or "<li" element up to its end tag.
std::vector<std::string> blocks(const std::string& page) {
  std::vector<std::string> out;
  for (const std::string tag : {"p", "li"}) {
    for (std::size_t at = page.find("<" + tag); at != std::string::npos;
         at = page.find("<" + tag, at + 1)) {
      const char after = page[at + tag.size() + 1];
      if (after != '>' && after != ' ') continue;  // <pre>, <link ...>
      const std::size_t end = page.find("</" + tag + ">", at);
      out.push_back(page.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
  }
  return out;
}

TEST(HelpPages, ThePlayingPageDescribesTheAutoSaveAndTheHandicapGameAsTheyAre) {
  const std::string page = help_page("play.htm");
  ASSERT_FALSE(page.empty());
  struct Claim {
    const char* what;
    const char* block_with;          // a text that finds the block
    std::vector<const char*> holds;  // what the block must say
  };
  const Claim claims[] = {
      {"the saved game, in Chinese", "new_GAME.sgf”",
       {"开着还是关着", "每下一手", "你的 pass", "悔棋之后", "1000 手", "已经下过的每一手"}},
      {"the saved game, in English", "to 棋谱/new_GAME.sgf in the program folder",
       {"whether that window is open or closed", "after every move", "your pass",
        "after an undo", "limit of 1000 moves", "the file holds every move played"}},
      {"the handicap game, in Chinese", "会开始一盘新棋并摆好让子", {"电脑执白时，它马上走第一手"}},
      {"the handicap game, in English", "starts a new game with the stones set",
       {"when the computer plays White it makes the first move"}},
      {"a click on the computer's turn, in Chinese", "电脑大约半秒后应一手", {"轮到电脑或电脑思考时"}},
      {"a click on the computer's turn, in English", "answers about half a second later",
       {"While it is the computer's turn, or it thinks, a click plays nothing"}},
  };
  const std::vector<std::string> all = blocks(page);
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    std::vector<std::string> found;
    for (const std::string& block : all)
      if (block.find(claim.block_with) != std::string::npos) found.push_back(block);
    ASSERT_EQ(found.size(), 1u);
    for (const char* text : claim.holds) EXPECT_NE(found[0].find(text), std::string::npos) << text;
    // The game is saved with the settings window open or closed alike.
    EXPECT_EQ(found[0].find("while that window is open"), std::string::npos);
    EXPECT_EQ(found[0].find("只要“对局设置”窗口开着"), std::string::npos);
  }
}

}  // namespace
}  // namespace orv
