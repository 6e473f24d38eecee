#include "app/PreviewPanel/PdfBookmarkItemView.h"

#include "app/PreviewPanel/BookmarkItemModel.h"

#include <QTreeWidget>

namespace Brevanteclor {
namespace Vyk {

PdfBookmarkItemView::PdfBookmarkItemView(BookmarkItemModel* model) : m_model(model) {
  setText(0, model->GetTitle());
  setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  CreateKids();
}

PDFAction* PdfBookmarkItemView::GetAction() { return m_model->GetAction(); }

QString PdfBookmarkItemView::GetTitle() { return m_model->GetTitle(); }

quint32 PdfBookmarkItemView::GetDestinationPageNo() {
  if (m_pageNo == 0)
    m_pageNo = m_model->GetDestinationPageNo(nullptr);
  return m_pageNo;
}

bool PdfBookmarkItemView::IsOpen() { return m_model->IsOpen(); }

void PdfBookmarkItemView::SetTitle(const QString& title) { m_model->SetTitle(title, nullptr); }

void PdfBookmarkItemView::SetDestinationPageNo(quint32 pageNo) {
  m_model->SetDestinationPageNo(pageNo, nullptr);
  m_pageNo = m_model->GetDestinationPageNo(nullptr);
}

void PdfBookmarkItemView::SetOpen(bool open) {
  m_model->SetOpen(open, nullptr);
  if (treeWidget())
    setExpanded(open);
}

void PdfBookmarkItemView::SetKidsIcon(const QIcon& icon) {
  for (int i = 0; i < childCount(); ++i) {
    QTreeWidgetItem* kid = child(i);
    kid->setIcon(0, icon);
    if (kid->childCount() > 0)
      if (auto* bookmark = dynamic_cast<BookmarkItem*>(kid))
        bookmark->SetKidsIcon(icon);
  }
}

QTreeWidgetItem* PdfBookmarkItemView::InsertKid(const QString& title, quint32 pageNo) {
  BookmarkItemModel* kid = m_model->InsertKid(pageNo, title, nullptr);
  if (!kid)
    return nullptr;
  auto* item = new PdfBookmarkItemView(kid);
  insertChild(0, item);
  return item;
}

void PdfBookmarkItemView::CreateKids() {
  for (BookmarkItemModel* kid : m_model->GetKids()) {
    if (!kid)
      continue;
    addChild(new PdfBookmarkItemView(kid));
    if (treeWidget())
      setExpanded(true);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
