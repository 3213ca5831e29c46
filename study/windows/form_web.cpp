/*
 * Builds a small help browser: a row of navigation buttons over a QTextBrowser subclass that shows
 * the program's HTML help pages. Links are not followed by the pane itself. They go through
 * follow_link and show_target, which keep only .htm and .html files inside the program folder in
 * the pane. Other local files and other addresses are passed to shell_open. The pane's
 * loadResource replaces a missing local page with a generated bilingual page that names the
 * missing file.
 */
#include "study/windows/form_web.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/caption_table.h"
#include "board/file_helpers.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/services.h"

namespace orv {
namespace {

constexpr CaptionRow kCaptionRows[] = {
    {"Form_WEB", "Form_WEB", "Orvendel_GO help system", "Orvendel_GO help system"},
};
const CaptionRegistration kCaptions{kCaptionRows};

// The navigation buttons show pictures; these are their tool tips.
struct ButtonTip {
  const char* control;
  const char* tip;
};
// Tool tips by button name; tool_tip returns an empty string for a name not listed.
constexpr ButtonTip kButtonTips[] = {
    {"Cmd_goback", "上一页"}, {"Cmd_GoForward", "下一页"}, {"Cmd_Stop", "停止"},
    {"Cmd_Refresh", "刷新"},  {"Cmd_GoHome", "主目录"},
};

constexpr const char* kEmptyAddressMessage = "地址不能为空！";
constexpr const char* kNoEarlierPageMessage = "没有上一页！！";
constexpr const char* kNoLaterPageMessage = "没有下一页！！";

QPointer<Form_WEB>& loaded_form() {
  static QPointer<Form_WEB> form;
  return form;
}

QString tool_tip(const char* control) {
  for (const ButtonTip& b : kButtonTips)
    if (std::string_view(b.control) == control) return QString::fromUtf8(b.tip);
  return {};
}

// Builds the path of a page in the program's help folder, for example help/index.htm.
QString help_page_path(const char* page) {
  return QString::fromStdString(path_text(program_path(std::filesystem::path("help") / page)));
}

bool is_html_page(const QString& path) {
  // The suffix is compared in lower case, so INDEX.HTM counts as a page.
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == "htm" || suffix == "html";
}

// A path of the program, or an address with a scheme ("https:", "file:"). A one-letter
// scheme would be a drive letter, which is a path.
QUrl address_url(const QString& address) {
  static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
  if (scheme.match(address).hasMatch()) return QUrl(address);
  // A relative path is made absolute against the process's working directory.
  return QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
}

QString not_found_page(const QUrl& page) {
  return QString::fromUtf8(
             "<html><head><meta charset=\"utf-8\"></head><body>"
             "<h2>找不到这一页 · Page not found</h2>"
             "<p>这个帮助页不在程序的 help 文件夹里：</p><p>This help page is not in the program's help folder:</p>"
             "<p><tt>%1</tt></p></body></html>")
      .arg(page.toLocalFile().toHtmlEscaped());
}

}  // namespace

QVariant HelpBrowserPane::loadResource(int type, const QUrl& name) {
  // Only page loads are replaced; images and style sheets that are missing go to QTextBrowser's
  // own loading.
  const bool page = type == QTextDocument::HtmlResource || type == QTextDocument::UnknownResource;
  // A missing local page shows the generated page instead of an empty pane.
  if (page && name.isLocalFile() && !QFileInfo::exists(name.toLocalFile())) return not_found_page(name);
  return QTextBrowser::loadResource(type, name);
}

Form_WEB::Form_WEB(QWidget* main_window) : QWidget(main_window, Qt::Window) {
  setObjectName("Form_WEB");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(kCaptionRows[0].chinese));
  if (main_window && !main_window->windowIcon().isNull()) setWindowIcon(main_window->windowIcon());

  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  const auto button = [&](const char* name, QStyle::StandardPixmap picture, void (Form_WEB::*click)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolTip(tool_tip(name));
    b->setIcon(style()->standardIcon(picture));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, click);
    buttons->addWidget(b);
  };
  button("Cmd_goback", QStyle::SP_ArrowBack, &Form_WEB::Cmd_goback_Click);
  button("Cmd_GoForward", QStyle::SP_ArrowForward, &Form_WEB::Cmd_GoForward_Click);
  button("Cmd_Stop", QStyle::SP_BrowserStop, &Form_WEB::Cmd_Stop_Click);
  button("Cmd_Refresh", QStyle::SP_BrowserReload, &Form_WEB::Cmd_Refresh_Click);
  button("Cmd_GoHome", QStyle::SP_DirHomeIcon, &Form_WEB::Cmd_GoHome_Click);
  buttons->addStretch();
  layout->addLayout(buttons);

  WebIE_ = new HelpBrowserPane(this);
  WebIE_->setObjectName("WebIE");
  // Every link comes through follow_link, so that nothing leaves the help folder unchecked.
  WebIE_->setOpenLinks(false);
  WebIE_->setOpenExternalLinks(false);
  connect(WebIE_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    run_guarded([&] { follow_link(link); });
  });
  layout->addWidget(WebIE_, 1);

  // The window fills the available area of the main window's screen, or of the primary screen when
  // there is no main window.
  if (const QScreen* screen = main_window ? main_window->screen() : QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry());

  // The first page shown is index.htm, while the home button goes to help.htm.
  run_guarded([&] { show_target(address_url(help_page_path("index.htm"))); });
}

