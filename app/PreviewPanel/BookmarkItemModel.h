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
class Action;
class Outline;
} // namespace DAL
} // namespace MUZ

namespace Vyk {
class PdfDocument;

class BookmarkItemModel : public QObject {
  Q_OBJECT
public:
  // Outlines deeper than this, or with more items in all, are cut there: a
  // hostile file must not make the tree unbounded.
  static constexpr int kMaxDepth = 256;
  static constexpr int kMaxItems = 100000;

  BookmarkItemModel(std::shared_ptr<MUZ::DAL::Outline> outline, PdfDocument* document, QObject* parent);
  ~BookmarkItemModel() override;

  // The top-level models of the document's outline, parented to the document.
  static QVector<BookmarkItemModel*> ReadTopLevel(PdfDocument* document);

  // The library action; null without one.
  std::shared_ptr<MUZ::DAL::Action> GetAction() const;
  // 0 without a destination or for one into another file.
  quint32 GetDestinationPageNo(KOB::Errors* errors = nullptr) const;
  bool IsItalic(KOB::Errors* errors = nullptr) const;
  bool IsBold(KOB::Errors* errors = nullptr) const;
  void SetTitle(const QString& title, KOB::Errors* errors = nullptr);
  // The item then shows the whole page pageNo (from 1); nothing is written
  // for a page the document does not have.
  void SetDestinationPageNo(quint32 pageNo, KOB::Errors* errors = nullptr);
  void SetItalic(bool italic, KOB::Errors* errors = nullptr);
  void SetBold(bool bold, KOB::Errors* errors = nullptr);
  void SetOpen(bool open, KOB::Errors* errors = nullptr);
  // A new first kid going to the top left of the page at zoom 1; null on
  // failure. The kids snapshot does not list it.
  BookmarkItemModel* InsertKid(quint32 pageNo, const QString& title, KOB::Errors* errors = nullptr);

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
