#pragma once
// A movie.
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Movie : public Annotation {
public:
  typedef std::shared_ptr<Movie> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 18.
  Movie(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
