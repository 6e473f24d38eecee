#pragma once
// Six-number affine matrix in PDF order [a b c d e f]: a point maps by m, then
// by n in Multiply(m, n). The text classes' placement arithmetic works in
// plain doubles, apart from the typed coordinate-space matrices.

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct Affine6 {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

inline Affine6 Multiply(const Affine6& m, const Affine6& n) {
  Affine6 r;
  r.a = m.a * n.a + m.b * n.c;
  r.b = m.a * n.b + m.b * n.d;
  r.c = m.c * n.a + m.d * n.c;
  r.d = m.c * n.b + m.d * n.d;
  r.e = m.e * n.a + m.f * n.c + n.e;
  r.f = m.e * n.b + m.f * n.d + n.f;
  return r;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
