#pragma once
// The "xml" settings format: XML files whose root element is "VykSettings",
// one element per group and key. Texts, byte arrays (base64) and text lists are
// kept; texts with characters XML cannot hold (controls, a carriage return)
// are written as UTF-8 in base64 and read back equal. A damaged file gives
// the values read before the damage (a wrong root or a binary file: none),
// and says so, so that its owner can keep a copy before writing it again.
#include <QSettings>

class QIODevice;

namespace Brevanteclor {
namespace Vyk {

class XmlSettings : public QSettings {
  Q_OBJECT
public:
  // A store on the file, in the format the application registered.
  explicit XmlSettings(const QString& path, QObject* parent = nullptr);
  // The file existed but could not be read whole.
  bool IsDamaged() const { return m_damaged; }
  // Copies the file to NAME.bak (replacing an older copy as a whole).
  static bool KeepBackup(const QString& path);
  // Whether the last Read on this thread met damage.
  static bool LastReadWasDamaged();

  static bool Read(QIODevice& device, QSettings::SettingsMap& map);
  static bool Write(QIODevice& device, const QSettings::SettingsMap& map);
  static QSettings::Format RegisterFormat();

private:
  static const QString& ResetDamaged(const QString& path);
  bool m_damaged = false;
};

} // namespace Vyk
} // namespace Brevanteclor
