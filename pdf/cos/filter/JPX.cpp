/*
 * Translates between PDF's packed image rows and JpxStream's components of one integer per sample.
 * Decoding reads the dictionary first, decodes the file, picks and checks the components, settles
 * the colour space and then packs the samples row by row. Encoding unpacks the rows into one
 * interleaved vector and hands that to JpxStream. In both directions data is swapped with a
 * finished string only after the checks that can refuse the image.
 */
#include "pdf/cos/filter/JPX.h"

#include "pdf/Raise.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/filter/DocPtr.h"
#include "pdf/cos/filter/JpxStream.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace JPXDetail {

// Follows one reference and passes a direct or empty value through, so the document is needed only
// for a value that is a reference.
ConstObjectPtr Resolve(ConstObjectPtr value, const Document* document) {
  if (value && value->type == Object::Type::Reference)
    return DocPtr(document)->ReadIndirectObjectOrDefault(value->id);
  return value;
}

// Accepts the full key or its inline abbreviation. A missing entry, a value that is not a number
// and a number below 1 each throw, so callers may cast the result to unsigned.
int64_t Dimension(const Object& stream, const char* key, const char* abbreviation, const Document* document) {
  ConstObjectPtr value = Resolve(stream.dictionary.GetAny(key, abbreviation), document);
  if (!value)
    MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT, key);
  if (value->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX, key);
  const int64_t number = value->ToInt();
  if (number <= 0)
    MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT, key, number);
  return number;
}

// Packs values of bits each, rows starting on byte boundaries.
class BitPacker {
public:
  explicit BitPacker(std::string& out) : m_out(out) {}
  // Depths below 8 gather in the accumulator, while 8 and 16 go straight out, so a row must keep
  // to one depth. Three 4-bit values 0xA, 0xB, 0xC give the byte 0xAB and leave four bits waiting;
  // EndRow then writes 0xC0.
  void Put(uint32_t value, uint32_t bits) {
    if (bits == 8) {
      m_out.push_back(static_cast<char>(value));
      return;
    }
    if (bits == 16) {
      m_out.push_back(static_cast<char>(value >> 8));
      m_out.push_back(static_cast<char>(value));
      return;
    }
    // Bits already written stay above m_count in the accumulator; they do no harm, because the
    // cast to char keeps just the low 8 bits.
    m_accumulator = (m_accumulator << bits) | (value & ((1u << bits) - 1));
    m_count += bits;
    while (m_count >= 8) {
      m_count -= 8;
      m_out.push_back(static_cast<char>(m_accumulator >> m_count));
    }
  }
  void EndRow() {
    // Moves the leftover bits to the high end and fills the rest of the byte with zeros. A row
    // that ended on a byte boundary adds nothing.
    if (m_count > 0)
      m_out.push_back(static_cast<char>(m_accumulator << (8 - m_count)));
    m_count = 0;
    m_accumulator = 0;
  }

private:
  std::string& m_out;
  uint32_t m_accumulator = 0;
  uint32_t m_count = 0;
};

// Gives a depth a PDF image can have: 3 becomes 8, 12 becomes 16, and depths above 16 come down to
// 16.
uint32_t OutputDepth(uint32_t bits) {
  if (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16)
    return bits;
  return bits < 8 ? 8 : 16;
}

// Maps 0 to 0 and the top value to the top value, rounding to the nearest step. From 3 to 8 bits,
// 5 gives (5 * 255 + 3) / 7 = 182. from must be at least 1, or the divisor is 0.
uint32_t Rescale(uint32_t value, uint32_t from, uint32_t to) {
  if (from == to)
    return value;
  const uint64_t fromTop = (uint64_t(1) << from) - 1;
  const uint64_t toTop = (uint64_t(1) << to) - 1;
  return static_cast<uint32_t>((uint64_t(value) * toTop + fromTop / 2) / fromTop);
}

} // namespace JPXDetail

