#pragma once
// Which of a few indirect objects nothing else in a document refers to, so
// that removing a feature (an attachment, an embedded file) can delete its
// objects and leave no unreferenced bytes in the next full save, while an
// object still used elsewhere (a file specification also named by an
// annotation) stays.
#include "pdf/cos/ObjID.h"

#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Document;
} // namespace ADP

namespace DAL {

// The candidates that no object outside the unreferenced ones (and neither
// the trailer's root nor information dictionary) refers to. Scans the current
// form of every object once; an object that cannot be read counts as
// referring to every candidate, so that nothing is deleted on doubt.
std::set<COS::ObjNo> FindUnreferenced(const ADP::Document& document, const std::set<COS::ObjNo>& candidates);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
