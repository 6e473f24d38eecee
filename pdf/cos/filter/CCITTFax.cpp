#include "pdf/cos/filter/CCITTFax.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ObjectSource.h"
#include "pdf/cos/filter/CCITTFaxDecoder.h"
#include "pdf/cos/filter/TiffLibrary.h"
#include "pdf/cos/filter/DecodeParms.h"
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

bool GetBoolParm(const ConstObjectPtr& parms, const char* key, bool defaultValue, const ObjectSource* document) {
  const ConstObjectPtr value = GetDecodeParm(parms, key, document);
  return value ? value->ToBoolean() : defaultValue;
}

FaxParms ReadFaxParms(const ConstObjectPtr& parms, const ObjectSource* document) {
  FaxParms result;
  result.k = static_cast<int32_t>(GetIntDecodeParm(parms, "K", 0, document));
  result.endOfLine = GetBoolParm(parms, "EndOfLine", false, document);
  result.encodedByteAlign = GetBoolParm(parms, "EncodedByteAlign", false, document);
  result.columns = static_cast<int32_t>(GetIntDecodeParm(parms, "Columns", 1728, document));
  result.rows = static_cast<int32_t>(GetIntDecodeParm(parms, "Rows", 0, document));
  result.endOfBlock = GetBoolParm(parms, "EndOfBlock", true, document);
  result.blackIs1 = GetBoolParm(parms, "BlackIs1", false, document);
  return result;
}

// The first of the full key and its abbreviation in the image dictionary, an
// indirect value read through the document.
ConstObjectPtr GetImageKey(const Object& stream, const char* key, const char* abbreviation,
                           const ObjectSource* document) {
  ConstObjectPtr value = stream.dictionary.GetAny(key, abbreviation);
  if (value && value->type == Object::Type::Reference) {
    const DocPtr source(document);
    value = source->GetObject(value->id);
  }
  return value;
}

// Width or Height: a number of at least 1.
uint32_t GetDimension(const Object& stream, const char* key, const char* abbreviation, const ObjectSource* document) {
  const ConstObjectPtr value = GetImageKey(stream, key, abbreviation, document);
  if (!value)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, key);
  if (value->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX, key);
  const double number = value->ToDouble();
  if (!(number >= 1))
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, key, number);
  // Far beyond any image the scratch buffer could hold; keeps the arithmetic
  // below in range.
  if (number > 4294967295.0)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, key, number);
  return static_cast<uint32_t>(number);
}

// Our own decoder over the coded bytes, read to its end (or until the image
// is full); the rest of the image is zero bytes.
void DecodeInSoftware(const std::string& data, const FaxParms& parms, uint64_t expected, ScratchOutput& out) {
  if (parms.columns < 1 || parms.columns > CCITTFaxDecoder::kMaxColumns)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, L"Columns", parms.columns);
  CCITTFaxDecoder decoder(parms.k, parms.encodedByteAlign, parms.columns, parms.rows, parms.endOfBlock,
                          parms.blackIs1, data.data(), data.size());
  out.SetSize(0);
  out.Reserve(size_t(expected));
  uint8_t* bytes = out.Data();
  size_t count = 0;
  while (count < expected) {
    const int value = decoder.GetChar();
    if (value < 0)
      break;
    bytes[count++] = static_cast<uint8_t>(value);
  }
  // libtiff refused the data already; when our decoder finds it damaged as
  // well, it is not fax data, and an image of noise would hide that.
  if (decoder.Damaged())
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"CCITT data damaged", static_cast<unsigned long long>(count));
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
    MUZ_THROW(ERR_NOT_INITIALIZED, static_cast<unsigned long>(tag));
}

