#pragma once
// A rendition of a document's media (what a rendition action plays), over the
// library's rendition. Made new by each call that hands one out, as a Qt
// child of its maker. Failures are logged and give empty results.
#include <QObject>
#include <QString>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Rendition;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class PdfDocument;

class Rendition : public QObject {
  Q_OBJECT
public:
  enum { Media = 1, Selector = 2 };
  Rendition(std::shared_ptr<MUZ::DAL::Rendition> rendition, PdfDocument* document, QObject* parent);
  virtual int GetType() const = 0;
  QString GetName() const;

protected:
  PdfDocument* m_document;
  std::shared_ptr<MUZ::DAL::Rendition> m_rendition;
};

} // namespace Vyk
} // namespace Brevanteclor
