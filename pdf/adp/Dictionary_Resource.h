#pragma once
// The resources of a content stream (/Resources of pages, page tree nodes,
// forms, patterns, Type 3 fonts, /DR of the interactive form): the named
// graphics states, colour spaces, patterns, shadings, external objects,
// fonts and property lists its operators use, and the procedure sets.
//
// Each category is a name-keyed container held by value, read at once with
// the dictionary; its entries keep their own form (a Reference is bound
// unread). One damaged entry does not cost the others: an entry whose class
// refuses it, or whose direct object fails to build, is dropped from the map
// with a warning and kept as read, so that writing the dictionary back puts
// it where it was.
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary2.h"
#include "pdf/adp/Dictionary3.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ColorSpace;
class Dictionary_Font;
class Dictionary_GraphicsStateParameter;
class Dictionary_OC_Group;
class Dictionary_OC_Membership;
class Dictionary_Pattern_Type2;
class Shading;
class Stream_Pattern_Type1;
class Stream_XObject_Form;
class Stream_XObject_Image;
class Stream_XObject_PostScript;
class Stub;

class Dictionary_Resource : public TypedDictionary {
public:
  Dictionary_Resource();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary. Nothing at the level
  // of a category raises: a category of another kind, or a Reference that
  // cannot be loaded, is kept as read with a warning.
  Dictionary_Resource(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Resource() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Dictionary<Memory::SwapablePtr<Dictionary_GraphicsStateParameter>> ExtGState;
  Dictionary<Memory::SwapablePtr<ADP::ColorSpace>> ColorSpace;
  // Tiling patterns (streams, a Reference read to test it) in items1, shading
  // patterns in items2.
  Dictionary2<Memory::SwapablePtr<Stream_Pattern_Type1>, Memory::SwapablePtr<Dictionary_Pattern_Type2>> Pattern;
  Dictionary<Memory::SwapablePtr<ADP::Shading>> Shading;
  // External objects: images (items1) and PostScript XObjects (items2), a
  // Reference read to test its kind, and forms (items3, References unread).
  Dictionary3<Memory::SwapablePtr<Stream_XObject_Image>, Memory::SwapablePtr<Stream_XObject_PostScript>,
              Memory::SwapablePtr<Stream_XObject_Form>>
      XObject;
  // Fonts; a direct font dictionary without /Type is taken.
  Dictionary<Memory::SwapablePtr<Dictionary_Font>> Font;
  // Procedure set names without the slash, in order; elements that are not
  // names are skipped (the array is written back as read while unchanged).
  std::vector<std::string> ProcSet;
  // Property lists: optional content groups (items1), memberships (items2) and
  // anything else, kept as read (items3).
  Dictionary3<Memory::SwapablePtr<Dictionary_OC_Group>, Memory::SwapablePtr<Dictionary_OC_Membership>,
              Memory::SwapablePtr<Stub>>
      Properties;
};

typedef Memory::SwapablePtr<Dictionary_Resource> Dictionary_ResourcePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
