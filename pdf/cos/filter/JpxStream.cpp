#include "pdf/cos/filter/JpxStream.h"

#include "pdf/Raise.h"
#include "pdf/cos/ScratchBuffer.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace JpxStreamDetail {

struct Input {
  const uint8_t* Data;
  size_t Size;
  size_t Position;
};

OPJ_SIZE_T ReadInput(void* buffer, OPJ_SIZE_T count, void* user) {
  Input* in = static_cast<Input*>(user);
  if (in->Position >= in->Size)
    return static_cast<OPJ_SIZE_T>(-1);
  const size_t n = std::min<size_t>(count, in->Size - in->Position);
  std::memcpy(buffer, in->Data + in->Position, n);
  in->Position += n;
  return n;
}

OPJ_OFF_T SkipInput(OPJ_OFF_T count, void* user) {
  Input* in = static_cast<Input*>(user);
  if (count < 0) {
    if (size_t(-count) > in->Position)
      return -1;
    in->Position -= size_t(-count);
    return count;
  }
  const size_t n = std::min<size_t>(size_t(count), in->Size - in->Position);
  in->Position += n;
  return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekInput(OPJ_OFF_T position, void* user) {
  Input* in = static_cast<Input*>(user);
  if (position < 0 || size_t(position) > in->Size)
    return OPJ_FALSE;
  in->Position = size_t(position);
  return OPJ_TRUE;
}

struct Output {
  std::string Bytes;
  size_t Position = 0;
};

OPJ_SIZE_T WriteOutput(void* buffer, OPJ_SIZE_T count, void* user) {
  Output* out = static_cast<Output*>(user);
  try {
    if (out->Position + count > out->Bytes.size())
      out->Bytes.resize(out->Position + count);
    std::memcpy(&out->Bytes[out->Position], buffer, count);
  } catch (const std::exception&) {
    return static_cast<OPJ_SIZE_T>(-1);
  }
  out->Position += count;
  return count;
}

OPJ_OFF_T SkipOutput(OPJ_OFF_T count, void* user) {
  Output* out = static_cast<Output*>(user);
  if (count < 0 && size_t(-count) > out->Position)
    return -1;
  out->Position = size_t(OPJ_OFF_T(out->Position) + count);
  return count;
}

OPJ_BOOL SeekOutput(OPJ_OFF_T position, void* user) {
  Output* out = static_cast<Output*>(user);
  if (position < 0)
    return OPJ_FALSE;
  out->Position = size_t(position);
  return OPJ_TRUE;
}

void KeepMessage(const char* message, void* user) {
  std::string* first = static_cast<std::string*>(user);
  if (first->empty() && message) {
    *first = message;
    while (!first->empty() && (first->back() == '\n' || first->back() == '\r'))
      first->pop_back();
  }
}

struct CodecDeleter {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
typedef std::unique_ptr<opj_codec_t, CodecDeleter> CodecPtr;
typedef std::unique_ptr<opj_stream_t, StreamDeleter> StreamPtr;
typedef std::unique_ptr<opj_image_t, ImageDeleter> ImagePtr;

bool IsJp2File(const std::string& data) {
  static const char kSignature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', '\x87', '\n'};
  return data.size() >= 12 && std::memcmp(data.data(), kSignature, 12) == 0;
}

} // namespace JpxStreamDetail

JpxStream::Image JpxStream::Decode(const std::string& data) {
  using namespace JpxStreamDetail;
  if (data.empty())
    MUZ_THROW(ERR_WRONG_PARAM, 0);
  Input input{reinterpret_cast<const uint8_t*>(data.data()), data.size(), 0};
  std::string message;
  CodecPtr codec(opj_create_decompress(IsJp2File(data) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
  if (!codec)
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 decoder");
  opj_set_error_handler(codec.get(), KeepMessage, &message);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!opj_setup_decoder(codec.get(), &parameters))
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 decoder", message);
  // Cut data must fail, not come back as a silently blurred picture.
  opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE);

  StreamPtr stream(opj_stream_create(64 * 1024, OPJ_TRUE));
  if (!stream)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  opj_stream_set_user_data(stream.get(), &input, nullptr);
  opj_stream_set_user_data_length(stream.get(), data.size());
  opj_stream_set_read_function(stream.get(), ReadInput);
  opj_stream_set_skip_function(stream.get(), SkipInput);
  opj_stream_set_seek_function(stream.get(), SeekInput);

  opj_image_t* raw = nullptr;
  if (!opj_read_header(stream.get(), codec.get(), &raw)) {
    opj_image_destroy(raw);
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JPEG 2000 header", message);
  }
  ImagePtr image(raw);
  if (image->numcomps == 0 || image->x1 <= image->x0 || image->y1 <= image->y0)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JPEG 2000 image is empty");
  // The library holds 4 bytes per sample while decoding; refuse what would
  // not fit before it allocates.
  const uint64_t area = uint64_t(image->x1 - image->x0) * uint64_t(image->y1 - image->y0);
  const uint64_t held = area * image->numcomps * 4;
  if (area > (uint64_t(1) << 40) || held > GetBufferLimit())
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, static_cast<unsigned long long>(held),
              static_cast<unsigned long long>(GetBufferLimit()));
  if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JPEG 2000 data", message);

  Image result;
  switch (image->color_space) {
  case OPJ_CLRSPC_GRAY: result.Space = ColorSpace::Gray; break;
  case OPJ_CLRSPC_SRGB: result.Space = ColorSpace::RGB; break;
  case OPJ_CLRSPC_SYCC:
  case OPJ_CLRSPC_EYCC: result.Space = ColorSpace::YCC; break;
  case OPJ_CLRSPC_CMYK: result.Space = ColorSpace::CMYK; break;
  default: result.Space = image->icc_profile_len > 0 ? ColorSpace::ICC : ColorSpace::Unspecified; break;
  }
  result.Components.resize(image->numcomps);
  for (OPJ_UINT32 i = 0; i < image->numcomps; ++i) {
    const opj_image_comp_t& source = image->comps[i];
    Component& target = result.Components[i];
    if (!source.data || source.prec < 1 || source.prec > 31)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JPEG 2000 component", i, source.prec);
    target.Width = source.w;
    target.Height = source.h;
    target.Bits = source.prec;
    target.Opacity = source.alpha != 0;
    const size_t count = size_t(source.w) * source.h;
    target.Samples.resize(count);
    const int64_t offset = source.sgnd ? int64_t(1) << (source.prec - 1) : 0;
    const int64_t top = (int64_t(1) << source.prec) - 1;
    for (size_t k = 0; k < count; ++k)
      target.Samples[k] = static_cast<uint32_t>(std::clamp<int64_t>(int64_t(source.data[k]) + offset, 0, top));
  }
  return result;
}

