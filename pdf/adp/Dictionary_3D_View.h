#pragma once
// A 3D view (/3DV of a 3D annotation, /V of a go-to-3D-view action): camera,
// projection, background, render mode and lighting. /C2W, /SA and /NA have no
// member and are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Dictionary_3D_Background;
class Dictionary_3D_LightingScheme;
class Dictionary_Projection;
class Dictionary_RenderMode;
class Name;
class Number;
class Stream;
class String;

class Dictionary_3D_View : public TypedDictionary {
public:
  Dictionary_3D_View();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_3D_View(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;                       // any name, kept as read
  Memory::SwapablePtr<String> XN;                       // external name
  Memory::SwapablePtr<String> IN;                       // internal name
  Memory::SwapablePtr<Name> MS;                         // matrix selection
  Memory::SwapablePtr<String> U3DPath;                  // single-string form only; an array is kept as read
  Memory::SwapablePtr<Number> CO;                       // centre-of-orbit distance
  Memory::SwapablePtr<Dictionary_Projection> P;         // projection
  Memory::SwapablePtr<Stream> O;                        // overlay form
  Memory::SwapablePtr<Dictionary_3D_Background> BG;     // background
  Memory::SwapablePtr<Dictionary_RenderMode> RM;        // render mode
  Memory::SwapablePtr<Dictionary_3D_LightingScheme> LS; // lighting scheme
  Memory::SwapablePtr<Boolean> NR;                      // node restore
};

typedef Memory::SwapablePtr<Dictionary_3D_View> Dictionary_3D_ViewPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
