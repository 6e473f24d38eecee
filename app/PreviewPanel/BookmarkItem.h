#pragma once
// A bookmark as the bookmarks tree shows it.
#include <QIcon>
#include <QString>
#include <QTreeWidgetItem>

namespace Brevanteclor {
namespace Vyk {

class PDFAction;

class BookmarkItem : public QTreeWidgetItem {
public:
  BookmarkItem() : QTreeWidgetItem(0) {}
  virtual PDFAction* GetAction() = 0;
  virtual QString GetTitle() = 0;
  virtual quint32 GetDestinationPageNo() = 0;
  virtual bool IsOpen() = 0;
  virtual void SetTitle(const QString& title) = 0;
  virtual void SetDestinationPageNo(quint32 pageNo) = 0;
  virtual void SetOpen(bool open) = 0;
  virtual void SetKidsIcon(const QIcon& icon) = 0;
  virtual QTreeWidgetItem* InsertKid(const QString& title, quint32 pageNo) = 0;
  virtual void CreateKids() = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
