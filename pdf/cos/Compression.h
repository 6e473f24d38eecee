#pragma once
// How a document encodes the streams it saves.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct Compression {
  // Quality of the lossy image encoders, on libjpeg's scale 0..100.
  enum CMImageComprQuality : int32_t { QualityLowest = 0, QualityHighest = 100 };

  // Images that are not bilevel: 0 lossless, 1 lossy where possible, else none.
  int32_t ImageMethod = 1;
  CMImageComprQuality ImageQuality = QualityHighest;
  // Bilevel images: 0 compress, else none.
  int32_t MonoImageMethod = 0;
  // Other streams: 0 compress, else none.
  int32_t StreamMethod = 0;
  // Wraps every saved stream in ASCII85 as well.
  bool ASCII85Wrap = false;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
