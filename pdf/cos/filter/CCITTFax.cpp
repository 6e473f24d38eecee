#include "pdf/cos/filter/CCITTFax.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/filter/CCITTFaxDecoder.h"
#include "pdf/cos/filter/TiffLibrary.h"
#include "pdf/cos/filter/DocPtr.h"
#include "pdf/cos/filter/ScratchOutput.h"
#include "pdf/cos/filter/TiffStream.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/MemBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace CCITTFaxDetail {

struct FaxParms {
  int32_t k = 0;
  bool endOfLine = false;
  bool encodedByteAlign = false;
  int32_t columns = 1728;
  int32_t rows = 0;
  bool endOfBlock = true;
  bool blackIs1 = false;
};

// A value that is an indirect reference, replaced by the object it refers to.
ConstObjectPtr Resolved(ConstObjectPtr value, const Document* document) {
  if (value && value->type == Object::Type::Reference) {
    const DocPtr source(document);
    value = source->ReadIndirectObject(*value);
  }
  return value;
}

// A decode parameter. A null one (in practice a reference to a null or a
// missing object) is absent, as for every dictionary entry in PDF, and so
// takes the default instead of failing the image.
ConstObjectPtr GetFaxParm(const ConstObjectPtr& parms, const char* key, const Document* document) {
  if (!parms)
    return ConstObjectPtr();
  const ConstObjectPtr value = Resolved(parms->dictionary.Get(key), document);
  return value && value->type != Object::Type::Null ? value : ConstObjectPtr();
}

bool GetBoolParm(const ConstObjectPtr& parms, const char* key, bool defaultValue, const Document* document) {
  const ConstObjectPtr value = GetFaxParm(parms, key, document);
  return value ? value->ToBoolean() : defaultValue;
}

int32_t GetIntParm(const ConstObjectPtr& parms, const char* key, int32_t defaultValue, const Document* document) {
  const ConstObjectPtr value = GetFaxParm(parms, key, document);
  return value ? static_cast<int32_t>(value->ToInt()) : defaultValue;
}

FaxParms ReadFaxParms(const ConstObjectPtr& parms, const Document* document) {
  FaxParms result;
  result.k = GetIntParm(parms, "K", 0, document);
  result.endOfLine = GetBoolParm(parms, "EndOfLine", false, document);
  result.encodedByteAlign = GetBoolParm(parms, "EncodedByteAlign", false, document);
  result.columns = GetIntParm(parms, "Columns", 1728, document);
  result.rows = GetIntParm(parms, "Rows", 0, document);
  result.endOfBlock = GetBoolParm(parms, "EndOfBlock", true, document);
  result.blackIs1 = GetBoolParm(parms, "BlackIs1", false, document);
  return result;
}

// The first of the full key and its abbreviation in the image dictionary.
ConstObjectPtr GetImageKey(const Object& stream, const char* key, const char* abbreviation,
                           const Document* document) {
  return Resolved(stream.dictionary.GetAny(key, abbreviation), document);
}

