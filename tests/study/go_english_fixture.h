#pragma once
// Go English files made in code: data/goen.orv2 of the test's program folder with the
// sentences and dictionary rows a test names, and a fixture that writes the example file
// (the program state's reset has emptied the lists in memory).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "study/go_english.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

struct DictionaryRow {
  std::int16_t II;
  std::string EN;
  std::string CN;
  std::string ENNN;
  std::string CNNN;
};

// The three sentences and the dictionary numbered 1, 2, 5 and 12 (12 is joseki / 定式).
inline const std::vector<Sentence> kSentences = {
    {"Good game.", "好棋。"}, {"It is your move.", "该你走了。"}, {"I resign.", "我认输。"}};
inline const std::vector<DictionaryRow> kDictionary = {
    {1, "atari", "叫吃", "One liberty left.\r\nCapture next.", "只剩一气。"},
    {2, "ko", "劫", "", ""},
    {5, "Joseki book", "定式书", "", ""},
    {12, "joseki", "定式", "A settled corner sequence.", "角上的定型。"},
};

inline void write_go_english(const std::vector<Sentence>& sentences,
                             const std::vector<DictionaryRow>& dictionary) {
  const std::filesystem::path path = program_path(kGoEnglishFile);
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::remove(path);
  db::Database database = db::Database::create(path, go_english_schema());
  db::Recordset sentence_rows = database.table(kSentenceTable);
  for (const Sentence& s : sentences) {
    sentence_rows.add_new();
    sentence_rows.set("EN", s.EN);
    sentence_rows.set("CN", s.CN);
    sentence_rows.update();
  }
  db::Recordset rows = database.table(kDictionaryTable);
  for (const DictionaryRow& r : dictionary) {
    rows.add_new();
    rows.set("II", static_cast<std::int64_t>(r.II));
    rows.set("EN", r.EN);
    rows.set("CN", r.CN);
    rows.set("ENNN", r.ENNN);
    rows.set("CNNN", r.CNNN);
    rows.set("SGF", "");
    rows.update();
  }
}

// The dictionary rows of the file, in storage order.
inline std::vector<DictionaryRow> read_dictionary_rows() {
  std::vector<DictionaryRow> result;
  db::Database database = db::Database::open(program_path(kGoEnglishFile), db::OpenMode::ReadOnly);
  db::Recordset rs = database.table(kDictionaryTable);
  for (rs.move_first(); !rs.eof(); rs.move_next())
    result.push_back({rs.int16("II"), rs.text_or_empty("EN"), rs.text_or_empty("CN"),
                      rs.text_or_empty("ENNN"), rs.text_or_empty("CNNN")});
  return result;
}

class GoEnglishTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    write_go_english(kSentences, kDictionary);
  }
};

}  // namespace orv::test
