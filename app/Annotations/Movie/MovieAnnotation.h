#pragma once
// A movie annotation: an area that carries a movie. The program plays no
// movie; the model writes the movie file out and embeds a new one.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Movie;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class MovieAnnotation : public Annotation {
public:
  MovieAnnotation(const std::shared_ptr<MUZ::DAL::Movie>& annotation, PdfDocument* document,
                  const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_MOVIE; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  // Writes the movie file to path (a new file only); failures are logged.
  void Export(const QString& path);
  // Embeds the file at path as the movie; failures are logged.
  void SetFile(const QString& path);

private:
  std::shared_ptr<MUZ::DAL::Movie> m_movie;
};
typedef std::shared_ptr<MovieAnnotation> MovieAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
