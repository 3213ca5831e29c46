/*
 * Implements the program's service interfaces on Qt: message boxes, file dialogs, sound,
 * clipboard, URL opening and event pumping. QtServices owns one instance of each in Parts and
 * registers their addresses in the global services() table while it lives. The destructor restores
 * the silent services before those instances are destroyed. Dialogs take a parent widget held
 * through QPointer, so a deleted parent leaves later dialogs without one.
 */
#include "common/windows/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>

#if ORV_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif

#include "common/services.h"

namespace orv {
namespace {

// The program's strings hold UTF-8; the explicit length also carries embedded zero bytes across.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string s(const QString& text) { return text.toUtf8().toStdString(); }

// Dialog filters are written as pairs "description|pattern;pattern|..."; the Qt dialog
// takes "description (pattern pattern);;...". A filter without "|" is already Qt's.
QString qt_filter(const std::string& filter) {
  // "Records|*.sgf;*.ngf|All|*.*" becomes "Records (*.sgf *.ngf);;All (*.*)".
  const QStringList parts = q(filter).split(u'|');
  if (parts.size() < 2) return q(filter);
  QStringList out;
  // The i + 1 bound drops a trailing description that has no pattern after it.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i] + " (" + parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ') + ")";
  return out.join(";;");
}

QMessageBox::Icon qt_icon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::warning: return QMessageBox::Warning;
    case MessageIcon::error: return QMessageBox::Critical;
    // none falls out of the switch to the NoIcon return below.
    case MessageIcon::none: break;
  }
  return QMessageBox::NoIcon;
}

class QtMessages final : public MessageService {
 public:
  explicit QtMessages(QWidget* parent) : parent_(parent) {}
  void show(const std::string& title, const std::string& text) override {
    show_with_icon(title, text, MessageIcon::none);
  }
  void show_with_icon(const std::string& title, const std::string& text, MessageIcon icon) override {
    QMessageBox box(qt_icon(icon), q(title), q(text), QMessageBox::Ok, parent_);
    // exec is modal and blocks here until the box is dismissed.
    box.exec();
  }
  bool ask_yes_no(const std::string& title, const std::string& text) override {
    QMessageBox box(QMessageBox::NoIcon, q(title), q(text), QMessageBox::Yes | QMessageBox::No, parent_);
    // Any result other than Yes reads as false.
    return box.exec() == QMessageBox::Yes;
  }
  std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                   const std::string& default_text) override {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, q(title), q(prompt), QLineEdit::Normal, q(default_text), &ok);
    // A cancelled dialog gives nullopt, which stays distinct from an accepted empty text.
    if (!ok) return std::nullopt;
    return s(text);
  }

 private:
  // QPointer becomes null if the parent widget is deleted, so later boxes open without a parent
  // instead of referring to a destroyed one.
  QPointer<QWidget> parent_;
};

class QtFileDialogs final : public FileDialogService {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> open_file(const FileDialogRequest& r) override {
    return run(r, QFileDialog::AcceptOpen);
  }
  std::optional<std::string> save_file(const FileDialogRequest& r) override {
    return run(r, QFileDialog::AcceptSave);
  }

 private:
  std::optional<std::string> run(const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent_, q(r.title), q(r.start_folder), qt_filter(r.filter));
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // Qt appends this suffix when the chosen name has none.
    if (!r.default_extension.empty()) dialog.setDefaultSuffix(q(r.default_extension));
    if (!r.file_name.empty()) dialog.selectFile(q(r.file_name));
    // A rejected dialog or an empty selection gives nullopt; otherwise only the first selected
    // path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return s(dialog.selectedFiles().first());
  }
  QPointer<QWidget> parent_;
};

class QtSound final : public SoundService {
 public:
  bool play_file(const std::string& path) override {
#if ORV_HAVE_MULTIMEDIA
    // Created on the first play, so a run that never plays a sound builds no QSoundEffect.
    if (!effect_) effect_ = std::make_unique<QSoundEffect>();
    const QUrl url = QUrl::fromLocalFile(q(path));
    // The source is set only when it changes, so repeated clicks do not reload the same file.
    if (effect_->source() != url) effect_->setSource(url);
    // Only the Error status reports false to the caller.
    if (effect_->status() == QSoundEffect::Error) return false;
    effect_->play();
    return true;
#else
    (void)path;
    // Without multimedia support nothing plays, and every call reports false.
    return false;
#endif
  }
  bool is_playing() const override {
#if ORV_HAVE_MULTIMEDIA
    // False before the first play, while no effect exists yet.
    return effect_ && effect_->isPlaying();
#else
    return false;
#endif
  }
  void beep() override { QApplication::beep(); }

 private:
#if ORV_HAVE_MULTIMEDIA
  std::unique_ptr<QSoundEffect> effect_;
#endif
};

class QtClipboard final : public ClipboardService {
 public:
  void set_text(const std::string& text) override { QGuiApplication::clipboard()->setText(q(text)); }
  std::string text() const override { return s(QGuiApplication::clipboard()->text()); }
};

class QtOpener final : public UrlOpener {
 public:
  void open(const std::string& url) override { QDesktopServices::openUrl(QUrl(q(url))); }
};

class QtEvents final : public EventPump {
 public:
  void process_events() override { QCoreApplication::processEvents(); }
};

}  // namespace

struct QtServices::Parts {
  // Only the message and dialog services need the parent widget.
  explicit Parts(QWidget* parent) : messages(parent), dialogs(parent) {}
  QtMessages messages;
  QtFileDialogs dialogs;
  QtSound sound;
  QtClipboard clipboard;
  QtOpener opener;
  QtEvents events;
};

// The registered pointers point into parts_, so they stay valid only as long as this object lives.
QtServices::QtServices(QWidget* parent) : parts_(std::make_unique<Parts>(parent)) {
  Services& sv = services();
  sv.messages = &parts_->messages;
  sv.file_dialogs = &parts_->dialogs;
  sv.sound = &parts_->sound;
  sv.clipboard = &parts_->clipboard;
  sv.url_opener = &parts_->opener;
  sv.events = &parts_->events;
}

QtServices::~QtServices() {
  // Put the silent services back before the Qt objects go, so that nothing reached through
  // services() after this point touches a destroyed sound effect or clipboard.
  reset_services();
}

}  // namespace orv
