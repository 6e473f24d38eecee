/*
 * Encodes and decodes JPEG 2000 pictures in memory through OpenJPEG, as a sequence of small steps
 * that Encode and Decode run in their proper order. Callbacks let the library read from the input
 * string and write to a growing one. Encoding collects size, depth, colour space and quality,
 * turns them into encoder parameters, then compresses interleaved samples into m_output. Decoding
 * opens the codec, reads and checks the header, then converts the components into unsigned samples
 * in m_image. Both directions share the size, depth, sample count and colour space fields, and a
 * step called outside its run raises ERR_INCONSISTENCY.
 */
#include "pdf/cos/filter/JpxStream.h"

#include "pdf/Raise.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/ScratchBuffer.h"

#include "pdf/cos/filter/OpenJpegLibrary.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace JpxStreamDetail {

// A read cursor over bytes owned elsewhere. The callbacks keep Position between 0 and Size, so
// that Size - Position cannot wrap around.
struct Input {
  const uint8_t* Data;
  size_t Size;
  size_t Position;
};

OPJ_SIZE_T ReadInput(void* buffer, OPJ_SIZE_T count, void* user) {
  Input* in = static_cast<Input*>(user);
  // OpenJPEG takes -1, not 0, as the end of the stream. A request that is only partly covered gets
  // a short read first: with 10 bytes left and 64 asked for, 10 are returned and the next call
  // gives -1.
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
    // Position is unsigned, so stepping back past the start would wrap to a huge offset; it is
    // refused and the cursor stays where it was.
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
  // Size itself is allowed: it is the end position, from which the next read reports the end of
  // the stream.
  if (position < 0 || size_t(position) > in->Size)
    return OPJ_FALSE;
  in->Position = size_t(position);
  return OPJ_TRUE;
}

// The growing target of the encoder. Position may go back into bytes already written, because the
// JP2 writer returns to fill in box lengths once it knows them.
struct Output {
  std::string Bytes;
  size_t Position = 0;
};

OPJ_SIZE_T WriteOutput(void* buffer, OPJ_SIZE_T count, void* user) {
  Output* out = static_cast<Output*>(user);
  // Growing the string can throw, and an exception must not travel through the C library's frames,
  // so it becomes the library's own error value. Position has not moved by then.
  try {
    // Grows only when the write passes the end; a write after a backward seek overwrites in place
    // and leaves the later bytes alone. If Position was moved beyond the end, resize fills the gap
    // with zeros.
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
  // Moves the cursor only. Bytes skipped over come into being when a later write reaches past
  // them.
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

// Error handler for both codecs. Only the first message is kept, since later ones tend to be
// consequences of it, and its trailing line ends are cut because the text goes into an exception.
void KeepMessage(const char* message, void* user) {
  std::string* first = static_cast<std::string*>(user);
  if (first->empty() && message) {
    *first = message;
    while (!first->empty() && (first->back() == '\n' || first->back() == '\r'))
      first->pop_back();
  }
}

struct CodecDeleter {
  void operator()(opj_codec_t* codec) const { OpenJpegLibrary::Get().DestroyCodec(codec); }
};
struct StreamDeleter {
  void operator()(opj_stream_t* stream) const { OpenJpegLibrary::Get().StreamDestroy(stream); }
};
struct ImageDeleter {
  void operator()(opj_image_t* image) const { OpenJpegLibrary::Get().ImageDestroy(image); }
};
typedef std::unique_ptr<opj_codec_t, CodecDeleter> CodecPtr;
typedef std::unique_ptr<opj_stream_t, StreamDeleter> StreamPtr;
typedef std::unique_ptr<opj_image_t, ImageDeleter> ImagePtr;

// Tells a boxed JP2 file from a bare codestream by its 12-byte signature. Data that is shorter or
// starts differently is handed to the codestream decoder, which then reports whatever is wrong
// with it.
bool IsJp2File(const std::string& data) {
  static const char kSignature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', '\x87', '\n'};
  return data.size() >= 12 && std::memcmp(data.data(), kSignature, 12) == 0;
}

} // namespace JpxStreamDetail

// The state of one open decoding. The order of the members matters: they are destroyed from last
// to first, so the stream and the codec go before the input and the message they hold pointers to.
struct JpxStream::Decoder {
  JpxStreamDetail::Input input{nullptr, 0, 0};
  std::string message;
  JpxStreamDetail::CodecPtr codec;
  JpxStreamDetail::StreamPtr stream;
  JpxStreamDetail::ImagePtr image;
  // Set once the header has been read; it closes SetDecompProperties and GetProperties and opens
  // DecompressImage.
  bool headerRead = false;
};

struct JpxStream::Encoder {
  opj_cparameters_t parameters;
  bool propertiesSet = false;
};

JpxStream::JpxStream(const std::string& input) : m_input(input) {}

// Defined here, where Decoder and Encoder are complete types and can be deleted.
JpxStream::~JpxStream() = default;

// ---- encoding ----

void JpxStream::SetSamplesPerPixel(const std::string& colourSpace) {
  if (IsDeviceGrayName(colourSpace, true))
    m_samplesPerPixel = 1;
  else if (IsDeviceRGBName(colourSpace, true))
    m_samplesPerPixel = 3;
  else if (IsDeviceCMYKName(colourSpace, true) || colourSpace == "CalCMYK")
    m_samplesPerPixel = 4;
  else if (colourSpace == "CalGray")
    m_samplesPerPixel = 1;
  else if (colourSpace == "CalRGB")
    m_samplesPerPixel = 3;
  else
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, colourSpace);
}

