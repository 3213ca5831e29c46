#pragma once
// The main window.

#include <QMainWindow>

namespace orv {

class Form_AAA : public QMainWindow {
  Q_OBJECT

 public:
  explicit Form_AAA(bool english, QWidget* parent = nullptr);
};

}  // namespace orv
