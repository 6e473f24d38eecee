#include "app/Common/MediaTypes.h"

#include <QMap>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Built once, before any thread starts; only read afterwards.
const QMap<QString, QString> MediaTypeExtensions{
    {"video/avi", "avi"},       {"video/mpeg", "mpeg"},       {"video/x-ms-asf", "asf"}, {"video/x-ms-wmv", "wmv"},
    {"video/mp4", "mp4"},       {"video/ogg", "ogg"},         {"video/x-matroska", "mkv"}, {"video/x-flv", "flv"},
    {"video/quicktime", "mov"}, {"audio/x-aiff", "aiff"},     {"audio/aiff", "aiff"},    {"audio/wav", "wav"},
    {"audio/mpeg3", "mp3"},     {"audio/midi", "midi"},       {"audio/mp4", "mp4a"}};
} // namespace

// The type as the clip names it, compared exactly: a type the table lacks
// leaves the clip's own file name to tell the player what it is.
QString GetMediaTypeExtension(const QString& mediaType) { return MediaTypeExtensions.value(mediaType); }

} // namespace Vyk
} // namespace Brevanteclor
