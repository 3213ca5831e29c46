#include <gtest/gtest.h>

#include <QPushButton>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "analysis/position/string_analysis.h"
#include "analysis/windows/analysis_board_window.h"
#include "board/board_state.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_window_fixture.h"

namespace orv {
namespace {

using test::Diagram;

constexpr std::int32_t kCell = test::kBoardWindowCell;
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);
constexpr Rgb kYellow = rgb(255, 255, 0);
constexpr MessageIcon kError = MessageIcon::error;
constexpr MessageIcon kPlain = MessageIcon::none;

// The white stone (10, 10) in a ladder that works, and with a white ladder breaker.
const Diagram kLadder = {"", "", "", "", "", "", "", "", "", "........XO", ".........XX"};
const Diagram kBrokenLadder = {"", "", "", "", "", "..............O", "", "", "", "........XO", ".........XX"};
// The white stone (10, 10) with three liberties, and alone with four.
const Diagram kThreeLiberties = {"", "", "", "", "", "", "", "", "", "........XO"};
const Diagram kFourLiberties = {"", "", "", "", "", "", "", "", "", ".........O"};
// The white stone (3, 4) with the liberties (3, 3) and (4, 4): black's net is (4, 3).
const Diagram kNet = {"", "", "", ".XO", "..XX"};
// The same net with a white stone on (6, 3): both ataris now fail, the net still works.
const Diagram kNetOnly = {"", "", ".....O", ".XO", "..XX"};
// The white stone (1, 1): the first liberty attack fails, the second kills in 3 steps.
const Diagram kSecondAttack = {"O....X.", "..OOO..", ".XO....", "....O..", "X......", "....X..", "......O"};

struct Label {
  std::string text;
  PointXY at;
  Rgb colour;
  bool operator==(const Label&) const = default;
};

void PrintTo(const Label& l, std::ostream* os) {
  *os << l.text << " (" << l.at.x << ", " << l.at.y << ") #" << std::hex << l.colour << std::dec;
}

class ReaderButtons : public test::BoardWindowFixture {
 protected:
  void TearDown() override {
    close_board_windows();
    test::BoardWindowFixture::TearDown();
  }

