/*
 * Embeds a file in a page annotation and draws the icon that stands for it. The creating
 * constructor reads the file, hangs its stream under a file specification in the annotation's
 * dictionary and builds the normal appearance; the wrapping constructor just checks the subtype.
 * SetIcon, SetColor and SetOpacity work on the appearance streams first and store the key
 * afterwards, so the new value is passed along while the getters still return the old one.
 * Content, size, date and export all go through GetStream, and RenderMissing draws the icon
 * artwork through BuildLook.
 */
#include "pdf/dal/annotations/FileAttachment.h"

#include "pdf/dal/annotations/MarkupAppearanceUpdates.h"
#include "pdf/dal/annotations/OpacityGraphicsState.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/Operator_gs.h"

#include "common/ErrorNames.h"
#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/TextString.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/FileNames.h"
#include "pdf/dal/FileTransfer.h"
#include "pdf/dal/annotations/ArtworkForms.h"
#include "pdf/dal/annotations/IconArtwork.h"
#include "pdf/dal/forms/AppearanceText.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/StringBuffer.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

FileAttachment::FileAttachment(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(16);
}

FileAttachment::FileAttachment(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                               const std::wstring& path, const std::wstring& description, const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::FileAttachment, rect, 1.0, name) {
  // Refused before the specification is made, so an empty path leaves the attachment keys as the
  // base constructor left them.
  if (path.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> spec;
  spec.New();
  m_annotation->fileAttachment.FS = spec;
  const std::wstring fileName = DAL::GetFileName(path);
  // The name is stored twice: /F as a byte string and /UF as UTF-16. GetFileName prefers /UF, so
  // characters that the byte string cannot hold are still read back.
  spec->F = KOB::WStrToStr(fileName, '_');
  spec->UF.text = KOB::WStrToU16(fileName);
  spec->EF.New();
  ADP::Memory::SwapablePtr<ADP::Stream_File> stream;
  stream.New();
  std::string data;
  KOB::FileReadContent(path, data);
  stream->SetData(data);
  spec->EF->F = stream;
  ADP::Document& document = m_core->GetDocument();
  document.AddNewObject(stream);
  // /F and /UF both refer to the one stream, so the content is embedded once and GetStream finds
  // it under either key.
  spec->EF->UF = stream;
  spec->Desc.text = KOB::WStrToU16(description);
  document.AddNewObject(spec);
  m_annotation->AP.New();
  // Built last from the getters, so it shows the icon, colour and opacity that the dictionary
  // holds by now.
  m_annotation->AP->N_Form = CreateAppStm(GetIcon(), GetColor(), GetOpacity(), N);
}

void FileAttachment::CheckAttachment() const {
  Check();
  // The fileAttachment keys belong to this one subtype. The constructors settle it once; this
  // looks again at each access, because the dictionary is shared and can be changed elsewhere.
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::FileAttachment)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
}

std::string FileAttachment::GetIcon() const {
  CheckAttachment();
  return m_annotation->fileAttachment.Name;
}

FormPtrADP FileAttachment::CreateAppStm(const std::string& icon, const ColorRGB& color, double opacity,
                                        Appearance appearance) const {
  // Written as a negated range so that a NaN, which fails both comparisons, is refused along with
  // values such as -0.1 or 1.5.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  // A name from the document reaches a path only when it is a plain one.
  if (!IsIconResourceName(icon))
    MUZ_THROW(ERR_WRONG_PARAM, icon);
  ADP::Content::Operators operators;
  RectAltUS box;
  GetExtPDFResContent(ADP::Dictionary_Annotation::Subtype::FileAttachment, icon, appearance, operators, box);
  FormPtrADP form = NewFormInBox(box);
  if (opacity != 1) {
    form->Resources.New();
    // The name here and the one in the gs operator below must match, or the content would ask for
    // a graphics state that its resources lack. The operator goes to the front so that the opacity
    // holds for the whole artwork.
    form->Resources->ExtGState.items["GS0"] = OpacityGraphicsState(opacity);
    operators.push_front(new ADP::Content::Operator_gs("GS0"));
  }
  UpdateAppStm(operators, color);
  // The operators are written after the opacity and the colour are in place; later changes to the
  // list would not reach the form.
  MarkupAppearanceUpdates::WriteContent(*m_core, form, operators);
  m_core->GetDocument().AddNewObject(form);
  return form;
}

