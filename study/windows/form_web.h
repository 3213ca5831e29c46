#pragma once
// The help browser Form_WEB ("Orvendel_GO help system"): a full-screen window that shows
// the help pages of the program folder's help/ folder with back, forward, stop, reload and
// home buttons. It shows HTML pages of the program folder only: a web address goes to the
// desktop's browser through the safe opener, any other file to shell_open (which opens
// documents inside the program folder and refuses everything else), and a page that does
// not exist shows a short "page not found" page.

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <string>

class QToolButton;

namespace orv {

// The browser pane WebIE: reads pages as QTextBrowser does, but answers a missing local
// page with a page of its own instead of an empty one.
class HelpBrowserPane final : public QTextBrowser {
  Q_OBJECT
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override;
};

class Form_WEB final : public QWidget {
  Q_OBJECT
 public:
  // Loading the window opens the start page help/index.htm.
  explicit Form_WEB(QWidget* main_window);

  // Shows the loaded window, or loads it when there is none (the first time, or after the
  // user closed it, which drops its history).
  static Form_WEB* show_form(QWidget* main_window);
  // The loaded window; null when there is none.
  static Form_WEB* loaded();

  // Shows `address`, a path or file URL of a page, or a web address. An empty address is
  // answered with "地址不能为空！" and the page stays.
  void gotoweb(const std::string& address);

  void Cmd_goback_Click();
  void Cmd_GoForward_Click();
  void Cmd_Stop_Click();
  void Cmd_Refresh_Click();
  void Cmd_GoHome_Click();

  HelpBrowserPane* browser() const { return WebIE_; }

 private:
  // A link of a page, resolved against the page it is on.
  void follow_link(const QUrl& link);
  void show_target(const QUrl& target);

  HelpBrowserPane* WebIE_ = nullptr;
};

}  // namespace orv
