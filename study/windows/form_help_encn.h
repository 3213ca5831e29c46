#pragma once
// The Go English help Form_HELP_ENCN ("翎川围棋英语帮助"): lists the common Go sentences
// or the English–Chinese dictionary of Go words in one grid, shows an entry's words and
// notes, searches the dictionary, and adds and changes entries. Its texts are Chinese
// only. The lists themselves are kept by study/go_english.h, so they outlive the window.

#include <QPointer>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTextEdit;

namespace orv {

struct GridRow;

class Form_HELP_ENCN final : public QWidget {
  Q_OBJECT
 public:
  // Loading the window resets the grid to its header and row numbers; no list is read.
  explicit Form_HELP_ENCN(QWidget* main_window);

  static Form_HELP_ENCN* show_form(QWidget* main_window);
  static Form_HELP_ENCN* loaded();

  void Command_cyjz_Click();      // 常用句子
  void Command_dic_Click();       // 字典
  void Command_find_Click();      // 查找
  void Command_save_ADD_Click();  // 添加
  void Command_xg_Click();        // 修改
  void Mg_Click(int row);  // grid row: 0 the header, 1..500 the rows

 private:
  void fill_grid(GridRow (*row_of)(std::int16_t));

  QTableWidget* Mg_ = nullptr;
  QLineEdit* Text_endic_ = nullptr;
  QLineEdit* Text_cndic_ = nullptr;
  QLineEdit* Text_find_ = nullptr;
  QRadioButton* Option_en_ = nullptr;
  QRadioButton* Option_cn_ = nullptr;
  QRadioButton* Option_dic_ff_ = nullptr;
  QRadioButton* Option_shuyu_ = nullptr;
  QTextEdit* TEXT_ENCN_ = nullptr;
  QTextEdit* TEXT_CN_ = nullptr;
};

}  // namespace orv
