#include "pdf/dal/annotations/MediaClipData.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Media_Permissions.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/String.h"
#include "pdf/dal/FileNames.h"
#include "pdf/dal/FileTransfer.h"

#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

MediaClipData::MediaClipData(ADP::Dictionary_MediaClipPtr dictionary, Core::Ptr core)
    : MediaClip(ADP::Dictionary_MediaClip::Subtype::Data, std::move(dictionary), std::move(core)) {
  const ADP::Dictionary_MediaClip::DataRecord& data = m_dictionary->data;
  m_fileSpecification = data.D_FileSpecification;
  m_mediaPermission = data.P.IsEmpty() ? 0 : static_cast<int32_t>(data.P->TempFile);
  if (!data.CT.IsEmpty()) {
    const KOB::U8String type = KOB::StrToU8(data.CT->bytes, 0);
    m_contentType.assign(type.begin(), type.end());
  }
}

MediaClipData::MediaClipData(const std::u16string& name, EmbeddedFile::Ptr file, const std::string& contentType,
                             int32_t mediaPermission)
    : MediaClip(ADP::Dictionary_MediaClip::Subtype::Data, name), m_contentType(contentType), m_mediaPermission(mediaPermission) {
  if (!file || file->GetFileSpecification().IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (mediaPermission < 0 || mediaPermission > 3)
    MUZ_THROW(ERR_WRONG_PARAM, mediaPermission);
  m_fileSpecification = file->GetFileSpecification();
}

std::u16string MediaClipData::GetFileName() const {
  if (m_fileSpecification.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const ADP::Dictionary_FileSpecification& spec = *m_fileSpecification;
  if (!spec.UF.text.empty())
    return spec.UF.text;
  if (!spec.F.empty())
    return KOB::StrToU16(spec.F, 0);
  if (!spec.Unix.empty())
    return KOB::StrToU16(spec.Unix, 0);
  return std::u16string();
}

std::wstring MediaClipData::GetSuggestedFileName() const {
  std::wstring name;
  if (!m_fileSpecification.IsEmpty()) {
    const ADP::Dictionary_FileSpecification& spec = *m_fileSpecification;
    name = !spec.UF.text.empty() ? KOB::U16ToWStr(spec.UF.text)
           : !spec.F.empty()     ? DecodeFileNameBytes(spec.F)
                                 : DecodeFileNameBytes(spec.Unix);
  }
  name = DAL::GetFileName(name);
  for (wchar_t& c : name)
    if (c < 0x20 || c == 0x7f)
      c = L'_';
  if (name.empty() || name == L"." || name == L"..")
    name = L"media";
  return name;
}

std::string MediaClipData::GetEmbededFileStream() const {
  if (m_fileSpecification.IsEmpty() || m_fileSpecification->EF.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const ADP::Dictionary_EmbeddedFileStreams& streams = *m_fileSpecification->EF;
  for (const auto* stream : {&streams.UF, &streams.F, &streams.Unix})
    if (!stream->IsEmpty())
      return (*stream)->GetData();
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

void MediaClipData::ExportEmbededFileStream(const std::wstring& path) const {
  try {
    // An existing file is replaced as a whole, and stays as it was when the
    // clip holds no media.
    AttachmentDetail::ReplaceFile(path, [&] { return GetEmbededFileStream(); });
  } catch (const KOB::Errors&) {
    throw;
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  } catch (...) {
    MUZ_THROW(ERR_UNKNOWN);
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
