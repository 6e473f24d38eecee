#pragma once
// A media clip of a rendition, over the library's clip.
#include <QObject>
#include <QString>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class MediaClip;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class PdfDocument;

class MediaClip : public QObject {
  Q_OBJECT
public:
  enum { Clip = 0, Data = 1, Section = 2 };
  MediaClip(std::shared_ptr<MUZ::DAL::MediaClip> clip, PdfDocument* document, QObject* parent);
  virtual int GetType() const { return Clip; }
  QString GetName() const;

protected:
  PdfDocument* m_document;
  std::shared_ptr<MUZ::DAL::MediaClip> m_clip;
};

} // namespace Vyk
} // namespace Brevanteclor
