/*
 * Builds the Go English help window: one grid that lists either the common sentences or the
 * dictionary, two fields and two text panes for one entry, a search field and the buttons that
 * fill or change them. Every caption comes from the Chinese column of the caption table, so the
 * window reads the same in either interface language. The constructor creates all of the grid's
 * cells up front. fill_grid then rewrites only the Chinese and English columns from a row function
 * of the go_english module. Grid clicks, searches, additions and changes all go through that
 * module inside run_guarded. The text panes show lines ending in "\n", while the module's texts
 * use "\r\n".
 */
#include "study/windows/form_help_encn.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <cmath>
#include <string_view>

#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "study/go_english.h"

namespace orv {
namespace {

// Both caption columns hold the same Chinese text.
constexpr CaptionRow kCaptionRows[] = {
    {"Form_HELP_ENCN", "Form_HELP_ENCN", "翎川围棋英语帮助", "翎川围棋英语帮助"},
    {"Form_HELP_ENCN", "Mg(0,0)", "序号", "序号"},
    {"Form_HELP_ENCN", "Mg(0,1)", "中文", "中文"},
    {"Form_HELP_ENCN", "Mg(0,2)", "English", "English"},
    {"Form_HELP_ENCN", "Label1", "en", "en"},
    {"Form_HELP_ENCN", "Label2", "cn", "cn"},
    {"Form_HELP_ENCN", "Command_dic", "字典", "字典"},
    {"Form_HELP_ENCN", "Option_en", "英文", "英文"},
    {"Form_HELP_ENCN", "Option_cn", "中文", "中文"},
    {"Form_HELP_ENCN", "Command_xg", "修改", "修改"},
    {"Form_HELP_ENCN", "Command_save_ADD", "添加", "添加"},
    {"Form_HELP_ENCN", "Command_find", "查找", "查找"},
    {"Form_HELP_ENCN", "Option_dic_ff", "字典", "字典"},
    {"Form_HELP_ENCN", "Option_shuyu", "术语", "术语"},
    {"Form_HELP_ENCN", "Command_cyjz", "常用句子", "常用句子"},
};
const CaptionRegistration kCaptions{kCaptionRows};

// The window and its grid, in twips.
constexpr int kWindowWidth = 12240;
constexpr int kWindowHeight = 10485;
constexpr int kGridWidth = 11895;
constexpr const char* kFirstSearchText = "布局";

// One window at a time: the QPointer goes null after WA_DeleteOnClose deletes the closed window,
// and show_form then builds a new one.
QPointer<Form_HELP_ENCN>& loaded_form() {
  static QPointer<Form_HELP_ENCN> form;
  return form;
}

// Returns the Chinese caption of the first row whose control name matches, or an empty string when
// no row matches.
QString caption(const char* control) {
  for (const CaptionRow& row : kCaptionRows)
    if (std::string_view(row.control) == control) return QString::fromUtf8(row.chinese);
  return {};
}

// The panes show lines ending in "\n"; the file keeps CR LF.
QString pane_text(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }
// A round trip through pane_text turns "a\r\nb" into "a\nb" and back again; a lone "\n" typed in a
// pane is stored as "\r\n".
std::string stored_text(const QTextEdit* pane) {
  return pane->toPlainText().replace("\n", "\r\n").toStdString();
}

}  // namespace

Form_HELP_ENCN::Form_HELP_ENCN(QWidget* main_window) : QWidget(main_window, Qt::Window) {
  setObjectName("Form_HELP_ENCN");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption("Form_HELP_ENCN"));
  if (main_window && !main_window->windowIcon().isNull()) setWindowIcon(main_window->windowIcon());
  // Leaves only the title bar, close and minimize buttons; maximize is removed, and setFixedSize
  // below keeps the window from being resized.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::WindowMinimizeButtonHint) &
                 ~Qt::WindowMaximizeButtonHint);

  // Twips are converted at 1440 per inch; with a logical DPI of 96, 600 twips become 40 pixels.
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const auto px = [dpi](double twips) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); };
  const auto place = [&](QWidget* w, const char* name, int x, int y, int width, int height) {
    w->setObjectName(name);
    w->setGeometry(px(x), px(y), px(width), px(height));
  };
  const auto button = [&](const char* name, int x, int y, int width, void (Form_HELP_ENCN::*click)()) {
    auto* b = new QPushButton(caption(name), this);
    place(b, name, x, y, width, 375);
    connect(b, &QPushButton::clicked, this, click);
  };
  setFixedSize(px(kWindowWidth), px(kWindowHeight));

  // Grid row 0 is the header; grid row r >= 1 is the table's row r - 1.
  Mg_ = new QTableWidget(kGoEnglishRows, 3, this);
  place(Mg_, "Mg", 240, 360, kGridWidth, 5295);
  Mg_->verticalHeader()->hide();
  Mg_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Mg_->setSelectionBehavior(QAbstractItemView::SelectRows);
  Mg_->setSelectionMode(QAbstractItemView::SingleSelection);
  // (11895 − 600) / 3 is exactly 3765, so column 1 gets 3765 twips and column 2 gets 11895 − 3765
  // − 1000 = 7130. The three columns then take 400 twips less than the grid's width.
  const double w = std::nearbyint((kGridWidth - 600) / 3.0);  // halves to even
  Mg_->setColumnWidth(0, px(600));
  Mg_->setColumnWidth(1, px(w));
  Mg_->setColumnWidth(2, px(kGridWidth - w - 1000));
  for (int column = 0; column < 3; ++column) {
    const char* name = column == 0 ? "Mg(0,0)" : column == 1 ? "Mg(0,1)" : "Mg(0,2)";
    Mg_->setHorizontalHeaderItem(column, new QTableWidgetItem(caption(name)));
  }
  // The row number with the blank that a number's sign position leaves.
  for (int r = 1; r <= kGoEnglishRows; ++r) {
    // Every cell is created here, because fill_grid calls item(...)->setText without checking for
    // null.
    Mg_->setItem(r - 1, 0, new QTableWidgetItem(QString(" %1").arg(r)));
    Mg_->setItem(r - 1, 1, new QTableWidgetItem);
    Mg_->setItem(r - 1, 2, new QTableWidgetItem);
  }
  // QTableWidget rows count from 0; the +1 gives Mg_Click the grid row numbering, in which 0 is
  // the header.
  connect(Mg_, &QTableWidget::cellClicked, this, [this](int row, int) { Mg_Click(row + 1); });

  place(new QLabel(caption("Label1"), this), "Label1", 240, 5760, 240, 375);
  Text_endic_ = new QLineEdit(this);
  place(Text_endic_, "Text_endic", 480, 5760, 6735, 375);
  place(new QLabel(caption("Label2"), this), "Label2", 7680, 5760, 480, 375);
  Text_cndic_ = new QLineEdit(this);
  place(Text_cndic_, "Text_cndic", 8160, 5760, 3975, 375);

  button("Command_dic", 240, 6360, 780, &Form_HELP_ENCN::Command_dic_Click);
  // The search language: Option_cn searches the Chinese words, anything else the English.
  Option_en_ = new QRadioButton(caption("Option_en"), this);
  place(Option_en_, "Option_en", 2160, 6360, 840, 375);
  Option_cn_ = new QRadioButton(caption("Option_cn"), this);
  place(Option_cn_, "Option_cn", 3000, 6360, 840, 375);
  // Searches start in Chinese, matching the first search text 布局.
  Option_cn_->setChecked(true);
  button("Command_xg", 3960, 6360, 900, &Form_HELP_ENCN::Command_xg_Click);
  button("Command_save_ADD", 3960, 6840, 900, &Form_HELP_ENCN::Command_save_ADD_Click);

  TEXT_ENCN_ = new QTextEdit(this);
  place(TEXT_ENCN_, "TEXT_ENCN", 5040, 6360, 6855, 1935);
  TEXT_ENCN_->setAcceptRichText(false);
  TEXT_CN_ = new QTextEdit(this);
  place(TEXT_CN_, "TEXT_CN", 5040, 8520, 6855, 1695);
  TEXT_CN_->setAcceptRichText(false);

  // The search field starts with a sample word, so 查找 works at once.
  Text_find_ = new QLineEdit(QString::fromUtf8(kFirstSearchText), this);
  place(Text_find_, "Text_find", 240, 6960, 3615, 375);
  button("Command_find", 240, 7440, 900, &Form_HELP_ENCN::Command_find_Click);

  // What a grid click shows: an entry of the dictionary, or a sentence (术语).
  auto* frame = new QGroupBox(this);
  place(frame, "Frame1", 240, 8040, 1455, 975);
  Option_dic_ff_ = new QRadioButton(caption("Option_dic_ff"), frame);
  place(Option_dic_ff_, "Option_dic_ff", 120, 240, 1215, 330);
  // Grid clicks load dictionary entries unless 术语 is chosen.
  Option_dic_ff_->setChecked(true);
  Option_shuyu_ = new QRadioButton(caption("Option_shuyu"), frame);
  place(Option_shuyu_, "Option_shuyu", 120, 600, 1215, 330);

  button("Command_cyjz", 240, 9120, 1455, &Form_HELP_ENCN::Command_cyjz_Click);
}

