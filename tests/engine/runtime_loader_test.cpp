/*
 * Drives the joseki and half-game runtime loaders against files made by write_runtime_file and
 * then altered with SQL. It checks what ends up in memory, which messages, progress lines and
 * event pumps appear, and that a failed load leaves the library empty. RuntimeLoaderTest resets
 * the interface language and both libraries before each test, maps a RuntimeFormat to its loader
 * and library by address, and gives expect_failed as the one picture of a failed load. A
 * successful load leaves loaded at -1, while a failed or running one reads 0. PumpProbe hooks the
 * load's event pump to look at state in the middle of a load.
 */
#include "engine/runtime_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "engine/runtime_file.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using test::expect_library;
using test::run_sql;

class RuntimeLoaderTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Progress text depends on the interface language, so it is fixed to Chinese here. Clearing
    // both libraries keeps one test's load from showing in the next.
    set_interface_language(kChinese);
    joseki_runtime_ref().clear();
    half_game_runtime_ref().clear();
  }

  static void load(const RuntimeFormat& format) {
    // Formats are told apart by address, so only the two library objects themselves work here; any
    // other RuntimeFormat object takes the half-game branch.
    if (&format == &kJosekiRuntime)
      load_joseki_runtime_library();
    else
      load_half_game_runtime();
  }
  static RuntimeLibraryRef library(const RuntimeFormat& format) {
    return &format == &kJosekiRuntime ? joseki_runtime_ref() : half_game_runtime_ref();
  }

  // The library failed: one message, nothing loaded, nothing left in memory.
  void expect_failed(const RuntimeFormat& format, const std::string& why) {
    // Besides the single message equal to format.failure, every part of the library is checked for
    // its empty value, down to an empty TZ and key_members[1] at -1. A partial read therefore
    // cannot leave records or keys behind.
    const RuntimeLibraryRef lib = library(format);
    ASSERT_EQ(messages.shown.size(), 1u) << why;
    EXPECT_EQ(messages.last_text(), format.failure) << why;
    EXPECT_EQ(lib.loaded, 0) << why;
    EXPECT_EQ(lib.top_id, 0) << why;
    EXPECT_TRUE(lib.nodes.empty()) << why;
    EXPECT_EQ(lib.key_counts[0], 0) << why;
    EXPECT_EQ(lib.key_index(0, 1).TZ, "") << why;
    EXPECT_EQ(lib.key_members[1], -1) << why;
  }
};

TEST_F(RuntimeLoaderTest, LoadsWhatWasWrittenWithHighIdsAndChildIds) {
  const RuntimeTables written = test::sample_joseki_library();
  // The sample holds four records, 0, 5, 40000 and 250000, with child ids past the 16-bit range.
  write_runtime_file(kJosekiRuntime, written);
  load_joseki_runtime_library();

  EXPECT_TRUE(messages.shown.empty());
  const JosekiRuntimeState& s = joseki_runtime();
  EXPECT_EQ(s.joseki_runtime_loaded, -1);
  EXPECT_EQ(s.joseki_top_id, 250000);
  // expect_library compares every record, key and position with the tables that were written.
  expect_library(joseki_runtime_ref(), written);

  // The stored text [04041][05032]: black at (4,4), white at (5,3).
  const RuntimeNode reply = s.joseki_runtime_nodes.node(40000);
  EXPECT_EQ(reply.QPXY[4][4], kBlack);
  EXPECT_EQ(reply.QPXY[5][3], kWhite);
  // Child ids above 32767 and a record at 250000.
  EXPECT_EQ(s.joseki_runtime_nodes.node(0).ZZCC[2], 250000);
  EXPECT_EQ(s.joseki_runtime_nodes.node(5).ZZCC[1], 40000);
  EXPECT_EQ(s.joseki_runtime_nodes[250000].PS, 1);
  // Keys: the root and 40000 have black to move, 5 and 250000 white.
  EXPECT_EQ(s.joseki_key_index(0, 2).TZ, "000010200");
  EXPECT_EQ(s.joseki_key_members[s.joseki_key_index(0, 2).DHS], 40000);
  EXPECT_EQ(s.joseki_key_index(1, 2).TZ, "010000000");

  // Four rows: one progress line, at row 1.
  EXPECT_EQ(trace.progress, (std::vector<std::string>{"正在加载角定式运行库25%"}));
  // One event pump goes with each progress line.
  EXPECT_EQ(events.calls, 1);
  EXPECT_FALSE(LongAction::running());
}

