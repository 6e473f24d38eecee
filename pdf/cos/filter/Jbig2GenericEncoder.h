#pragma once
// A small lossless JBIG2 coder of our own: one page holding one immediate
// lossless generic region, arithmetic coded with the 16-pixel template 0 and
// its usual adaptive pixels, no typical prediction. Its output is a stream as
// PDF embeds it (no file header, no globals), so any JBIG2 decoder reads it
// back to the same bits.
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

class Jbig2GenericEncoder {
public:
  // rows: height rows of ceil(width / 8) bytes, first pixel in the high bit,
  // 1 = black (the JBIG2 convention; callers holding PDF samples invert).
  // dpmX, dpmY: dots per metre written into the page information.
  static std::string Encode(const uint8_t* rows, uint32_t width, uint32_t height, uint32_t dpmX, uint32_t dpmY);

private:
  Jbig2GenericEncoder();
  void EncodeBit(uint32_t context, int bit);
  void Finish();
  void RenormE();
  void ByteOut();
  void Emit(uint8_t next);

  std::vector<uint8_t> m_states; // per context: index into the probability table, MPS in bit 7
  std::string m_out;
  uint32_t m_a;
  uint32_t m_c;
  int m_ct;
  int m_b;        // byte being assembled; carries may still change it
  bool m_started; // false while m_b is the dummy byte before the first
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
