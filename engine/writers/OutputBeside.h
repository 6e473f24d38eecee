#pragma once
// The output of a writer that must never cost the user an earlier file: the
// bytes go to a new file created exclusively beside the target (same folder,
// so the final rename stays on one file system), and only Commit puts it at
// the target's name. Destroyed without Commit, it deletes its file and the
// target is untouched.
#include <cstdio>
#include <string>

namespace Brevanteclor {
namespace WRT {

class OutputBeside {
public:
  // replace: Commit renames over an existing target; otherwise an existing
  // target is "WRT::fileCreate" now and again at Commit (no file replaced).
  OutputBeside(const std::wstring& target, bool replace);
  ~OutputBeside();
  OutputBeside(const OutputBeside&) = delete;
  OutputBeside& operator=(const OutputBeside&) = delete;

  // A buffered stream over the file (made once; Commit flushes and closes it).
  FILE* Stream();
  // The file's descriptor, for libraries that open their own (they must work
  // on a duplicate: this object closes the original).
  int Descriptor() const { return m_fd; }
  const std::wstring& GetTarget() const { return m_target; }
  const std::wstring& GetPath() const { return m_path; }

  // Flushes, syncs and closes the file, then moves it onto the target.
  // Every step is checked; on failure the file is removed and the error thrown.
  // Two kinds of target are not synced here: a file in a folder that is not
  // yet at its final name (see HoldSyncsUnder) has its writeback started and
  // is synced with the whole folder before the folder is put in place; a
  // file in the engine's private temporary folder is never synced (nothing
  // there is the user's or outlives the process that made it).
  void Commit();
  // Starts writing the bytes out without waiting, so that the sync that
  // follows (this file's or another's) waits less.
  void StartWriteback();
  // Every file committed under folder (ending with a separator) until
  // ReleaseSyncsUnder leaves its sync to SyncFolderFiles.
  static void HoldSyncsUnder(const std::wstring& folder);
  static void ReleaseSyncsUnder(const std::wstring& folder);
  // Syncs every file in folder and below, then the folder itself: their
  // writeback is started first, so the waits overlap. The first failure is thrown.
  static void SyncFolderFiles(const std::wstring& folder);
  // Drops the file now (as the destructor would).
  void Discard();

private:
  std::wstring m_target;
  std::wstring m_path;
  bool m_replace;
  int m_fd = -1;
  FILE* m_stream = nullptr;
};

} // namespace WRT
} // namespace Brevanteclor
