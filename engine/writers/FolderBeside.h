#pragma once
// A writer's folder of pictures that must never cost the user an earlier
// one: the pictures go into a new folder made exclusively beside the target
// (same parent, so the moves stay on one file system). Swap puts the new
// folder at the target's name and keeps the earlier one aside; Keep then
// drops the earlier one for good. Destroyed before Keep, it puts the earlier
// folder back and removes the new one, so a failed conversion leaves the
// old output as it was.
#include <string>

namespace Brevanteclor {
namespace WRT {

class FolderBeside {
public:
  // target names the folder (with or without a trailing separator). A
  // real folder there is replaced at Swap; anything else there (a file, a
  // link) is "WRT::fileCreate" now and nothing is made.
  explicit FolderBeside(const std::wstring& target);
  ~FolderBeside();
  FolderBeside(const FolderBeside&) = delete;
  FolderBeside& operator=(const FolderBeside&) = delete;

  // Where the pictures go until Swap (ends with a separator).
  const std::wstring& GetPath() const { return m_path; }
  // The target with a trailing separator.
  const std::wstring& GetTarget() const { return m_target; }

  // The new folder takes the target's name once all it holds is synced; the
  // earlier one, if any, waits at the new folder's old name. On failure
  // nothing has moved.
  void Swap();
  // The conversion is complete: the earlier folder is removed.
  void Keep();

private:
  void Undo();

  std::wstring m_target;
  std::wstring m_path;
  // The folder whose files' syncs wait for Swap.
  std::wstring m_held;
  bool m_made = false;
  bool m_swapped = false;
  bool m_exchanged = false;
};

} // namespace WRT
} // namespace Brevanteclor
