#pragma once
// The usual file extension of an audio or video media type, for clips handed
// to the desktop's player: fifteen types, each compared exactly.
#include <QString>

namespace Brevanteclor {
namespace Vyk {

// Empty when the table has no entry.
QString GetMediaTypeExtension(const QString& mediaType);

} // namespace Vyk
} // namespace Brevanteclor
