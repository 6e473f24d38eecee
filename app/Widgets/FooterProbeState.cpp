#include "app/Widgets/FooterProbeState.h"

#include "app/Common/TestProbe.h"
#include "app/Widgets/FooterToolBar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

namespace Brevanteclor {
namespace Vyk {

namespace {

// The controls a test finds by name: the page buttons and the page field,
// the rotations, the zoom steps and box, the layouts, the search box with
// its buttons, and the theme button.
const char* const kControls[] = {"first",      "previous",
                                 "page",       "next",
                                 "last",       "rotateCW",
                                 "rotateCCW",  "zoomIn",
                                 "zoomOut",    "zoom",
                                 "singlePage", "singlePageContinuous",
                                 "twoPage",    "twoPageContinuous",
                                 "SearchBox",  "searchNext",
                                 "wholeWords", "caseSensitive",
                                 "theme"};

QLineEdit* BoxOf(QWidget* control) {
  auto* box = qobject_cast<QLineEdit*>(control);
  return box ? box : control->findChild<QLineEdit*>();
}

} // namespace

void FooterProbeState::Watch(FooterToolBar* bar) {
  if (!bar)
    return;
  for (QLineEdit* box : bar->findChildren<QLineEdit*>())
    QObject::connect(box, &QLineEdit::textChanged, bar, []() { TestProbe::StateChanged(); });
}

void FooterProbeState::Describe(const FooterToolBar* bar, QJsonObject& controls) {
  if (!bar)
    return;
  QJsonObject texts;
  for (const char* name : kControls) {
    QWidget* control = bar->findChild<QWidget*>(name);
    if (!control || !control->isVisible())
      continue;
    const QPoint at = control->mapToGlobal(QPoint(0, 0));
    controls.insert(name, QJsonArray{at.x(), at.y(), control->width(), control->height(), control->isEnabled()});
    if (QLineEdit* box = BoxOf(control))
      texts.insert(name, box->text());
  }
  if (auto* count = bar->findChild<QLabel*>("pageCount"))
    texts.insert("pageCount", count->text());
  controls.insert("texts", texts);
}

} // namespace Vyk
} // namespace Brevanteclor
