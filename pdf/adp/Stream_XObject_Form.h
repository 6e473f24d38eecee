#pragma once
// A form external object: a content stream painted as one unit, in its own
// coordinate system (bounding box and matrix), with its own resources. Pages
// and annotations reach forms as appearance streams, resources as XObjects,
// soft masks as their group.
//
// /Type may be /XObject or /Xobject and /Subtype /Form; either may be
// absent. An object read without one of them is written without it; a new
// form writes both. /BBox is held normalised; a missing or malformed /BBox
// is kept as read (never written as four zeros), and a new form writes
// 0 0 0 0. /Matrix is written unless it is the identity.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Date;
class Dictionary_GroupAttributes;
class Dictionary_OC_Group;
class Dictionary_OC_Membership;
class Dictionary_OPI_Version;
class Dictionary_PagePiece;
class Dictionary_Reference;
class Dictionary_Resource;
class Integer;
class Name;
class Stream;
class Stream_Metadata;

class Stream_XObject_Form : public TypedStream {
public:
  // A new form: empty data, BBox 0 0 0 0, identity matrix.
  Stream_XObject_Form();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream whose /Type is absent, /XObject or
  // /Xobject and whose /Subtype is absent or /Form. Optional keys of the
  // wrong kind (or whose direct value fails its class) are kept as read.
  Stream_XObject_Form(Document& document, const COS::ConstObjectPtr& object);
  ~Stream_XObject_Form() override;

  // A Stream passing the /Type and /Subtype tests above (dictionary only).
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Integer> FormType;
  double BBox[4] = {0, 0, 0, 0};         // left, bottom, right, top
  double Matrix[6] = {1, 0, 0, 1, 0, 0}; // a b c d e f
  Memory::SwapablePtr<Dictionary_Resource> Resources;
  Memory::SwapablePtr<Dictionary_GroupAttributes> Group;
  Memory::SwapablePtr<Dictionary_Reference> Ref;
  Memory::SwapablePtr<Stream_Metadata> Metadata; // the XML metadata stream
  Memory::SwapablePtr<Dictionary_PagePiece> PieceInfo;
  Memory::SwapablePtr<Date> LastModified;
  Memory::SwapablePtr<Integer> StructParent;
  Memory::SwapablePtr<Integer> StructParents;
  Memory::SwapablePtr<Dictionary_OPI_Version> OPI;
  Memory::SwapablePtr<Dictionary_OC_Group> OC_Group;           // /OC an optional content group
  Memory::SwapablePtr<Dictionary_OC_Membership> OC_Membership; // /OC a membership dictionary
  Memory::SwapablePtr<ADP::Name> Name;

private:
  // Keys read without a usable value: written only once the program sets them.
  bool m_noType = false;
  bool m_noSubtype = false;
  bool m_noBBox = false;
};

typedef Memory::SwapablePtr<Stream_XObject_Form> Stream_XObject_FormPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
