#pragma once
// A movie annotation: an area that carries a movie. The program plays no
// movie; the model writes the movie file out and embeds a new one.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

class MovieAnnotation : public Annotation {
public:
  using Annotation::Annotation;
  AnnotationType GetType() const override { return ANNOTATION_MOVIE; }
  // Writes the movie file to path (a new file only); failures are logged.
  void Export(const QString& path) const;
  // Embeds the file at path as the movie; failures are logged.
  void SetFile(const QString& path);
};
typedef std::shared_ptr<MovieAnnotation> MovieAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