// The library in memory keeps everything a file says that the writer writes: a file
// loaded and written again is the same file, byte for byte, with stones over the whole
// area, children with passes and children the texts do not list.
TEST_F(RuntimeLoaderTest, ALoadedLibraryWritesBackTheSameBytes) {
  for (const RuntimeFormat* format : {&kJosekiRuntime, &kHalfGameRuntime}) {
    RuntimeTables tables = test::chain_library(*format, 300);
    // Record 7 gets what a plain chain lacks: a pass child (0,0) to 9, a child (19,19) to id 0,
    // stones on the diagonal up to 12 and on row 1 beyond it, a negative TS, and QQ at the 16-bit
    // maximum.
    test::edit_record(tables.nodes, 7, [](RuntimeNode& n) {
      n.ZS = 3;
      n.ZZ[2] = PointXY{0, 0};
      n.ZZCC[2] = 9;
      n.ZZ[3] = PointXY{19, 19};
      n.ZZCC[3] = 0;
      for (long x = 1; x <= 19; ++x) n.QPXY[x][x <= 12 ? x : 1] = x % 2 ? kBlack : kWhite;
      n.TS = -3;
      n.QQ = 32767;
    });
    test::index_by_key(tables, *format);
    write_runtime_file(*format, tables);
    const std::string written = test::read_file_bytes(program_path(format->file));
    load(*format);
    ASSERT_EQ(library(*format).loaded, -1);
    // The library in memory, copied back into tables and written again, must give the same bytes
    // as the first write.
    write_runtime_file(*format, test::copy_library(library(*format)));
    EXPECT_EQ(test::read_file_bytes(program_path(format->file)), written) << format->file;

    // A child count beyond the listed children reads the missing ones as passes to id 0.
    run_sql(format->file, "UPDATE JDS SET ZS=2, ZZ='[0304]', ZZCC='[8]' WHERE II=7");
    load(*format);
    const RuntimeNode seven = library(*format).nodes.node(7);
    EXPECT_EQ(seven.ZZ[1], (PointXY{3, 4}));
    EXPECT_EQ(seven.ZZCC[1], 8);
    EXPECT_EQ(seven.ZZ[2], (PointXY{0, 0}));
    EXPECT_EQ(seven.ZZCC[2], 0);
  }
}

TEST_F(RuntimeLoaderTest, ReportsProgressEveryHundredRowsInTheInterfaceLanguage) {
  struct Case {
    const RuntimeFormat* format;
    std::int16_t language;
    const char* prefix;  // nullptr: no progress text
  };
  const Case cases[] = {
      {&kJosekiRuntime, 0, "正在加载角定式运行库"},
      {&kJosekiRuntime, 1, "LOADING: Joseki NOW="},
      {&kJosekiRuntime, 2, nullptr},
      {&kHalfGameRuntime, 0, "正在加载半局运行库"},
      {&kHalfGameRuntime, 1, "LOADING:half fuseki NOW="},
  };
  for (const Case& c : cases) {
    const RuntimeTables written = test::chain_library(*c.format, 1000);
    // A chain of 1000 records holds ids 0 to 999.
    ASSERT_EQ(written.top_id, 999);
    write_runtime_file(*c.format, written);
    set_interface_language(c.language);
    trace.progress.clear();
    events.calls = 0;
    load(*c.format);
    ASSERT_TRUE(messages.shown.empty()) << messages.last_text();
    std::vector<std::string> expected;
    if (c.prefix)
      for (int p = 0; p <= 90; p += 10) expected.push_back(c.prefix + std::to_string(p) + "%");
    EXPECT_EQ(trace.progress, expected) << c.format->file << " " << c.language;
    // The pump still runs ten times for language 2, where no text is shown.
    EXPECT_EQ(events.calls, 10);
    expect_library(library(*c.format), written);
  }
}

