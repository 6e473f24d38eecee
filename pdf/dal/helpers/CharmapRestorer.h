#pragma once
// Sets a face's charmap to a font's own for a while and gives back the one
// found when done (also when an error passes): a font that works out its
// codes late looks them up under the charmap it chose, whatever a user of
// the shared face chose since.
#include "common/Errors.h"
#include "pdf/freetype/Face.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class CharmapRestorer {
public:
  // Leave: the charmap number meaning "leave the face alone" (a face without
  // charmaps, where there is nothing to choose).
  static constexpr int32_t Leave = -2;

  CharmapRestorer(FreeType::Face* face, int32_t own) : m_face(own == Leave ? nullptr : face) {
    if (!m_face)
      return;
    m_found = m_face->GetCharmapNo();
    if (m_found == own)
      m_face = nullptr;
    else
      m_face->SetCharmapNo(own);
  }
  ~CharmapRestorer() {
    if (!m_face)
      return;
    try {
      m_face->SetCharmapNo(m_found);
    } catch (const KOB::Errors&) {
      // The number was the face's own a moment ago; nothing else to give back.
    }
  }
  CharmapRestorer(const CharmapRestorer&) = delete;
  CharmapRestorer& operator=(const CharmapRestorer&) = delete;

private:
  FreeType::Face* m_face;
  int32_t m_found = -1;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