// Works on the operator list alone. CreateAppStm and BuildLook use it on fresh artwork, and the
// form overload below calls it back for the forms that UpdateForms visits.
bool FileAttachment::UpdateAppStm(ADP::Content::Operators& operators, const ColorRGB& color) const {
  return MarkupAppearanceUpdates::RecolourArtwork(operators, color);
}

bool FileAttachment::UpdateAppStm(FormPtrADP form, const ColorRGB& color) {
  return MarkupAppearanceUpdates::UpdateForms(
      *m_core, std::move(form), [&](ADP::Content::Operators& operators) { return UpdateAppStm(operators, color); });
}

bool FileAttachment::UpdateAppStm(FormPtrADP form, double opacity) {
  return MarkupAppearanceUpdates::UpdateOpacity(*m_core, std::move(form), opacity, true, "Normal");
}

void FileAttachment::SetIcon(const std::string& icon) {
  CheckAttachment();
  if (icon == GetIcon())
    return;
  // The new icon is passed in because GetIcon still returns the old one here. /Name is set
  // afterwards, so an exception from the rebuild, such as for an icon without artwork, leaves the
  // old name in place.
  MarkupAppearanceUpdates::ReplaceLooks(
      m_annotation, [this] { Modify(); }, [&] { return CreateAppStm(icon, GetColor(), GetOpacity(), N); }, false);
  Modify();
  m_annotation->fileAttachment.Name = icon;
  SetModificationDate();
}

void FileAttachment::SetColor(const ColorRGB& color) {
  CheckAttachment();
  const ColorRGB current = GetColor();
  // Two absent colours count as equal whatever their components hold, and an absent colour differs
  // from a set one: going from none to black is a change.
  if ((current.unset && color.unset) || (!current.unset && !color.unset && current == color))
    return;
  // Without a colour nothing is rewritten: the normal look is built as outlines.
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); },
      [&](const FormPtrADP& form) { return !color.unset && UpdateAppStm(form, color); },
      [&] { return CreateAppStm(GetIcon(), color, GetOpacity(), N); }, false);
  MarkupAnnotation::SetColor(color);
}

void FileAttachment::SetOpacity(double opacity) {
  CheckAttachment();
  if (opacity == GetOpacity())
    return;
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, opacity); },
      [&] { return CreateAppStm(GetIcon(), GetColor(), opacity, N); }, false);
  MarkupAnnotation::SetOpacity(opacity);
}