void JPXDecode(std::string& data, const Object& stream, const Document* document, JpxDecodeResult& result) {
  using namespace JPXDetail;
  // Cleared first, so that after an exception the caller finds Decoded false and no values from an
  // earlier call.
  result = JpxDecodeResult();
  const int64_t width = Dimension(stream, "Width", "W", document);
  const int64_t height = Dimension(stream, "Height", "H", document);
  bool imageMask = false;
  if (ConstObjectPtr mask = Resolve(stream.dictionary.GetAny("ImageMask", "IM"), document)) {
    if (mask->type != Object::Type::Boolean)
      MUZ_THROW(ERR_PDF_SYNTAX, "ImageMask");
    imageMask = mask->ToBoolean();
  }
  const bool hasSMask = stream.dictionary.Contains("SMask");
  int64_t smaskInData = 0;
  if (ConstObjectPtr value = Resolve(stream.dictionary.Get("SMaskInData"), document)) {
    if (value->type != Object::Type::Number)
      MUZ_THROW(ERR_NOT_IMPLEMENTED, "SMaskInData");
    smaskInData = value->ToInt();
    if (smaskInData < 0 || smaskInData > 2)
      MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT, "SMaskInData", smaskInData);
    // Opacity may come from the data or from a separate /SMask, not from both; a value of 0 beside
    // /SMask is accepted.
    if (smaskInData != 0 && hasSMask)
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, "SMaskInData");
  }

  // Under /Indexed the samples are indices into the document's own table:
  // a palette the file carries is not applied and the indices are never
  // rescaled, only widened to a depth a PDF image can have.
  bool indexed = false;
  if (ConstObjectPtr space = Resolve(stream.dictionary.GetAny("ColorSpace", "CS"), document))
    if (space->type == Object::Type::Array && space->array.Size() > 0) {
      ConstObjectPtr family = Resolve(space->array.Get(0), document);
      indexed = family && family->type == Object::Type::Name && (family->text == "Indexed" || family->text == "I");
    }
  JpxStream::Image image = JpxStream::Decode(data, indexed && !imageMask);
  // The components that make the result: colours, then opacity when the
  // dictionary asks for it in the data.
  std::vector<const JpxStream::Component*> used;
  // Two passes put the colours ahead of the opacity whatever order the file has: opacity, R, G, B
  // is packed as R, G, B, opacity. The pointers refer into image.Components, which must not be
  // resized while used is in use.
  for (const JpxStream::Component& c : image.Components)
    if (!c.Opacity)
      used.push_back(&c);
  if (smaskInData != 0)
    for (const JpxStream::Component& c : image.Components)
      if (c.Opacity)
        used.push_back(&c);
  if (used.empty())
    MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT, L"no colour components");
  const JpxStream::Component& first = *used.front();
  if (first.Width != uint64_t(width) || first.Height != uint64_t(height))
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long long>(first.Width),
              static_cast<unsigned long long>(first.Height), width, height);
  // The packing loop reads all components with one index, so each must have the same width and
  // height.
  for (const JpxStream::Component* c : used)
    if (c->Width != first.Width || c->Height != first.Height)
      MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, L"sub-sampled JPEG 2000 component");

  // Colour space for a dictionary without one, settled before the data
  // changes so that a failure leaves everything as it was.
  size_t colours = 0;
  // used may also hold opacity, which must not count towards the choice of colour space: RGB with
  // opacity is three colours, not four.
  for (const JpxStream::Component* c : used)
    colours += c->Opacity ? 0 : 1;
  const bool setColorSpace = !imageMask && !stream.dictionary.Contains("ColorSpace");
  std::string colorSpace;
  if (setColorSpace) {
    JpxStream::ColorSpace space = image.Space;
    // These two name no device space, so the number of colours decides. Two colours match none,
    // stay Unspecified and end in the exception below.
    if (space == JpxStream::ColorSpace::Unspecified || space == JpxStream::ColorSpace::ICC)
      space = colours == 1   ? JpxStream::ColorSpace::Gray
              : colours == 3 ? JpxStream::ColorSpace::RGB
              : colours == 4 ? JpxStream::ColorSpace::CMYK
                             : JpxStream::ColorSpace::Unspecified;
    // A space named by the file must also agree with the number of colours; Gray with three colour
    // components throws.
    if (space == JpxStream::ColorSpace::Gray && colours == 1)
      colorSpace = "DeviceGray";
    else if (space == JpxStream::ColorSpace::RGB && colours == 3)
      colorSpace = "DeviceRGB";
    else if (space == JpxStream::ColorSpace::CMYK && colours == 4)
      colorSpace = "DeviceCMYK";
    else
      MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT, static_cast<unsigned>(space));
  }

  // The first component sets the depth for the whole image, as PDF has one BitsPerComponent;
  // outside /Indexed the others are rescaled to it.
  const uint32_t bits = OutputDepth(first.Bits);
  // Rounds each row up to whole bytes: 10 pixels of one 1-bit component take (10 + 7) / 8 = 2
  // bytes.
  const uint64_t rowBytes = (uint64_t(first.Width) * used.size() * bits + 7) / 8;
  const uint64_t total = rowBytes * first.Height;
  // Tested before the reserve, so an oversized image is refused before its output is allocated.
  if (total > GetBufferLimit())
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, static_cast<unsigned long long>(total));
  std::string out;
  out.reserve(static_cast<size_t>(total));
  BitPacker packer(out);
  for (size_t y = 0; y < first.Height; ++y) {
    for (size_t x = 0; x < first.Width; ++x) {
      const size_t at = y * first.Width + x;
      for (const JpxStream::Component* c : used)
        packer.Put(indexed ? c->Samples[at] : Rescale(c->Samples[at], c->Bits, bits), bits);
    }
    packer.EndRow();
  }
  data.swap(out);
  result.Decoded = true;
  result.SetColorSpace = setColorSpace;
  result.ColorSpace = colorSpace;
  // For an image mask the caller is not told to set the depth, though BitsPerComponent is still
  // filled in.
  result.SetBitsPerComponent = !imageMask;
  result.BitsPerComponent = bits;
}