// Needs the sample count from SetSamplesPerPixel first. The library's defaults fill the whole
// parameter block here, so SetProperties has to change only the fields it cares about.
void JpxStream::CompressStart() {
  if (m_encoder || m_samplesPerPixel == 0)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_encoder = std::make_unique<Encoder>();
  OpenJpegLibrary::Get().SetDefaultEncoderParameters(&m_encoder->parameters);
  m_output.clear();
}

void JpxStream::SetWidth(unsigned long width) {
  if (!m_encoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (width == 0)
    MUZ_THROW(ERR_WRONG_PARAM, "0");
  m_width = width;
}

void JpxStream::SetHeight(unsigned long height) {
  if (!m_encoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (height == 0)
    MUZ_THROW(ERR_WRONG_PARAM, "0");
  m_height = height;
}

void JpxStream::SetBitsPerSample(unsigned long bits) {
  if (!m_encoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  // Two different refusals: 0 or 39 is a wrong parameter, while 17 to 38 is a meaningful depth
  // that this encoder does not take. 1 to 16 is kept.
  if (bits < 1 || bits > 38)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(bits));
  if (bits > 16)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, std::to_string(bits));
  m_bitsPerSample = bits;
}

void JpxStream::SetColorSpace() {
  if (!m_encoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  // The sample count is a field that GetProperties also sets from a decoded file, so a count such
  // as 2 can arrive here and is refused.
  switch (m_samplesPerPixel) {
  case 1: m_colorSpace = ColorSpace::Gray; break;
  case 3: m_colorSpace = ColorSpace::RGB; break;
  case 4: m_colorSpace = ColorSpace::CMYK; break;
  default: MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, static_cast<unsigned long long>(m_samplesPerPixel));
  }
}

void JpxStream::SetQuality(unsigned long quality) {
  if (!m_encoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (quality < 1 || quality > 100)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(quality));
  m_quality = quality;
}

void JpxStream::SetProperties() {
  if (!m_encoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (m_width == 0 || m_height == 0 || m_bitsPerSample == 0 || m_colorSpace == ColorSpace::Unspecified)
    MUZ_THROW(ERR_INCONSISTENCY, L"size, depth and colour space come first");
  opj_cparameters_t& parameters = m_encoder->parameters;
  // As many resolution levels as the smaller side allows, up to the usual 6.
  int levels = 1;
  // Each further level halves the picture, so counting stops when the smaller side would reach
  // zero. A smaller side of 17 gives 8, 4, 2, 1 and then 0, hence 5 levels; from 32 on it is 6,
  // and a side of 1 gives 1.
  while (levels < 6 && (std::min(m_width, m_height) >> levels) > 0)
    ++levels;
  parameters.numresolution = levels;
  parameters.tcp_numlayers = 1;
  if (m_quality >= 100) {
    parameters.irreversible = 0;
    parameters.tcp_rates[0] = 0; // no rate limit: lossless
  } else {
    parameters.irreversible = 1;
    // The rate is a compression ratio that doubles with every ten points of quality lost: 95 gives
    // 2, 90 gives 4, 50 gives 64 and 1 gives 1024. The irreversible wavelet goes with it, as exact
    // reconstruction is given up anyway.
    parameters.tcp_rates[0] = static_cast<float>(1u << std::min<uint64_t>(10, (100 - m_quality) / 10 + 1));
  }
  // Makes the encoder fit its single layer to the rate set above.
  parameters.cp_disto_alloc = 1;
  // The colour transform decorrelates RGB; CMYK and grey go as they are.
  parameters.tcp_mct = m_samplesPerPixel == 3 ? 1 : 0;
  m_encoder->propertiesSet = true;
}

// samples holds the pixels row by row with their components side by side. A failure leaves the
// encoder open, so CompressEnd is still needed before another CompressStart.
void JpxStream::CompressImage(const std::vector<uint32_t>& samples) {
  using namespace JpxStreamDetail;
  if (!m_encoder || !m_encoder->propertiesSet)
    MUZ_THROW(ERR_INCONSISTENCY);
  const uint32_t components = static_cast<uint32_t>(m_samplesPerPixel);
  const uint64_t area = m_width * m_height;
  // The sides must fit the library's 32-bit fields, and there must be a sample for every component
  // of every pixel. Dividing the sample count, rather than multiplying the area, avoids an
  // overflow; surplus samples are ignored.
  if (m_width > 0xFFFFFFFFu || m_height > 0xFFFFFFFFu || area / m_width != m_height ||
      samples.size() / components < area)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, static_cast<unsigned long long>(samples.size()));
  OPJ_COLOR_SPACE opjSpace = OPJ_CLRSPC_GRAY;
  if (m_colorSpace == ColorSpace::RGB)
    opjSpace = OPJ_CLRSPC_SRGB;
  else if (m_colorSpace == ColorSpace::CMYK)
    opjSpace = OPJ_CLRSPC_CMYK;

  std::vector<opj_image_cmptparm_t> parms(components);
  for (opj_image_cmptparm_t& parm : parms) {
    // Clears the fields not set below, among them the component's offset. Steps of 1 in both
    // directions mean that no component is subsampled.
    std::memset(&parm, 0, sizeof parm);
    parm.dx = 1;
    parm.dy = 1;
    parm.w = static_cast<OPJ_UINT32>(m_width);
    parm.h = static_cast<OPJ_UINT32>(m_height);
    parm.prec = static_cast<OPJ_UINT32>(m_bitsPerSample);
    parm.sgnd = 0;
  }
  ImagePtr image(OpenJpegLibrary::Get().ImageCreate(components, parms.data(), opjSpace));
  if (!image)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY, static_cast<unsigned long long>(m_width),
              static_cast<unsigned long long>(m_height));
  image->x0 = 0;
  image->y0 = 0;
  image->x1 = static_cast<OPJ_UINT32>(m_width);
  image->y1 = static_cast<OPJ_UINT32>(m_height);
  // OpenJPEG wants one plane per component, so the interleaved samples are pulled apart: with
  // three components, the second one of pixel 2 comes from samples[2 * 3 + 1], that is samples[7].
  for (uint32_t c = 0; c < components; ++c)
    for (uint64_t k = 0; k < area; ++k)
      image->comps[c].data[k] = static_cast<OPJ_INT32>(samples[k * components + c]);

  // Declared before the codec, which keeps its address for the error handler, so that it outlives
  // the codec. The output below stands before its stream for the same reason.
  std::string message;
  CodecPtr codec(OpenJpegLibrary::Get().CreateCompress(OPJ_CODEC_JP2));
  if (!codec)
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 encoder");
  OpenJpegLibrary::Get().SetErrorHandler(codec.get(), KeepMessage, &message);
  if (!OpenJpegLibrary::Get().SetupEncoder(codec.get(), &m_encoder->parameters, image.get()))
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 encoder", message);
  Output output;
  StreamPtr stream(OpenJpegLibrary::Get().StreamCreate(64 * 1024, OPJ_FALSE));
  if (!stream)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  OpenJpegLibrary::Get().StreamSetUserData(stream.get(), &output, nullptr);
  OpenJpegLibrary::Get().StreamSetWriteFunction(stream.get(), WriteOutput);
  OpenJpegLibrary::Get().StreamSetSkipFunction(stream.get(), SkipOutput);
  OpenJpegLibrary::Get().StreamSetSeekFunction(stream.get(), SeekOutput);
  if (!OpenJpegLibrary::Get().StartCompress(codec.get(), image.get(), stream.get()) || !OpenJpegLibrary::Get().Encode(codec.get(), stream.get()) ||
      !OpenJpegLibrary::Get().EndCompress(codec.get(), stream.get()))
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 encoder", message);
  stream.reset(); // flushes what the stream still holds
  m_output.swap(output.Bytes);
}