TEST_F(RuntimeLoaderTest, AMissingFileFailsAndEmptiesTheLibrary) {
  for (const RuntimeFormat* format : {&kJosekiRuntime, &kHalfGameRuntime}) {
    messages.shown.clear();
    write_runtime_file(*format, test::chain_library(*format, 10));
    load(*format);
    ASSERT_EQ(library(*format).loaded, -1);
    // Removing the file after a good load checks that the failure also empties a library that was
    // full.
    std::filesystem::remove(program_path(format->file));
    load(*format);
    expect_failed(*format, format->file);
  }
}

TEST_F(RuntimeLoaderTest, AMalformedFileFailsWithTheOneMessage) {
  struct Case {
    const char* what;
    std::string sql;
  };
  std::string forty_one;
  for (int k = 0; k < 41; ++k) forty_one += "[0101]";
  // Each case breaks one thing in a fresh copy of the sample: JDS fields and texts, DH members,
  // TBIH and TBIB key tables, the XX row, or the table schema. Every case must end in the same
  // single failure message.
  const Case cases[] = {
      {"41 groups in ZZ", "UPDATE JDS SET ZZ='" + forty_one + "' WHERE II=0"},
      {"a point outside 0..20", "UPDATE JDS SET QPXY='[21041]' WHERE II=5"},
      {"a truncated point", "UPDATE JDS SET QPXY='[0404' WHERE II=5"},
      {"a letter in a child id", "UPDATE JDS SET ZZCC='[4000a]' WHERE II=5"},
      {"a letter in a number field", "UPDATE JDS SET QX='4a' WHERE II=5"},
      {"a move off the board", "UPDATE JDS SET QY=20 WHERE II=5"},
      {"an empty number field", "UPDATE JDS SET TS=NULL WHERE II=5"},
      {"a value beyond 16 bits", "UPDATE JDS SET TS=40000 WHERE II=5"},
      {"a record id above 320000", "UPDATE JDS SET II=320001 WHERE II=250000"},
      {"a negative record id", "UPDATE JDS SET II=-1 WHERE II=250000"},
      {"a parent id out of range", "UPDATE JDS SET FF=-3 WHERE II=5"},
      {"41 children", "UPDATE JDS SET ZS=41 WHERE II=0"},
      {"a child that is not in the file", "UPDATE JDS SET ZZCC='[6]' WHERE II=5"},
      // Children beyond the groups read as id 0, and this file has no record 0.
      {"a child count beyond the groups",
       "UPDATE JDS SET ZS=2 WHERE II=5; UPDATE JDS SET II=1 WHERE II=0; "
       "UPDATE DH SET DH=1 WHERE DH=0"},
      {"a key run naming no record", "UPDATE DH SET DH=6 WHERE II=2"},
      {"a key run over a position never written", "DELETE FROM DH WHERE II=4"},
      {"a member position out of range", "UPDATE DH SET II=320002 WHERE II=1"},
      {"a member id out of range", "UPDATE DH SET DH=320001 WHERE II=1"},
      {"a key number 0", "UPDATE TBIH SET II=0 WHERE II=1"},
      {"a run beyond the member list", "UPDATE TBIB SET DHS=320002 WHERE II=1"},
      {"a run starting at 0", "UPDATE TBIB SET DHS=0 WHERE II=1"},
      {"a key of the wrong length", "UPDATE TBIH SET TZ='00001020' WHERE II=2"},
      {"a key with another character", "UPDATE TBIH SET TZ='000010300' WHERE II=2"},
      {"a top id above 320000", "UPDATE XX SET ZSM=320001"},
      {"no XX row", "DELETE FROM XX"},
      {"no TBIB table", "DROP TABLE TBIB"},
      {"an empty table without a field", "DROP TABLE DH; CREATE TABLE DH (II INTEGER)"},
      {"a JDS table without QPXY", "ALTER TABLE JDS DROP COLUMN QPXY"},
  };
  // The file is rewritten for each case, because run_sql changes it in place and the edits must
  // not add up.
  for (const Case& c : cases) {
    messages.shown.clear();
    write_runtime_file(kJosekiRuntime, test::sample_joseki_library());
    run_sql(kJosekiRuntime.file, c.sql);
    load_joseki_runtime_library();
    expect_failed(kJosekiRuntime, c.what);
  }

  // A file that is not a database.
  messages.shown.clear();
  // Bytes that cannot be opened as a database fail with the same message as a malformed table.
  test::write_file_bytes(program_path(kJosekiRuntime.file), "not a database at all");
  load_joseki_runtime_library();
  expect_failed(kJosekiRuntime, "not a database");
}

