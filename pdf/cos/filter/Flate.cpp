#include "pdf/cos/filter/Flate.h"

#include "pdf/Raise.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace FlateDetail {

// zlib counts in 32-bit units; larger data is fed in slices of this size.
const size_t kMaxSlice = UINT_MAX;

class Inflater {
public:
  // The input is set before the stream is initialised, as zlib asks; false
  // when zlib refuses to start.
  bool Init(const Bytef* input, uInt length) {
    m_stream.next_in = const_cast<Bytef*>(input);
    m_stream.avail_in = length;
    // zlib compares only the first digit of the version text.
    m_open = inflateInit_(&m_stream, "1.2.7", static_cast<int>(sizeof(z_stream))) == Z_OK;
    return m_open;
  }
  Inflater() = default;
  ~Inflater() {
    if (m_open)
      inflateEnd(&m_stream);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream& Stream() { return m_stream; }
  // Ends the stream; false when zlib reports an error.
  bool End() {
    m_open = false;
    return inflateEnd(&m_stream) == Z_OK;
  }

private:
  z_stream m_stream = z_stream();
  bool m_open = false;
};


// Inflates data in place and answers true; false when zlib fails the stream,
// and the data keeps its bytes. A stream whose blocks inflate whole under a
// wrong check value gives its data (wrongCheck set) when acceptWrongCheck,
// else it fails.
bool Inflate(std::string& data, bool& wrongCheck, bool acceptWrongCheck);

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
  if (!FlateDetail::Inflate(data, wrongCheck, false))
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
}

void FlateDecodeChecked(std::string& data, bool& wrongCheck) {
  if (!FlateDetail::Inflate(data, wrongCheck, true))
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
}

namespace FlateDetail {

bool Inflate(std::string& data, bool& wrongCheck, bool acceptWrongCheck) {
  wrongCheck = false;
  ScratchOutput out(0);
  const Bytef* input = reinterpret_cast<const Bytef*>(data.data());
  const size_t firstSlice = std::min(data.size(), FlateDetail::kMaxSlice);
  size_t inputLeft = data.size() - firstSlice;
  FlateDetail::Inflater inflater;
  if (!inflater.Init(input, static_cast<uInt>(firstSlice)))
    return false;
  z_stream& zs = inflater.Stream();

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

    const int result = inflate(&zs, Z_FULL_FLUSH);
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
        return false;
      wrongCheck = true;
      break;
    }
    if (result != Z_OK && result != Z_BUF_ERROR)
      return false;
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
  if (!inflater.End())
    return false;
  out.AssignTo(data);
  return true;
}

} // namespace FlateDetail

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