void JpxStream::CompressEnd() {
  if (!m_encoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_encoder.reset();
}

// ---- decoding ----

void JpxStream::DecompressStart() {
  using namespace JpxStreamDetail;
  if (m_decoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (m_input.empty())
    MUZ_THROW(ERR_WRONG_PARAM, 0);
  auto decoder = std::make_unique<Decoder>();
  // Points into m_input without copying, so that string must stay unchanged until DecompressEnd.
  decoder->input = Input{reinterpret_cast<const uint8_t*>(m_input.data()), m_input.size(), 0};
  decoder->codec.reset(OpenJpegLibrary::Get().CreateDecompress(IsJp2File(m_input) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
  if (!decoder->codec)
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 decoder");
  OpenJpegLibrary::Get().SetErrorHandler(decoder->codec.get(), KeepMessage, &decoder->message);
  decoder->stream.reset(OpenJpegLibrary::Get().StreamCreate(64 * 1024, OPJ_TRUE));
  if (!decoder->stream)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  // No release function is passed, because the cursor belongs to the decoder object. Its address
  // stays valid when ownership moves to m_decoder below.
  OpenJpegLibrary::Get().StreamSetUserData(decoder->stream.get(), &decoder->input, nullptr);
  // Lets the library work out how many bytes are left, which it cannot learn from the callbacks.
  OpenJpegLibrary::Get().StreamSetUserDataLength(decoder->stream.get(), m_input.size());
  OpenJpegLibrary::Get().StreamSetReadFunction(decoder->stream.get(), ReadInput);
  OpenJpegLibrary::Get().StreamSetSkipFunction(decoder->stream.get(), SkipInput);
  OpenJpegLibrary::Get().StreamSetSeekFunction(decoder->stream.get(), SeekInput);
  m_decoder = std::move(decoder);
}

void JpxStream::SetDecompProperties(bool rawIndices) {
  if (!m_decoder || m_decoder->headerRead)
    MUZ_THROW(ERR_INCONSISTENCY);
  opj_dparameters_t parameters;
  OpenJpegLibrary::Get().SetDefaultDecoderParameters(&parameters);
  // Leaves palette indices as they are stored instead of expanding them to colours. The same flag
  // skips the channel definitions, so components are not marked as opacity by the file either.
  if (rawIndices)
    parameters.flags |= OPJ_DPARAMETERS_IGNORE_PCLR_CMAP_CDEF_FLAG;
  if (!OpenJpegLibrary::Get().SetupDecoder(m_decoder->codec.get(), &parameters))
    MUZ_THROW(ERR_UNKNOWN, L"JPEG 2000 decoder", m_decoder->message);
  // Cut data must fail, not come back as a silently blurred picture.
  OpenJpegLibrary::Get().DecoderSetStrictMode(m_decoder->codec.get(), OPJ_TRUE);
}

void JpxStream::GetProperties() {
  if (!m_decoder || m_decoder->headerRead)
    MUZ_THROW(ERR_INCONSISTENCY);
  opj_image_t* raw = nullptr;
  if (!OpenJpegLibrary::Get().ReadHeader(m_decoder->stream.get(), m_decoder->codec.get(), &raw)) {
    // The image is not yet owned by m_decoder, so it has to be released by hand before raising.
    OpenJpegLibrary::Get().ImageDestroy(raw);
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JPEG 2000 header", m_decoder->message);
  }
  m_decoder->image.reset(raw);
  m_decoder->headerRead = true;
  const opj_image_t& image = *raw;
  // Also a precondition for the area below: the coordinates are unsigned, and an end before its
  // start would wrap to an enormous side.
  if (image.numcomps == 0 || image.x1 <= image.x0 || image.y1 <= image.y0)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JPEG 2000 image is empty");
  // The library holds 4 bytes per sample while decoding; refuse what would
  // not fit before it allocates.
  const uint64_t area = uint64_t(image.x1 - image.x0) * uint64_t(image.y1 - image.y0);
  const uint64_t held = area * image.numcomps * 4;
  // The area is tested first, so a product that grew too large to hold is not relied on. A picture
  // of 1000 by 1000 with 3 components counts as 12,000,000 bytes.
  if (area > (uint64_t(1) << 40) || held > GetBufferLimit())
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, static_cast<unsigned long long>(held),
              static_cast<unsigned long long>(GetBufferLimit()));
  m_samplesPerPixel = image.numcomps;
  switch (image.color_space) {
  case OPJ_CLRSPC_GRAY: m_colorSpace = ColorSpace::Gray; break;
  case OPJ_CLRSPC_SRGB: m_colorSpace = ColorSpace::RGB; break;
  case OPJ_CLRSPC_SYCC:
  case OPJ_CLRSPC_EYCC: m_colorSpace = ColorSpace::YCC; break;
  case OPJ_CLRSPC_CMYK: m_colorSpace = ColorSpace::CMYK; break;
  default: m_colorSpace = image.icc_profile_len > 0 ? ColorSpace::ICC : ColorSpace::Unspecified; break;
  }
  // Size and depth are those of the first component; others may be subsampled or deeper, and
  // DecompressImage records each one's own values.
  m_width = image.comps[0].w;
  m_height = image.comps[0].h;
  m_bitsPerSample = image.comps[0].prec;
}

void JpxStream::DecompressImage() {
  if (!m_decoder || !m_decoder->headerRead)
    MUZ_THROW(ERR_INCONSISTENCY);
  opj_image_t* image = m_decoder->image.get();
  if (!OpenJpegLibrary::Get().Decode(m_decoder->codec.get(), m_decoder->stream.get(), image) ||
      !OpenJpegLibrary::Get().EndDecompress(m_decoder->codec.get(), m_decoder->stream.get()))
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JPEG 2000 data", m_decoder->message);

  Image result;
  // Decoding may have changed the colour space (a palette expanded, an ICC
  // profile applied).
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
    // Up to 31 bits, each value and the shifted range fit the arithmetic below; a component
    // without data has nothing to convert.
    if (!source.data || source.prec < 1 || source.prec > 31)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, L"JPEG 2000 component", i, source.prec);
    target.Width = source.w;
    target.Height = source.h;
    target.Bits = source.prec;
    target.Opacity = source.alpha != 0;
    const size_t count = size_t(source.w) * source.h;
    target.Samples.resize(count);
    // Signed samples are moved up by half their range so that all results start at 0: with 8 bits,
    // -128 becomes 0 and 127 becomes 255. Lossy decoding can overshoot the range, hence the clamp
    // to 0 and top.
    const int64_t offset = source.sgnd ? int64_t(1) << (source.prec - 1) : 0;
    const int64_t top = (int64_t(1) << source.prec) - 1;
    for (size_t k = 0; k < count; ++k)
      target.Samples[k] = static_cast<uint32_t>(std::clamp<int64_t>(int64_t(source.data[k]) + offset, 0, top));
  }
  // A file that names its colour space and carries more components without
  // saying what they are (no channel definition box, as OpenJPEG's own tool
  // writes an RGBA or grey + alpha picture) has its colours first: the
  // components after them are read as opacity, as OpenJPEG's tools read
  // them, instead of as colours the space does not have.
  size_t colours = 0;
  switch (result.Space) {
  case ColorSpace::Gray: colours = 1; break;
  case ColorSpace::RGB:
  case ColorSpace::YCC: colours = 3; break;
  case ColorSpace::CMYK: colours = 4; break;
  default: break;
  }
  // One component marked by the file is enough to trust its own marking and leave the rest alone.
  // Otherwise an RGB picture with 4 components gets index 3 as opacity; for ICC or unspecified
  // spaces the number of colours is unknown, so nothing is assumed.
  const bool marked =
      std::any_of(result.Components.begin(), result.Components.end(), [](const Component& c) { return c.Opacity; });
  if (!marked && colours > 0)
    for (size_t i = colours; i < result.Components.size(); ++i)
      result.Components[i].Opacity = true;
  // Only the colour space is refreshed here; the width, height, depth and sample count fields keep
  // what the header gave, even if a palette was expanded into more components.
  m_colorSpace = result.Space;
  m_image = std::move(result);
}

// Frees the library's objects and allows another DecompressStart; the decoded picture in m_image
// stays.
void JpxStream::DecompressEnd() {
  if (!m_decoder)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_decoder.reset();
}

// YCC and an unspecified space have no PDF name to return, so both raise; a caller that accepts
// such pictures has to look at the image's Space instead.
std::string JpxStream::GetColorSpace() const {
  switch (m_colorSpace) {
  case ColorSpace::Gray: return "DeviceGray";
  case ColorSpace::RGB: return "DeviceRGB";
  case ColorSpace::ICC: return "ICCBased";
  case ColorSpace::CMYK: return "DeviceCMYK";
  case ColorSpace::Lab: return "Lab";
  default: break;
  }
  MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT, std::to_string(static_cast<unsigned>(m_colorSpace)));
}

