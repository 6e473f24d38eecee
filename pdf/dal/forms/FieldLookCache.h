#pragma once
// What drawing the looks of a document's fields reads again and again while
// the document stays as it is: the font of each default-appearance string
// (its /DR entry, the standard font behind it, the loaded program) and the
// operators of each frame (background, border and clip of a widget's size
// and style). A page of hundreds of fields of one style reads them once.
// Used under the document's lock; everything kept goes with the next change.
#include "pdf/dal/forms/FieldAppearance.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
class Operators;
}
} // namespace ADP
namespace DAL {

class FieldLookCache {
public:
  // Entries kept of each kind; past it the kind starts again empty, so a
  // file of thousands of different strings never grows the cache unbounded.
  static constexpr size_t MaxEntries = 256;

  FieldLookCache();
  ~FieldLookCache();
  FieldLookCache(const FieldLookCache&) = delete;
  FieldLookCache& operator=(const FieldLookCache&) = delete;

  // The font read for da while the document's change count was changeCount.
  bool FindFont(uint64_t changeCount, const std::string& da, FieldFont& font);
  void KeepFont(uint64_t changeCount, const std::string& da, const FieldFont& font);

  // The frame's content text and its operators, as the content reader gives
  // them; null when not kept.
  struct Frame {
    std::string content;
    std::unique_ptr<ADP::Content::Operators> operators;
  };
  const Frame* FindFrame(uint64_t changeCount, const FieldFrame& frame);
  const Frame* KeepFrame(uint64_t changeCount, const FieldFrame& frame, std::string content,
                         std::unique_ptr<ADP::Content::Operators> operators);

private:
  typedef std::tuple<double, double, double, double, double, int32_t, std::vector<double>, std::vector<double>,
                     std::vector<double>>
      FrameKey;
  static FrameKey KeyOf(const FieldFrame& frame);
  void Renew(uint64_t changeCount);

  uint64_t m_changeCount = 0;
  std::map<std::string, FieldFont> m_fonts;
  std::map<FrameKey, Frame> m_frames;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
