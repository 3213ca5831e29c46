#pragma once
// A fixture for the windows that work on a folder: it keeps the program's current folder
// and puts it back afterwards, and finds the window's controls by their layout names.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <string>

#include "common/current_folder.h"
#include "common/interface_language.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

template <typename Form>
class FolderWindowTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    previous_folder = current_folder();
  }
  void TearDown() override {
    window.reset();
    set_current_folder(previous_folder);
    set_interface_language(kChinese);
    ServicesTest::TearDown();
  }

  template <typename T>
  T* control(const char* name) const {
    T* found = window->template findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::string text(const char* box) const { return control<QLineEdit>(box)->text().toStdString(); }
  void set_text(const char* box, const std::string& text) {
    control<QLineEdit>(box)->setText(QString::fromStdString(text));
  }

  std::filesystem::path previous_folder;
  std::unique_ptr<Form> window;
};

}  // namespace orv::test
