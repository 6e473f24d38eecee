#pragma once
// One zip archive written entry by entry: the container of every package the
// engine makes (DOCX, PPTX, ODT, XLSX, ODS). The archive is built in a new file
// beside the target and renamed over it only by a successful Close, so a failed
// or abandoned package never replaces (or removes) a file that was there.
#include <boost/noncopyable.hpp>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class ArchiveZip : private boost::noncopyable {
public:
  typedef std::string ASCIIString;

  ArchiveZip();
  // An archive still open is abandoned: its new file is deleted, the target stays.
  virtual ~ArchiveZip();

  // Starts the archive that Close puts at path. "WRT::operationNotAvailable"
  // while one is open; "WRT::fileCreate" (no data) when no file can be made
  // beside it.
  void Open(const std::wstring& path);
  // Starts an entry (finishing an open one). Names are printable ASCII; "\" is
  // stored as "/". stored: written without compression (a package's first
  // entry that readers sniff, such as ODF's "mimetype"). "WRT::wrongParam" for
  // an empty name or one with a byte outside 0x20..0x7E.
  void OpenFile(const ASCIIString& name, bool stored = false);
  void WriteToFile(const void* data, uint32_t size);
  void WriteToFile(const std::string& text);
  // The whole content of the file at path. It cannot be opened: the system's
  // error ("STD::...") with the path; it cannot be read: "WRT::fileIO".
  void WriteToFile(const std::wstring& path);
  // size bytes of stream from offset; "WRT::unknown" when it ends early (its
  // state is cleared so that it stays usable).
  void WriteToFile(std::istream& stream, int64_t offset, int64_t size);
  void CloseFile();
  // Finishes the archive, flushes it to disk and renames it over the target.
  void Close();
  bool IsOpen() const { return archive != nullptr; }

  // The new file the archive is written into (opaque to callers).
  struct Sink;

private:
  void CheckOpen() const;
  void Abandon();

  std::wstring path;
  void* archive = nullptr;
  std::unique_ptr<Sink> m_sink;
};

} // namespace WRT
} // namespace Brevanteclor
