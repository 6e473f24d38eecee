#include "app/Widgets/FooterToolBarPageCountLabel.h"

#include "app/Views/MainDocView.h"

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::PageCountLabel::PageCountLabel(QWidget* parent) : Label(QString(), parent) {}

void FooterToolBar::PageCountLabel::SetMainDocView(MainDocView* view) {
  if (m_view)
    disconnect(m_view, &MainDocView::PageCountChanged, this, &PageCountLabel::OnPageCountChanged);
  m_view = view;
  if (!view) {
    setText(QString());
    return;
  }
  connect(view, &MainDocView::PageCountChanged, this, &PageCountLabel::OnPageCountChanged);
  OnPageCountChanged(quint32(std::max(0, view->GetPageItemsCount())));
}

void FooterToolBar::PageCountLabel::OnPageCountChanged(quint32 pageCount) {
  setText(QString("%1").arg(pageCount));
}

} // namespace Vyk
} // namespace Brevanteclor
