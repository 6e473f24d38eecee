#pragma once
// A PostScript external object (/Subtype /PS): a PostScript fragment for
// PostScript printers, with an optional LanguageLevel 1 variant. Carried
// through loading and saving only.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Stream;

class Stream_XObject_PostScript : public TypedStream {
public:
  Stream_XObject_PostScript();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream whose /Type is absent, /XObject or
  // /Xobject and whose /Subtype is /PS; "MUZ::ERR_PDF_OBJECT_DAMAGED"
  // without /Subtype.
  Stream_XObject_PostScript(Document& document, const COS::ConstObjectPtr& object);
  ~Stream_XObject_PostScript() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Stream> Level1;

private:
  bool m_noType = false;
  bool m_noSubtype = false;
};

typedef Memory::SwapablePtr<Stream_XObject_PostScript> Stream_XObject_PostScriptPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
