/*
 * One ascending table drives the limits, the clamping and the stepping, so new factors must keep
 * its order: the ends are simply its first and last entries. Factors turn into percent text and
 * back through the same cutting helper. ParsePercent does not apply the limits; Clamp does that as
 * a separate call.
 */
#include "app/Views/ZoomTable.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

const QVector<double>& ZoomTable::GetFactors() {
  static const QVector<double> factors{0.05, 0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};
  return factors;
}

double ZoomTable::GetMinimum() { return GetFactors().first(); }
double ZoomTable::GetMaximum() { return GetFactors().last(); }

namespace {
// "33.333" -> "33.33": at most two digits after the point, cut.
QString CutToTwoDecimals(QString text) {
  const int point = text.indexOf('.');
  if (point >= 0 && text.size() > point + 3)
    text.truncate(point + 3);
  return text;
}
} // namespace

// Six significant digits are made first, then cut: a third gives "33.3333", then "33.33%".
QString ZoomTable::FactorText(double factor) { return CutToTwoDecimals(QString::number(factor * 100, 'g', 6)) + "%"; }

bool ZoomTable::Clamp(double& factor) {
  // A refused factor is left unchanged.
  if (!std::isfinite(factor) || factor <= 0)
    return false;
  factor = std::min(std::max(factor, GetMinimum()), GetMaximum());
  return true;
}

bool ZoomTable::ParsePercent(const QString& typed, double& factor) {
  QString text = typed.trimmed();
  text.replace(',', '.');
  if (text.endsWith('%'))
    text.chop(1);
  bool ok = false;
  text = CutToTwoDecimals(text);
  const double percent = text.toDouble(&ok);
  if (!ok || !std::isfinite(percent))
    return false;
  factor = percent / 100;
  return true;
}

bool ZoomTable::NextFactor(double current, bool up, double& next) {
  const QVector<double>& factors = GetFactors();
  if (up) {
    for (double f : factors)
      if (f > current) {
        next = f;
        return true;
      }
  } else {
    for (int i = factors.size() - 1; i >= 0; --i)
      if (factors[i] < current) {
        next = factors[i];
        return true;
      }
  }
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
