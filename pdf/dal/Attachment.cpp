/*
 * Reads document-level attachments through their key in the embedded files tree and exports their
 * bytes to disk. An Attachment holds only the core and the key, so each accessor goes through
 * Lookup again and sees the tree as it is at that moment. Names come from the specification
 * itself, bytes and dates from the stream that GetStream picks. Export passes those bytes to
 * WriteNewFile, which refuses an existing file, whereas ReplaceFile is the path for writing over
 * one.
 */
#include "pdf/dal/Attachment.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/dal/EmbeddedFilesTree.h"
#include "pdf/dal/FileNames.h"
#include "pdf/dal/FileTransfer.h"
#include "pdf/io/ReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace AttachmentDetail {

// Turns the empty pointer of a missing key into an error, so callers can use the result without
// testing it.
ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> Lookup(const Core::Ptr& core, const std::string& key) {
  const ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> spec = NameTreeGetEmbeddedFileADP(core, key);
  if (spec.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return spec;
}

// Writes all of data to a new file at path, made exclusively (never
// through a link, never over anything) and readable by the user only: the
// application exports attachments into its private temporary folder so.
void WriteNewFile(const std::wstring& path, const std::string& data) {
  const KOB::U8String utf8 = KOB::WStrToU8(path);
  const std::string name(utf8.begin(), utf8.end());
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    KOB_THROW_ERRNO(errno, path);
  size_t written = 0;
  int failure = 0;
  // One write may take fewer bytes than asked: of 10000 bytes the first call may take 4096, and
  // the next then starts at offset 4096 with 5904 left.
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      // A signal came before anything was written, so the same range is tried again.
      if (errno == EINTR)
        continue;
      failure = errno;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (!failure && ::fsync(fd) != 0)
    failure = errno;
  // The descriptor is closed after a failure too, and the first error is the one kept, since it
  // tells the cause.
  if (::close(fd) != 0 && !failure)
    failure = errno;
  // A failed write leaves on disk what it made: the error tells the caller
  // the file is not the attachment.
  if (failure)
    KOB_THROW_ERRNO(failure, path);
}

void ReplaceFile(const std::wstring& path, const std::function<std::string()>& bytes) {
  // No name names no file; the replacement would otherwise be made in the
  // working folder.
  if (path.empty())
    KOB_THROW_ERRNO(ENOENT, path);
  IO::ReplacementFile file(path);
  // The bytes are asked for before Commit, so an exception from the callback leaves without
  // committing.
  const std::string data = bytes();
  file.PutChars(0, data);
  file.Commit();
}

} // namespace AttachmentDetail

Attachment::Attachment(const std::string& key, Core::Ptr core) : m_core(std::move(core)), m_key(key) {
  // The test is on m_core because core has been moved from by now. The key is not looked up here:
  // a handle for a missing entry can be made and fails on use.
  if (key.empty() || !m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Attachment::~Attachment() {}

std::wstring Attachment::GetName() const {
  const auto spec = AttachmentDetail::Lookup(m_core, m_key);
  if (!spec->UF.text.empty())
    return KOB::U16ToWStr(spec->UF.text);
  if (!spec->F.empty())
    return DecodeFileNameBytes(spec->F);
  if (!spec->Unix.empty())
    return DecodeFileNameBytes(spec->Unix);
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

std::wstring Attachment::GetDescription() const {
  return KOB::U16ToWStr(AttachmentDetail::Lookup(m_core, m_key)->Desc.text);
}

ADP::Memory::SwapablePtr<ADP::Stream_File> Attachment::GetStream() const {
  const auto spec = AttachmentDetail::Lookup(m_core, m_key);
  const auto streams = spec->EF;
  if (streams.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (!streams->UF.IsEmpty())
    return streams->UF;
  if (!streams->F.IsEmpty())
    return streams->F;
  if (!streams->Unix.IsEmpty())
    return streams->Unix;
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

void Attachment::GetStream(std::string& out) const {
  // Cleared before the lookup, so that out holds no earlier data when GetStream throws.
  out.clear();
  out = GetStream()->GetData();
}

uint64_t Attachment::GetStreamSize() const { return GetStream()->GetData().size(); }

Date Attachment::GetModDate() const {
  const auto stream = GetStream();
  Date result;
  const auto params = stream->Params;
  // Only a missing date gives the invalid value; a missing entry or stream has already thrown in
  // GetStream.
  if (params.IsEmpty() || params->ModDate.IsEmpty())
    result.MakeInvalid();
  else
    result = params->ModDate;
  return result;
}

void Attachment::SetStream(const uint8_t*, uint64_t) {
  if (NameTreeGetEmbeddedFileADP(m_core, m_key).IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  MUZ_THROW(ERR_NOT_IMPLEMENTED);
}

void Attachment::SetStream(const std::string& data) {
  SetStream(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

void Attachment::Export(const std::wstring& path) const {
  if (path.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // Gives the usual case its own error; a file that appears after this test is still refused by
  // O_EXCL in WriteNewFile, as an errno error.
  if (KOB::FileDirExists(path))
    MUZ_THROW(ERR_WRONG_PARAM, path);
  // Fetched before the file is made, so a missing attachment leaves no empty file behind.
  const auto stream = GetStream();
  AttachmentDetail::WriteNewFile(path, stream->GetData());
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
