/*
 * Takes one typed object, finds its class at run time and shows a TypedWalker the typed pointers
 * it holds. WalkAnyTypedMembers picks the branch. Typed dictionaries are walked by the rows of
 * their key table, the other known classes by a function here that names their members. Non-empty
 * pointers go through WalkPointer to the walker's Reach, together with the operations for their
 * class. Nothing here descends by itself: the walker does so by calling the walk operation from
 * Reach, so stopping at objects it has already met is also its task.
 */
#include "pdf/adp/TypedWalker.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/Array_HideTargets.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_ApplicationData.h"
#include "pdf/adp/Dictionary_CollectionField.h"
#include "pdf/adp/Dictionary_CollectionSchema.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_PagePiece.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Halftone.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyTable.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Shading.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedDictionary.h"

#include <boost/core/demangle.hpp>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

std::string TypedClassName(const std::type_info& type) {
  std::string name = boost::core::demangle(type.name());
  // Drop every namespace qualification, also inside template arguments, so
  // that the names read as the classes are written in the code.
  static const std::string prefixes[] = {"Brevanteclor::MUZ::ADP::Memory::", "Brevanteclor::MUZ::ADP::"};
  // The longer prefix must go first: removing the shorter one first would leave a stray "Memory::"
  // behind. Each search resumes where the last erase happened, because the following text has
  // moved there. For "Brevanteclor::MUZ::ADP::Array<Brevanteclor::MUZ::ADP::Name>" the hits are at
  // 0 and then at 6, which leaves "Array<Name>".
  for (const std::string& prefix : prefixes)
    for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
      name.erase(at, prefix.size());
  return name;
}

// ---- the walk of each object, from its public members ----

namespace TypedWalkerDetail {

void WalkRows(TypedDictionary& object, TypedWalker& walker) {
  for (const KeyRule& rule : object.GetKeyTable().rules)
    if (rule.walk)
      rule.walk(rule, object, walker);
}

// The halftone type is not tested: members that are not set are empty, and WalkPointer skips them.
// A pointer member added to Halftone must be listed here too, or walkers will not see it.
void WalkHalftone(Halftone& h, TypedWalker& walker) {
  WalkPointer(walker, h.HalftoneName);
  WalkPointer(walker, h.Frequency);
  WalkPointer(walker, h.Angle);
  WalkPointer(walker, h.SpotFunctionFunction);
  WalkPointer(walker, h.SpotFunctionName);
  WalkPointer(walker, h.AccurateScreens);
  WalkPointer(walker, h.TransferFunctionFunction);
  WalkPointer(walker, h.TransferFunctionName);
  WalkPointer(walker, h.Colorants);
  WalkPointer(walker, h.Default);
  WalkPointer(walker, h.Width6);
  WalkPointer(walker, h.Height6);
  WalkPointer(walker, h.TransferFunction6Function);
  WalkPointer(walker, h.TransferFunction6Name);
  WalkPointer(walker, h.Xsquare);
  WalkPointer(walker, h.Ysquare);
  WalkPointer(walker, h.TransferFunction10Function);
  WalkPointer(walker, h.TransferFunction10Name);
  WalkPointer(walker, h.Width16);
  WalkPointer(walker, h.Height16);
  WalkPointer(walker, h.Width2);
  WalkPointer(walker, h.Height2);
  WalkPointer(walker, h.TransferFunction16Function);
  WalkPointer(walker, h.TransferFunction16Name);
}

void WalkFunction(Function& f, TypedWalker& walker) {
  // Type 3 is the PDF stitching function, the one type that is built from other functions. The
  // contents of Functions are shown, not the list itself.
  if (f.FunctionType == 3)
    WalkTypedMembers(f.Functions, walker);
}

void WalkShading(Shading& s, TypedWalker& walker) {
  WalkPointer(walker, s.ColorSpace);
  WalkPointer(walker, s.BBox);
  WalkPointer(walker, s.Function.first);
  WalkPointer(walker, s.Function.second);
}

void WalkCollectionSchema(Dictionary_CollectionSchema& schema, TypedWalker& walker) {
  WalkPointer(walker, schema.Type);
  // The map's keys are plain data; only the mapped pointers are shown.
  for (const auto& field : schema.Fields)
    WalkPointer(walker, field.second);
}

void WalkPagePiece(Dictionary_PagePiece& piece, TypedWalker& walker) {
  for (const auto& entry : piece.items)
    WalkPointer(walker, entry.second);
}

void WalkHideTargets(Array_HideTargets& targets, TypedWalker& walker) {
  for (const Array_HideTargets::Item& item : targets) {
    WalkPointer(walker, item.Annotation);
    WalkPointer(walker, item.InteractiveForm_Field);
    WalkPointer(walker, item.TextString);
  }
}

} // namespace TypedWalkerDetail

bool WalkAnyTypedMembers(Memory::Swapable& object, TypedWalker& walker) {
  using namespace TypedWalkerDetail;
  // The first matching class wins. The test for the two base classes stays last, since a class
  // named above that derives from one of them would otherwise be refused as unknown.
  if (auto* typed = dynamic_cast<TypedDictionary*>(&object))
    WalkRows(*typed, walker);
  else if (auto* halftone = dynamic_cast<Halftone*>(&object))
    WalkHalftone(*halftone, walker);
  else if (auto* function = dynamic_cast<Function*>(&object))
    WalkFunction(*function, walker);
  else if (auto* shading = dynamic_cast<Shading*>(&object))
    WalkShading(*shading, walker);
  else if (auto* schema = dynamic_cast<Dictionary_CollectionSchema*>(&object))
    WalkCollectionSchema(*schema, walker);
  else if (auto* piece = dynamic_cast<Dictionary_PagePiece*>(&object))
    WalkPagePiece(*piece, walker);
  else if (auto* targets = dynamic_cast<Array_HideTargets*>(&object))
    WalkHideTargets(*targets, walker);
  else if (dynamic_cast<DictionaryBase*>(&object) || dynamic_cast<ArrayBase*>(&object))
    return false;
  // Objects that matched no branch also end here, so true does not mean that a pointer was shown.
  // A new class without a key table needs its own branch above to have its pointers walked.
  return true;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