TEST_F(RuntimeLoaderTest, AnExceededCapacityIsNamedUnderTheMessage) {
  struct Case {
    const RuntimeFormat* format;
    std::string sql;
    const char* named;
  };
  // The message is the library's failure text, a newline, then the name or figure of the limit
  // that was passed. The key SM limit is 2000 for joseki and 500 for half-game.
  const Case cases[] = {
      {&kJosekiRuntime, "UPDATE XX SET HSM=4001", "HSM"},
      {&kJosekiRuntime, "UPDATE TBIB SET II=4001 WHERE II=1", "TBIB key number"},
      {&kJosekiRuntime, "UPDATE TBIH SET SM=2001 WHERE II=1", "2000"},
      {&kHalfGameRuntime, "UPDATE XX SET BSM=2001", "BSM"},
      {&kHalfGameRuntime, "UPDATE TBIH SET SM=501 WHERE II=1", "500"},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    write_runtime_file(*c.format, test::chain_library(*c.format, 10));
    run_sql(c.format->file, c.sql);
    load(*c.format);
    ASSERT_EQ(messages.shown.size(), 1u) << c.sql;
    const std::string text = messages.last_text();
    // rfind from position 0 tests that the text starts with the failure line.
    EXPECT_EQ(text.rfind(std::string(c.format->failure) + "\n", 0), 0u) << text;
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
    EXPECT_EQ(library(*c.format).loaded, 0);
  }
}

TEST_F(RuntimeLoaderTest, EmptyTablesLoad) {
  for (const RuntimeFormat* format : {&kJosekiRuntime, &kHalfGameRuntime}) {
    // The root alone: one black-to-move key, an empty TBIB.
    RuntimeTables root_only(*format);
    // Record 0 with no stones and black to move gives one key, so the white-to-move count stays
    // zero.
    test::add_record(root_only, 0, -2, {0, 0}, kBlack, {});
    test::index_by_key(root_only, *format);
    ASSERT_EQ(root_only.key_counts[1], 0);
    write_runtime_file(*format, root_only);
    load(*format);
    EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
    EXPECT_EQ(library(*format).loaded, -1);
    expect_library(library(*format), root_only);

    // Nothing but the XX row.
    write_runtime_file(*format, RuntimeTables(*format));
    load(*format);
    EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
    EXPECT_EQ(library(*format).loaded, -1);
    EXPECT_TRUE(library(*format).nodes.empty());
  }
}

TEST_F(RuntimeLoaderTest, AReloadOfASmallerFileLeavesNothingOfTheLargerOne) {
  RuntimeTables larger = test::chain_library(kJosekiRuntime, 300);
  // Record 5 of the larger library has three children; in the smaller one it has one.
  test::add_record(larger, 301, 5, {10, 10}, kBlack, {});
  test::add_record(larger, 302, 5, {11, 11}, kBlack, {});
  test::index_by_key(larger, kJosekiRuntime);
  ASSERT_EQ(larger.nodes[5].ZS, 3);
  write_runtime_file(kJosekiRuntime, larger);
  load_joseki_runtime_library();
  ASSERT_EQ(joseki_runtime().joseki_runtime_loaded, -1);

  const RuntimeTables smaller = test::sample_joseki_library();
  write_runtime_file(kJosekiRuntime, smaller);
  load_joseki_runtime_library();
  EXPECT_TRUE(messages.shown.empty());
  expect_library(joseki_runtime_ref(), smaller);  // every record, key and position
  const RuntimeNode five = joseki_runtime().joseki_runtime_nodes.node(5);
  EXPECT_EQ(five.ZS, 1);
  // Slots past the one child read as empty, ZZCC 0 and move (0,0), not the larger library's
  // values.
  EXPECT_EQ(five.ZZCC[2], 0);
  EXPECT_EQ(five.ZZ[3], (PointXY{0, 0}));
}

