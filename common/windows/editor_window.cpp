/*
 * Converts comment line breaks between stored CR LF and box LF, and settles a close event by the
 * window's answer.
 */
#include "common/windows/editor_window.h"

#include <QCloseEvent>

#include "common/handler_guard.h"

namespace orv {

QString comment_to_box(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }

std::string comment_from_box(const QString& text) {
  QString lines = text;
  return lines.replace("\n", "\r\n").toStdString();
}

void close_if(QCloseEvent* event, const std::function<bool()>& may_close) {
  // Starts true, so an exception inside the guard lets the window close.
  bool close = true;
  run_guarded([&] { close = may_close(); });
  if (close)
    event->accept();
  else
    event->ignore();
}

}  // namespace orv