Form_WEB* Form_WEB::show_form(QWidget* main_window) {
  QPointer<Form_WEB>& form = loaded_form();
  if (!form) form = new Form_WEB(main_window);
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

Form_WEB* Form_WEB::loaded() { return loaded_form(); }

void Form_WEB::gotoweb(const std::string& address) {
  run_guarded([&] {
    // An empty address shows a message and leaves the current page as it is.
    if (address.empty()) {
      show_message(kEmptyAddressMessage);
      return;
    }
    show_target(address_url(QString::fromStdString(address)));
  });
}

// Relative links resolve against the shown page: "a.htm" clicked on …/help/index.htm becomes
// …/help/a.htm.
void Form_WEB::follow_link(const QUrl& link) { show_target(WebIE_->source().resolved(link)); }

void Form_WEB::show_target(const QUrl& target) {
  if (target.isLocalFile()) {
    const QString path = target.toLocalFile();
    // A local file stays in the pane only if it is an HTML page inside the program folder; any
    // other local file goes to shell_open.
    if (is_html_page(path) && inside_program_folder(text_path(path.toStdString()))) {
      WebIE_->setSource(target);
      return;
    }
    shell_open(path.toStdString());
    return;
  }
  // Web addresses open in the desktop's browser; shell_open refuses any other scheme.
  shell_open(target.toString().toStdString());
}

void Form_WEB::Cmd_goback_Click() {
  run_guarded([&] {
    // With no earlier page in the history, a message is shown instead.
    if (!WebIE_->isBackwardAvailable()) {
      show_message(kNoEarlierPageMessage);
      return;
    }
    WebIE_->backward();
  });
}

void Form_WEB::Cmd_GoForward_Click() {
  run_guarded([&] {
    if (!WebIE_->isForwardAvailable()) {
      show_message(kNoLaterPageMessage);
      return;
    }
    WebIE_->forward();
  });
}

// Pages are read whole when they are shown, so there is never a load to stop.
void Form_WEB::Cmd_Stop_Click() {}

void Form_WEB::Cmd_Refresh_Click() {
  try {
    // reload goes through loadResource again, so a page deleted since it was shown comes back as
    // the not-found page.
    WebIE_->reload();
  } catch (...) {
    // A page that cannot be read again stays as it was shown.
  }
}

void Form_WEB::Cmd_GoHome_Click() { gotoweb(help_page_path("help.htm").toStdString()); }

}  // namespace orv