std::string JpxStream::Encode(const std::vector<uint32_t>& samples, uint32_t width, uint32_t height,
                              uint32_t components, uint32_t bits, ColorSpace space, uint32_t quality) {
  using namespace JpxStreamDetail;
  if (width == 0 || height == 0)
    MUZ_THROW(ERR_WRONG_PARAM, width, height);
  if (bits < 1 || bits > 16)
    MUZ_THROW(ERR_WRONG_PARAM, bits);
  if (quality < 1 || quality > 100)
    MUZ_THROW(ERR_WRONG_PARAM, quality);
  if (samples.size() < uint64_t(width) * height * components)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long long>(samples.size()));
  OPJ_COLOR_SPACE opjSpace = OPJ_CLRSPC_GRAY;
  if (space == ColorSpace::Gray && components == 1)
    opjSpace = OPJ_CLRSPC_GRAY;
  else if (space == ColorSpace::RGB && components == 3)
    opjSpace = OPJ_CLRSPC_SRGB;
  else if (space == ColorSpace::CMYK && components == 4)
    opjSpace = OPJ_CLRSPC_CMYK;
  else
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, static_cast<int>(space), components);

  std::vector<opj_image_cmptparm_t> parms(components);
  for (opj_image_cmptparm_t& parm : parms) {
    std::memset(&parm, 0, sizeof parm);
    parm.dx = 1;
    parm.dy = 1;
    parm.w = width;
    parm.h = height;
    parm.prec = bits;
    parm.sgnd = 0;
  }
  ImagePtr image(opj_image_create(components, parms.data(), opjSpace));
  if (!image)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY, width, height);
  image->x0 = 0;
  image->y0 = 0;
  image->x1 = width;
  image->y1 = height;
  const size_t area = size_t(width) * height;
  for (uint32_t c = 0; c < components; ++c)
    for (size_t k = 0; k < area; ++k)
      image->comps[c].data[k] = static_cast<OPJ_INT32>(samples[k * components + c]);

  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  // As many resolution levels as the smaller side allows, up to the usual 6.
  int levels = 1;
  while (levels < 6 && (std::min(width, height) >> levels) > 0)
    ++levels;
  parameters.numresolution = levels;
  parameters.tcp_numlayers = 1;
  if (quality >= 100) {
    parameters.irreversible = 0;
    parameters.tcp_rates[0] = 0; // no rate limit: lossless
  } else {
    parameters.irreversible = 1;
    parameters.tcp_rates[0] = static_cast<float>(1u << std::min<uint32_t>(10, (100 - quality) / 10 + 1));
  }
  parameters.cp_disto_alloc = 1;
  parameters.tcp_mct = components >= 3 ? 1 : 0;
  if (components == 4)
    parameters.tcp_mct = 0;

  std::string message;
  CodecPtr codec(opj_create_compress(OPJ_CODEC_JP2));
  if (!codec)
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 encoder");
  opj_set_error_handler(codec.get(), KeepMessage, &message);
  if (!opj_setup_encoder(codec.get(), &parameters, image.get()))
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 encoder", message);
  Output output;
  StreamPtr stream(opj_stream_create(64 * 1024, OPJ_FALSE));
  if (!stream)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  opj_stream_set_user_data(stream.get(), &output, nullptr);
  opj_stream_set_write_function(stream.get(), WriteOutput);
  opj_stream_set_skip_function(stream.get(), SkipOutput);
  opj_stream_set_seek_function(stream.get(), SeekOutput);
  if (!opj_start_compress(codec.get(), image.get(), stream.get()) || !opj_encode(codec.get(), stream.get()) ||
      !opj_end_compress(codec.get(), stream.get()))
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 encoder", message);
  stream.reset();
  return output.Bytes;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
