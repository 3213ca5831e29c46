#pragma once
// The record import window Form_open_sgf ("打开棋谱" / "Open kifu"): the kind of file to
// offer, the corner switch of an SGF import, and 打开, which asks for the file and opens it
// into the main window (study/record_open.h). It closes itself after a successful open.
// Every control carries its layout name as its object name.

#include <QPointer>
#include <QWidget>

#include "study/record_open.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

class Form_open_sgf : public QWidget {
  Q_OBJECT

 public:
  // `main` is the main window the records open into; it must outlive the window.
  Form_open_sgf(RecordOpenWindow& main, QWidget* main_window = nullptr);

  // The record menu's Kifu item: loads the window when it is not loaded and shows it, with
  // the joseki box and its counter hidden and the box cleared, so that a record opened from
  // here never goes into the joseki tree.
  static Form_open_sgf* menu_open_kifu(QWidget* main_window, RecordOpenWindow& main);
  // The joseki designer's automatic add: the same window with the joseki box and its
  // counter shown and the box ticked.
  static Form_open_sgf* open_for_joseki(QWidget* main_window, RecordOpenWindow& main);
  // The loaded window, or null.
  static Form_open_sgf* loaded();

  // Captions, the corner switch list 1..8 with the remembered choice selected.
  void Form_Load();
  // The corner switch chosen: kept for the next load and for open_sgf_record.
  void Combo_mbj_Click();
  // Asks for a file of the selected kind and opens it; closes the window after an open.
  void Command_OPEN_Click();

  std::int32_t corner_switch() const { return corner_switch_; }

 private:
  static Form_open_sgf* show_loaded(QWidget* main_window, RecordOpenWindow& main, bool joseki);
  void build_controls();
  KifuType selected_kind() const;

  RecordOpenWindow& main_;
  std::int32_t corner_switch_ = 1;

  QGroupBox* Frame_kifu_ = nullptr;
  QRadioButton* Option_sgf_ = nullptr;
  QRadioButton* Option_orv_ = nullptr;
  QRadioButton* Option_orf3_ = nullptr;
  QRadioButton* Option_all_ = nullptr;
  QLabel* Label_mbj_ = nullptr;
  QComboBox* Combo_mbj_ = nullptr;
  QLineEdit* Text_add_ = nullptr;
  QPushButton* Command_OPEN_ = nullptr;
  QCheckBox* Check_auto_to_joseki_ = nullptr;
};

}  // namespace orv
