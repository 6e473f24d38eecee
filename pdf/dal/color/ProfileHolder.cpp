/*
 * Replacing or destroying a held profile first forgets the transforms made of it, then closes it.
 */
#include "pdf/dal/color/ProfileHolder.h"

#include "pdf/dal/color/ColorProfiles.h"

#include <lcms2.h>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

ProfileHolder::~ProfileHolder() { Reset(); }

void ProfileHolder::Reset(void* profile) {
  // Given the handle already held, nothing is closed; only the remembered comparison is dropped.
  if (m_profile && m_profile != profile) {
    ForgetTransformsOf(m_profile);
    cmsCloseProfile(m_profile);
  }
  m_profile = profile;
  std::lock_guard<std::mutex> guard(m_sameLock);
  m_sameKnown = false;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
