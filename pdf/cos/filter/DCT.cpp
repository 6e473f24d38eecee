#include "pdf/cos/filter/DCT.h"

#include "pdf/Raise.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/filter/DecodeParms.h"
#include "pdf/cos/filter/DocPtr.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include <csetjmp>
#include <cstdio>
#include <exception>
#include <jpeglib.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace DCTDetail {

// libjpeg reports fatal errors through error_exit, which must not return.
// Exceptions cannot pass through libjpeg's C frames, so the hook jumps back to
// the stage that called libjpeg, and that stage's caller raises. The stages
// below hold nothing with a destructor between setjmp and the jump.
struct ErrorHook {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void DCT_error_exit(j_common_ptr common) {
  ErrorHook* hook = reinterpret_cast<ErrorHook*>(common->err);
  std::longjmp(hook->jump, 1);
}

// Warnings (corrupt data, a premature end) print nothing and do not stop the
// work: libjpeg completes the image with what it supplies for absent data.
void DCT_output_message(j_common_ptr) {}

void InstallHook(ErrorHook& hook) {
  jpeg_std_error(&hook.manager);
  hook.manager.error_exit = DCT_error_exit;
  hook.manager.output_message = DCT_output_message;
}

// libjpeg's own working memory (coefficient buffers of progressive images);
// beyond it libjpeg fails instead of allocating without bound.
const long kMaxLibjpegMemory = 512L * 1024 * 1024;

struct Decoder {
  jpeg_decompress_struct info;
  ErrorHook hook;
  bool created = false;
  ~Decoder() {
    if (created)
      jpeg_destroy_decompress(&info);
  }
};

// Stage 1: header. 0 on success, else what the hook jumped with.
int ReadHeader(Decoder* d, const unsigned char* bytes, unsigned long size) {
  InstallHook(d->hook);
  d->info.err = &d->hook.manager;
  const int jumped = setjmp(d->hook.jump);
  if (jumped)
    return jumped;
  jpeg_create_decompress(&d->info);
  d->created = true;
  d->info.mem->max_memory_to_use = kMaxLibjpegMemory;
  jpeg_mem_src(&d->info, bytes, size);
  jpeg_read_header(&d->info, TRUE);
  return 0;
}

// Stage 2: samples into out, rowBytes per row.
int ReadImage(Decoder* d, unsigned char* out, size_t rowBytes) {
  const int jumped = setjmp(d->hook.jump);
  if (jumped)
    return jumped;
  jpeg_start_decompress(&d->info);
  while (d->info.output_scanline < d->info.output_height) {
    JSAMPROW row = out + size_t(d->info.output_scanline) * rowBytes;
    jpeg_read_scanlines(&d->info, &row, 1);
  }
  jpeg_finish_decompress(&d->info);
  return 0;
}

// The entry under the full name or the abbreviation, an indirect value read
// through the document.
ConstObjectPtr ImageKey(const Object& stream, const char* name, const char* abbreviation,
                        const Document* document) {
  ConstObjectPtr value = stream.dictionary.GetAny(name, abbreviation);
  if (value && value->type == Object::Type::Reference)
    value = DocPtr(document)->ReadIndirectObjectOrDefault(value->id);
  return value;
}

int64_t Dimension(const Object& stream, const char* name, const char* abbreviation, const Document* document) {
  ConstObjectPtr value = ImageKey(stream, name, abbreviation, document);
  if (!value)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  if (value->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const int64_t number = value->ToInt();
  if (number < 1)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  return number;
}

// Destination into the scratch buffer, grown by doubling. Growth can fail
// (the buffer's limit): the error is kept and the stage jumps out.
struct Destination {
  jpeg_destination_mgr manager;
  ScratchOutput* output;
  std::exception_ptr failure;
  std::jmp_buf* jump;
};

void DestinationInit(j_compress_ptr info) {
  Destination* dest = reinterpret_cast<Destination*>(info->dest);
  dest->manager.next_output_byte = dest->output->Data();
  dest->manager.free_in_buffer = dest->output->Capacity();
}

boolean DestinationEmpty(j_compress_ptr info) {
  Destination* dest = reinterpret_cast<Destination*>(info->dest);
  bool failed = false;
  try {
    // libjpeg calls this with the whole buffer full.
    const size_t used = dest->output->Capacity();
    dest->output->SetSize(used);
    dest->output->Grow();
    dest->manager.next_output_byte = dest->output->Data() + used;
    dest->manager.free_in_buffer = dest->output->Capacity() - used;
  } catch (...) {
    dest->failure = std::current_exception();
    failed = true;
  }
  if (failed)
    std::longjmp(*dest->jump, 3);
  return TRUE;
}

void DestinationTerm(j_compress_ptr info) {
  Destination* dest = reinterpret_cast<Destination*>(info->dest);
  dest->output->SetSize(dest->output->Capacity() - dest->manager.free_in_buffer);
}

struct Encoder {
  jpeg_compress_struct info;
  ErrorHook hook;
  Destination dest;
  bool created = false;
  ~Encoder() {
    if (created)
      jpeg_destroy_compress(&info);
  }
};

int Compress(Encoder* e, uint32_t width, uint32_t height, int components, J_COLOR_SPACE space, int quality,
             const unsigned char* samples) {
  InstallHook(e->hook);
  e->info.err = &e->hook.manager;
  e->dest.jump = &e->hook.jump;
  const int jumped = setjmp(e->hook.jump);
  if (jumped)
    return jumped;
  jpeg_create_compress(&e->info);
  e->created = true;
  e->info.mem->max_memory_to_use = kMaxLibjpegMemory;
  e->dest.manager.init_destination = DestinationInit;
  e->dest.manager.empty_output_buffer = DestinationEmpty;
  e->dest.manager.term_destination = DestinationTerm;
  e->info.dest = &e->dest.manager;
  e->info.image_width = width;
  e->info.image_height = height;
  e->info.input_components = components;
  e->info.in_color_space = space;
  jpeg_set_defaults(&e->info);
  e->info.write_JFIF_header = FALSE;
  jpeg_set_quality(&e->info, quality, TRUE);
  jpeg_start_compress(&e->info, TRUE);
  const size_t rowBytes = size_t(width) * size_t(components);
  while (e->info.next_scanline < e->info.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(samples) + size_t(e->info.next_scanline) * rowBytes;
    jpeg_write_scanlines(&e->info, &row, 1);
  }
  jpeg_finish_compress(&e->info);
  return 0;
}

} // namespace DCTDetail

void DCTDecode(std::string& data, const Object& stream, const ConstObjectPtr& decodeParms,
               const Document* document) {
  using namespace DCTDetail;
  // Every parameter is read before the scratch buffer is taken: an indirect
  // one may need the buffer itself.
  const int64_t width = Dimension(stream, "Width", "W", document);
  const int64_t height = Dimension(stream, "Height", "H", document);
  int precision = 0;
  if (ConstObjectPtr bits = ImageKey(stream, "BitsPerComponent", "BPC", document)) {
    if (bits->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
    const int64_t value = bits->ToInt();
    if (value != 8)
      MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT);
    precision = 8;
  }
  if (ConstObjectPtr mask = ImageKey(stream, "ImageMask", "IM", document)) {
    if (mask->type != Object::Type::Boolean)
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (mask->ToBoolean())
      precision = 1;
  }
  if (precision == 0)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  int colorTransform = -1;
  if (ConstObjectPtr transform = GetDecodeParm(decodeParms, "ColorTransform", document)) {
    if (transform->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
    colorTransform = transform->ToInt() != 0 ? 1 : 0;
  }
  if (data.empty())
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);

  Decoder decoder;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data());
  int failure = ReadHeader(&decoder, bytes, static_cast<unsigned long>(data.size()));
  if (failure)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  jpeg_decompress_struct& info = decoder.info;
  if (info.data_precision != precision || int64_t(info.image_width) != width || int64_t(info.image_height) != height)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);

  // An Adobe marker's transform flag has already set the JPEG colour space;
  // without one, the stream's ColorTransform says what the components are.
  const int components = info.num_components;
  if (!info.saw_Adobe_marker && colorTransform >= 0) {
    if (components == 3)
      info.jpeg_color_space = colorTransform ? JCS_YCbCr : JCS_RGB;
    else if (components == 4)
      info.jpeg_color_space = colorTransform ? JCS_YCCK : JCS_CMYK;
  }
  if (components == 3)
    info.out_color_space = JCS_RGB;
  else if (components == 4)
    info.out_color_space = JCS_CMYK;
  else if (components == 1)
    info.out_color_space = JCS_GRAYSCALE;

  const uint64_t rowBytes = uint64_t(width) * uint64_t(components);
  const uint64_t total = rowBytes * uint64_t(height);
  if (total / rowBytes != uint64_t(height) || total > uint64_t(SIZE_MAX))
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, width, height);
  ScratchOutput out(static_cast<size_t>(total));
  failure = ReadImage(&decoder, out.Data(), static_cast<size_t>(rowBytes));
  if (failure)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  out.SetSize(static_cast<size_t>(total));
  out.AssignTo(data);
}