std::wstring FileAttachment::GetFileName() const {
  CheckAttachment();
  const auto& spec = m_annotation->fileAttachment.FS;
  if (spec.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (!spec->UF.text.empty())
    return KOB::U16ToWStr(spec->UF.text);
  if (!spec->F.empty())
    return KOB::StrToWStr(spec->F, L'\0');
  if (!spec->Unix.empty())
    return KOB::StrToWStr(spec->Unix, L'\0');
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

std::wstring FileAttachment::GetFileDescription() const {
  CheckAttachment();
  const auto& spec = m_annotation->fileAttachment.FS;
  // A missing specification is an error, but a specification without a description just gives an
  // empty text.
  if (spec.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return KOB::U16ToWStr(spec->Desc.text);
}

ADP::Memory::SwapablePtr<ADP::Stream_File> FileAttachment::GetStream() const {
  Check();
  const auto& spec = m_annotation->fileAttachment.FS;
  if (spec.IsEmpty() || spec->EF.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const ADP::Dictionary_EmbeddedFileStreams& ef = *spec->EF;
  // Pointers are listed so that the loop looks at the entries in place; the first one present
  // wins, in the order GetFileName uses for the names.
  for (const auto* stream : {&ef.UF, &ef.F, &ef.Unix})
    if (!stream->IsEmpty())
      return *stream;
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

uint64_t FileAttachment::GetFileStreamSize() const {
  CheckAttachment();
  // The size is counted from the content itself, not taken from /Params, so this call fetches as
  // much as GetFileStream does.
  return GetStream()->GetData().size();
}

void FileAttachment::GetFileStream(std::string& out) const {
  CheckAttachment();
  out = GetStream()->GetData();
}

Date FileAttachment::GetFileModDate() const {
  CheckAttachment();
  const auto stream = GetStream();
  Date date;
  if (stream->Params.IsEmpty()) {
    date.MakeInvalid();
    return date;
  }
  // Parameters that name no date are not a file without one.
  if (stream->Params->ModDate.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return Date(stream->Params->ModDate);
}

void FileAttachment::ExportFile(const std::wstring& path) const {
  CheckAttachment();
  if (KOB::FileDirExists(path))
    MUZ_THROW(ERR_WRONG_PARAM, path);
  // Looked up before the file is created, so an attachment without a stream fails without leaving
  // an empty file behind.
  const ADP::Memory::SwapablePtr<ADP::Stream_File> stream = GetStream();
  // Made exclusively and for the user alone: attachments are also written
  // into the private temporary folder to be opened.
  const KOB::U8String utf8 = KOB::WStrToU8(path);
  const std::string name(utf8.begin(), utf8.end());
  // O_EXCL makes the call fail if something has appeared at the path since the check above.
  // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    KOB_THROW_ERRNO(errno, path);
  int failure = 0;
  try {
    const std::string data = stream->GetData();
    // write may take less than it is given: of 10000 bytes a first call may take 4096, and the
    // next starts at offset 4096 with 5904 left. An interrupted call is repeated; another error
    // ends the loop. Empty content skips the loop and gives an empty file.
    for (size_t written = 0; written < data.size() && !failure;) {
      const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
      if (n >= 0)
        written += static_cast<size_t>(n);
      else if (errno != EINTR)
        failure = errno;
    }
  } catch (...) {
    ::close(fd);
    // Without this catch an exception from GetData would leave the descriptor open.
    throw;
  }
  // On the disk before the caller renames it over an older file.
  if (!failure && ::fsync(fd) != 0)
    failure = errno;
  // close runs even after a failure, to release the descriptor, and may itself report a late write
  // error. The first failure is the one kept, since it is nearest to the cause.
  if (::close(fd) != 0 && !failure)
    failure = errno;
  if (failure)
    KOB_THROW_ERRNO(failure, path);
}

bool FileAttachment::BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                               const RectAltUS& rect) const {
  const std::string icon = GetIcon();
  // A name that is not a plain one can name no artwork of ours.
  if (!IsIconResourceName(icon))
    return false;
  RectAltUS box;
  try {
    GetExtPDFResContent(ADP::Dictionary_Annotation::Subtype::FileAttachment, icon, appearance, operators, box);
  } catch (const KOB::Errors& errors) {
    // Missing artwork is an expected outcome and becomes false; other errors go on to the caller.
    if (errors.IsLastError(KOB::externalResourceNotFound))
      return false;
    throw;
  }
  UpdateAppStm(operators, GetColor());
  const MatrixC2C fit = CreateFitMtx(box, rect);
  // Put in front so that the matrix applies to the whole artwork, which is drawn in the
  // coordinates of its own box.
  operators.push_front(new ADP::Content::Operator_cm(fit.a, fit.b, fit.c, fit.d, fit.e, fit.f));
  clip = rect;
  return true;
}

bool FileAttachment::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                                   const KOB::RightAnglesDegs& rotation) const {
  Check();
  ADP::Content::Operators operators;
  RectAltUS clip;
  // False tells the caller that nothing was drawn, which is how an icon without artwork stays
  // blank.
  if (!BuildLook(operators, clip, appearance, area))
    return false;
  renderer.Render(m_core, area, rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
