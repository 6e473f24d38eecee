#pragma once
// One outline item of a PDF document and the models of its kids, read once
// when the model is made. Title, kids and open state are snapshots; the
// write operations change the document and report the new value, but never
// refresh a snapshot. Failures are logged and answer a neutral value; with an
// error list the caller gets the failure too.
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

namespace Brevanteclor {
namespace KOB {
class Errors;
} // namespace KOB
namespace MUZ {
namespace DAL {
class Outline;
} // namespace DAL
} // namespace MUZ

namespace Vyk {
class ConversionPage;
class PDFAction;
class PdfDocument;

class BookmarkItemModel : public QObject {
  Q_OBJECT
public:
  BookmarkItemModel(std::shared_ptr<MUZ::DAL::Outline> outline, PdfDocument* document, QObject* parent);

  // The document's wrapper of the item's action, a child of the document;
  // null without an action or for a kind no wrapper carries out.
  PDFAction* GetAction() const;
  // 0 without a destination or for one into another file.
  quint32 GetDestinationPageNo(KOB::Errors* errors) const;
  // The page the destination names; null without a destination or page.
  std::shared_ptr<ConversionPage> GetDestinationPage() const;
  // A new model of the parent item, a child of this one; empty without one.
  BookmarkItemModel* GetParent() const;
  bool IsItalic(KOB::Errors* errors) const;
  bool IsBold(KOB::Errors* errors) const;
  void SetTitle(const QString& title, KOB::Errors* errors);
  // The item then shows the whole page pageNo (from 1); nothing is written
  // for a page the document does not have.
  void SetDestinationPageNo(quint32 pageNo, KOB::Errors* errors);
  void SetItalic(bool italic, KOB::Errors* errors);
  void SetBold(bool bold, KOB::Errors* errors);
  void SetOpen(bool open, KOB::Errors* errors);
  // A new first kid going to the top left of the page at zoom 1; null on
  // failure. The kids snapshot does not list it.
  BookmarkItemModel* InsertKid(quint32 pageNo, const QString& title, KOB::Errors* errors);

  QString GetTitle() const { return m_title; }
  QVector<BookmarkItemModel*> GetKids() const { return m_kids; }
  bool IsOpen() const { return m_open; }
  PdfDocument* GetDocument() const { return m_document; }

signals:
  void TitleChanged(QString title);
  void DestinationPageNoChanged(quint32 pageNo);
  void ItalicChanged(bool italic);
  void BoldChanged(bool bold);
  void OpenChanged(bool open);

private:
  // The document makes the top-level models with one item budget for the
  // whole outline: a hostile file must not make the tree unbounded.
  friend class PdfDocument;
  static constexpr int kMaxDepth = 256;
  static constexpr int kMaxItems = 100000;
  BookmarkItemModel(std::shared_ptr<MUZ::DAL::Outline> outline, PdfDocument* document, QObject* parent, int depth,
                    int* budget);
  void Read(int depth, int* budget);

  std::shared_ptr<MUZ::DAL::Outline> m_outline;
  PdfDocument* m_document;
  QString m_title;
  QVector<BookmarkItemModel*> m_kids;
  bool m_open = false;
};

} // namespace Vyk
} // namespace Brevanteclor
