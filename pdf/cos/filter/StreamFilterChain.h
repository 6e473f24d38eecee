#pragma once
// The filter chain of stream objects, one implementation for PDF documents
// and FDF files: undoing every filter a stream lists, applying one filter and
// recording it in front of those already listed, and reading the description
// of an image XObject that the choice of a filter depends on. The two kinds of
// file differ only in their Settings: FDF knows neither the JBIG2 and JPX
// filters nor 16-bit samples nor PDF versions, records a null /DecodeParms for
// a filter without parameters, and lets no reference inside a parameter
// dictionary be resolved.
#include "pdf/PDFVersion.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/ObjID.h"
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Document;
class Object;
class ObjectSource;

namespace Filter {

class StreamFilterChain {
public:
  // The filters Apply can record; the numbers are those of
  // Document::FilterType (Forms::FilterType maps onto them).
  enum FilterType : int32_t {
    ASCIIHex = 0,
    ASCII85 = 1,
    LZW = 2,
    Flate = 3,
    RunLength = 4,
    CCITTFax = 5,
    JBIG2 = 6,
    DCT = 7,
    JPX = 8,
    Crypt = 9
  };

  struct Settings {
    // Abbreviated filter names are refused (an unknown filter).
    bool Strict = false;
    // Apply refuses a filter newer than Version ("MUZ::ERR_INCONSISTENCY");
    // Decode, when Strict, refuses one ("MUZ::ERR_PDF_OBJECT_DAMAGED"); 16-bit
    // samples need PDF 1.5 ("MUZ::ERR_PDF_UNSUPPORTED_FEATURE").
    bool CheckVersions = false;
    PDFVersion Version = PDF_1_7;
    // JBIG2 and JPX take part; without them their names are unknown filters
    // ("MUZ::ERR_PDF_SYNTAX") and Apply refuses them ("MUZ::ERR_WRONG_PARAM").
    bool ImageCodecs = true;
    // Images may have 16 bits per component; without, "MUZ::ERR_PDF_OBJECT_DAMAGED".
    bool SixteenBitSamples = true;
    // A filter recorded without parameters gets a null /DecodeParms entry
    // instead of none.
    bool NullParmsEntry = false;
    // Whether Apply may record the Crypt filter (an encrypted file with crypt
    // filters); refused with "MUZ::ERR_INCONSISTENCY" and cryptVersion otherwise.
    bool CryptAllowed = false;
    int32_t CryptVersion = 0;
    Compression::CMImageComprQuality Quality = Compression::QualityHighest;
    // Given to the filters to resolve references inside parameter
    // dictionaries and image keys; null: such a reference is "MUZ::ERR_PDF_SYNTAX".
    const Document* FilterSource = nullptr;
    // Reads an indirect /DecodeParms or parameter element, and an indirect
    // /Filter when ReadFilters is not set.
    std::function<ConstObjectPtr(const ObjID&)> Read;
    // Reads an indirect /Filter, given the reference itself.
    std::function<ConstObjectPtr(const Object&)> ReadFilters;
    // Decodes a stream the filters need beside the data (JBIG2 globals).
    std::function<void(Object&)> DecodeStream;
  };

  // What an image XObject says about its samples.
  struct ImageDescription {
    uint32_t Width = 0;
    uint32_t Height = 0;
    bool Mask = false;
    uint8_t Bits = 0;
    std::string Family; // the colour space's name or array head; "G" for a mask that had a grey one
  };

  explicit StreamFilterChain(const Settings& settings) : m_settings(settings) {}

  // Undoes every filter of the stream's /Filter (a name or an array), with
  // the parameters of /DecodeParms (or /DecodeParams): absent or null means
  // none. The chain runs on a copy, so any failure leaves the object as it
  // was; on success the data is replaced, the filter keys are erased and a
  // JPX result (bit depth, colour space) is written into the dictionary.
  // Empty data or no /Filter: false, nothing changes. Not a stream:
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"; lists of different lengths, a
  // filter that is not a name, an unknown filter: "MUZ::ERR_PDF_SYNTAX"; a
  // Crypt filter: "MUZ::ERR_INCONSISTENCY".
  bool Decode(Object& object) const;

  // Encodes the data with one filter and records it in front of the filters
  // already listed. Every check comes before anything changes; a filter that
  // fails leaves the object as it was. Empty data: false. Not a stream:
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"; an image filter without image:
  // "MUZ::ERR_INCONSISTENCY"; /Filter or /DecodeParms of a shape the new
  // filter cannot go in front of: "MUZ::ERR_PDF_OBJECT_DAMAGED".
  bool Apply(Object& object, FilterType filter, bool image, uint32_t width, uint32_t height, uint8_t bitsPerComponent,
             const std::string& colorSpace) const;

  // Whether /Type is XObject and /Subtype Image; a reference that cannot be
  // read counts as absent.
  static bool IsImageXObject(const Object& object, const ObjectSource& source);

  // Reads Width/W, Height/H, ImageMask/IM, BitsPerComponent/BPC and
  // ColorSpace/CS (references resolved through source). Anything missing,
  // of the wrong kind or out of range: "MUZ::ERR_PDF_OBJECT_DAMAGED". A mask
  // with a colour space: refused when strict; a grey one is accepted
  // otherwise and its keys erased from the object.
  ImageDescription ReadImage(Object& object, const ObjectSource& source) const;

private:
  Settings m_settings;
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
