#include "app/Widgets/ScrollBar.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace Brevanteclor {
namespace Vyk {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  SetUITheme(GetCurrentUITheme());
}

void ScrollBar::PutInPopupOf(QComboBox* box) {
  QAbstractItemView* list = box->view();
  if (!qobject_cast<ScrollBar*>(list->verticalScrollBar()))
    list->setVerticalScrollBar(new ScrollBar(Qt::Vertical, list));
}

namespace {
QString Role(UITheme theme, ThemeColorRole role) { return ColorToStyleSheet(GetThemeColor(theme, role)); }

// The arrow rules of one direction; none when the artwork is missing.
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
  for (const auto& s : states) {
    const QString image = GetShippedThemedImagePath(theme, s.state, path);
    if (!image.isEmpty())
      rules += selector + s.pseudo + "{\timage: url(" + image + ");}";
  }
  return rules;
}
} // namespace

void ScrollBar::SetUITheme(UITheme theme) {
  const int thick = UIScaled(16);
  const int border = UIScaled(4);
  const int handleMin = UIScaled(20);
  QString sheet;
  if (orientation() == Qt::Horizontal) {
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
  setStyleSheet(sheet);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