void DCTEncode(std::string& data, ObjectPtr& decodeParms, uint32_t width, uint32_t height, uint8_t bitsPerComponent,
               const std::string& colourSpace, Compression::CMImageComprQuality quality) {
  using namespace DCTDetail;
  (void)decodeParms;
  int components = 0;
  J_COLOR_SPACE space = JCS_UNKNOWN;
  if (IsGrayName(colourSpace, true)) {
    components = 1;
    space = JCS_GRAYSCALE;
  } else if (IsDeviceRGBName(colourSpace, true) || colourSpace == "CalRGB") {
    components = 3;
    space = JCS_RGB;
  } else if (IsDeviceCMYKName(colourSpace, true)) {
    components = 4;
    space = JCS_CMYK;
  } else {
    MUZ_THROW(ERR_INCONSISTENCY);
  }
  // The samples are one byte per component; bitsPerComponent only takes part
  // in the length check, as it did for the callers' data.
  const uint64_t needBits = uint64_t(width) * height * bitsPerComponent * uint64_t(components);
  const uint64_t needBytes = uint64_t(width) * height * uint64_t(components);
  if (needBits > uint64_t(data.size()) * 8 || needBytes > data.size())
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  int level = static_cast<int>(quality);
  level = level < 1 ? 1 : level > 100 ? 100 : level;

  ScratchOutput out(0);
  Encoder encoder;
  encoder.dest.output = &out;
  const int failure = Compress(&encoder, width, height, components, space, level,
                               reinterpret_cast<const unsigned char*>(data.data()));
  if (failure == 3 && encoder.dest.failure)
    std::rethrow_exception(encoder.dest.failure);
  if (failure)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  out.AssignTo(data);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
