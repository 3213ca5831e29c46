// The help browser: the pages of the program's help folder, the navigation buttons and
// their messages, and where links that are not help pages go.

#include "study/windows/form_web.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "common/program_folder.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

// Each test writes a small help folder under program_folder() and opens the window, which starts
// on index.htm; help.htm links to an anchored page, a web address, a text file, a missing page and
// a path leading out of the folder.
class HelpBrowserTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    help = program_folder() / "help";
    std::filesystem::create_directories(help);
    page("index.htm", "<h1>Start</h1><a href=\"help.htm\">help</a>");
    page("help.htm",
         "<h1>Help</h1><a href=\"guize.htm#ko\">rules</a> <a href=\"https://example.org/go\">web</a>"
         " <a href=\"notes.txt\">notes</a> <a href=\"gone.htm\">gone</a> <a href=\"../../outside.htm\">out</a>");
    page("guize.htm", "<h1>Rules</h1><p>text</p><h2 id=\"ko\">Ko</h2>");
    page("notes.txt", "plain notes");
    window = Form_WEB::show_form(nullptr);
  }
  void TearDown() override {
    close_window();
    ServicesTest::TearDown();
  }

  void page(const char* name, const std::string& body) {
    // Each body is wrapped in a page that declares UTF-8.
    std::ofstream(help / name) << "<html><head><meta charset=\"utf-8\"></head><body>" << body << "</body></html>";
  }
  // Only the file name of the shown source is compared, so folders and anchors do not matter.
  std::string shown() const { return QFileInfo(window->browser()->source().toLocalFile()).fileName().toStdString(); }
  std::string path_of(const char* name) const { return path_text(help / name); }
  void press(const char* button) const { window->findChild<QToolButton*>(button)->click(); }
  void close_window() {
    if (Form_WEB::loaded()) Form_WEB::loaded()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::filesystem::path help;
  Form_WEB* window = nullptr;
};

TEST_F(HelpBrowserTest, BackAndForwardWalkTheHistoryAndSayWhenThereIsNoMore) {
  EXPECT_EQ(shown(), "index.htm");
  window->gotoweb(path_of("help.htm"));
  EXPECT_EQ(shown(), "help.htm");

  // At either end of the history the button shows a message and the page stays, so exactly two
  // messages are shown in all.
  press("Cmd_goback");
  EXPECT_EQ(shown(), "index.htm");
  press("Cmd_goback");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"没有上一页！！"});
  EXPECT_EQ(shown(), "index.htm");

  press("Cmd_GoForward");
  EXPECT_EQ(shown(), "help.htm");
  press("Cmd_GoForward");
  EXPECT_EQ(messages.last_text(), "没有下一页！！");
  EXPECT_EQ(shown(), "help.htm");
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(HelpBrowserTest, HomeAlwaysShowsHelpAndAnEmptyAddressIsRefused) {
  window->gotoweb(path_of("guize.htm"));
  // Stop and Refresh keep the same page.
  press("Cmd_Stop");
  press("Cmd_Refresh");
  EXPECT_EQ(shown(), "guize.htm");
  EXPECT_TRUE(window->browser()->toPlainText().contains("Rules"));

  window->gotoweb("");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"地址不能为空！"});
  EXPECT_EQ(shown(), "guize.htm");

  // Home opens help.htm, not the start page index.htm.
  press("Cmd_GoHome");
  EXPECT_EQ(shown(), "help.htm");
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(HelpBrowserTest, LinksShowHelpPagesAndHandEverythingElseToTheSafeOpener) {
  window->gotoweb(path_of("help.htm"));
  // Emitting anchorClicked acts as a click on a link without any mouse events.
  const auto click = [&](const char* href) { emit window->browser()->anchorClicked(QUrl(QString::fromUtf8(href))); };

  click("https://example.org/go");  // the desktop's browser, never the window
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/go"});
  EXPECT_EQ(shown(), "help.htm");

  click("notes.txt");  // a document of the program folder: the desktop's application
  ASSERT_EQ(opener.opened.size(), 2u);
  EXPECT_NE(opener.opened[1].find("notes.txt"), std::string::npos);
  EXPECT_EQ(shown(), "help.htm");

  // A path that climbs out of the program folder is refused with one message and reaches neither
  // the window nor the opener.
  click("../../outside.htm");  // outside the program folder: refused
  EXPECT_EQ(opener.opened.size(), 2u);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(shown(), "help.htm");

  click("guize.htm#ko");
  EXPECT_EQ(shown(), "guize.htm");
  EXPECT_EQ(window->browser()->source().fragment().toStdString(), "ko");

  window->gotoweb(path_of("help.htm"));
  // A missing page becomes the window's own "Page not found" page and enters the history, so back
  // returns to help.htm.
  click("gone.htm");  // a missing page: the window's own page, and back still works
  EXPECT_EQ(shown(), "gone.htm");
  EXPECT_TRUE(window->browser()->toPlainText().contains("Page not found"));
  press("Cmd_goback");
  EXPECT_EQ(shown(), "help.htm");
}

TEST_F(HelpBrowserTest, AddressesThatAreNoHelpPageAreNeverShownInTheWindow) {
  struct Case {
    const char* address;
    bool opened;
  };
  // Web addresses in either case go to the opener without a message; file URLs, javascript: and
  // absolute paths each get one message and no opening, and the window stays on index.htm.
  const Case cases[] = {
      {"https://example.org/forum", true},
      {"HTTP://example.org/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/bin/sh", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    opener.opened.clear();
    messages.shown.clear();
    window->gotoweb(c.address);
    EXPECT_EQ(opener.opened.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(messages.shown.size(), c.opened ? 0u : 1u);
    EXPECT_EQ(shown(), "index.htm");
  }
}

TEST_F(HelpBrowserTest, ClosingDropsTheHistoryAndShowingAgainKeepsTheLoadedWindow) {
  window->gotoweb(path_of("guize.htm"));
  // show_form on a window that is still loaded returns that same window, with its page kept.
  EXPECT_EQ(Form_WEB::show_form(nullptr), window);
  EXPECT_EQ(shown(), "guize.htm");

  close_window();
  ASSERT_EQ(Form_WEB::loaded(), nullptr);
  // After a close the history starts over, so back from the start page has nothing to go to.
  window = Form_WEB::show_form(nullptr);
  EXPECT_EQ(shown(), "index.htm");
  press("Cmd_goback");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"没有上一页！！"});

  // Without a start page the window opens on its own "not found" page.
  close_window();
  std::filesystem::remove(help / "index.htm");
  window = Form_WEB::show_form(nullptr);
  EXPECT_TRUE(window->browser()->toPlainText().contains("Page not found"));
  // That single message is the one from the back press above; the missing start page adds none.
  EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace orv
