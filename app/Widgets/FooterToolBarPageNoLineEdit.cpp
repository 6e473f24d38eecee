#include "app/Widgets/FooterToolBarPageNoLineEdit.h"

#include "app/Views/MainDocView.h"
#include "app/Widgets/ThemeStyle.h"

#include <QIntValidator>

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::PageNoLineEdit::PageNoLineEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QIntValidator(0, 2147483647, this));
  connect(this, &QLineEdit::returnPressed, this, &PageNoLineEdit::OnReturnPressed);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedHeight(UIScaled(22));
  SetUITheme(GetCurrentUITheme());
}

void FooterToolBar::PageNoLineEdit::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QLineEdit{\tborder: %2px solid " + RoleColor(theme, 26) + ";\tborder-radius: %2px;" +
                        "\tbackground-color: " + RoleColor(theme, 10) + ";\tfont-size: %1px;\tcolor: " +
                        RoleColor(theme, 13) + ";}QLineEdit:disabled{\tborder: %2px solid " + RoleColor(theme, 26) +
                        ";\tborder-radius: %2px;\tbackground-color: " + RoleColor(theme, 25) +
                        ";\tfont-size: %1px;\tcolor: " + RoleColor(theme, 14) + ";}")
                    .arg(UIScaled(11))
                    .arg(UIScaled(1)));
  update();
}

quint32 FooterToolBar::PageNoLineEdit::ParsePageNo(const QString& text) {
  bool ok = false;
  const qulonglong number = text.toULongLong(&ok, 10);
  return ok && number <= 4294967295ULL ? quint32(number) : 0;
}

void FooterToolBar::PageNoLineEdit::SetPageNo(quint32 pageNo) { setText(QString::number(pageNo)); }

void FooterToolBar::PageNoLineEdit::OnReturnPressed() {
  const quint32 pageNo = ParsePageNo(text());
  // The view ignores a number that is no page of it; the typed text stays
  // until the view reports its next page.
  emit PageNoChanged(pageNo);
}

void FooterToolBar::PageNoLineEdit::SetMainDocView(MainDocView* view) {
  if (m_view) {
    disconnect(this, &PageNoLineEdit::PageNoChanged, m_view, &MainDocView::GoToPage);
    disconnect(m_view, &MainDocView::CurrentPageNoChanged, this, &PageNoLineEdit::SetPageNo);
  }
  m_view = view;
  if (!view) {
    setText(QString());
    return;
  }
  connect(this, &PageNoLineEdit::PageNoChanged, view, &MainDocView::GoToPage);
  connect(view, &MainDocView::CurrentPageNoChanged, this, &PageNoLineEdit::SetPageNo);
  SetPageNo(quint32(std::max(0, view->GetCurrentPageNo())));
}

} // namespace Vyk
} // namespace Brevanteclor
