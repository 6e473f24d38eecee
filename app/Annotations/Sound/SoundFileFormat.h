#pragma once
// The format text a sound file is embedded with: what follows the path's
// last "." (the whole path without one, nothing when it ends with the dot).
// The library reads the samples' format from the file's own header, so the
// text only names it; kept apart so that the rule can be checked.
#include <QString>

namespace Brevanteclor {
namespace Vyk {
namespace SoundFileFormat {

inline QString OfPath(const QString& path) {
  const int dot = path.lastIndexOf('.');
  return dot < 0 ? path : path.mid(dot + 1);
}

} // namespace SoundFileFormat
} // namespace Vyk
} // namespace Brevanteclor
