#pragma once
// A field font's name as "Family-Style": the first dash splits it, except a
// dash first (no family before it) or last (no style after it).
#include <QLatin1Char>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class FontNameParts {
public:
  static QString Family(const QString& fontName) {
    const int dash = fontName.indexOf(QLatin1Char('-'));
    return dash >= 1 ? fontName.left(dash) : fontName;
  }
  static QString Style(const QString& fontName) {
    const int dash = fontName.indexOf(QLatin1Char('-'));
    return dash >= 0 && dash < fontName.size() - 1 ? fontName.mid(dash + 1) : fontName;
  }
};

} // namespace Vyk
} // namespace Brevanteclor
