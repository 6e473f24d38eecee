#pragma once
// Which sensors of a vertical-position matcher fire on a band, found by
// looking the band's items up instead of asking every sensor: the answer
// equals asking each sensor's Measure, in sensor order.
#include "engine/ml/YMatcher.h"

#include <cstddef>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace ML {

class YMatcher::SensorIndex {
public:
  explicit SensorIndex(const SensorList& sensors);
  // Indices of the sensors that measure 1 on the band, ascending.
  void Hits(const CroppedData& band, std::vector<size_t>& out) const;
  size_t Size() const { return m_count; }

private:
  struct Entry {
    double y1;
    double y2;
    size_t index;
  };

public:
  // A page's items looked up in the index once, for a scan over many
  // positions: the keys do not depend on the height, only the comparisons do.
  struct PageKeys {
    struct Text {
      const std::vector<Entry>* same = nullptr;
      // Start and end, any text, then start and end, numbers only.
      const std::vector<Entry>* info[4] = {nullptr, nullptr, nullptr, nullptr};
    };
    struct VG {
      const std::vector<Entry>* lines = nullptr;
      // Per segment: running towards greater y, and towards smaller y.
      std::vector<std::pair<const std::vector<Entry>*, const std::vector<Entry>*>> vectors;
    };
    std::vector<Text> texts;
    std::vector<VG> vgs;
  };
  // False when some sensor is asked one by one and needs the cropped band.
  bool IndexesAll() const { return m_others.empty(); }
  void Prepare(const ContentData& content, PageKeys& keys) const;
  // As Hits on the band cropped from content at y with halfHeight, without
  // making the band; only when IndexesAll.
  void Hits(const ContentData& content, const PageKeys& keys, double y, double halfHeight,
            std::vector<size_t>& out) const;

private:
  typedef std::tuple<std::wstring, double, double> TextKey;
  typedef std::tuple<double, bool, bool> InfoKey;
  typedef std::tuple<uint32_t, double> PenKey;
  typedef std::tuple<uint32_t, double, double, bool> VectorKey;

  static void Find(const std::vector<Entry>& sorted, double y, std::vector<size_t>& out);

  size_t m_count = 0;
  std::map<TextKey, std::vector<Entry>> m_texts;
  std::map<InfoKey, std::vector<Entry>> m_infos;
  std::map<PenKey, std::vector<Entry>> m_linesH;
  std::map<VectorKey, std::vector<Entry>> m_vectorsV;
  // Sensors of any other class are asked one by one.
  std::vector<size_t> m_others;
  const SensorList& m_sensors;
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
