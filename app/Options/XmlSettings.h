#pragma once
// The "xml" settings format: XML files whose root element is "VykSettings",
// one element per group and key. Texts, byte arrays (base64) and text lists are
// kept; a damaged, binary or oversized file reads as empty.
#include <QSettings>

class QIODevice;

namespace Brevanteclor {
namespace Vyk {

class XmlSettings : public QSettings {
  Q_OBJECT
public:
  // A store on the file, in the format the application registered.
  explicit XmlSettings(const QString& path, QObject* parent = nullptr);

  static bool Read(QIODevice& device, QSettings::SettingsMap& map);
  static bool Write(QIODevice& device, const QSettings::SettingsMap& map);
  static QSettings::Format RegisterFormat();
};

} // namespace Vyk
} // namespace Brevanteclor
