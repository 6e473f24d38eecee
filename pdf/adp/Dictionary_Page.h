#pragma once
// A page object: boxes, resources, content streams, annotations and the
// presentation settings of one page. The class holds only the page's own
// entries; inherited attributes are found by the page tree's users.
//
// Whether a dictionary is a page is told the way the page tree tells its
// kids apart (IsPage): /Type /Page without kids, /Type /Pages with /Contents,
// and, for damaged files, a dictionary without /Type that has no /Kids, so
// that such pages do not vanish from the tree. A page is written with /Type
// first, except a page read without one, which is written as it was.
//
// Annotations: each element of /Annots is held either as a form field (a
// widget or a dictionary without /Subtype) or as another annotation.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T> class Array;
template <class T1, class T2> class Array2;
class ByteString;
class Date;
class Dictionary_GroupAttributes;
class Dictionary_AdditionalActions;
class Dictionary_Annotation;
class Dictionary_BoxColorInformation;
class Dictionary_NavigationNode;
class Dictionary_Bead;
class Dictionary_InteractiveForm_Field;
class Dictionary_PagePiece;
class Dictionary_PageTreeNode;
class Dictionary_Resource;
class Dictionary_Separation;
class Dictionary_Transition;
class Dictionary_Viewport;
class Integer;
class Name;
class Number;
class Rectangle;
class Stream;
class Stream_Metadata;
class Stub;

class Dictionary_Page : public TypedDictionary {
public:
  typedef Array2<Memory::SwapablePtr<Dictionary_InteractiveForm_Field>, Memory::SwapablePtr<Dictionary_Annotation>>
      AnnotationList;

  Dictionary_Page();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary; "MUZ::ERR_INCONSISTENCY"
  // unless IsPage says it is a page.
  Dictionary_Page(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Dictionary that IsPage calls a page (a /Type that
  // cannot be loaded answers false).
  static bool Accepts(Document& document, const COS::Object& object);
  // The page tree's question: a page by its /Type, or, without /Type, by
  // having no /Kids. Raises the load errors of a /Type given as a Reference.
  static bool IsPage(Document& document, const COS::Object& object);

  // A page read for its geometry only: /Parent, the media and crop boxes,
  // /Rotate and /UserUnit are read as Table() reads them, every other entry
  // is kept as read and not built (no resources, contents or annotations
  // are resolved). For reading a page's size without loading it; such a
  // page is never bound to the document's record. The errors of the
  // constructor from COS.
  static Dictionary_Page* ReadGeometry(Document& document, const COS::ConstObjectPtr& object);

  static const KeyTable& Table();
  // The rows ReadGeometry reads, as Table() has them.
  static const KeyTable& GeometryTable();
  const KeyTable& GetKeyTable() const override { return m_geometryOnly ? GeometryTable() : Table(); }

  Memory::SwapablePtr<Dictionary_PageTreeNode> Parent;
  Memory::SwapablePtr<Date> LastModified;
  Memory::SwapablePtr<Dictionary_Resource> Resources; // not inherited here
  Memory::SwapablePtr<Rectangle> MediaBox;            // not inherited here
  Memory::SwapablePtr<Rectangle> CropBox;             // not inherited here
  Memory::SwapablePtr<Rectangle> BleedBox;
  Memory::SwapablePtr<Rectangle> TrimBox;
  Memory::SwapablePtr<Rectangle> ArtBox;
  Memory::SwapablePtr<Dictionary_BoxColorInformation> BoxColorInfo;       // guideline styles of the boxes
  Memory::SwapablePtr<Stream> Contents_Stream;                            // one content stream
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Stream>>> Contents_Array; // several (wins when both are set)
  Memory::SwapablePtr<Integer> Rotate;                                    // any integer
  Memory::SwapablePtr<Dictionary_GroupAttributes> Group;                  // transparency group attributes
  Memory::SwapablePtr<Stream> Thumb;                                      // thumbnail image
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_Bead>>> B;
  Memory::SwapablePtr<Number> Dur;
  Memory::SwapablePtr<Dictionary_Transition> Trans;
  Memory::SwapablePtr<AnnotationList> Annots;
  Memory::SwapablePtr<Dictionary_AdditionalActions> AA; // page triggers (open, close)
  Memory::SwapablePtr<Stream_Metadata> Metadata;        // the XML metadata stream
  Memory::SwapablePtr<Dictionary_PagePiece> PieceInfo;
  Memory::SwapablePtr<Integer> StructParents;
  Memory::SwapablePtr<ByteString> ID;
  Memory::SwapablePtr<Number> PZ;
  Memory::SwapablePtr<Dictionary_Separation> SeparationInfo;
  Memory::SwapablePtr<Name> Tabs; // any name
  Memory::SwapablePtr<Name> TemplateInstantiated;
  Memory::SwapablePtr<Dictionary_NavigationNode> PresSteps; // first step of the presentation
  double UserUnit = 1.0;                                    // written unless exactly 1.0
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_Viewport>>> VP;

private:
  friend struct Dictionary_PageAccess;
  struct GeometryOnly {};
  Dictionary_Page(Document& document, const COS::ConstObjectPtr& object, GeometryOnly);
  // A page read without /Type is written without it, so that rewriting an
  // unedited page changes nothing; IsPage still finds it by its keys.
  bool m_readWithoutType = false;
  bool m_geometryOnly = false;
};

typedef Memory::SwapablePtr<Dictionary_Page> Dictionary_PagePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
