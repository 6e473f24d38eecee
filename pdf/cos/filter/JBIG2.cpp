#include "pdf/cos/filter/JBIG2.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/DocPtr.h"
#include "pdf/cos/filter/Jbig2GenericEncoder.h"
#include "pdf/cos/filter/Jbig2Stream.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

void JBIG2DecodeWithGlobals(std::string& data, const std::string& globals) {
  Jbig2Stream stream(data, globals);
  stream.DocumentStart();
  stream.GetProperties();
  stream.SetInversion(true);
  ScratchOutput out(0);
  stream.Decompress(out);
  stream.DocumentEnd();
  out.AssignTo(data);
}

void JBIG2Decode(std::string& data, const ConstObjectPtr& parms, const ObjectSource* document,
                 const Jbig2StreamDecoder& decodeStream) {
  std::string globals;
  ConstObjectPtr reference;
  if (parms && parms->type == Object::Type::Dictionary)
    reference = parms->dictionary.Get("JBIG2Globals");
  if (reference && reference->type != Object::Type::Null) {
    if (reference->type != Object::Type::Reference)
      MUZ_THROW(ERR_PDF_STRUCTURE, L"JBIG2Globals is not a reference");
    ObjectPtr stream = DocPtr(document)->GetObject(reference->id);
    if (!stream || stream->type != Object::Type::Stream)
      MUZ_THROW(ERR_PDF_STRUCTURE, L"JBIG2Globals is not a stream", reference->id.number);
    if (decodeStream)
      decodeStream(*stream);
    globals.swap(stream->text);
  }
  JBIG2DecodeWithGlobals(data, globals);
}

void JBIG2Encode(std::string& data, uint32_t width, uint32_t height, uint8_t bitsPerComponent) {
  const uint64_t bits = uint64_t(width) * height * bitsPerComponent;
  if (bits > uint64_t(data.size()) * 8)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long long>(bits),
              static_cast<unsigned long long>(data.size()));
  if (width == 0 || height == 0)
    MUZ_THROW(ERR_WRONG_PARAM, width, height);
  // PDF's 0 = black becomes JBIG2's 1 = black.
  const size_t stride = (size_t(width) + 7) / 8;
  const size_t size = stride * height;
  if (size > data.size())
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long long>(size),
              static_cast<unsigned long long>(data.size()));
  std::vector<uint8_t> rows(size);
  for (size_t i = 0; i < size; ++i)
    rows[i] = static_cast<uint8_t>(~static_cast<uint8_t>(data[i]));
  // Padding bits past the last pixel stay out of the picture.
  if (width % 8 != 0) {
    const uint8_t keep = static_cast<uint8_t>(0xFF << (8 - width % 8));
    for (size_t r = 0; r < height; ++r)
      rows[r * stride + stride - 1] &= keep;
  }
  std::string encoded = Jbig2GenericEncoder::Encode(rows.data(), width, height, 3800);
  data.swap(encoded);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
