#pragma once
// Looks at a laid-out window as its user would: the captions that its controls cut short
// (a caption wider or taller than its control at the control's own font), and the visible
// controls that cover a sibling by more than a pixel's seam.

#include <string>
#include <vector>

class QRect;
class QWidget;

namespace orv::test {

// One line per fault, naming the control(s) by object name or caption.
std::vector<std::string> captions_cut_short(const QWidget& window);
std::vector<std::string> covered_controls(const QWidget& window);
// Controls that reach past the bottom or right edge of their parent (a panel inside a
// scroll area may reach past the area).
std::vector<std::string> controls_past_their_parent(const QWidget& window);
// A panel that scrolls inside a scroll area shown at `place` in its window (the area may
// be a scroll bar wider), the panel as wide as the place and holding its controls whole:
// one line per way it falls short.
std::vector<std::string> scrolled_panel_faults(const QWidget& panel, const QRect& place);

}  // namespace orv::test