TEST_F(RuntimeLoaderTest, HalfGameBoundsAreItsOwn) {
  // Ids up to 32000 load, 32001 does not; the band is 19 x 12.
  RuntimeTables band(kHalfGameRuntime);
  test::add_record(band, 0, -2, {0, 0}, kBlack, {});
  // Id 32000 and point (19,12) are the highest id and the far corner of the band that the
  // half-game library accepts.
  test::add_record(band, 32000, 0, {19, 12}, kWhite, {{{19, 12}, kBlack}, {{4, 4}, kBlack}});
  test::index_by_key(band, kHalfGameRuntime);
  write_runtime_file(kHalfGameRuntime, band);
  load_half_game_runtime();
  EXPECT_TRUE(messages.shown.empty());
  expect_library(half_game_runtime_ref(), band);
  EXPECT_EQ(half_game_runtime().half_game_key_index(1, 1).TZ, "00010000");
  // A design tree's top id is not the runtime library's.
  EXPECT_EQ(half_game_runtime().half_game_top_id, 32000);

  // One past the id bound fails the whole library.
  run_sql(kHalfGameRuntime.file, "UPDATE JDS SET II=32001 WHERE II=32000");
  load_half_game_runtime();
  expect_failed(kHalfGameRuntime, "id 32001");

  // Key-member positions stop at 32000 too.
  messages.shown.clear();
  write_runtime_file(kHalfGameRuntime, band);
  // DH II is a member position, bounded at 32000 like record ids.
  run_sql(kHalfGameRuntime.file, "INSERT INTO DH (II, DH) VALUES (32001, 0)");
  load_half_game_runtime();
  expect_failed(kHalfGameRuntime, "DH II");
}

// Runs a body at the first event pump of a load.
class PumpProbe final : public EventPump {
 public:
  explicit PumpProbe(std::function<void()> body) : body_(std::move(body)) {}
  void process_events() override {
    // std::exchange empties body_ before the call, so the body runs at the first pump only, even
    // if it pumps again itself.
    if (body_) std::exchange(body_, nullptr)();
  }

 private:
  std::function<void()> body_;
};

TEST_F(RuntimeLoaderTest, WhileALoadRunsNothingElseLoadsAndTheLibraryIsNotReady) {
  write_runtime_file(kJosekiRuntime, test::sample_joseki_library());
  write_runtime_file(kHalfGameRuntime, test::chain_library(kHalfGameRuntime, 10));
  bool probed = false;
  // The body runs inside the load, after the library has been cleared and before any record is
  // stored.
  PumpProbe probe([&] {
    probed = true;
    EXPECT_TRUE(LongAction::running());
    EXPECT_EQ(joseki_runtime().joseki_runtime_loaded, 0);
    EXPECT_TRUE(joseki_runtime().joseki_runtime_nodes.empty());
    // A window event that starts another load is refused with a message.
    EXPECT_FALSE(run_guarded([] { load_joseki_runtime_library(); }));
    EXPECT_FALSE(run_guarded([] { load_half_game_runtime(); }));
    EXPECT_EQ(half_game_runtime().half_game_runtime_loaded, 0);
  });
  services().events = &probe;
  load_joseki_runtime_library();
  // The probe lives on this stack frame, so the services go back to the shared double right after
  // the load and nothing later calls into the probe.
  services().events = &events;

  EXPECT_TRUE(probed);
  ASSERT_EQ(messages.shown.size(), 2u);  // the two refusals, no failure
  // The first refusal message contains the joseki busy text.
  EXPECT_NE(messages.shown[0].text.find(kJosekiRuntime.busy), std::string::npos);
  EXPECT_EQ(joseki_runtime().joseki_runtime_loaded, -1);
  // The outer load still finishes with all four sample records.
  EXPECT_EQ(joseki_runtime().joseki_runtime_nodes.size(), 4u);
  EXPECT_FALSE(LongAction::running());
}

}  // namespace
}  // namespace orv
