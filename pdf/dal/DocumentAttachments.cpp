// Attachments and embedded files of DAL::Document.
#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/EmbeddedFilesTree.h"
#include "pdf/dal/FileNames.h"
#include "pdf/io/File.h"

#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentAttachmentsDetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> SpecPtr;

// A direct file specification whose /EF /F and /EF /UF are one new indirect
// embedded file stream holding data, with /Params /Size.
SpecPtr MakeSpecification(ADP::Document& document, const std::string& fileName, const std::u16string& unicodeName,
                          const std::string& data) {
  SpecPtr spec;
  spec.New();
  spec->F = fileName;
  spec->UF.text = unicodeName;
  spec->EF.New();
  ADP::Memory::SwapablePtr<ADP::Stream_File> stream;
  stream.New();
  stream->SetData(data);
  stream->Params.New();
  stream->Params->Size = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(static_cast<int64_t>(data.size())));
  document.AddNewObject(stream);
  spec->EF->F = stream;
  spec->EF->UF = stream;
  return spec;
}

template <class Action> void ConvertingExceptions(Action action) {
  try {
    action();
  } catch (const KOB::Errors&) {
    throw;
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  } catch (const std::exception& e) {
    MUZ_THROW(ERR_UNKNOWN, e.what());
  }
}

void RequireCatalog(const Core::Ptr& core) {
  if (core->GetCatalog().IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
}

} // namespace DocumentAttachmentsDetail

void Document::AddAttachment(const std::string& name, const std::string& data) {
  using namespace DocumentAttachmentsDetail;
  ConvertingExceptions([&] {
    RequireCatalog(m_core);
    // The tree refuses an empty or taken key only once the stream is made:
    // the stream then stays in the document, unreferenced.
    NameTreeMakeEmbeddedFiles(m_core);
    const SpecPtr spec = MakeSpecification(m_core->GetDocument(), name, std::u16string(), data);
    NameTreeAddEmbeddedFileADP(m_core, name, spec);
  });
}

void Document::AddAttachment(const std::wstring& path) {
  using namespace DocumentAttachmentsDetail;
  ConvertingExceptions([&] {
    RequireCatalog(m_core);
    NameTreeMakeEmbeddedFiles(m_core);
    const std::string key = KOB::WStrToStr(KOB::GetFileDirName(path), '_');
    const std::wstring fileName = GetFileName(path);
    // Opened for update, neither created nor read-only: a file that cannot
    // be opened so fails here, with the file stream's error, and adds nothing.
    IO::File file(path, false, false);
    std::string data;
    const int64_t size = file.GetSize();
    if (size > 0)
      file.GetChars(0, static_cast<size_t>(size), data);
    SpecPtr spec =
        MakeSpecification(m_core->GetDocument(), EncodeFileNameBytes(KOB::WStrToU16(fileName)), KOB::WStrToU16(fileName), data);
    file.Close();
    m_core->GetDocument().AddNewObject(spec);
    NameTreeAddEmbeddedFileADP(m_core, key, spec);
  });
}

void Document::GetAttachments(std::vector<Attachment::Ptr>& attachments) const {
  using namespace DocumentAttachmentsDetail;
  ConvertingExceptions([&] {
    RequireCatalog(m_core);
    attachments.clear();
    std::vector<std::string> keys;
    std::vector<SpecPtr> specs;
    NameTreeGetEmbeddedFilesADP(m_core, keys, specs);
    for (const std::string& key : keys)
      if (!key.empty())
        attachments.push_back(std::make_shared<Attachment>(key, m_core));
  });
}

void Document::RemoveAttachment(const std::wstring& fileName) {
  using namespace DocumentAttachmentsDetail;
  if (fileName.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  RequireCatalog(m_core);
  const std::u16string unicode = KOB::WStrToU16(fileName);
  const std::string narrow = KOB::WStrToStr(fileName, '_');
  std::vector<std::string> keys;
  std::vector<SpecPtr> specs;
  NameTreeGetEmbeddedFilesADP(m_core, keys, specs);
  for (size_t i = 0; i < keys.size(); ++i) {
    const SpecPtr& spec = specs[i];
    // /F and /Unix also match in the decoded form GetName gives them: bytes
    // in PDFDocEncoding are not what fileName converts to in the locale, and
    // the name a caller was shown must remove its attachment.
    const bool matches = (!spec->UF.text.empty() && spec->UF.text == unicode) ||
                         (!spec->F.empty() && (spec->F == narrow || DecodeFileNameBytes(spec->F) == fileName)) ||
                         (!spec->Unix.empty() && (spec->Unix == narrow || DecodeFileNameBytes(spec->Unix) == fileName));
    if (!matches || keys[i].empty())
      continue;
    // Only the entry goes: the specification and its streams stay in the
    // document, unreferenced.
    NameTreeRemoveEmbeddedFile(m_core, keys[i]);
  }
}

EmbeddedFile::Ptr Document::AddEmbeddedFile(const std::wstring& path) {
  using namespace DocumentAttachmentsDetail;
  SpecPtr spec;
  spec.New();
  const std::wstring fileName = GetFileName(path);
  spec->F = KOB::WStrToStr(fileName, '_');
  spec->UF.text = KOB::WStrToU16(fileName);
  IO::File file(path, false, false);
  spec->EF.New();
  ADP::Memory::SwapablePtr<ADP::Stream_File> stream;
  stream.New();
  std::string data;
  const int64_t size = file.GetSize();
  if (size > 0)
    file.GetChars(0, static_cast<size_t>(size), data);
  const size_t read = data.size();
  stream->SetData(std::move(data));
  ADP::Document& document = m_core->GetDocument();
  document.AddNewObject(stream);
  spec->EF->F = stream;
  spec->EF->UF = stream;
  file.Close();
  stream->Params.New();
  stream->Params->Size = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(static_cast<int64_t>(read)));
  document.AddNewObject(spec);
  return std::make_shared<EmbeddedFile>(spec, m_core);
}

void Document::RemoveEmbeddedFile(EmbeddedFile::Ptr file) {
  if (!file)
    MUZ_THROW(ERR_WRONG_PARAM);
  const DocumentAttachmentsDetail::SpecPtr& spec = file->m_fileSpecification;
  // A specification already deleted (by an earlier removal) is not found.
  if (spec.IsEmpty() ||
      (spec.IsIndirect() && !m_core->GetDocument().GetCOSDocument().HasIndirectObject(spec.GetObjID())))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // Only the specification goes; its streams, and references to it held
  // elsewhere, stay as they are.
  m_core->GetDocument().DeleteObject(file->m_fileSpecification);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
