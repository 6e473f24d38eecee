/*
 * Compresses grey or RGB rows with libjpeg into a byte vector, which is then copied to a new array
 * or written to a file. Both public functions check their parameters, then run Encode, which
 * installs the callbacks and calls Compress. The callbacks find their shared state through the
 * error manager's address. A library error jumps back into Compress, which returns false, and
 * Encode turns that into an exception.
 */
#include "engine/writers/image/JPEG.h"

#include "common/Raise.h"
#include "engine/Raise.h"
#include "engine/writers/OutputBeside.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace Brevanteclor {
namespace WRT {

namespace JPEGDetail {

constexpr size_t kChunk = 16384;

// The error manager and the growing output, shared with the callbacks. The
// library leaves through longjmp, so this holds nothing with a destructor
// beyond the vector, which lives in the caller's frame above setjmp.
struct Target {
  // Has to stay the first member: TargetOf casts the address of this manager to a Target.
  jpeg_error_mgr error;
  jpeg_destination_mgr destination;
  jmp_buf jump;
  std::vector<uint8_t>* bytes;
  char message[JMSG_LENGTH_MAX];
};

Target* TargetOf(j_common_ptr info) { return reinterpret_cast<Target*>(info->err); }

void ErrorExit(j_common_ptr info) {
  Target* target = TargetOf(info);
  (*info->err->format_message)(info, target->message);
  // libjpeg requires that error_exit never return; the jump lands in Compress, which frees the
  // compressor.
  longjmp(target->jump, 1);
}

void Silent(j_common_ptr, int) {}
void NoOutput(j_common_ptr) {}

void InitDestination(j_compress_ptr info) {
  Target* target = TargetOf(reinterpret_cast<j_common_ptr>(info));
  // A C++ exception must not unwind through the C library's frames, so a failed allocation leaves
  // the way a library error does.
  try {
    target->bytes->resize(kChunk);
  } catch (...) {
    strcpy(target->message, "JPEG - not enough memory");
    longjmp(target->jump, 1);
  }
  info->dest->next_output_byte = target->bytes->data();
  info->dest->free_in_buffer = target->bytes->size();
}

boolean EmptyOutputBuffer(j_compress_ptr info) {
  Target* target = TargetOf(reinterpret_cast<j_common_ptr>(info));
  // Called when the whole buffer is full: the library continues at its end.
  const size_t used = target->bytes->size();
  try {
    target->bytes->resize(used + kChunk);
  } catch (...) {
    strcpy(target->message, "JPEG - not enough memory");
    longjmp(target->jump, 1);
  }
  // The resize may have moved the storage, so the pointer is taken afresh: the first call grows
  // 16384 bytes to 32768 and resumes at offset 16384.
  info->dest->next_output_byte = target->bytes->data() + used;
  info->dest->free_in_buffer = kChunk;
  return TRUE;
}

// Cuts off the unused tail, so that the vector's size is the image's length: 32768 bytes with 6000
// still free become 26768.
void TermDestination(j_compress_ptr info) {
  Target* target = TargetOf(reinterpret_cast<j_common_ptr>(info));
  target->bytes->resize(target->bytes->size() - info->dest->free_in_buffer);
}

// Returns false with the message in target on a library error.
bool Compress(Target& target, jpeg_compress_struct& info, const uint8_t* pixels, uint32_t width, ColorModel model,
              uint32_t stride, uint32_t height, Options::ImageJPEGQuality quality) {
  // Set before the compressor is created, so errors during creation land here too. Encode passes a
  // zeroed struct, which the destroy call accepts even if nothing was set up.
  if (setjmp(target.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  info.dest = &target.destination;
  info.image_width = width;
  info.image_height = height;
  info.input_components = model == ColorModel::RGB ? 3 : 1;
  info.in_color_space = model == ColorModel::RGB ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on in_color_space and bring a quality of their own, so this call stands
  // between those two settings.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(info.next_scanline) * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// A colour row is three bytes a pixel: a stride of less than that would
// read past the last row.
void Check(const uint8_t* pixels, uint32_t width, ColorModel model, uint32_t stride, uint32_t height,
           Options::ImageJPEGQuality quality, bool output) {
  const uint32_t components = model == ColorModel::RGB ? 3 : 1;
  // 64 bits keep the product from wrapping: 1431655766 RGB pixels need 4294967298 bytes, which 32
  // bits would hold as 2.
  if (!pixels || width == 0 || height == 0 || quality == 0 || !output ||
      static_cast<uint64_t>(stride) < static_cast<uint64_t>(width) * components)
    WRT_THROW(wrongParam);
  if (quality > 100)
    WRT_THROW(wrongParam, static_cast<int>(quality));
}

void Encode(const uint8_t* pixels, uint32_t width, ColorModel model, uint32_t stride, uint32_t height,
            Options::ImageJPEGQuality quality, std::vector<uint8_t>& bytes) {
  std::unique_ptr<Target> target(new Target());
  std::unique_ptr<jpeg_compress_struct> info(new jpeg_compress_struct());
  info->err = jpeg_std_error(&target->error);
  target->error.error_exit = ErrorExit;
  target->error.emit_message = Silent;
  target->error.output_message = NoOutput;
  target->destination.init_destination = InitDestination;
  target->destination.empty_output_buffer = EmptyOutputBuffer;
  target->destination.term_destination = TermDestination;
  target->bytes = &bytes;
  if (!Compress(*target, *info, pixels, width, model, stride, height, quality)) {
    bytes.clear();
    WRT_THROW(unknown, std::string(target->message));
  }
}

} // namespace JPEGDetail

void ToJPEG(uint8_t* pixels, uint32_t width, ColorModel model, uint32_t stride, uint32_t height,
            Options::ImageJPEGQuality quality, uint8_t** out, size_t& size) {
  JPEGDetail::Check(pixels, width, model, stride, height, quality, out != nullptr);
  *out = nullptr;
  // Reset only after the check has passed; a failed encoding or allocation then leaves null and 0.
  size = 0;
  std::vector<uint8_t> bytes;
  JPEGDetail::Encode(pixels, width, model, stride, height, quality, bytes);
  uint8_t* copy = new uint8_t[bytes.size()];
  std::memcpy(copy, bytes.data(), bytes.size());
  *out = copy;
  size = bytes.size();
}

void ToJPEGFile(uint8_t* pixels, uint32_t width, ColorModel model, uint32_t stride, uint32_t height,
                Options::ImageJPEGQuality quality, const std::wstring& path) {
  if (path.empty())
    WRT_THROW(wrongParam);
  JPEGDetail::Check(pixels, width, model, stride, height, quality, true);
  std::vector<uint8_t> bytes;
  // Encoded in full before the file object is made, so a libjpeg error is thrown before any output
  // exists.
  JPEGDetail::Encode(pixels, width, model, stride, height, quality, bytes);
  OutputBeside file(path, false);
  // A short write need not set errno: clearing it keeps a stale value from naming the wrong cause,
  // and 0 is reported as EIO.
  errno = 0;
  if (fwrite(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size())
    KOB_THROW_ERRNO(errno ? errno : EIO, path);
  file.Commit();
}

} // namespace WRT
} // namespace Brevanteclor