// libtiff's decode of the whole image as one strip into out; false when
// libtiff refuses the data.
bool DecodeWithTiff(const std::string& data, const FaxParms& parms, uint32_t width, uint32_t height, size_t rowBytes,
                    ScratchOutput& out) {
  const uint32_t stripRows = parms.rows > 0 ? uint32_t(parms.rows) : height;
  // The strip has stripRows rows, which may be more than Height: the buffer
  // is sized for whichever is larger, and the read is bounded by it as well.
  out.SetSize(0);
  out.Reserve(std::max<size_t>(size_t(rowBytes) * stripRows, size_t(rowBytes) * height));

  TiffSession session;
  session.decoding = true;
  session.input = std::make_shared<IO::ConstStringBuffer>(data);
  session.output = std::make_shared<IO::MemBuffer>(reinterpret_cast<char*>(out.Data()), out.Capacity());
  TiffStream::setStripByteCount(static_cast<uint32_t>(std::min<size_t>(data.size(), UINT32_MAX)));
  TiffStream::setImageWidth(width);
  if (parms.rows > 0)
    TiffStream::setImageLength(stripRows);
  else
    TiffStream::setImageLength(height);
  TiffStream::setCompression(static_cast<int16_t>(parms.k < 0 ? -1 : 0));
  TiffStream::setPhotometric(parms.blackIs1);
  session.stream.reset(new TiffStream(session.input, session.output));
  TIFF* tiff = session.stream->makeFileStream();
  if (!tiff)
    MUZ_THROW(ERR_NOT_INITIALIZED, L"TIFFClientOpen");

  SetTiffField(tiff, TIFFTAG_IMAGEWIDTH, width);
  SetTiffField(tiff, TIFFTAG_IMAGELENGTH, stripRows);
  SetTiffField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  SetTiffField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  SetTiffField(tiff, TIFFTAG_ROWSPERSTRIP, stripRows);
  SetTiffField(tiff, TIFFTAG_COMPRESSION, parms.k < 0 ? COMPRESSION_CCITTFAX4 : COMPRESSION_CCITTFAX3);
  if (parms.k > 0)
    SetTiffField(tiff, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
  SetTiffField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  SetTiffField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The fax-mode flags add up: each parameter that asks for one keeps the
  // others in force.
  uint32_t faxMode = 0;
  if (!parms.endOfLine)
    faxMode |= FAXMODE_NOEOL;
  if (parms.encodedByteAlign)
    faxMode |= FAXMODE_BYTEALIGN;
  if (!parms.endOfBlock)
    faxMode |= FAXMODE_NORTC;
  if (faxMode != 0)
    SetTiffField(tiff, TIFFTAG_FAXMODE, faxMode);
  SetTiffField(tiff, TIFFTAG_PHOTOMETRIC, parms.blackIs1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);

  const tmsize_t stripSize = TiffLibrary::Get().StripSize(tiff);
  if (stripSize <= 0)
    return false;
  const tmsize_t wanted = std::min<tmsize_t>(stripSize, tmsize_t(out.Capacity()));
  // libtiff's fax decoder reports bad code words through the handle's error
  // handler and may still hand back a strip: such a strip counts as refused.
  session.stream->errorReported = false;
  const tmsize_t got = TiffLibrary::Get().ReadEncodedStrip(tiff, 0, out.Data(), wanted);
  if (got <= 0 || session.stream->errorReported)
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
                    const ObjectSource* document) {
  using namespace CCITTFaxDetail;
  const FaxParms parms = ReadFaxParms(decodeParms, document);
  const uint32_t width = GetDimension(stream, "Width", "W", document);
  const uint32_t height = GetDimension(stream, "Height", "H", document);

  bool oneBit = false;
  if (const ConstObjectPtr bpc = GetImageKey(stream, "BitsPerComponent", "BPC", document)) {
    if (bpc->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX, L"BitsPerComponent");
    if (bpc->ToDouble() != 1)
      MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT, L"BitsPerComponent", bpc->text);
    oneBit = true;
  }
  if (const ConstObjectPtr mask = GetImageKey(stream, "ImageMask", "IM", document)) {
    if (mask->type != Object::Type::Boolean)
      MUZ_THROW(ERR_PDF_SYNTAX, L"ImageMask");
    if (mask->ToBoolean())
      oneBit = true;
  }
  if (!oneBit)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"no BitsPerComponent 1 and no ImageMask");
  if (data.empty())
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY, L"no coded data");

  const size_t rowBytes = (size_t(width) + 7) / 8;
  const double expectedDouble = std::ceil(double(width) / 8) * double(height);
  if (expectedDouble > double(SIZE_MAX / 4))
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, expectedDouble);
  const uint64_t expected = static_cast<uint64_t>(expectedDouble);

  ScratchOutput out(0);
  if (!DecodeWithTiff(data, parms, width, height, rowBytes, out))
    DecodeInSoftware(data, parms, expected, out);
  out.AssignTo(data);
}

void CCITTFaxEncode(std::string& data, ObjectPtr& decodeParms, uint32_t width, uint32_t height, uint8_t bits) {
  using namespace CCITTFaxDetail;
  if (width == 0 || height == 0)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long>(width), static_cast<unsigned long>(height));
  // In 64 bits, so that a product past 2^32 cannot pass for a small one; and
  // libtiff reads whole padded rows, so those must all be there too.
  const uint64_t needBits = uint64_t(bits) * height * width;
  const uint64_t rowBytes = (uint64_t(width) + 7) / 8;
  if (needBits > 8 * uint64_t(data.size()) || rowBytes * height > data.size())
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long long>(data.size()),
              static_cast<unsigned long long>(needBits));

  ScratchOutput out(0);
  TiffSession session;
  session.input = std::make_shared<IO::ConstStringBuffer>(data);
  session.output = std::make_shared<IO::MemBuffer>(reinterpret_cast<char*>(out.Data()), out.Capacity());
  session.stream.reset(new TiffStream(session.input, session.output));
  session.stream->writeOnly = true;
  TIFF* tiff = session.stream->makeFileStream();
  if (!tiff)
    MUZ_THROW(ERR_NOT_INITIALIZED, L"TIFFClientOpen");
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
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<long long>(size));
  if (TiffLibrary::Get().WriteEncodedStrip(tiff, 0, &data[0], size) <= 0)
    MUZ_THROW(ERR_NOT_INITIALIZED, L"TIFFWriteEncodedStrip");
  const int64_t written = session.stream->bytesWritten;
  if (written <= 0 || uint64_t(written) > out.Capacity())
    MUZ_THROW(ERR_NOT_INITIALIZED, L"TIFFWriteEncodedStrip");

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