  // The window with `rows` on its board and the current point typed into its boxes.
  AnalysisBoardWindow* open(const char* name, const Diagram& rows, const char* zx, const char* zy) {
    AnalysisBoardWindow* w = show_board_window(name);
    test::set_up_slot(w->window_slot(), rows);
    w->Text_ZX->setText(QString::fromUtf8(zx));
    w->Text_ZY->setText(QString::fromUtf8(zy));
    messages.shown.clear();
    trace.text = "earlier";
    return w;
  }
  static void click(AnalysisBoardWindow* w, const char* button) {
    auto* b = w->Frame_debug->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }
  std::vector<std::tuple<std::string, MessageIcon>> boxes() const {
    std::vector<std::tuple<std::string, MessageIcon>> result;
    for (const test::ShownMessage& m : messages.shown) result.emplace_back(m.text, m.icon);
    return result;
  }
  // The candidate labels on the board ("S1", "Z2", ...), with the point each stands on.
  static std::vector<Label> labels(const AnalysisBoardWindow& w) {
    std::vector<Label> result;
    for (const DrawOp& op : w.operations()) {
      const bool label = op.kind == DrawOp::Kind::text && op.text.size() >= 2 &&
                         std::string_view("SZCDQ").find(op.text[0]) != std::string_view::npos &&
                         std::isdigit(static_cast<unsigned char>(op.text[1]));
      if (!label) continue;
      // A label of two characters or more starts 0.25 cell left of its point, 0.15 above.
      const auto x = static_cast<std::int16_t>((op.x1 + kCell / 4) / kCell);
      const auto y = static_cast<std::int16_t>((op.y1 + kCell * 15 / 100) / kCell);
      result.push_back({op.text, {x, y}, op.colour});
    }
    return result;
  }
  static std::int16_t moves(const AnalysisBoardWindow& w) { return board_state().slot_move_count[w.window_slot()]; }
  static std::int16_t colour_at(const AnalysisBoardWindow& w, int x, int y) {
    return board_state().board_cells[w.window_slot()][x][y].colour;
  }
};

const char* const kAllButtons[] = {"Command_zhuidian2",        "Command_taodian2", "Command_zhuidian2_jiachi",
                                   "Command_ks_2q",            "Command_kt_2q",    "Command_zhuidian3",
                                   "Command_taodian3",         "Command_zhuidian3_jiachi", "Command_ks_3q",
                                   "Command_kt_3q"};

bool is_net(const std::string& button) { return button.find("jiachi") != std::string::npos; }

TEST_F(ReaderButtons, NoStoneOnTheCurrentPointIsRefusedBeforeAnythingIsDrawn) {
  // An empty point, the border ring, points beyond it, and halves that round to an
  // empty column ("2.5" is column 2).
  const std::pair<const char*, const char*> points[] = {{"5", "5"}, {"0", "3"}, {"3", "20"}, {"-4", "3"},
                                                        {"3", "32767"}, {"2.5", "3"}};
  for (const char* name : {"Form_AAB", "Form_AAK"}) {
    for (const auto& [zx, zy] : points) {
      for (const std::string button : kAllButtons) {
        SCOPED_TRACE(std::string(name) + " " + button + " at " + zx + "," + zy);
        AnalysisBoardWindow* w = open(name, kNet, zx, zy);
        const std::size_t drawn = w->operations().size();
        click(w, button.c_str());
        EXPECT_EQ(boxes(), (std::vector<std::tuple<std::string, MessageIcon>>{{"当前点没有子！", kError}}));
        EXPECT_EQ(w->operations().size(), drawn);
        // The nets leave the pane to their question, the others empty it first.
        EXPECT_EQ(trace.text, is_net(button) ? "earlier" : "");
      }
    }
  }
}

TEST_F(ReaderButtons, ABoxThatHoldsNoNumberIsReportedAndTheWindowGoesOn) {
  for (const char* text : {"abc", "", "1e9", "3,5"}) {
    for (const std::string button : kAllButtons) {
      SCOPED_TRACE(button + " with " + text);
      AnalysisBoardWindow* w = open("Form_AAK", kNet, text, "4");
      click(w, button.c_str());
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_NE(messages.shown[0].text.find(text), std::string::npos) << messages.shown[0].text;
    }
  }
  // "3.5" rounds to column 4, a black stone of the net.
  AnalysisBoardWindow* w = open("Form_AAK", kNet, "3.5", "5");
  click(w, "Command_kt_2q");
  EXPECT_EQ(messages.last_text(), "目标串已经3气以上！");
}

struct AnswerCase {
  const char* what;
  const char* window;
  const char* button;
  Diagram rows;
  PointXY target;
  std::vector<std::tuple<std::string, MessageIcon>> boxes;
};

TEST_F(ReaderButtons, RefusalsAndAnswers) {
  // A string with four eyes gives the attacker no legal move.
  const Diagram four_eyes = {".O.O.O.OX", "OOOOOOOOX", "XXXXXXXXX"};
  const Diagram two_eyes = {".O.OX", "OOOOX", "XXXXX"};
  // The only extension of the white stone (5, 5) leaves it one liberty.
  const Diagram no_escape = {"", "", "", "....X", "...XOX", "...X.X"};
  // Black's liberty attacks on (11, 10) and (10, 11) do not make a net's shape; black's
  // net points around (3, 4) are both taken; in the open the escape read hits a limit.
  const Diagram attacks_side_by_side = {"", "", "", "", "", "", "", "", ".........XX", "........XOOX"};
  const Diagram corners_taken = {"", "", "...O", ".XO", "..XX"};
  const Diagram open_net = {"", "", "", "", "", "", "", "", "", "........XO", ".........X"};
  const AnswerCase cases[] = {
      {"kill: a ladder", "Form_AAB", "Command_ks_2q", kLadder, {10, 10}, {{"可杀！", kPlain}}},
      {"kill: a broken ladder", "Form_AAK", "Command_ks_2q", kBrokenLadder, {10, 10}, {{"杀不死！3气算活的话", kPlain}}},
      {"kill 3: a broken ladder", "Form_AAB", "Command_ks_3q", kBrokenLadder, {10, 10},
       {{"杀不死！4气算活的话", kPlain}}},
      {"kill: three liberties", "Form_AAB", "Command_ks_2q", kThreeLiberties, {10, 10},
       {{"目标串已经3气以上！", kPlain}}},
      {"kill 3: four liberties", "Form_AAK", "Command_ks_3q", kFourLiberties, {10, 10},
       {{"目标串已经4气以上！", kPlain}}},
      {"kill: no chase move, whatever the liberties", "Form_AAB", "Command_ks_2q", four_eyes, {2, 1},
       {{"没有合法的追点！杀不死", kError}}},
      {"escape: a ladder with white to play", "Form_AAK", "Command_kt_2q", kLadder, {10, 10},
       {{"可逃！3气算活的话", kPlain}}},
      {"escape 3: three liberties", "Form_AAB", "Command_kt_3q", kThreeLiberties, {10, 10},
       {{"可逃！4气算活的话", kPlain}}},
      {"escape: three liberties", "Form_AAB", "Command_kt_2q", kThreeLiberties, {10, 10},
       {{"目标串已经3气以上！", kPlain}}},
      {"escape 3: four liberties", "Form_AAK", "Command_kt_3q", kFourLiberties, {10, 10},
       {{"目标串已经4气以上！", kPlain}}},
      {"escape: caught in the corner", "Form_AAB", "Command_kt_2q", {"O.X", ".X"}, {1, 1}, {{"逃不出！", kPlain}}},
      {"chase: no chase move", "Form_AAK", "Command_zhuidian3", four_eyes, {2, 1}, {{"没有合法的追点！", kError}}},
      {"escape points: none", "Form_AAB", "Command_taodian2", no_escape, {5, 5}, {{"没有合适的逃点！", kError}}},
      {"net: in atari", "Form_AAB", "Command_zhuidian2_jiachi", {"O.", "X"}, {1, 1}, {{"目标串不是 2气！", kPlain}}},
      {"net 3: in atari", "Form_AAK", "Command_zhuidian3_jiachi", {"O.", "X"}, {1, 1},
       {{"目标串不是2气3气！", kPlain}}},
      {"net: three liberties", "Form_AAK", "Command_zhuidian2_jiachi", kThreeLiberties, {10, 10},
       {{"目标串已经3气以上！", kPlain}}},
      {"net 3: four liberties", "Form_AAB", "Command_zhuidian3_jiachi", kFourLiberties, {10, 10},
       {{"目标串已经4气以上！", kPlain}}},
      {"net: no chase move", "Form_AAB", "Command_zhuidian3_jiachi", two_eyes, {2, 1},
       {{"没有合法的追点！", kError}}},
      {"net: no net shape", "Form_AAB", "Command_zhuidian2_jiachi", attacks_side_by_side, {10, 10},
       {{"气点不相临！", kPlain}}},
      {"net 3: no net shape", "Form_AAB", "Command_zhuidian3_jiachi", attacks_side_by_side, {10, 10},
       {{"气点不相临！", kPlain}}},
      {"net 3: no net shape, capture window", "Form_AAK", "Command_zhuidian3_jiachi", attacks_side_by_side, {10, 10},
       {{"气点不相临！或者枷吃点已经有子！", kPlain}}},
      {"net: both corners taken", "Form_AAK", "Command_zhuidian2_jiachi", corners_taken, {3, 4},
       {{"枷吃点已经有子！", kPlain}}},
      {"net 3: both corners taken", "Form_AAB", "Command_zhuidian3_jiachi", corners_taken, {3, 4},
       {{"枷吃点已经有子！", kPlain}}},
      {"net 3: both corners taken, capture window", "Form_AAK", "Command_zhuidian3_jiachi", corners_taken, {3, 4},
       {{"气点不相临！或者枷吃点已经有子！", kPlain}}},
      {"net: the escape read hits a limit", "Form_AAK", "Command_zhuidian2_jiachi", open_net, {10, 10},
       {{"枷吃失败！", kPlain}}},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisBoardWindow* w = open(c.window, c.rows, std::to_string(c.target.x).c_str(),
                                  std::to_string(c.target.y).c_str());
    const test::Diagram before = test::slot_diagram(w->window_slot());
    click(w, c.button);
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(test::slot_diagram(w->window_slot()), before) << "only a net found changes the board";
  }
}

TEST_F(ReaderButtons, TheChaseLabelsItsCandidatesAndReadsEachFromTheWindowsPosition) {
  for (const char* name : {"Form_AAB", "Form_AAK"}) {
    SCOPED_TRACE(name);
    // Too many liberties: the labels stay and no search runs.
    AnalysisBoardWindow* w = open(name, kThreeLiberties, "10", "10");
    click(w, "Command_zhuidian2");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"目标串已经3气以上！"});
    EXPECT_EQ(labels(*w), (std::vector<Label>{{"Z1", {11, 10}, kBlue}, {"Z2", {10, 9}, kBlue}, {"Z3", {10, 11}, kBlue}}));
    EXPECT_EQ(trace.text, "");

