#pragma once
// Stand-in for the watermark settings (Watermark.wmkt in the user folder):
// for now it only notes whether the file was there; the defaults stay.
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class WatermarkOptions {
public:
  static WatermarkOptions* Instance();
  void LoadOrDefault();
  bool WasFileFound() const { return m_fileFound; }

private:
  bool m_fileFound = false;
};

} // namespace Vyk
} // namespace Brevanteclor
