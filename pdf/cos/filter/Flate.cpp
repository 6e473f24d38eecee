#include "pdf/cos/filter/Flate.h"

#include "pdf/Raise.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include <zlib.h>
#if defined(TOVI_HAVE_LIBDEFLATE)
#include <libdeflate.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace FlateDetail {

// zlib counts in 32-bit units; larger data is fed in slices of this size.
const size_t kMaxSlice = UINT_MAX;

class Inflater {
public:
  Inflater() {
    if (inflateInit(&m_stream) != Z_OK)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
    m_open = true;
  }
  ~Inflater() {
    if (m_open)
      inflateEnd(&m_stream);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream& Stream() { return m_stream; }
  // Ends the stream; "MUZ::ERR_PDF_STREAM_CORRUPTED" when zlib reports an error.
  void End() {
    m_open = false;
    if (inflateEnd(&m_stream) != Z_OK)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  }

private:
  z_stream m_stream = z_stream();
  bool m_open = false;
};

#if defined(TOVI_HAVE_LIBDEFLATE)
// A whole stream decoded in one call by a decoder that takes its input and
// output as single blocks, in about half zlib's time (pages of many small
// images spend much of their drawing here). Only a stream that decodes
// whole, its check included, is taken: false for any other (cut short,
// damaged, a wrong check), which zlib decodes again from the start and
// keeps what it can of. The output grows as zlib's would, raising at the
// same limit (the scratch buffer keeps the size earlier decodes grew it
// to, so a grown block is seldom decoded twice).
libdeflate_decompressor* Decompressor() {
  using Decoder = std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)>;
  thread_local const Decoder decoder(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  return decoder.get();
}

bool InflateWhole(const std::string& data, ScratchOutput& out) {
  libdeflate_decompressor* const decoder = Decompressor();
  if (!decoder)
    return false;
  for (;;) {
    size_t taken = 0, produced = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(decoder, data.data(), data.size(),
                                                                   out.Data(), out.Capacity(), &taken, &produced);
    if (result == LIBDEFLATE_SUCCESS) {
      // Whatever follows the end marker is not part of the data.
      out.SetSize(produced);
      return true;
    }
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE)
      return false;
    out.Grow();
  }
}

// Deflate expands a byte by at most about 1,032 times: an expected size past
// that (or past the scratch buffer's limit) is not this stream's.
constexpr size_t kMaxInflation = 1032;
// Below this the scratch buffer's copy costs little.
constexpr size_t kDirectBytes = size_t(1) << 20;

// A whole stream inflated into a block of the expected size: true when it
// fits, its check included; data then holds the result.
bool InflateExpected(std::string& data, size_t expected) {
  if (expected < kDirectBytes || expected > GetBufferLimit() || data.size() > SIZE_MAX / kMaxInflation ||
      expected > data.size() * kMaxInflation + 64)
    return false;
  libdeflate_decompressor* const decoder = Decompressor();
  if (!decoder)
    return false;
  std::string result(expected, '\0');
  size_t taken = 0, produced = 0;
  if (libdeflate_zlib_decompress_ex(decoder, data.data(), data.size(), &result[0], result.size(), &taken,
                                    &produced) != LIBDEFLATE_SUCCESS)
    return false;
  result.resize(produced);
  data.swap(result);
  return true;
}
#endif

// Inflates data in place; a stream whose blocks inflate whole under a wrong
// check value gives its data (wrongCheck set) when acceptWrongCheck, else it
// raises and the data keeps its bytes.
void Inflate(std::string& data, bool& wrongCheck, size_t expected, bool acceptWrongCheck);

} // namespace FlateDetail

void FlateEncode(std::string& data) {
  // The block as it is; compressed again from the start into a doubled block
  // while the output does not fit.
  ScratchOutput out(0);
  for (;;) {
    uLongf length = static_cast<uLongf>(out.Capacity());
    const int result =
        compress(out.Data(), &length, reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()));
    if (result == Z_OK) {
      out.SetSize(length);
      break;
    }
    if (result == Z_BUF_ERROR) {
      out.Grow();
      continue;
    }
    if (result == Z_MEM_ERROR)
      MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
    MUZ_THROW(ERR_UNKNOWN);
  }
  out.AssignTo(data);
}

void FlateDecode(std::string& data) {
  bool wrongCheck = false;
  FlateDetail::Inflate(data, wrongCheck, 0, false);
}

void FlateDecodeChecked(std::string& data, bool& wrongCheck, size_t expected) {
  FlateDetail::Inflate(data, wrongCheck, expected, true);
}

namespace FlateDetail {

void Inflate(std::string& data, bool& wrongCheck, size_t expected, bool acceptWrongCheck) {
  wrongCheck = false;
#if defined(TOVI_HAVE_LIBDEFLATE)
  if (expected && FlateDetail::InflateExpected(data, expected))
    return;
#else
  (void)expected;
#endif
  ScratchOutput out(0);
#if defined(TOVI_HAVE_LIBDEFLATE)
  if (FlateDetail::InflateWhole(data, out)) {
    out.AssignTo(data);
    return;
  }
  out.SetSize(0);
#endif
  FlateDetail::Inflater inflater;
  z_stream& zs = inflater.Stream();

  const Bytef* input = reinterpret_cast<const Bytef*>(data.data());
  size_t inputLeft = data.size();
  zs.next_in = const_cast<Bytef*>(input);
  zs.avail_in = 0;

  for (;;) {
    if (zs.avail_in == 0 && inputLeft > 0) {
      const size_t slice = std::min(inputLeft, FlateDetail::kMaxSlice);
      zs.avail_in = static_cast<uInt>(slice);
      inputLeft -= slice;
    }
    if (out.Free() == 0)
      out.Grow();
    const size_t room = std::min(out.Free(), FlateDetail::kMaxSlice);
    zs.next_out = out.Data() + out.Size();
    zs.avail_out = static_cast<uInt>(room);
    const uInt inBefore = zs.avail_in;

    const int result = inflate(&zs, Z_NO_FLUSH);
    const size_t produced = room - zs.avail_out;
    out.SetSize(out.Size() + produced);

    if (result == Z_STREAM_END)
      break; // whatever follows the end marker is not part of the data
    // zlib checks the Adler-32 only after the last block: every byte is out.
    // The peers draw such data, and so do we.
    if (result == Z_DATA_ERROR && zs.msg && std::string(zs.msg) == "incorrect data check") {
      // Every block inflated; only the check value is wrong. The plain
      // decoder fails the stream as a whole and the data keeps its bytes.
      if (!acceptWrongCheck)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
      wrongCheck = true;
      break;
    }
    if (result != Z_OK && result != Z_BUF_ERROR)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
    // Output full: inflate may hold more, whether or not input is left.
    if (zs.avail_out == 0)
      continue;
    // Room left and all input taken: the stream was cut short; keep what came.
    if (zs.avail_in == 0 && inputLeft == 0)
      break;
    // Room and input left yet nothing moved: zlib cannot go on.
    if (produced == 0 && zs.avail_in == inBefore)
      break;
  }
  inflater.End();
  out.AssignTo(data);
}

} // namespace FlateDetail

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