    // The first attack fails, the second kills; one statistics block per search.
    for (const char* button : {"Command_zhuidian2", "Command_zhuidian3"}) {
      w = open(name, kSecondAttack, "1", "1");
      const Diagram before = test::slot_diagram(w->window_slot());
      click(w, button);
      EXPECT_EQ(messages.texts(), (std::vector<std::string>{" 1点进攻失败！", " 2点进攻成功消灭！步数=3"}));
      EXPECT_EQ(labels(*w), (std::vector<Label>{{"Z1", {1, 2}, kBlue}, {"Z2", {2, 1}, kBlue}}));
      EXPECT_EQ(trace.text.find("earlier"), std::string::npos);
      EXPECT_NE(trace.text.find("max_LOOP="), trace.text.rfind("max_LOOP="));
      EXPECT_EQ(test::slot_diagram(w->window_slot()), before);
    }
  }

  // Rescues are labelled in red before the liberty attacks.
  AnalysisBoardWindow* w = open("Form_AAB", {"", "", "", "...O", "..OXO", "..OX", "...O"}, "5", "5");
  click(w, "Command_zhuidian3");
  EXPECT_EQ(labels(*w), (std::vector<Label>{{"S1", {5, 6}, kRed}, {"Z1", {5, 4}, kBlue}, {"Z2", {6, 5}, kBlue}}));
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text.substr(0, 2), " 1");
  EXPECT_EQ(messages.shown[2].text.substr(0, 2), " 2");
}