Form_HELP_ENCN* Form_HELP_ENCN::show_form(QWidget* main_window) {
  // Reuses the loaded window when there is one; otherwise it builds a new window, which starts
  // with empty list columns.
  QPointer<Form_HELP_ENCN>& form = loaded_form();
  if (!form) form = new Form_HELP_ENCN(main_window);
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

Form_HELP_ENCN* Form_HELP_ENCN::loaded() { return loaded_form(); }

// Rewrites columns 1 and 2 of every row, 1..kGoEnglishRows, from row_of; column 0 keeps its
// numbers.
void Form_HELP_ENCN::fill_grid(GridRow (*row_of)(std::int16_t)) {
  for (std::int16_t r = 1; r <= kGoEnglishRows; ++r) {
    const GridRow row = row_of(r);
    Mg_->item(r - 1, 1)->setText(QString::fromStdString(row.chinese));
    Mg_->item(r - 1, 2)->setText(QString::fromStdString(row.english));
  }
}

void Form_HELP_ENCN::Command_cyjz_Click() {
  run_guarded([&] {
    // The sentences are loaded before the grid is filled from them.
    load_sentences();
    fill_grid(sentence_row);
  });
}

void Form_HELP_ENCN::Command_dic_Click() {
  run_guarded([&] {
    load_dictionary();
    fill_grid(dictionary_row);
  });
}

void Form_HELP_ENCN::Command_find_Click() {
  run_guarded([&] {
    const std::optional<std::string> result =
        search_dictionary(Text_find_->text().toStdString(), Option_cn_->isChecked());
    // When the search finds nothing, the pane keeps what it showed.
    if (result) TEXT_ENCN_->setPlainText(pane_text(*result));
  });
}

void Form_HELP_ENCN::Command_save_ADD_Click() {
  run_guarded([&] {
    // Whatever the panes hold is stored, a clicked sentence or a search result included.
    const EntryTexts texts{Text_endic_->text().toStdString(), Text_cndic_->text().toStdString(),
                           stored_text(TEXT_ENCN_), stored_text(TEXT_CN_)};
    // A successful add switches the grid to the dictionary, even if it was showing the sentences.
    if (add_entry(texts)) fill_grid(dictionary_row);
  });
}

void Form_HELP_ENCN::Command_xg_Click() {
  run_guarded([&] {
    // The grid keeps the old words until the dictionary is listed again.
    modify_entry({Text_endic_->text().toStdString(), Text_cndic_->text().toStdString(), stored_text(TEXT_ENCN_),
                  stored_text(TEXT_CN_)},
                 Option_dic_ff_->isChecked());
  });
}

void Form_HELP_ENCN::Mg_Click(int row) {
  run_guarded([&] {
    // Clicks on the header (row 0) and rows out of range are ignored.
    if (row < 1 || row > kGoEnglishRows) return;
    const auto r = static_cast<std::int16_t>(row);
    if (Option_shuyu_->isChecked()) {
      // In sentence mode only the upper pane changes; the word fields and the lower pane keep
      // their text.
      if (const std::optional<std::string> sentence = sentence_text(r)) TEXT_ENCN_->setPlainText(pane_text(*sentence));
      return;
    }
    const std::optional<DictionaryEntry> entry = select_entry(r);
    // With no entry for the row, all four fields keep their text.
    if (!entry) return;
    Text_endic_->setText(QString::fromStdString(entry->EN));
    Text_cndic_->setText(QString::fromStdString(entry->CN));
    TEXT_ENCN_->setPlainText(pane_text(entry->ENNN));
    TEXT_CN_->setPlainText(pane_text(entry->CNNN));
  });
}

}  // namespace orv
