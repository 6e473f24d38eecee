#pragma once
// What each stream-decoder fuzz target does with one input: the first bytes
// choose the decoder's parameters (the dictionary keys a stream would carry),
// the rest is the encoded data. The layout of those bytes is written here
// once, for the targets, the regression test and the seed maker. A
// KOB::Errors ending is a clean refusal; anything else is a bug.
#include "common/Errors.h"
#include "fuzz/FuzzFileBodies.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/CCITTFax.h"
#include "pdf/cos/filter/DCT.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/JBIG2.h"
#include "pdf/cos/filter/JPX.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/Predictor.h"
#include "pdf/cos/filter/RunLength.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace FuzzBodies {

enum class Decoder { Flate, LZW, ASCII85, ASCIIHex, RunLength, CCITTFax, DCT, JBIG2, JPX };

namespace FilterInput {

using MUZ::COS::Object;
using MUZ::COS::ObjectPtr;

inline unsigned Word(const uint8_t* p) { return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8; }
inline std::string WordBytes(unsigned v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
inline void SetInt(Object& dictionary, const char* key, int64_t value) {
  dictionary.dictionary.Set(key, std::make_shared<Object>(value));
}
inline ObjectPtr NewDictionary() {
  ObjectPtr object = std::make_shared<Object>();
  object->MakeDictionary();
  return object;
}

// Bytes of parameters in front of the data.
inline size_t PrefixSize(Decoder decoder) {
  switch (decoder) {
  case Decoder::Flate:
  case Decoder::LZW:
  case Decoder::DCT:
  case Decoder::JPX: return 5;
  case Decoder::CCITTFax: return 6;
  case Decoder::JBIG2: return 2; // plus the globals it announces
  default: return 0;
  }
}

// Flate and LZW: byte 0 the predictor (low 3 bits index 1, 2, 10..15; bit 7
// /EarlyChange 0 for LZW), byte 1 /Colors 1..4, byte 2 /BitsPerComponent
// 1, 2, 4, 8, 16, bytes 3-4 /Columns 1..8192.
const int kPredictors[8] = {1, 2, 10, 11, 12, 13, 14, 15};
const int kDepths[5] = {1, 2, 4, 8, 16};

inline ObjectPtr PredictorParms(const uint8_t* p, bool lzw) {
  ObjectPtr parms = NewDictionary();
  SetInt(*parms, "Predictor", kPredictors[p[0] & 7]);
  SetInt(*parms, "Colors", 1 + p[1] % 4);
  SetInt(*parms, "BitsPerComponent", kDepths[p[2] % 5]);
  SetInt(*parms, "Columns", 1 + Word(p + 3) % 8192);
  if (lzw && (p[0] & 0x80))
    SetInt(*parms, "EarlyChange", 0);
  return parms;
}

inline std::string PredictorPrefix(int predictor, int colors, int bits, int columns, bool earlyChange0) {
  uint8_t index = 0;
  for (uint8_t i = 0; i < 8; ++i)
    if (kPredictors[i] == predictor)
      index = i;
  uint8_t depth = 3;
  for (uint8_t i = 0; i < 5; ++i)
    if (kDepths[i] == bits)
      depth = i;
  std::string prefix{static_cast<char>(index | (earlyChange0 ? 0x80 : 0)), static_cast<char>((colors - 1) & 3),
                     static_cast<char>(depth)};
  return prefix + WordBytes(static_cast<unsigned>(columns - 1) % 8192);
}

// CCITTFax: byte 0 /K (-1, 0, 1, 4 by the low 2 bits), byte 1 flags (1
// /EncodedByteAlign, 2 /EndOfLine, 4 /EndOfBlock false, 8 /BlackIs1), bytes
// 2-3 /Columns (= /Width) 1..8192, bytes 4-5 /Rows (= /Height) 1..8192.
const int kCcittK[4] = {-1, 0, 1, 4};

inline std::string CcittPrefix(int k, bool byteAlign, bool endOfLine, bool endOfBlock, bool blackIs1, int columns,
                               int rows) {
  const char kIndex = k < 0 ? 0 : k == 0 ? 1 : k == 1 ? 2 : 3;
  const char flags = static_cast<char>((byteAlign ? 1 : 0) | (endOfLine ? 2 : 0) | (endOfBlock ? 0 : 4) |
                                       (blackIs1 ? 8 : 0));
  return std::string{kIndex, flags} + WordBytes(static_cast<unsigned>(columns - 1) % 8192) +
         WordBytes(static_cast<unsigned>(rows - 1) % 8192);
}

// DCT: byte 0 /ColorTransform (0 absent, 1 → 0, 2 → 1), bytes 1-2 /Width,
// bytes 3-4 /Height (0 is passed on: the decoder must refuse it).
// JPX: byte 0 /SMaskInData 0..2 (low 2 bits, 3 leaves it out), bit 2 an
// image mask (/ImageMask true), bytes 1-2 /Width, bytes 3-4 /Height.
inline std::string SizePrefix(uint8_t first, unsigned width, unsigned height) {
  return std::string(1, static_cast<char>(first)) + WordBytes(width) + WordBytes(height);
}

inline Object ImageDictionary(unsigned width, unsigned height) {
  Object stream;
  stream.MakeDictionary();
  SetInt(stream, "Width", width);
  SetInt(stream, "Height", height);
  return stream;
}

// JBIG2: bytes 0-1 the length of the globals that follow, then the data.
inline std::string Jbig2Prefix(const std::string& globals) {
  return WordBytes(static_cast<unsigned>(globals.size())) + globals;
}

} // namespace FilterInput

// Decodes the input with one decoder; the scratch buffer's limit caps the
// output (StartLibrary).
inline void Decode(Decoder decoder, const uint8_t* data, size_t size) {
  namespace F = MUZ::COS::Filter;
  namespace FI = FilterInput;
  const size_t prefix = FI::PrefixSize(decoder);
  if (size < prefix)
    return;
  StartLibrary();
  const uint8_t* p = data;
  std::string bytes(reinterpret_cast<const char*>(data + prefix), size - prefix);
  try {
    switch (decoder) {
    case Decoder::Flate: {
      F::FlateDecode(bytes);
      F::PredictorDecode(bytes, FI::PredictorParms(p, false), nullptr);
      break;
    }
    case Decoder::LZW: {
      MUZ::COS::ConstObjectPtr parms = FI::PredictorParms(p, true);
      F::LZWDecode(bytes, parms, nullptr);
      F::PredictorDecode(bytes, parms, nullptr);
      break;
    }
    case Decoder::ASCII85: F::ASCII85Decode(bytes); break;
    case Decoder::ASCIIHex: F::ASCIIHexDecode(bytes); break;
    case Decoder::RunLength: F::RunLengthDecode(bytes); break;
    case Decoder::CCITTFax: {
      const int columns = 1 + static_cast<int>(FI::Word(p + 2) % 8192);
      const int rows = 1 + static_cast<int>(FI::Word(p + 4) % 8192);
      MUZ::COS::Object stream = FI::ImageDictionary(columns, rows);
      FI::SetInt(stream, "BitsPerComponent", 1);
      MUZ::COS::ObjectPtr parms = FI::NewDictionary();
      FI::SetInt(*parms, "K", FI::kCcittK[p[0] & 3]);
      FI::SetInt(*parms, "Columns", columns);
      FI::SetInt(*parms, "Rows", rows);
      if (p[1] & 1)
        parms->dictionary.Set("EncodedByteAlign", std::make_shared<MUZ::COS::Object>(true));
      if (p[1] & 2)
        parms->dictionary.Set("EndOfLine", std::make_shared<MUZ::COS::Object>(true));
      if (p[1] & 4)
        parms->dictionary.Set("EndOfBlock", std::make_shared<MUZ::COS::Object>(false));
      if (p[1] & 8)
        parms->dictionary.Set("BlackIs1", std::make_shared<MUZ::COS::Object>(true));
      F::CCITTFaxDecode(bytes, stream, parms, nullptr);
      break;
    }
    case Decoder::DCT: {
      MUZ::COS::Object stream = FI::ImageDictionary(FI::Word(p + 1), FI::Word(p + 3));
      FI::SetInt(stream, "BitsPerComponent", 8);
      MUZ::COS::ObjectPtr parms;
      if (p[0] % 3 != 0) {
        parms = FI::NewDictionary();
        FI::SetInt(*parms, "ColorTransform", p[0] % 3 - 1);
      }
      F::DCTDecode(bytes, stream, parms, nullptr);
      break;
    }
    case Decoder::JBIG2: {
      const size_t length = FI::Word(p);
      if (bytes.size() < length)
        return;
      const std::string globals = bytes.substr(0, length);
      bytes.erase(0, length);
      F::JBIG2DecodeWithGlobals(bytes, globals);
      break;
    }
    case Decoder::JPX: {
      MUZ::COS::Object stream = FI::ImageDictionary(FI::Word(p + 1), FI::Word(p + 3));
      if ((p[0] & 3) != 3)
        FI::SetInt(stream, "SMaskInData", p[0] & 3);
      if (p[0] & 4) {
        stream.dictionary.Set("ImageMask", std::make_shared<MUZ::COS::Object>(true));
        FI::SetInt(stream, "BitsPerComponent", 1);
      }
      F::JpxDecodeResult result;
      F::JPXDecode(bytes, stream, nullptr, result);
      break;
    }
    }
  } catch (const KOB::Errors&) {
  }
}

inline void FlateDecoder(const uint8_t* data, size_t size) { Decode(Decoder::Flate, data, size); }
inline void LZWDecoder(const uint8_t* data, size_t size) { Decode(Decoder::LZW, data, size); }
inline void ASCII85Decoder(const uint8_t* data, size_t size) { Decode(Decoder::ASCII85, data, size); }
inline void ASCIIHexDecoder(const uint8_t* data, size_t size) { Decode(Decoder::ASCIIHex, data, size); }
inline void RunLengthDecoder(const uint8_t* data, size_t size) { Decode(Decoder::RunLength, data, size); }
inline void CCITTFaxDecoder(const uint8_t* data, size_t size) { Decode(Decoder::CCITTFax, data, size); }
inline void DCTDecoder(const uint8_t* data, size_t size) { Decode(Decoder::DCT, data, size); }
inline void JBIG2Decoder(const uint8_t* data, size_t size) { Decode(Decoder::JBIG2, data, size); }
inline void JPXDecoder(const uint8_t* data, size_t size) { Decode(Decoder::JPX, data, size); }

} // namespace FuzzBodies
} // namespace Brevanteclor
