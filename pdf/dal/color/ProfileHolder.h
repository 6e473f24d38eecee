#pragma once
// Owns one Little CMS profile handle (or none) and closes it when it is
// replaced or destroyed. The handle is kept as void* (what cmsHPROFILE is) so
// that users of the colour service need not include the Little CMS header.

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

private:
  void* m_profile = nullptr;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
