#pragma once
// A sound object (/Type /Sound): the samples are the data; rate, channels,
// bits per sample, sample encoding and compression format are members.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer;
class Name;
class Number;
class Stub;

class Stream_Sound : public TypedStream {
public:
  // Sample encodings; the values are a contract with the document model.
  enum E : int32_t { Raw = 0, Signed = 1, MuLaw = 2, ALaw = 3 };

  // A new sound with empty data; written with /Type /Sound only.
  Stream_Sound();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream whose /Type is absent or /Sound. An
  // /E that is no name of the four encodings is refused (kept as read,
  // warned) and the encoding stays Raw: /E is optional, and a sound with an
  // encoding of another producer still plays as raw samples.
  Stream_Sound(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Stream whose /Type is absent or /Sound.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Number> R;  // samples per second
  Memory::SwapablePtr<Integer> C; // sound channels
  Memory::SwapablePtr<Integer> B; // bits per sample and channel
  E Encoding = Raw;               // /E; written unless Raw (or as read)
  Memory::SwapablePtr<Name> CO;   // compression format
  // Has no key: never read from the stream dictionary and never written;
  // empty unless the program puts something there for itself.
  Memory::SwapablePtr<Stub> Unkeyed;
};

typedef Memory::SwapablePtr<Stream_Sound> Stream_SoundPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
