#pragma once
// The catalog's private list "KembrSysFonts" of the system fonts this program
// added to the document: [[(name) (path) embedded fontRef useCount] ...].
//
// A path in the list is only a name as far as a file read from disk is
// concerned: the document says it, so anybody could have written it. The
// library never opens a path read from a document; it opens a font file only
// when this run of the program put that path into a list itself
// (RegisterOwnFontFile), and otherwise looks fonts up by the plain file name
// in its own font folders (GetFontFileName).
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Array_KembrSysFonts : public ArrayBase {
public:
  struct Item {
    std::string fontName;    // never empty in a stored item
    std::wstring fontFile;   // the font file's path as recorded
    bool embedded = false;   // the font program went into the document
    Dictionary_FontPtr font; // the Font dictionary added for it; always indirect
    int64_t refCount = 0;    // uses; a negative count reads as 0

    // True when this run of the program registered the path itself; a path
    // read from a document is never opened otherwise.
    bool MayOpenFontFile() const;
    // The last component of the path when it is a plain file name
    // ([A-Za-z0-9._+-], not "." or ".."), for a look-up in the program's own
    // font folders; false otherwise.
    bool GetFontFileName(std::wstring& name) const;
  };

  Array_KembrSysFonts() {}
  // Malformed elements are skipped. A path that is not UTF-8 raises
  // "KOB::wrongFormat"; a use count that is not an integer raises as
  // COS::Object::ToInt.
  Array_KembrSysFonts(Document& document, const COS::ConstObjectPtr& object);

  // Items without a name or a font are left out.
  COS::ObjectPtr SaveSerialize() const override;

  // Records that this run of the program chose path (from its own font
  // catalogue) for a new item, so that it may be opened. Thread-safe.
  static void RegisterOwnFontFile(const std::wstring& path);
  static bool IsOwnFontFile(const std::wstring& path);

  std::vector<Item> fonts;
};

typedef Memory::SwapablePtr<Array_KembrSysFonts> Array_KembrSysFontsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
