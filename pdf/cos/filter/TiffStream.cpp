#include "pdf/cos/filter/TiffStream.h"

#include "pdf/Raise.h"
#include "pdf/cos/filter/TiffLibrary.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace TiffStreamDetail {

// Big-endian header and one directory of six entries (tag, type, count,
// value); a SHORT value sits in the first two bytes of its value field. The
// directory has no RowsPerStrip, BitsPerSample or FillOrder, so libtiff takes
// one strip, one bit per sample and the most significant bit first.
const size_t kWidthValue = 18, kLengthValue = 30, kCompressionValue = 42, kPhotometricValue = 54,
             kByteCountValue = 78, kTemplateSize = 86;

uint8_t g_template[kTemplateSize] = {
    'M', 'M', 0, 42, 0, 0, 0, 8, // header: byte order, version, first directory
    0, 6,                        // entry count
    1, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 170, // ImageWidth, LONG
    1, 1, 0, 4, 0, 0, 0, 1, 0, 0, 0, 187, // ImageLength, LONG
    1, 3, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0,   // Compression, SHORT
    1, 6, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0,   // PhotometricInterpretation, SHORT
    1, 17, 0, 4, 0, 0, 0, 1, 0, 0, 0, 204, // StripOffsets, LONG
    1, 23, 0, 4, 0, 0, 0, 1, 0, 0, 0, 221, // StripByteCounts, LONG
    0, 0, 0, 0};                           // no next directory

void PutLong(size_t at, uint32_t value) {
  g_template[at] = uint8_t(value >> 24);
  g_template[at + 1] = uint8_t(value >> 16);
  g_template[at + 2] = uint8_t(value >> 8);
  g_template[at + 3] = uint8_t(value);
}

void PutShort(size_t at, uint16_t value) {
  g_template[at] = uint8_t(value >> 8);
  g_template[at + 1] = uint8_t(value);
}

TiffStream* Self(thandle_t handle) { return static_cast<TiffStream*>(handle); }

} // namespace TiffStreamDetail

TiffStream::TiffStream(IO::ConstStringBuffer::ConstPtr in, IO::MemBuffer::Ptr out) {
  if (!in || !out)
    MUZ_THROW(ERR_WRONG_PARAM);
  attach(std::move(in), std::move(out));
}

TiffStream::TiffStream() = default;

TiffStream::~TiffStream() {
  if (tiffHandle) {
    closing = true;
    TiffLibrary::Get().Close(tiffHandle);
    tiffHandle = nullptr;
  }
  outputStream.reset();
  inputStream.reset();
}

void TiffStream::attach(IO::ConstStringBuffer::ConstPtr in, IO::MemBuffer::Ptr out) {
  const int64_t inSize = in->GetSize();
  const int64_t outSize = out->GetSize();
  if (inSize <= 0)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  if (outSize <= 0)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  inputStream = std::move(in);
  outputStream = std::move(out);
  inputSize = inSize;
  outputSize = outSize;
  writePosition = 0;
  bytesWritten = 0;
  readCount = 0;
  readPosition = 0;
}

TIFF* TiffStream::makeFileStream() {
  if (!inputStream || !outputStream)
    return nullptr;
  std::memcpy(header, TiffStreamDetail::g_template, TiffStreamDetail::kTemplateSize);
  tiffHandle = TiffLibrary::Get().ClientOpen("TiffStream", "r+w", this, read, write, seek, close, size, map, unmap);
  if (!tiffHandle)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  return tiffHandle;
}

TIFF* TiffStream::makeFileStream(IO::ConstStringBuffer::ConstPtr in, IO::MemBuffer::Ptr out) {
  if (inputStream || outputStream)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!in || !out)
    MUZ_THROW(ERR_WRONG_PARAM);
  attach(std::move(in), std::move(out));
  return makeFileStream();
}