// Width or Height: a number of at least 1.
uint32_t GetDimension(const Object& stream, const char* key, const char* abbreviation, const Document* document) {
  const ConstObjectPtr value = GetImageKey(stream, key, abbreviation, document);
  if (!value)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  if (value->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const double number = value->ToDouble();
  if (!(number >= 1))
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  // Far beyond any image the scratch buffer could hold; keeps the arithmetic
  // below in range.
  if (number > 4294967295.0)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
  return static_cast<uint32_t>(number);
}

// Our own decoder over the coded bytes, read to its end; the image is its
// first `expected` bytes, followed by zero bytes where the data gave out.
// Damaged data is no error: the rows decode as far as the codes allow.
//
// Collection ends where the decoder ends (it does within a row once the input
// is used up) or when the buffer, twice the image, is full. It goes on past
// the moment the decoder has taken the last coded byte into its bit buffer:
// the rows decoded from those last bits are returned after that moment, and
// stopping there would drop them (a black band at the foot of the image).
void DecodeInSoftware(const std::string& data, const FaxParms& parms, uint64_t expected, ScratchOutput& out) {
  if (parms.columns < 1 || parms.columns > CCITTFaxDecoder::kMaxColumns)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  out.SetSize(0);
  while (out.Capacity() / 2 < expected)
    out.Grow();
  CCITTFaxDecoder decoder(parms.k, parms.encodedByteAlign, parms.columns, parms.rows, parms.endOfBlock, parms.blackIs1,
                          data.data(), static_cast<uint32_t>(std::min<size_t>(data.size(), UINT32_MAX)));
  uint8_t* bytes = out.Data();
  const size_t room = out.Capacity();
  size_t count = 0;
  while (count < room) {
    const int value = decoder.GetChar();
    if (value < 0)
      break;
    bytes[count++] = static_cast<uint8_t>(value);
  }
  count = std::min<size_t>(count, size_t(expected));
  std::fill(bytes + count, bytes + expected, uint8_t(0));
  out.SetSize(size_t(expected));
}

// The libtiff handle and its streams, closed on every way out.
struct TiffSession {
  std::shared_ptr<IO::ConstStringBuffer> input;
  std::shared_ptr<IO::MemBuffer> output;
  std::unique_ptr<TiffStream> stream;
  bool decoding = false;
  ~TiffSession() {
    // The handle is open for update, and closing it flushes: libtiff would
    // then run the fax encoder's end-of-strip step on a decoder's state
    // (which can abort on an assertion). Without compression there is
    // nothing to encode.
    if (decoding && stream && stream->tiffHandle)
      TiffLibrary::Get().SetField(stream->tiffHandle, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  }
};

void SetTiffField(TIFF* tiff, uint32_t tag, uint32_t value) {
  if (TiffLibrary::Get().SetField(tiff, tag, value) != 1)
    MUZ_THROW(ERR_NOT_INITIALIZED);
}

// libtiff's decode of the whole image as one strip into out; false when
// libtiff refuses the data.
bool DecodeWithTiff(const std::string& data, const FaxParms& parms, uint32_t width, uint32_t height, size_t rowBytes,
                    ScratchOutput& out) {
  // A negative Rows is taken as none given.
  const uint32_t stripRows = parms.rows > 0 ? uint32_t(parms.rows) : height;
  // The strip has stripRows rows, which may be more than Height: the buffer
  // is sized for whichever is larger, and the read is bounded by it as well.
  out.SetSize(0);
  out.Reserve(std::max<size_t>(size_t(rowBytes) * stripRows, size_t(rowBytes) * height));

  TiffSession session;
  session.decoding = true;
  session.input = std::make_shared<IO::ConstStringBuffer>(data);
  session.output = std::make_shared<IO::MemBuffer>(reinterpret_cast<char*>(out.Data()), out.Capacity());
  session.stream.reset(new TiffStream(session.input, session.output));
  // libtiff reads the directory from the template when it opens: the strip's
  // length must be there by then. Every other value of this image is set on
  // the open handle; the template writes between those calls only change
  // what the next open reads first.
  session.stream->setStripByteCount(static_cast<uint32_t>(std::min<size_t>(data.size(), UINT32_MAX)));
  TIFF* tiff = session.stream->makeFileStream();
  if (!tiff)
    MUZ_THROW(ERR_NOT_INITIALIZED);

  SetTiffField(tiff, TIFFTAG_IMAGEWIDTH, width);
  session.stream->setImageWidth(width);
  SetTiffField(tiff, TIFFTAG_IMAGELENGTH, stripRows);
  if (parms.rows <= 0)
    session.stream->setImageLength(height);
  SetTiffField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  SetTiffField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  SetTiffField(tiff, TIFFTAG_ROWSPERSTRIP, stripRows);
  SetTiffField(tiff, TIFFTAG_COMPRESSION, parms.k < 0 ? COMPRESSION_CCITTFAX4 : COMPRESSION_CCITTFAX3);
  if (parms.k > 0)
    SetTiffField(tiff, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
  session.stream->setCompression(static_cast<int16_t>(parms.k));
  SetTiffField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  SetTiffField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // Each of these calls replaces the mode: the last one made is in force.
  if (!parms.endOfLine)
    SetTiffField(tiff, TIFFTAG_FAXMODE, FAXMODE_NOEOL);
  if (parms.encodedByteAlign)
    SetTiffField(tiff, TIFFTAG_FAXMODE, FAXMODE_BYTEALIGN);
  if (!parms.endOfBlock)
    SetTiffField(tiff, TIFFTAG_FAXMODE, FAXMODE_NORTC);
  SetTiffField(tiff, TIFFTAG_PHOTOMETRIC, parms.blackIs1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
  if (!parms.blackIs1)
    session.stream->setPhotometric(false);

  const tmsize_t stripSize = TiffLibrary::Get().StripSize(tiff);
  if (stripSize <= 0)
    return false;
  const tmsize_t wanted = std::min<tmsize_t>(stripSize, tmsize_t(out.Capacity()));
  // libtiff writes only the rows it reaches: coded data that ends early (an
  // end-of-block before Height rows, or data cut short) would leave the rest
  // of the strip as whatever the shared buffer held before, another
  // stream's bytes. Cleared, those rows are white.
  std::fill(out.Data(), out.Data() + wanted, uint8_t(0));
  const tmsize_t got = TiffLibrary::Get().ReadEncodedStrip(tiff, 0, out.Data(), wanted);
  if (got <= 0)
    return false;
  // libtiff sets the bits of black pixels; without BlackIs1 a set bit is white.
  if (!parms.blackIs1)
    for (tmsize_t i = 0; i < wanted; ++i)
      out.Data()[i] = static_cast<uint8_t>(~out.Data()[i]);
  out.SetSize(size_t(wanted));
  return true;
}

} // namespace CCITTFaxDetail

void CCITTFaxDecode(std::string& data, const Object& stream, const ConstObjectPtr& decodeParms,
                    const Document* document) {
  using namespace CCITTFaxDetail;
  const FaxParms parms = ReadFaxParms(decodeParms, document);
  const uint32_t width = GetDimension(stream, "Width", "W", document);
  const uint32_t height = GetDimension(stream, "Height", "H", document);

  bool oneBit = false;
  if (const ConstObjectPtr bpc = GetImageKey(stream, "BitsPerComponent", "BPC", document)) {
    if (bpc->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (bpc->ToDouble() != 1)
      MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT);
    oneBit = true;
  }
  if (const ConstObjectPtr mask = GetImageKey(stream, "ImageMask", "IM", document)) {
    if (mask->type != Object::Type::Boolean)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (mask->ToBoolean())
      oneBit = true;
  }
  if (!oneBit)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  if (data.empty())
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);

  const size_t rowBytes = (size_t(width) + 7) / 8;
  const double expectedDouble = std::ceil(double(width) / 8) * double(height);
  if (expectedDouble > double(SIZE_MAX / 4))
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
  const uint64_t expected = static_cast<uint64_t>(expectedDouble);

  ScratchOutput out(0);
  if (!DecodeWithTiff(data, parms, width, height, rowBytes, out))
    DecodeInSoftware(data, parms, expected, out);
  out.AssignTo(data);
}

void CCITTFaxEncode(std::string& data, ObjectPtr& decodeParms, uint32_t width, uint32_t height, uint8_t bits) {
  using namespace CCITTFaxDetail;
  // The bits the image needs, as a 32-bit product. libtiff reads whole
  // padded rows, so those must all be there too (in 64 bits, which cannot
  // wrap): a product that wraps past 2^32 cannot let it read past the data.
  const uint32_t needBits = uint32_t(bits) * height * width;
  const uint64_t rowBytes = (uint64_t(width) + 7) / 8;
  if (uint64_t(needBits) > 8 * uint64_t(data.size()) || rowBytes * height > data.size())
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  // An empty image has no rows for libtiff's fax encoder to code.
  if (width == 0 || height == 0)
    MUZ_THROW(ERR_NOT_INITIALIZED);

  ScratchOutput out(0);
  TiffSession session;
  session.input = std::make_shared<IO::ConstStringBuffer>(data);
  session.output = std::make_shared<IO::MemBuffer>(reinterpret_cast<char*>(out.Data()), out.Capacity());
  session.stream.reset(new TiffStream(session.input, session.output));
  session.stream->writeOnly = true;
  TIFF* tiff = session.stream->makeFileStream();
  if (!tiff)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  SetTiffField(tiff, TIFFTAG_IMAGEWIDTH, width);
  SetTiffField(tiff, TIFFTAG_IMAGELENGTH, height);
  SetTiffField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  SetTiffField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  SetTiffField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  SetTiffField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
  SetTiffField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  SetTiffField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  SetTiffField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);

  const tmsize_t size = TiffLibrary::Get().ScanlineSize(tiff) * tmsize_t(height);
  if (size <= 0 || uint64_t(size) > data.size())
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED); // rows shorter than libtiff reads
  if (TiffLibrary::Get().WriteEncodedStrip(tiff, 0, &data[0], size) <= 0)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  const int64_t written = session.stream->bytesWritten;
  if (written <= 0 || uint64_t(written) > out.Capacity())
    MUZ_THROW(ERR_NOT_INITIALIZED);

  auto parms = std::make_shared<Object>();
  parms->MakeDictionary();
  parms->dictionary.Set("K", std::make_shared<Object>(-1));
  parms->dictionary.Set("Columns", std::make_shared<Object>(width));
  parms->dictionary.Set("Rows", std::make_shared<Object>(height));
  parms->dictionary.Set("BlackIs1", std::make_shared<Object>(true));

  out.SetSize(size_t(written));
  out.AssignTo(data);
  decodeParms = parms;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
