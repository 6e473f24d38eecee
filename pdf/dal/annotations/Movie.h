#pragma once
// A movie: a page area that names a movie file embedded in the document and
// says how a player should play it (rate, volume, controls, mode). The movie
// is kept, never played. Exports go to a path the caller chose, created
// exclusively; the file's name in the document is never used as a path.
#include "pdf/adp/Dictionary_MovieActivation.h"
#include "pdf/dal/annotations/Annotation.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Movie : public Annotation {
public:
  typedef std::shared_ptr<Movie> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 18.
  Movie(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new movie over rect: the common entries only (no movie file, no
  // title, no activation).
  Movie(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
        const std::wstring& name);

  // Every member: "MUZ::ERR_OBJECT_NOT_FOUND" without a dictionary,
  // "MUZ::ERR_INCONSISTENCY" (the subtype) for another subtype.

  // /T; "MUZ::ERR_INCONSISTENCY" without one.
  std::u16string GetMovieTitle() const;
  // Writes /T (also an equal one) and stamps M.
  void SetMovieTitle(const std::u16string& title);

  // /A as a boolean; "MUZ::ERR_INCONSISTENCY" when /A is no boolean.
  bool IsBooleanActivated() const;
  // /A as a boolean; a dictionary /A stays and wins when saved. Stamps M.
  void SetBooleanActivation(bool activated);
  bool IsActivationDictionaryPresent() const;

  // The activation dictionary's entries. The getters fail with
  // "MUZ::ERR_INCONSISTENCY" without the dictionary or the entry (the play
  // mode only without the dictionary); a stored volume outside [-1, 1] is
  // "MUZ::ERR_PDF_SYNTAX". The setters make the dictionary when missing,
  // write even an equal value and stamp M (not SetPlayMode); a non-finite
  // rate or volume is "MUZ::ERR_WRONG_PARAM" (the value).
  double GetRate() const;
  void SetRate(double rate);
  double GetVolume() const;
  void SetVolume(double volume);
  bool GetShowControls() const;
  void SetShowControls(bool show);
  ADP::Dictionary_MovieActivation::Mode GetPlayMode() const;
  void SetPlayMode(ADP::Dictionary_MovieActivation::Mode mode);
  bool IsSynchronous() const;
  void SetSynchronous(bool synchronous);

  // The decoded bytes of the movie's embedded file (/EF /UF, else /F, else
  // /Unix; empty when none of them is there). "MUZ::ERR_INCONSISTENCY"
  // without /Movie, "MUZ::ERR_OBJECT_NOT_FOUND" without its /F or /EF.
  std::string GetMovieStreamContent() const;
  // Writes those bytes into a replacement file beside path and puts it in
  // place only when it is complete: a failure (no movie, a failed write)
  // leaves an existing file as it was. Failures but KOB::Errors become
  // "MUZ::ERR_NOT_ENOUGH_MEMORY" or "MUZ::ERR_UNKNOWN".
  void ExportMovie(const std::wstring& path) const;
  // Embeds the file at path as the movie: /Movie made when missing, the
  // catalog given Names and its EmbeddedFiles tree (the movie is not
  // entered there), then /Movie /F a new file specification named by the
  // path's base name (F in the system's 8-bit encoding with "_", UF) whose
  // EF F and UF are one new stream of the file's bytes. The file must exist
  // and be writable (it is opened for reading and writing, never created).
  // M is not stamped; steps done stay done when a later one fails.
  void SetFile(const std::wstring& path);

private:
  void CheckMovie() const;
  // The activation dictionary, made when missing, recorded for a change.
  ADP::Memory::SwapablePtr<ADP::Dictionary_MovieActivation> TouchActivation();
  const ADP::Dictionary_MovieActivation& Activation() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