TEST_F(ReaderButtons, TheEscapeLabelsCapturesAtarisAndExtensionsWithTheirTexts) {
  AnalysisBoardWindow* w = open("Form_AAK", {"", "", "....O", "....XO", "..OXO", "...O"}, "5", "5");
  click(w, "Command_taodian2");
  EXPECT_EQ(labels(*w), (std::vector<Label>{{"C1", {4, 4}, kRed}, {"Q1", {6, 5}, kYellow}, {"Q2", {5, 6}, kYellow}}));
  EXPECT_EQ(messages.texts(),
            (std::vector<std::string>{" 1点吃子成功出逃！步数=1", " 1点长气成功出逃！步数=1", " 2点长气成功出逃！步数=1"}));

  w = open("Form_AAB", {"", "", "", "....X", "..OXO"}, "5", "5");
  click(w, "Command_taodian3");
  EXPECT_EQ(labels(*w), (std::vector<Label>{{"D1", {4, 4}, kBlue},
                                            {"D2", {4, 6}, kBlue},
                                            {"Q1", {6, 5}, kYellow},
                                            {"Q2", {5, 6}, kYellow}}));
  ASSERT_EQ(messages.shown.size(), 4u);
  EXPECT_NE(messages.shown[0].text.find("点叫吃"), std::string::npos);
  EXPECT_NE(messages.shown[3].text.find("点长气"), std::string::npos);
}

