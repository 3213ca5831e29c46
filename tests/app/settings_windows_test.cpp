/*
 * Drives the two settings windows, Form_SET_BASIC and Form_SET_run, through their controls as a
 * user would. It then checks what reaches the global settings, the stone choices, the engine
 * state, the settings file and the caption table. The fixture builds a bare main window named
 * Form_AAA holding a Text_debug pane, whose font the basic window's OK is checked to set. Each
 * test starts in interface language 0 with default settings and stones 1 and 1. A TouchedState
 * snapshot taken in SetUp is written back in TearDown, so no test leaks the global state it
 * changes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "common/caption_table.h"
#include "app/settings_file.h"
#include "game/stone_choices.h"
#include "app/windows/form_set_basic.h"
#include "app/windows/form_set_run.h"
#include "common/windows/window_captions.h"
#include "game/main_window_state.h"
#include "common/interface_language.h"
#include "common/user_settings.h"
#include "engine/candidate_tables.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// What the settings windows touch, saved and restored around each test.
struct TouchedState {
  // Each initializer reads the current global value, so constructing the struct takes the
  // snapshot; restore writes every member back.
  UserSettings settings = user_settings();
  int black_stone = current_black_stone_choice(), white_stone = current_white_stone_choice();
  MainWindowState window = main_window_state();
  std::int16_t max = engine_state().joseki_max_match, min = engine_state().joseki_min_match,
               extra = engine_state().joseki_extra_match;
  std::array<std::int16_t, 5> switches = current_switches();

  static std::array<std::int16_t, 5> current_switches() {
    const EngineState& e = engine_state();
    return {e.use_opening_library, e.use_half_game_library, e.use_corner_joseki, e.use_side_patterns,
            e.use_centre_patterns};
  }
  void restore() const {
    user_settings() = settings;
    // The stones go back through the same call the fixture uses to choose them.
    apply_stone_choices(black_stone, white_stone);
    main_window_state() = window;
    EngineState& e = engine_state();
    e.joseki_max_match = max;
    e.joseki_min_match = min;
    e.joseki_extra_match = extra;
    e.use_opening_library = switches[0];
    e.use_half_game_library = switches[1];
    e.use_corner_joseki = switches[2];
    e.use_side_patterns = switches[3];
    e.use_centre_patterns = switches[4];
  }
};

// The text a settings-window control shows.
QString caption_of(QWidget* window, const char* name) {
  // A name matching the window itself gives its title. Otherwise the first child with that name is
  // tried as a group box, a button and then a label. A missing control gives a text naming it, so
  // the comparison fails and shows which control it was.
  if (window->objectName() == QLatin1String(name)) return window->windowTitle();
  QObject* control = window->findChild<QObject*>(name);
  if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  return QString("<missing %1>").arg(name);
}

class SettingsWindowsTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Emplaced here rather than built with the fixture, so the snapshot comes after the base
    // set-up and before this set-up changes the language, settings and stones.
    saved_.emplace();
    main_window.setObjectName("Form_AAA");
    pane = new QTextEdit(&main_window);
    pane->setObjectName("Text_debug");
    set_interface_language(0);
    user_settings() = UserSettings{};
    apply_stone_choices(1, 1);
  }
  void TearDown() override {
    saved_->restore();
    ServicesTest::TearDown();
  }
  template <typename T>
  static T* child(QWidget* w, const char* name) {
    // A missing control becomes a failure that names it, but null is still returned to the caller.
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void click(QWidget* w, const char* name) { child<QAbstractButton>(w, name)->click(); }

  QWidget main_window;
  QTextEdit* pane = nullptr;

 private:
  std::optional<TouchedState> saved_;
};

// ---- The basic settings window ----

TEST_F(SettingsWindowsTest, BasicSettingsOpenShowingTheCurrentValuesAndOkChangesNothing) {
  // Every field differs from its default, so each checked radio button below must come from these
  // values. Start language 1 checks Option_enen, bilingual 0 checks Option_one, move-number mode 2
  // checks Option_kifu_not, and stones 3 and 5 check Option_hei3 and Option_bai5.
  const UserSettings current{1, 0, 0, 2, 0, 14};
  user_settings() = current;
  apply_stone_choices(3, 5);
  set_interface_language(0);  // the start-language option shows the setting, not this

  auto* form = new Form_SET_BASIC(&main_window);
  for (const char* on : {"Option_enen", "Option_one", "Option_notpoen_dsc", "Option_kifu_not", "Option_noSound",
                         "Option_hei3", "Option_bai5"})
    EXPECT_TRUE(child<QRadioButton>(form, on)->isChecked()) << on;
  EXPECT_EQ(child<QComboBox>(form, "Combo_ztdx")->currentText(), "14");
  // The font list offers five sizes, and its text shows the current 14.
  EXPECT_EQ(child<QComboBox>(form, "Combo_ztdx")->count(), 5);

  // OK with nothing touched must leave the settings and stones as they were and show no message.
  click(form, "Command_ok");
  EXPECT_EQ(user_settings(), current);
  EXPECT_EQ(current_black_stone_choice(), 3);
  EXPECT_EQ(current_white_stone_choice(), 5);
  EXPECT_TRUE(messages.shown.empty());
  delete form;
}

TEST_F(SettingsWindowsTest, OptionsTakeEffectWhenClicked) {
  auto* form = new Form_SET_BASIC(&main_window);
  struct Case {
    const char* option;
    std::int16_t UserSettings::*field;
    std::int16_t value;
  };
  // Each click takes effect at once, without OK. Switches are -1 for on and 0 for off, and the
  // move-number mode is 0 for auto, 1 for show and 2 for not shown. The cases alternate, so every
  // click changes the field from its previous value.
  for (const Case& c : {Case{"Option_one", &UserSettings::bilingual_comments, 0},
                        Case{"Option_both", &UserSettings::bilingual_comments, -1},
                        Case{"Option_notpoen_dsc", &UserSettings::show_variation_window, 0},
                        Case{"Option_poen_dsc", &UserSettings::show_variation_window, -1},
                        Case{"Option_kifu_show", &UserSettings::kifu_numbers_mode, 1},
                        Case{"Option_kifu_not", &UserSettings::kifu_numbers_mode, 2},
                        Case{"Option_kifu_auto", &UserSettings::kifu_numbers_mode, 0},
                        Case{"Option_enen", &UserSettings::start_language, 1},
                        Case{"Option_cncn", &UserSettings::start_language, 0},
                        Case{"Option_noSound", &UserSettings::sound_on, 0},
                        Case{"Option_Sound", &UserSettings::sound_on, -1}}) {
    click(form, c.option);
    EXPECT_EQ(user_settings().*c.field, c.value) << c.option;
  }
  delete form;
}

TEST_F(SettingsWindowsTest, OkAppliesTheFontSizeAndTheChosenStones) {
  auto* form = new Form_SET_BASIC(&main_window);
  // The font size comes from the list's edit text. Option numbers count from 1, so Option_hei2 and
  // Option_bai4 pick indexes 1 and 3 of the stone tables.
  child<QComboBox>(form, "Combo_ztdx")->setEditText("16");
  click(form, "Option_hei2");
  click(form, "Option_bai4");
  click(form, "Command_ok");
  EXPECT_EQ(user_settings().comment_font_size, 16);
  EXPECT_EQ(pane->font().pointSize(), 16);
  EXPECT_EQ(main_black_stone(), kBlackStoneChoices[1]);
  EXPECT_EQ(main_white_stone(), kWhiteStoneChoices[3]);
  EXPECT_FALSE(child<QLabel>(form, "Picture_hei6")->pixmap().isNull());
  delete form;
}

TEST_F(SettingsWindowsTest, ABadFontSizeIsRefusedAloneAndNothingIsSaved) {
  auto* form = new Form_SET_BASIC(&main_window);
  // The sound option applies when clicked, before SAVE. The size big is then refused alone with
  // one message quoting it, the size stays 10, and no file is written.
  click(form, "Option_noSound");
  child<QComboBox>(form, "Combo_ztdx")->setEditText("big");
  click(form, "Command_SAVE");
  EXPECT_EQ(user_settings().comment_font_size, 10);
  EXPECT_EQ(user_settings().sound_on, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text().find("big"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder->path() / "setB.dll"));
  delete form;
}

TEST_F(SettingsWindowsTest, SaveWritesTheSettingsFileAndSaysSaved) {
  auto* form = new Form_SET_BASIC(&main_window);
  click(form, "Command_SAVE");
  EXPECT_EQ(messages.last_text(), "Saved!");
  // The file written is exactly settings_file_text of the current settings.
  EXPECT_EQ(test::read_file_bytes(folder->path() / "setB.dll"), settings_file_text(UserSettings{}));

  // A second save with sound off and a three-digit size is read back after a reset to defaults,
  // which shows both reached the file.
  click(form, "Option_noSound");
  child<QComboBox>(form, "Combo_ztdx")->setEditText("100");
  click(form, "Command_SAVE");
  user_settings() = UserSettings{};
  load_settings_file();
  EXPECT_EQ(user_settings().sound_on, 0);
  EXPECT_EQ(user_settings().comment_font_size, 100);
  delete form;
}

TEST_F(SettingsWindowsTest, AFailedSaveShowsWhyAndNotSaved) {
  // A folder in place of the settings file makes the save fail, so the one message shown is the
  // reason and not Saved!.
  std::filesystem::create_directory(folder->path() / "setB.dll");
  auto* form = new Form_SET_BASIC(&main_window);
  click(form, "Command_SAVE");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text(), "Saved!");
  delete form;
}

// Every caption-table row of a settings window, as the window shows it in each language.
void expect_window_rows(QWidget* form, std::int16_t language) {
  // Rows are found by the window's object name. An empty list would let the loop pass while
  // checking nothing, so it is refused first. Each control must show the Chinese column for
  // language 0 and the English one otherwise, passed through frame_title, which turns each run of
  // line breaks into one blank.
  const std::vector<CaptionRow> rows = caption_rows_of(form->objectName().toStdString());
  ASSERT_FALSE(rows.empty());
  for (const CaptionRow& row : rows)
    EXPECT_EQ(caption_of(form, row.control), frame_title(u(language == 0 ? row.chinese : row.english))) << row.control;
}

TEST_F(SettingsWindowsTest, SettingsWindowsLoadWithTheirCaptionsInEitherLanguage) {
  for (std::int16_t language : {0, 1}) {
    SCOPED_TRACE(language);
    // The language is set before each pair of windows is built.
    set_interface_language(language);
    auto* basic = new Form_SET_BASIC(&main_window);
    expect_window_rows(basic, language);
    // Captions without an English form stay in both languages.
    EXPECT_EQ(caption_of(basic, "Frame_IN"), u("When start Orvendel go（当程序启动的时候）"));
    EXPECT_EQ(caption_of(basic, "Command_ok"), "ok");
    EXPECT_EQ(caption_of(basic, "Frame_sound"),
              u(language == 0 ? "When a stone down (当棋子落下的时候)" : "When a stone down"));
    auto* run = new Form_SET_run(&main_window);
    expect_window_rows(run, language);
    // These two keep their Chinese text in both languages.
    EXPECT_EQ(caption_of(run, "Check_bian"), u("使用边定式库"));
    EXPECT_EQ(caption_of(run, "Label_zdpp"), u("最大匹配"));
    delete basic;
    delete run;
  }
}

// ---- The technical settings window ----

TEST_F(SettingsWindowsTest, EachListSetsItsOwnMatchSizeAtOnce) {
  auto* form = new Form_SET_run(&main_window);
  struct Case {
    const char* list;
    int position;
    std::int16_t EngineState::*field;
    std::int16_t value;
  };
  for (const Case& c : {Case{"Combo_zdpp", 2, &EngineState::joseki_max_match, 11},
                        Case{"Combo_zxpp", 0, &EngineState::joseki_min_match, 6},
                        Case{"Combo_fjpp", 2, &EngineState::joseki_extra_match, 3}}) {
    auto* list = child<QComboBox>(form, c.list);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand. Positions map to sizes: for example, position 2 of Combo_zdpp
    // gives 11 and position 0 of Combo_zxpp gives 6.
    list->setCurrentIndex(c.position);
    emit list->activated(c.position);
    EXPECT_EQ(engine_state().*c.field, c.value) << c.list;
    EXPECT_EQ(list->currentText().toInt(), c.value);
  }
  // Setting one list leaves the sizes set by the others in place.
  EXPECT_EQ(engine_state().joseki_max_match, 11);
  EXPECT_EQ(engine_state().joseki_min_match, 6);
  EXPECT_EQ(engine_state().joseki_extra_match, 3);
  form->close();
}

TEST_F(SettingsWindowsTest, UntickingSidePatternsAndOkSwitchesOnlyThemOff) {
  // A QPointer is used because OK deletes the window later, and the pointer must show when that
  // has happened.
  QPointer<Form_SET_run> form = Form_SET_run::show_form(&main_window);
  auto* buju = child<QCheckBox>(form, "Check_buju");
  // The opening-library box opens ticked and disabled.
  EXPECT_TRUE(buju->isChecked());
  EXPECT_FALSE(buju->isEnabled());
  child<QCheckBox>(form, "Check_bian")->setChecked(false);
  click(form, "Command_ok");
  EXPECT_EQ(messages.last_text(), "设置已经生效！");
  // current_switches lists opening, half-game, corner joseki, side patterns and centre patterns in
  // that order. -1 is on, so only the side patterns went off.
  EXPECT_EQ(TouchedState::current_switches(), (std::array<std::int16_t, 5>{-1, -1, -1, 0, -1}));
  // Runs the deferred delete that OK posted.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());  // OK unloads the window

  // Opened again it shows the switch as it is now, and OK straight away keeps it.
  form = Form_SET_run::show_form(&main_window);
  EXPECT_FALSE(child<QCheckBox>(form, "Check_bian")->isChecked());
  EXPECT_TRUE(child<QCheckBox>(form, "Check_jiao")->isChecked());
  click(form, "Command_ok");
  EXPECT_EQ(engine_state().use_side_patterns, 0);
}

TEST_F(SettingsWindowsTest, TechnicalSettingsOpenShowingTheCurrentSizes) {
  EngineState& e = engine_state();
  // Set directly in the engine state, so the lists and the corner box must read them when the
  // window opens.
  e.joseki_max_match = 11;
  e.joseki_min_match = 8;
  e.joseki_extra_match = 1;
  e.use_corner_joseki = 0;
  auto* form = new Form_SET_run(&main_window);
  EXPECT_EQ(child<QComboBox>(form, "Combo_zdpp")->currentText(), "11");
  EXPECT_EQ(child<QComboBox>(form, "Combo_zxpp")->currentText(), "8");
  EXPECT_EQ(child<QComboBox>(form, "Combo_fjpp")->currentText(), "1");
  EXPECT_FALSE(child<QCheckBox>(form, "Check_jiao")->isChecked());
  delete form;
}

TEST_F(SettingsWindowsTest, DefaultThenOkAndTheCloseBoxKeepsTheSwitches) {
  EngineState& e = engine_state();
  e.use_centre_patterns = 0;
  e.joseki_max_match = 9;
  auto* form = new Form_SET_run(&main_window);
  // Default sets the three match sizes to 10, 7 and 2 at once and shows them in the lists.
  click(form, "Command_defalt");
  EXPECT_EQ(e.joseki_max_match, 10);
  EXPECT_EQ(e.joseki_min_match, 7);
  EXPECT_EQ(e.joseki_extra_match, 2);
  EXPECT_EQ(child<QComboBox>(form, "Combo_zdpp")->currentText(), "10");
  EXPECT_EQ(e.use_centre_patterns, 0);  // the switches change only on OK
  // OK is the step that writes the switches from the boxes.
  click(form, "Command_ok");
  EXPECT_EQ(TouchedState::current_switches(), (std::array<std::int16_t, 5>{0, -1, -1, -1, -1}));

  auto* closed = new Form_SET_run(&main_window);
  // A box changed before the close box is dropped, so the corner joseki switch stays on.
  child<QCheckBox>(closed, "Check_jiao")->setChecked(false);
  closed->close();
  EXPECT_EQ(e.use_corner_joseki, -1);
}

}  // namespace
}  // namespace orv