void TiffStream::setStripByteCount(uint32_t count) { TiffStreamDetail::PutLong(TiffStreamDetail::kByteCountValue, count); }
void TiffStream::setImageWidth(uint32_t width) { TiffStreamDetail::PutLong(TiffStreamDetail::kWidthValue, width); }
void TiffStream::setImageLength(uint32_t length) { TiffStreamDetail::PutLong(TiffStreamDetail::kLengthValue, length); }
void TiffStream::setCompression(int16_t k) {
  TiffStreamDetail::PutShort(TiffStreamDetail::kCompressionValue, k < 0 ? 4 : 3);
}
void TiffStream::setPhotometric(bool blackIs1) {
  if (!blackIs1)
    TiffStreamDetail::PutShort(TiffStreamDetail::kPhotometricValue, 1);
}

tsize_t TiffStream::read(thandle_t handle, tdata_t buf, tsize_t size) {
  TiffStream* self = TiffStreamDetail::Self(handle);
  if (self->writeOnly)
    return -1;
  ++self->readCount;
  if (size <= 0)
    return size;
  // The presented file: header and directory, zeros up to the strip, then the
  // input. A read past its end returns what there is.
  uint8_t* out = static_cast<uint8_t*>(buf);
  int64_t position = self->readPosition;
  int64_t left = size;
  tsize_t done = 0;
  if (position < int64_t(kStripOffset)) {
    const int64_t n = std::min<int64_t>(left, int64_t(kStripOffset) - position);
    std::memcpy(out, self->header + position, size_t(n));
    position += n;
    left -= n;
    done += tsize_t(n);
  }
  if (left > 0 && position < self->presentedSize()) {
    const int64_t n = std::min<int64_t>(left, self->presentedSize() - position);
    self->inputStream->GetChars(position - kStripOffset, size_t(n), reinterpret_cast<char*>(out + done));
    position += n;
    done += tsize_t(n);
  }
  self->readPosition = position;
  return done;
}

tsize_t TiffStream::write(thandle_t handle, tdata_t buf, tsize_t size) {
  TiffStream* self = TiffStreamDetail::Self(handle);
  if (self->skipFirstWrite) {
    // The header libtiff writes when it creates the file.
    self->skipFirstWrite = false;
    return size;
  }
  if (self->closing || size <= 0)
    return size;
  const int64_t room = std::max<int64_t>(0, self->outputSize - self->writePosition);
  const int64_t n = std::min<int64_t>(size, room);
  if (n > 0) {
    self->outputStream->PutChars(self->writePosition, static_cast<const char*>(buf), size_t(n));
    self->writePosition += n;
    self->bytesWritten += n;
  }
  return tsize_t(n);
}

toff_t TiffStream::seek(thandle_t handle, toff_t offset, int whence) {
  TiffStream* self = TiffStreamDetail::Self(handle);
  const int64_t value = int64_t(uint32_t(offset));
  switch (whence) {
  case SEEK_SET:
    self->writePosition = value;
    self->readPosition = value;
    return offset;
  case SEEK_CUR:
    self->writePosition += value;
    self->readPosition += value;
    // Reading needs the true position; writing appends from the front anyway.
    return self->writeOnly ? offset : toff_t(self->readPosition);
  case SEEK_END:
    // Compressed chunks are appended one after the other from the front of
    // the output, so the write position stays where it is.
    if (self->writeOnly)
      return offset;
    self->readPosition = self->presentedSize() + value;
    return toff_t(self->readPosition);
  default:
    // Raising here would unwind through libtiff's C frames; a failed seek is
    // what libtiff understands (it never passes such a value anyway).
    return toff_t(-1);
  }
}

int TiffStream::close(thandle_t) { return 0; }

// The largest 32-bit offset, whatever the data: libtiff finds every offset
// and count of the template's directory inside the file.
toff_t TiffStream::size(thandle_t) { return toff_t(0xFFFFFFFFu); }

int TiffStream::map(thandle_t, tdata_t*, toff_t*) { return 0; }

void TiffStream::unmap(thandle_t, tdata_t, toff_t) {}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