TEST_F(ReaderButtons, TheCaptureWindowsChaseGoesOnToItsNetWhenNoCandidateWorks) {
  for (const char* button : {"Command_zhuidian2", "Command_zhuidian3"}) {
    SCOPED_TRACE(button);
    AnalysisBoardWindow* w = open("Form_AAK", kNetOnly, "3", "4");
    click(w, button);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{" 1点进攻失败！", " 2点进攻失败！", "枷吃成功！4气活为条件"}));
    EXPECT_EQ(colour_at(*w, 4, 3), kBlack);
    EXPECT_EQ(moves(*w), 6);
    // The net's redraw wiped the labels and marked its stone as the last move.
    EXPECT_TRUE(labels(*w).empty());
    const DrawOp& disc = w->operations().back();
    EXPECT_EQ(disc.kind, DrawOp::Kind::circle);
    EXPECT_EQ(disc.fill, kRed);
    EXPECT_EQ(disc.x1, 4 * kCell);
    EXPECT_EQ(disc.y1, 3 * kCell);
  }

  // The string window stops after the last failure; with a candidate that works the
  // capture window does too.
  AnalysisBoardWindow* w = open("Form_AAB", kNetOnly, "3", "4");
  click(w, "Command_zhuidian2");
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{" 1点进攻失败！", " 2点进攻失败！"}));
  EXPECT_EQ(colour_at(*w, 4, 3), kEmpty);
  w = open("Form_AAK", kNet, "3", "4");
  click(w, "Command_zhuidian2");
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{" 1点进攻成功消灭！步数=11", " 2点进攻失败！"}));
  EXPECT_EQ(colour_at(*w, 4, 3), kEmpty);
}

TEST_F(ReaderButtons, ANetIsPlayedForTheAttackerAndTheStringWindowAnalysesItAgain) {
  // The black stone (3, 4) with black to move: white's net stone is played all the same.
  const Diagram black_target = {"", "", "", ".OX", "..OO"};
  for (const char* name : {"Form_AAB", "Form_AAK"}) {
    for (const char* button : {"Command_zhuidian2_jiachi", "Command_zhuidian3_jiachi"}) {
      SCOPED_TRACE(std::string(name) + " " + button);
      AnalysisBoardWindow* w = open(name, black_target, "3", "4");
      ASSERT_EQ(w->colour_to_move(), kBlack);
      const bool string_window = std::string(name) == "Form_AAB";
      int analyses = 0;
      if (string_window) {
        w->use_analysis([&](std::int16_t slot) {
          EXPECT_EQ(board_state().board_cells[slot][4][3].colour, kWhite) << "analysed after the stone";
          EXPECT_TRUE(messages.shown.empty()) << "analysed before the message";
          ++analyses;
        });
      }
      click(w, button);
      EXPECT_EQ(messages.texts(), std::vector<std::string>{"枷吃成功！4气活为条件"});
      EXPECT_EQ(colour_at(*w, 4, 3), kWhite);
      EXPECT_EQ((board_state().slot_moves[w->window_slot()][5]), (PointXY{4, 3}));
      EXPECT_EQ(w->colour_to_move(), kWhite);
      // The string window re-runs its analysis after every change of its board.
      EXPECT_EQ(analyses, string_window ? 1 : 0);
      w->use_analysis(analyse_strings);
      EXPECT_EQ(trace.text.find("earlier"), std::string::npos) << "the net question empties the pane";
    }
  }

  // With its own analysis, the string window's tables describe the net stone's string
  // (liberties (3, 3), (5, 3), (4, 2), (4, 4)).
  AnalysisBoardWindow* w = open("Form_AAB", black_target, "3", "4");
  click(w, "Command_zhuidian2_jiachi");
  const std::int16_t net_string = board_state().board_cells[w->window_slot()][4][3].string;
  EXPECT_EQ(string_analysis(w->window_slot()).string_info[net_string].liberty_count[1], 4);

  // A board whose move list is full takes no net stone: the click ends with the reason.
  w = open("Form_AAB", black_target, "3", "4");
  board_state().slot_move_count[w->window_slot()] = 1000;
  click(w, "Command_zhuidian2_jiachi");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("1000"), std::string::npos);
  EXPECT_EQ(colour_at(*w, 4, 3), kEmpty);
  EXPECT_EQ(moves(*w), 1000);
}

}  // namespace
}  // namespace orv
