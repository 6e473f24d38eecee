#include "app/Widgets/ScrollBar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  SetUITheme(GetCurrentUITheme());
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent, Unstyled) : QScrollBar(orientation, parent) {}

ScrollBar* ScrollBar::PutIn(QAbstractScrollArea* area, Qt::Orientation orientation) {
  auto* bar = new ScrollBar(orientation, area, Unstyled());
  if (orientation == Qt::Horizontal)
    area->setHorizontalScrollBar(bar);
  else
    area->setVerticalScrollBar(bar);
  bar->SetUITheme(GetCurrentUITheme());
  return bar;
}

void ScrollBar::PutInPopupOf(QComboBox* box) {
  QAbstractItemView* list = box->view();
  if (!qobject_cast<ScrollBar*>(list->verticalScrollBar()))
    PutIn(list, Qt::Vertical);
}

namespace {
QString Role(UITheme theme, ThemeColorRole role) { return ColorToStyleSheet(GetThemeColor(theme, role)); }

// The arrow rules of one direction, one per state.
QString ArrowRules(UITheme theme, const QString& selector, const QString& direction) {
  const QString path = ":/Images/ScrollBar/" + direction + "." + GetImageFileSuffix();
  const struct {
    const char* pseudo;
    ImageState state;
  } states[] = {{"", ImageState::Normal},
                {"::hover", ImageState::Hover},
                {"::pressed", ImageState::Pressed},
                {"::disabled", ImageState::Disabled}};
  QString rules;
  // Only the drawings ship: a bitmap form asked for is answered by its drawing.
  for (const auto& s : states)
    rules += selector + s.pseudo + "{\timage: url(" + GetThemedImagePath(theme, s.state, path) + ");}";
  return rules;
}
// The sheet of every bar of one orientation under one theme.
QString BuildSheet(UITheme theme, Qt::Orientation orientation) {
  const int thick = UIScaled(16);
  const int border = UIScaled(4);
  const int handleMin = UIScaled(20);
  QString sheet;
  if (orientation == Qt::Horizontal) {
    sheet = QString("QScrollBar::horizontal{\tborder: 0px;\tbackground: %1;\theight: %2px;\tmargin: 0 %2px 0 %2px;}"
                    "QScrollBar::handle:horizontal{\tbackground: %3;\tborder-top: %4px solid %5;\tborder-bottom: "
                    "%4px solid %5;\tborder-left: 0px;\tborder-right: 0px;\tmin-width: %6px;}"
                    "QScrollBar::handle:horizontal:hover{\tbackground: %7;\tborder-top: %4px solid %5;\t"
                    "border-bottom: %4px solid %5;\tborder-left: 0px;\tborder-right: 0px;}"
                    "QScrollBar::add-line:horizontal{\tborder: 0px;\tbackground: %1;\twidth: %2px;\t"
                    "subcontrol-position: right;\tsubcontrol-origin: margin;}"
                    "QScrollBar::sub-line:horizontal{\tborder: 0px;\tbackground: %1;\twidth: %2px;\t"
                    "subcontrol-position: left;\tsubcontrol-origin: margin;}")
                .arg(Role(theme, 27))
                .arg(thick)
                .arg(Role(theme, 28))
                .arg(border)
                .arg(Role(theme, 30))
                .arg(handleMin)
                .arg(Role(theme, 29));
    sheet += ArrowRules(theme, "QScrollBar::left-arrow:horizontal", "Left");
    sheet += ArrowRules(theme, "QScrollBar::right-arrow:horizontal", "Right");
    sheet += "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal{\tbackground: none;}";
  } else {
    sheet = QString("QScrollBar::vertical{\tborder: 0px;\tbackground: %1;\twidth: %2px;\tmargin: %2px 0 %2px 0;}"
                    "QScrollBar::handle:vertical{\tbackground: %3;\tborder-left: %4px solid %5;\tborder-right: "
                    "%4px solid %5;\tborder-top: 0px;\tborder-bottom: 0px;\tmin-height: %6px;}"
                    "QScrollBar::handle:vertical:hover{\tbackground: %7;\tborder-left: %4px solid %5;\t"
                    "border-right: %4px solid %5;\tborder-top: 0px;\tborder-bottom: 0px;}"
                    "QScrollBar::add-line:vertical{\tborder: 0px;\tbackground: %1;\theight: %2px;\t"
                    "subcontrol-position: bottom;\tsubcontrol-origin: margin;}"
                    "QScrollBar::sub-line:vertical{\tborder: 0px;\tbackground: %1;\theight: %2px;\t"
                    "subcontrol-position: top;\tsubcontrol-origin: margin;}")
                .arg(Role(theme, 27))
                .arg(thick)
                .arg(Role(theme, 28))
                .arg(border)
                .arg(Role(theme, 30))
                .arg(handleMin)
                .arg(Role(theme, 29));
    sheet += ArrowRules(theme, "QScrollBar::up-arrow:vertical", "Up");
    sheet += ArrowRules(theme, "QScrollBar::down-arrow:vertical", "Down");
    sheet += "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{\tbackground: none;}";
  }
  return sheet;
}
} // namespace

void ScrollBar::SetUITheme(UITheme theme) {
  // Every bar of an orientation has the same sheet, and making it looks for
  // the arrows' artwork on disk: it is made once per theme. The scale is
  // part of the key: it sets the sizes in it.
  struct Made {
    UITheme theme;
    Qt::Orientation orientation;
    int thick;
    QString sheet;
  };
  static std::vector<Made> made;
  const int thick = UIScaled(16);
  const Qt::Orientation along = orientation();
  auto found = std::find_if(made.begin(), made.end(), [&](const Made& m) {
    return m.theme == theme && m.orientation == along && m.thick == thick;
  });
  if (found == made.end()) {
    made.push_back(Made{theme, along, thick, BuildSheet(theme, along)});
    found = made.end() - 1;
  }
  setStyleSheet(found->sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
