#include "pdf/dal/annotations/Movie.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Movie.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/TextString.h"
#include "pdf/dal/FileNames.h"
#include "pdf/dal/FileTransfer.h"
#include "pdf/io/File.h"

#include <cmath>
#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace MovieDetail {

template <class Step> void ConvertingFailures(Step step) {
  try {
    step();
  } catch (const KOB::Errors&) {
    throw;
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  } catch (...) {
    MUZ_THROW(ERR_UNKNOWN);
  }
}

ADP::Memory::SwapablePtr<ADP::Boolean> NewBoolean(bool value) {
  ADP::Memory::SwapablePtr<ADP::Boolean> made;
  made.New();
  made->value = value;
  return made;
}

} // namespace MovieDetail

Movie::Movie(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(18);
}

Movie::Movie(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
             const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page), ADP::Dictionary_Annotation::Subtype::Movie,
                 rect, name) {}

void Movie::CheckMovie() const {
  Check();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Movie)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
}

std::u16string Movie::GetMovieTitle() const {
  CheckMovie();
  const auto& title = m_annotation->movie.T;
  if (title.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return title->text;
}

void Movie::SetMovieTitle(const std::u16string& title) {
  CheckMovie();
  Modify();
  ADP::Memory::SwapablePtr<ADP::TextString> text;
  text.New();
  text->text = title;
  SetModificationDate();
  m_annotation->movie.T = text;
}

bool Movie::IsBooleanActivated() const {
  CheckMovie();
  const auto& activated = m_annotation->movie.A_Boolean;
  if (activated.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return activated->value;
}

void Movie::SetBooleanActivation(bool activated) {
  CheckMovie();
  Modify();
  SetModificationDate();
  m_annotation->movie.A_Boolean = MovieDetail::NewBoolean(activated);
}

bool Movie::IsActivationDictionaryPresent() const {
  CheckMovie();
  return !m_annotation->movie.A_MovieActivation.IsEmpty();
}

const ADP::Dictionary_MovieActivation& Movie::Activation() const {
  CheckMovie();
  const auto& activation = m_annotation->movie.A_MovieActivation;
  if (activation.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return *activation;
}

ADP::Memory::SwapablePtr<ADP::Dictionary_MovieActivation> Movie::TouchActivation() {
  auto& activation = m_annotation->movie.A_MovieActivation;
  if (activation.IsEmpty()) {
    Modify();
    activation.New();
  } else if (activation.IsIndirect()) {
    activation.MarkModified();
  } else {
    Modify();
  }
  return activation;
}

double Movie::GetRate() const {
  const auto& rate = Activation().Rate;
  if (rate.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return rate->GetDouble();
}

void Movie::SetRate(double rate) {
  CheckMovie();
  if (!std::isfinite(rate))
    MUZ_THROW(ERR_WRONG_PARAM, rate);
  auto activation = TouchActivation();
  SetModificationDate();
  activation->Rate = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(rate));
}

double Movie::GetVolume() const {
  const auto& volume = Activation().Volume;
  if (volume.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  const double value = volume->GetDouble();
  if (!(value >= -1.0 && value <= 1.0))
    MUZ_THROW(ERR_PDF_SYNTAX);
  return value;
}

void Movie::SetVolume(double volume) {
  CheckMovie();
  // Any number is kept as given (reading it back judges the range); only a
  // value that cannot be written as a number is refused.
  if (!std::isfinite(volume))
    MUZ_THROW(ERR_WRONG_PARAM, volume);
  auto activation = TouchActivation();
  SetModificationDate();
  activation->Volume = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(volume));
}

bool Movie::GetShowControls() const {
  const auto& show = Activation().ShowControls;
  if (show.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return show->value;
}

void Movie::SetShowControls(bool show) {
  CheckMovie();
  auto activation = TouchActivation();
  SetModificationDate();
  activation->ShowControls = MovieDetail::NewBoolean(show);
}

ADP::Dictionary_MovieActivation::Mode Movie::GetPlayMode() const {
  return Activation().ModeValue;
}

void Movie::SetPlayMode(ADP::Dictionary_MovieActivation::Mode mode) {
  CheckMovie();
  // A value without a name is held as given; the dictionary writes no Mode for it.
  TouchActivation()->ModeValue = mode;
}

bool Movie::IsSynchronous() const {
  const auto& synchronous = Activation().Synchronous;
  if (synchronous.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return synchronous->value;
}

void Movie::SetSynchronous(bool synchronous) {
  CheckMovie();
  auto activation = TouchActivation();
  SetModificationDate();
  activation->Synchronous = MovieDetail::NewBoolean(synchronous);
}

std::string Movie::GetMovieStreamContent() const {
  CheckMovie();
  const auto& movie = m_annotation->movie.Movie;
  if (movie.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  const auto& spec = movie->F;
  if (spec.IsEmpty() || spec->EF.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const auto& streams = *spec->EF;
  for (const auto* stream : {&streams.UF, &streams.F, &streams.Unix})
    if (!stream->IsEmpty())
      return (*stream)->GetData();
  return std::string();
}

void Movie::ExportMovie(const std::wstring& path) const {
  CheckMovie();
  MovieDetail::ConvertingFailures([&] {
    // An existing file is replaced as a whole, and stays as it was when the
    // movie cannot be read.
    AttachmentDetail::ReplaceFile(path, [&] { return GetMovieStreamContent(); });
  });
}

void Movie::SetFile(const std::wstring& path) {
  CheckMovie();
  MovieDetail::ConvertingFailures([&] {
    auto& movie = m_annotation->movie.Movie;
    if (movie.IsEmpty()) {
      Modify();
      movie.New();
    }
    ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
    if (catalog.IsEmpty())
      MUZ_THROW(ERR_INCONSISTENCY);
    if (catalog->Names.IsEmpty()) {
      catalog.MarkModified();
      catalog->Names.New();
    }
    ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names = catalog->Names;
    if (names->EmbeddedFiles.IsEmpty()) {
      if (names.IsIndirect())
        names.MarkModified();
      else
        catalog.MarkModified();
      names->EmbeddedFiles.New();
    }
    const std::wstring fileName = DAL::GetFileName(path);
    ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> spec;
    spec.New();
    spec->F = KOB::WStrToStr(fileName, '_');
    spec->UF.text = KOB::WStrToU16(fileName);
    // An existing file, opened for reading and writing.
    IO::File file(path, false, false);
    const int64_t size = file.GetSize();
    std::string data;
    if (size > 0)
      file.GetChars(0, static_cast<size_t>(size), data);
    spec->EF.New();
    ADP::Memory::SwapablePtr<ADP::Stream_File> stream;
    stream.New();
    stream->SetData(data);
    spec->EF->F = stream;
    ADP::Document& document = m_core->GetDocument();
    document.AddNewObject(stream);
    spec->EF->UF = stream;
    stream->Params.New();
    stream->Params->Size = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(static_cast<int64_t>(data.size())));
    document.AddNewObject(spec);
    if (movie.IsIndirect())
      movie.MarkModified();
    else
      Modify();
    movie->F = spec;
  });
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