// ---- whole runs ----

JpxStream::Image JpxStream::Decode(const std::string& data, bool rawIndices) {
  JpxStream codec(data);
  codec.DecompressStart();
  codec.SetDecompProperties(rawIndices);
  codec.GetProperties();
  codec.DecompressImage();
  codec.DecompressEnd();
  return std::move(codec.GetImage());
}

std::string JpxStream::Encode(const std::vector<uint32_t>& samples, uint32_t width, uint32_t height,
                              uint32_t components, uint32_t bits, ColorSpace space, uint32_t quality) {
  const char* name = nullptr;
  // The space and the component count must agree, because only the name is passed on and the count
  // is derived from it again. Grey with an opacity component, for instance, is refused.
  if (space == ColorSpace::Gray && components == 1)
    name = "DeviceGray";
  else if (space == ColorSpace::RGB && components == 3)
    name = "DeviceRGB";
  else if (space == ColorSpace::CMYK && components == 4)
    name = "DeviceCMYK";
  else
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, static_cast<int>(space), components);
  // Encoding does not read the input string, but the constructor asks for one.
  const std::string none;
  JpxStream codec(none);
  codec.SetSamplesPerPixel(name);
  codec.CompressStart();
  codec.SetWidth(width);
  codec.SetHeight(height);
  codec.SetBitsPerSample(bits);
  codec.SetColorSpace();
  codec.SetQuality(quality);
  codec.SetProperties();
  codec.CompressImage(samples);
  codec.CompressEnd();
  return codec.GetOutput();
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