void JPXEncode(std::string& data, uint32_t width, uint32_t height, uint8_t bitsPerComponent,
               const std::string& colorSpace, uint32_t quality) {
  uint32_t components = 0;
  JpxStream::ColorSpace space = JpxStream::ColorSpace::Unspecified;
  if (IsGrayName(colorSpace, true)) {
    components = 1;
    space = JpxStream::ColorSpace::Gray;
  } else if (IsRGBName(colorSpace, true)) {
    components = 3;
    space = JpxStream::ColorSpace::RGB;
  } else if (IsCMYKName(colorSpace, true)) {
    components = 4;
    space = JpxStream::ColorSpace::CMYK;
  } else {
    MUZ_THROW(ERR_INCONSISTENCY, colorSpace);
  }
  const uint32_t bits = bitsPerComponent;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16)
    MUZ_THROW(ERR_WRONG_PARAM, bits);
  const uint64_t rowBytes = (uint64_t(width) * components * bits + 7) / 8;
  // Data longer than the image is accepted and the surplus ignored. A zero width or height needs 0
  // bytes, so it passes here and is caught by the next test.
  if (rowBytes * height > data.size())
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long long>(rowBytes * height),
              static_cast<unsigned long long>(data.size()));
  if (width == 0 || height == 0)
    MUZ_THROW(ERR_WRONG_PARAM, width, height);
  std::vector<uint32_t> samples(size_t(width) * height * components);
  const uint8_t* in = reinterpret_cast<const uint8_t*>(data.data());
  size_t k = 0;
  for (uint32_t y = 0; y < height; ++y) {
    // Each row starts from its own byte offset, which skips the padding bits at the end of the row
    // before.
    const uint8_t* row = in + y * rowBytes;
    for (uint64_t i = 0; i < uint64_t(width) * components; ++i) {
      uint32_t value;
      if (bits == 8)
        value = row[i];
      else if (bits == 16)
        value = (uint32_t(row[2 * i]) << 8) | row[2 * i + 1];
      else {
        // Depths 1, 2 and 4 divide 8, so a sample never straddles two bytes. With 2 bits and i =
        // 5, bit is 10: byte 1 is shifted right by 8 - 2 - 2 = 4 and masked with 3.
        const uint64_t bit = i * bits;
        value = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      }
      samples[k++] = value;
    }
  }
  std::string encoded = JpxStream::Encode(samples, width, height, components, bits, space, quality);
  data.swap(encoded);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
