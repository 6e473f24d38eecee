#pragma once
// The one table of zoom factors of the main document view, and the rules that
// keep a zoom inside it: every factor a user types or a document asks for is
// clamped here before it sizes anything.
#include <QString>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class ZoomTable {
public:
  // 0.05 ... 4, ascending.
  static const QVector<double>& GetFactors();
  static double GetMinimum();
  static double GetMaximum();
  // "5%" ... "400%" for the factors of the table; other factors as percent
  // text cut (not rounded) to two decimals.
  static QString FactorText(double factor);
  // False for a factor that is not a positive finite number (0, NaN, negative,
  // infinite): such a zoom is refused. Otherwise true and the factor clamped
  // to the table's ends.
  static bool Clamp(double& factor);
  // A typed percentage ("150", "33.333%", "1,5") as a factor, cut to two
  // decimals of percent; false when the text is no number.
  static bool ParsePercent(const QString& text, double& factor);
  // The next factor of the table above (up) or below the given one; false at
  // the table's end.
  static bool NextFactor(double current, bool up, double& next);
};

} // namespace Vyk
} // namespace Brevanteclor
