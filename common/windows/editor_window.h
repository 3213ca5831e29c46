#pragma once
// What the editor windows (the record editor, the designers) share about their comment
// boxes and their close question.

#include <QString>
#include <functional>
#include <string>

class QCloseEvent;

namespace orv {

// Comments keep CR LF as records and libraries store them; a text box shows plain line
// breaks.
QString comment_to_box(const std::string& text);
std::string comment_from_box(const QString& text);

// Accepts or ignores the close by the window's answer, asked inside the handler guard (an
// error there lets the window close).
void close_if(QCloseEvent* event, const std::function<bool()>& may_close);

}  // namespace orv
