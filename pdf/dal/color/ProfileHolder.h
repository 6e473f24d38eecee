#pragma once
// Owns one Little CMS profile handle (or none) and closes it when it is
// replaced or destroyed. The handle is kept as void* (what cmsHPROFILE is) so
// that users of the colour service need not include the Little CMS header.
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ProfileHolder {
public:
  ProfileHolder() = default;
  explicit ProfileHolder(void* profile) : m_profile(profile) {}
  ~ProfileHolder();
  ProfileHolder(const ProfileHolder&) = delete;
  ProfileHolder& operator=(const ProfileHolder&) = delete;

  // Closes the held profile, then holds profile (may be null).
  void Reset(void* profile = nullptr);
  void* Get() const { return m_profile; }
  explicit operator bool() const { return m_profile != nullptr; }

  // Whether the held profile gives the colours of other, once found for it:
  // the comparison reads the tags and evaluates the curves of both, and a
  // page asks it of the same shared profile for every image. other must
  // outlive the holder (the colour service closes its output profiles after
  // the holders of its ICC streams);
  // the answer is forgotten with the held profile. Threads may ask alike.
  template <class Compare> bool SameColoursAs(void* other, Compare compare) const {
    {
      std::lock_guard<std::mutex> guard(m_sameLock);
      if (m_sameKnown && m_sameOther == other)
        return m_same;
    }
    const bool same = compare(m_profile, other);
    std::lock_guard<std::mutex> guard(m_sameLock);
    m_sameKnown = true;
    m_sameOther = other;
    m_same = same;
    return same;
  }

private:
  void* m_profile = nullptr;
  mutable std::mutex m_sameLock;
  mutable bool m_sameKnown = false;
  mutable void* m_sameOther = nullptr;
  mutable bool m_same = false;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
