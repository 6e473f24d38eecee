#pragma once
// The tree item of one bookmark model; building it builds the items of the
// model's whole subtree.
#include "app/PreviewPanel/BookmarkItem.h"

namespace Brevanteclor {
namespace Vyk {

class BookmarkItemModel;

class PdfBookmarkItemView : public BookmarkItem {
public:
  PdfBookmarkItemView(BookmarkItemModel* model);

  PDFAction* GetAction() override;
  QString GetTitle() override;
  quint32 GetDestinationPageNo() override;
  bool IsOpen() override;
  void SetTitle(const QString& title) override;
  void SetDestinationPageNo(quint32 pageNo) override;
  void SetOpen(bool open) override;
  void SetKidsIcon(const QIcon& icon) override;
  QTreeWidgetItem* InsertKid(const QString& title, quint32 pageNo) override;
  void CreateKids() override;

private:
  BookmarkItemModel* m_model;
  quint32 m_pageNo = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
