#pragma once
// A web capture content set (a page set or an image set): the pages or images
// made from one source, their source information and time stamp.
// /SI and /R each come single or as an array: one member per form.
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Dictionary_Page;
class Stream;
class Stream_XObject_Image;
class Date;
class Integer;
class Name;
class String;
class Dictionary_SourceInformation;
class TextString;

class Dictionary_WebCapture_ContentSet : public TypedDictionary {
public:
  Dictionary_WebCapture_ContentSet();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_WebCapture_ContentSet(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> Type;     // normally /SpiderContentSet; not checked
  Memory::SwapablePtr<ADP::Name> S;        // /SPS page set or /SIS image set; not used
  Memory::SwapablePtr<ADP::ByteString> ID; // digital identifier of the source
  Memory::SwapablePtr<ADP::Array2<Memory::SwapablePtr<ADP::Dictionary_Page>, Memory::SwapablePtr<ADP::Stream_XObject_Image>>>
      O;                                   // pages or image XObjects made from the source
  Memory::SwapablePtr<ADP::Dictionary_SourceInformation> SISingle; // one source information dictionary
  Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Dictionary_SourceInformation>>>
      SIArray; // several source information dictionaries
  Memory::SwapablePtr<ADP::String> CT;       // content type
  Memory::SwapablePtr<ADP::Date> TS;         // time stamp
  Memory::SwapablePtr<ADP::TextString> T;    // title (page sets)
  Memory::SwapablePtr<ADP::ByteString> TID;  // text identifier (page sets)
  Memory::SwapablePtr<ADP::Integer> RSingle; // reference count (image sets)
  Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Integer>>> RArray; // reference counts (image sets)
};

typedef Memory::SwapablePtr<Dictionary_WebCapture_ContentSet> Dictionary_WebCapture_ContentSetPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
