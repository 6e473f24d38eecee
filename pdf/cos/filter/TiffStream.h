#pragma once
// A libtiff client handle over memory. The CCITT fax filter and the LZW
// encoder let libtiff's codecs work on raw strip data without ever assembling
// a TIFF file: for decoding the handle presents a one-strip TIFF whose header
// and directory come from a process-wide template and whose only strip is the
// caller's data; for encoding it swallows libtiff's header and directory and
// keeps only the compressed strip, at the front of the caller's buffer.
//
// Reads are served by file offset (header and directory at the front, the
// strip at the offset the directory names), so the result does not depend on
// how libtiff splits its reads into chunks.
//
// The template is shared by every object: users hold the scratch buffer
// (ScratchBuffer.h) for the whole life of their TiffStream, which serialises
// template changes and all libtiff work through this class.
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/MemBuffer.h"

#include <cstdint>
#include <tiffio.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

class TiffStream {
public:
  // Neither stream may be null; an empty input or output raises
  // "MUZ::ERR_NOT_ENOUGH_MEMORY". Both must outlive this object.
  TiffStream(IO::ConstStringBuffer::ConstPtr in, IO::MemBuffer::Ptr out);
  // Unattached: makeFileStream() answers null until streams are attached.
  TiffStream();
  virtual ~TiffStream();
  TiffStream(const TiffStream&) = delete;
  TiffStream& operator=(const TiffStream&) = delete;

  // Opens libtiff on this object ("MUZ::ERR_NOT_INITIALIZED" when libtiff
  // refuses); null when a stream is missing. The handle stays owned here.
  TIFF* makeFileStream();
  // Attaches streams to an unattached object and opens; an object that already
  // has a stream: "MUZ::ERR_INCONSISTENCY".
  TIFF* makeFileStream(IO::ConstStringBuffer::ConstPtr in, IO::MemBuffer::Ptr out);

  // Template changes; they act on the process-wide template, not on the
  // object they are called on, and must precede makeFileStream() to be seen
  // by it.
  void setStripByteCount(uint32_t count);
  void setImageWidth(uint32_t width);
  void setImageLength(uint32_t length);
  // Negative k: Group 4 (Compression 4), else Group 3 (3).
  void setCompression(int16_t k);
  // false: PhotometricInterpretation 1 (black is 0); true leaves it alone.
  void setPhotometric(bool blackIs1);

  // Offset of the strip in the presented file; the template names it.
  static const uint32_t kStripOffset = 204;

  // The libtiff client procedures.
  static tsize_t read(thandle_t handle, tdata_t buf, tsize_t size);
  static tsize_t write(thandle_t handle, tdata_t buf, tsize_t size);
  static toff_t seek(thandle_t handle, toff_t offset, int whence);
  static int close(thandle_t handle);
  static toff_t size(thandle_t handle);
  static int map(thandle_t handle, tdata_t* base, toff_t* size);
  static void unmap(thandle_t handle, tdata_t base, toff_t size);

  TIFF* tiffHandle = nullptr;
  IO::ConstStringBuffer::ConstPtr inputStream;
  IO::MemBuffer::Ptr outputStream;
  int64_t writePosition = -1;
  int64_t inputSize = 0;
  int64_t bytesWritten = 0;
  int64_t outputSize = 0;
  int32_t readCount = 0;
  bool skipFirstWrite = true;
  bool closing = false;
  // Set by an encoder before opening: every read fails, so libtiff creates a
  // new file instead of reading one.
  bool writeOnly = false;

private:
  void attach(IO::ConstStringBuffer::ConstPtr in, IO::MemBuffer::Ptr out);
  int64_t presentedSize() const { return int64_t(kStripOffset) + inputSize; }

  // Where the next read starts in the presented file.
  int64_t readPosition = 0;
  // The header and directory as they were when this object opened.
  uint8_t header[kStripOffset] = {};
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
