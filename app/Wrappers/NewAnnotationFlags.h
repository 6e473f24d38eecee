#pragma once
// The /F an annotation made in the window starts with. Without Print the
// user's work would never reach paper, here or in any other reader; notes and
// attachment pins also keep their icon size and stay upright, as readers make
// them. Annotations read from a file are never passed here: they keep theirs.
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Annotation;
}
} // namespace MUZ
namespace Vyk {

class NewAnnotationFlags {
public:
  // Adds the bits to what the library set; the caller holds the document's lock.
  static void Apply(MUZ::DAL::Annotation& annotation);
};

} // namespace Vyk
} // namespace Brevanteclor
