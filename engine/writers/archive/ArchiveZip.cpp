/*
 * Streams entries into a zip archive through minizip, whose file access is redirected by callbacks
 * to a replacement file. Open wires the callbacks to a Sink, OpenFile starts an entry, the
 * WriteToFile overloads all end in the one taking a pointer and size, and Close writes the
 * directory and commits. The Sink must outlive the minizip handle, since closing the handle still
 * writes through it. Exceptions do not cross minizip's C code: the callbacks turn them into return
 * values and a flag that Close checks.
 */
#include "engine/writers/archive/ArchiveZip.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "pdf/io/ReplacementFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <istream>
#include <vector>
#include <zip.h>

namespace Brevanteclor {
namespace WRT {

// The new file minizip writes into: a replacement of the target, reached
// through minizip's file callbacks (it seeks back to patch local headers).
struct ArchiveZip::Sink {
  std::shared_ptr<MUZ::IO::ReplacementFile> file;
  int64_t pos = 0;
  // Set by a failed write and not reset, so Close refuses to commit even if minizip reports
  // success.
  bool failed = false;
};

namespace ArchiveZipDetail {

// The Sink set as opaque in Open becomes the stream handle passed to the other callbacks.
voidpf Open64(voidpf opaque, const void*, int) { return opaque; }

// An archive created from scratch is only written, so there is nothing to read.
uLong Read(voidpf, voidpf, void*, uLong) { return 0; }

// Returning 0 for a failed write is a short count, which minizip treats as an error.
uLong Write(voidpf, voidpf stream, const void* buf, uLong size) {
  auto* sink = static_cast<ArchiveZip::Sink*>(stream);
  try {
    sink->file->PutChars(sink->pos, static_cast<const char*>(buf), size);
    sink->pos += static_cast<int64_t>(size);
    return size;
  } catch (...) {
    sink->failed = true;
    return 0;
  }
}

ZPOS64_T Tell64(voidpf, voidpf stream) { return static_cast<ZPOS64_T>(static_cast<ArchiveZip::Sink*>(stream)->pos); }

// The offset is unsigned, so going back is done from the start of the file. The limit is tested by
// subtraction because adding first could overflow int64_t.
long Seek64(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* sink = static_cast<ArchiveZip::Sink*>(stream);
  int64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR)
    base = sink->pos;
  else if (origin == ZLIB_FILEFUNC_SEEK_END)
    base = sink->file->GetSize();
  else if (origin != ZLIB_FILEFUNC_SEEK_SET)
    return -1;
  if (offset > static_cast<ZPOS64_T>(INT64_MAX - base))
    return -1;
  sink->pos = base + static_cast<int64_t>(offset);
  return 0;
}

// Does nothing on purpose: minizip also calls it when an archive is abandoned, and only
// ArchiveZip::Close may commit the file.
int Close(voidpf, voidpf) { return 0; }

int Error(voidpf, voidpf stream) { return static_cast<ArchiveZip::Sink*>(stream)->failed ? -1 : 0; }

std::wstring Code(int code) { return std::to_wstring(code); }

} // namespace ArchiveZipDetail

ArchiveZip::ArchiveZip() {}

ArchiveZip::~ArchiveZip() { Abandon(); }

// zipClose comes first because it writes the remaining data through the Sink, which reset then
// destroys. Also called by Close with archive already null, where only the Sink and the path are
// left to clear.
void ArchiveZip::Abandon() {
  if (archive)
    zipClose(static_cast<zipFile>(archive), nullptr);
  archive = nullptr;
  m_sink.reset(); // the uncommitted replacement deletes its file
  path.clear();
}

void ArchiveZip::CheckOpen() const {
  if (!archive)
    WRT_THROW(operationNotAvailable);
}

void ArchiveZip::Open(const std::wstring& path) {
  namespace D = ArchiveZipDetail;
  if (archive)
    WRT_THROW(operationNotAvailable);
  auto sink = std::make_unique<Sink>();
  try {
    sink->file = std::make_shared<MUZ::IO::ReplacementFile>(path);
  } catch (const KOB::Errors&) {
    WRT_THROW(fileCreate);
  }
  zlib_filefunc64_def functions;
  std::memset(&functions, 0, sizeof functions);
  functions.zopen64_file = D::Open64;
  functions.zread_file = D::Read;
  functions.zwrite_file = D::Write;
  functions.ztell64_file = D::Tell64;
  functions.zseek64_file = D::Seek64;
  functions.zclose_file = D::Close;
  functions.zerror_file = D::Error;
  // The raw pointer stays valid when the unique_ptr is moved into m_sink below, as the Sink itself
  // does not move.
  functions.opaque = sink.get();
  zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
  if (!zip)
    WRT_THROW(fileCreate);
  // Members are set only after every step has succeeded, so a failed Open leaves the object closed
  // and ready for another try.
  archive = zip;
  m_sink = std::move(sink);
  this->path = path;
}

void ArchiveZip::OpenFile(const ASCIIString& name, bool stored) {
  CheckOpen();
  if (name.empty())
    WRT_THROW(wrongParam);
  // Names are checked on a copy before minizip is called, so a refused name leaves the current
  // entry as it was. "word\a.xml" is stored as "word/a.xml".
  std::string entry = name;
  for (char& c : entry) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E)
      WRT_THROW(wrongParam, KOB::StrToWStr(name, L'?'));
    if (c == '\\')
      c = '/';
  }
  zip_fileinfo info;
  std::memset(&info, 0, sizeof info);
  tm now;
  TimeLocal(now);
  info.tmz_date.tm_sec = static_cast<uInt>(now.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(now.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(now.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(now.tm_mday);
  // minizip takes months counted from 0 and accepts years counted from 1900, as tm has them;
  // adding 1 to the month would date entries a month late.
  info.tmz_date.tm_mon = static_cast<uInt>(now.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(now.tm_year);
  // 0644 in both attribute fields, made by version 0.
  info.internal_fa = 420;
  info.external_fa = 420;
  const uLong madeBy = 0;
  // The negative window size asks for raw deflate without a zlib header, as the zip format needs.
  // The last 0 reserves no room for zip64 sizes, so an entry of 4 GiB or more fails when it is
  // closed.
  const int rc = zipOpenNewFileInZip4_64(static_cast<zipFile>(archive), entry.c_str(), &info, nullptr, 0, nullptr, 0,
                                         nullptr, stored ? 0 : Z_DEFLATED, stored ? 0 : 9, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                         Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0);
  if (rc != ZIP_OK)
    WRT_THROW(fileIO, ArchiveZipDetail::Code(rc));
}

void ArchiveZip::WriteToFile(const void* data, uint32_t size) {
  CheckOpen();
  if (!data)
    WRT_THROW(wrongParam);
  if (size == 0)
    return;
  const int rc = zipWriteInFileInZip(static_cast<zipFile>(archive), data, size);
  if (rc != ZIP_OK)
    WRT_THROW(fileIO, ArchiveZipDetail::Code(rc));
}

void ArchiveZip::WriteToFile(const std::string& text) {
  CheckOpen();
  size_t at = 0;
  while (at < text.size()) {
    // The size parameter is 32 bits wide, so long text goes in pieces: 2^30 + 5 bytes make one
    // call of 2^30 and one of 5.
    const size_t n = std::min<size_t>(text.size() - at, 1u << 30);
    WriteToFile(text.data() + at, static_cast<uint32_t>(n));
    at += n;
  }
}

// Mind the overloads: a wide string is the path of a file to copy, a narrow string is the content
// itself.
void ArchiveZip::WriteToFile(const std::wstring& path) {
  CheckOpen();
  if (path.empty())
    WRT_THROW(wrongParam);
  FILE* f = KOB::FileOpen(path, L"rb");
  if (!f)
    KOB_THROW_ERRNO(errno, path);
  char buffer[1024];
  try {
    for (;;) {
      const size_t n = fread(buffer, 1, sizeof buffer, f);
      if (n == 0)
        break;
      WriteToFile(buffer, static_cast<uint32_t>(n));
    }
  } catch (...) {
    fclose(f);
    throw;
  }
  // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
  // before fclose. The bytes read until then are already in the entry.
  const bool bad = ferror(f) != 0;
  fclose(f);
  if (bad)
    WRT_THROW(fileIO, path);
}

void ArchiveZip::WriteToFile(std::istream& stream, int64_t offset, int64_t size) {
  CheckOpen();
  if (offset < 0)
    WRT_THROW(wrongParam, std::to_wstring(offset));
  if (size < 0)
    WRT_THROW(wrongParam, std::to_wstring(size));
  if (size == 0)
    return;
  // At most 64 KiB is held at a time: a size of 100000 is copied as 65536 and then 34464 bytes.
  std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(size, 65536)));
  stream.seekg(offset, std::ios::beg);
  if (!stream.good()) {
    stream.clear();
    WRT_THROW(unknown, std::to_wstring(offset));
  }
  while (size > 0) {
    const std::streamsize want = static_cast<std::streamsize>(std::min<int64_t>(size, buffer.size()));
    stream.read(buffer.data(), want);
    const std::streamsize got = stream.gcount();
    // A read that gets fewer bytes than asked sets the fail bit. A range ending exactly at the end
    // of the stream gets all it asked for and passes.
    if (got <= 0 || !stream.good()) {
      stream.clear();
      WRT_THROW(unknown);
    }
    WriteToFile(buffer.data(), static_cast<uint32_t>(got));
    size -= got;
  }
}

void ArchiveZip::CloseFile() {
  CheckOpen();
  // Without an open entry minizip returns an error, which becomes "WRT::fileIO".
  const int rc = zipCloseFileInZip(static_cast<zipFile>(archive));
  if (rc != ZIP_OK)
    WRT_THROW(fileIO, ArchiveZipDetail::Code(rc));
}

void ArchiveZip::Close() {
  CheckOpen();
  const int rc = zipClose(static_cast<zipFile>(archive), nullptr);
  // zipClose frees the handle even when it fails, so it is cleared at once; otherwise Abandon
  // would close it a second time.
  archive = nullptr;
  // When only the flag is set, the code in the error is 0.
  if (rc != ZIP_OK || m_sink->failed) {
    Abandon();
    WRT_THROW(fileIO, ArchiveZipDetail::Code(rc));
  }
  try {
    // Only here does the archive take the target's name, after the directory has been written
    // without error.
    m_sink->file->Commit();
  } catch (...) {
    Abandon();
    throw;
  }
  m_sink.reset();
  path.clear();
}

} // namespace WRT
} // namespace Brevanteclor
