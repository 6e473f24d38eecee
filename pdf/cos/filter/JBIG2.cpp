/*
 * Runs the filter through Jbig2Stream, whose calls have a fixed order in each direction. Decoding
 * first fetches the optional globals and then shares one path with callers that already hold them.
 * Both directions build the result in a separate string and give it to data as the last step,
 * after the stream's closing call.
 */
#include "pdf/cos/filter/JBIG2.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/filter/DocPtr.h"
#include "pdf/cos/filter/Jbig2GenericEncoder.h"
#include "pdf/cos/filter/Jbig2Stream.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

void JBIG2DecodeWithGlobals(std::string& data, const std::string& globals, const ObjectSource* warnings) {
  Jbig2Stream stream(data, globals);
  stream.DocumentStart();
  if (warnings && !stream.GetDamage().empty())
    warnings->Warn(stream.GetDamage());
  stream.GetProperties();
  // JBIG2 codes black as 1 and PDF rows hold it as 0, so pixels are flipped: 0xF0 in one
  // convention is 0x0F in the other.
  stream.SetInversion(true);
  ScratchOutput out(0);
  stream.Decompress(out);
  stream.DocumentEnd();
  out.AssignTo(data);
}

void JBIG2Decode(std::string& data, const ConstObjectPtr& parms, const Document* document,
                 const Jbig2StreamDecoder& decodeStream) {
  std::string globals;
  ConstObjectPtr reference;
  // Without a parameter dictionary the globals stay empty and the document is never consulted.
  if (parms && parms->type == Object::Type::Dictionary)
    reference = parms->dictionary.Get("JBIG2Globals");
  if (reference && reference->type != Object::Type::Null) {
    if (reference->type != Object::Type::Reference)
      MUZ_THROW(ERR_PDF_STRUCTURE, L"JBIG2Globals is not a reference");
    ObjectPtr stream = DocPtr(document)->ReadIndirectObjectOrDefault(reference->id);
    if (!stream || stream->type != Object::Type::Stream)
      MUZ_THROW(ERR_PDF_STRUCTURE, L"JBIG2Globals is not a stream", reference->id.number);
    if (decodeStream)
      decodeStream(*stream);
    // The swap leaves the object's text empty, so the object no longer serves as the globals
    // stream afterwards.
    globals.swap(stream->text);
  }
  JBIG2DecodeWithGlobals(data, globals, document);
}

void JBIG2Encode(std::string& data, ObjectPtr& decodeParms, uint32_t width, uint32_t height, uint8_t bitsPerComponent) {
  (void)decodeParms;
  // The cast comes first so the product is formed in 64 bits; 100,000 x 100,000 pixels would
  // already wrap in 32.
  const uint64_t bits = uint64_t(width) * height * bitsPerComponent;
  if (bits > uint64_t(data.size()) * 8)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long long>(bits),
              static_cast<unsigned long long>(data.size()));
  // The rows are read as one bit per pixel whatever the depth says; both
  // resolutions are 3,800 dots per metre (about 96 dots per inch).
  const std::string none;
  Jbig2Stream codec(data, none);
  codec.CompressStart();
  codec.SetWidth(width);
  codec.SetHeight(height);
  codec.SetDpmX(3800);
  codec.SetDpmY(3800);
  codec.SetInversion(true);
  codec.Compress();
  codec.CompressEnd();
  codec.Export();
  std::string encoded = codec.GetOutput();
  codec.DocumentEnd();
  data.swap(encoded);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
