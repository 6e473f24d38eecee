#include "app/Common/MediaTypes.h"

#include <QMap>

namespace Brevanteclor {
namespace Vyk {

namespace {
const QMap<QString, QString>& MediaTypeExtensions() {
  static const QMap<QString, QString> table{
      {"video/avi", "avi"},      {"video/msvideo", "avi"},    {"video/x-msvideo", "avi"}, {"video/mpeg", "mpeg"},
      {"video/x-ms-asf", "asf"}, {"video/x-ms-wmv", "wmv"},   {"video/mp4", "mp4"},       {"video/ogg", "ogv"},
      {"video/webm", "webm"},    {"video/x-matroska", "mkv"}, {"video/x-flv", "flv"},     {"video/quicktime", "mov"},
      {"audio/x-aiff", "aiff"},  {"audio/aiff", "aiff"},      {"audio/wav", "wav"},       {"audio/x-wav", "wav"},
      {"audio/wave", "wav"},     {"audio/mpeg", "mp3"},       {"audio/mpeg3", "mp3"},     {"audio/mp3", "mp3"},
      {"audio/midi", "midi"},    {"audio/x-midi", "midi"},    {"audio/mp4", "m4a"},       {"audio/ogg", "ogg"},
      {"audio/flac", "flac"},    {"audio/webm", "weba"}};
  return table;
}
} // namespace

QString GetMediaTypeExtension(const QString& mediaType) {
  const QString type = mediaType.section(';', 0, 0).trimmed().toLower();
  return MediaTypeExtensions().value(type);
}

} // namespace Vyk
} // namespace Brevanteclor
