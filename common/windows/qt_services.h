#pragma once
// The Qt implementations of the desktop seams, installed by the programs at start-up.

class QWidget;

namespace orv {

// Installs message boxes, file dialogs, sound, clipboard, page opening and the event pump.
// `parent` owns the dialogs (may be null). The trace pane is installed by the main window.
void install_qt_services(QWidget* parent);

}  // namespace orv
