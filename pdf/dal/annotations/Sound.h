#pragma once
// A sound annotation: an icon with a sound stream of samples. Sound files
// (WAV, AIFF, AU with PCM or G.711 samples) are read into the stream as PDF
// keeps samples (big-endian, with rate, channels, bits and encoding), and
// exported as WAV files.
#include "common/StringTypes.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Sound : public MarkupAnnotation {
public:
  typedef std::shared_ptr<Sound> Ptr;

  // The samples of a sound file as PDF keeps them.
  struct Samples {
    std::string data;       // big-endian samples, channels interleaved
    int64_t rate = 0;       // samples per second
    int32_t channels = 0;
    int32_t bits = 0;       // per sample and channel
    int32_t encoding = 0;   // 0 unsigned, 1 signed, 2 mu-law, 3 A-law
  };

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 17.
  Sound(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new sound annotation without a sound stream.
  Sound(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);

  // Reads a WAV, AIFF or AU file's header and samples; "MUZ::ERR_WRONG_FORMAT"
  // for anything else or a sample layout it does not take.
  static Samples ReadSoundFile(const std::string& bytes);
  // A WAV file of samples; "MUZ::ERR_WRONG_FORMAT" for a layout WAV cannot
  // hold.
  static std::string WriteWav(const Samples& samples);

  // Every operation below checks the dictionary ("MUZ::ERR_OBJECT_NOT_FOUND")
  // and its subtype ("MUZ::ERR_INCONSISTENCY" with the subtype). Reading
  // without a sound stream: "MUZ::ERR_INCONSISTENCY"; an absent R, C, B or
  // CO: "MUZ::ERR_NOT_INITIALIZED".
  std::string GetSoundStreamContent() const;
  int64_t GetSampleRate() const;
  int32_t GetNumberOfSoundChannels() const;
  int32_t GetBitRate() const;
  int32_t GetEncoding() const;
  std::string GetSoundCompressionFormat() const;
  // The setters make a sound stream when there is none; a stream that is an
  // object of its own is changed in place.
  void SetSampleRate(int64_t rate);
  void SetNumberOfSoundChannels(int32_t channels);
  void SetBitRate(int32_t bits);
  // 0 to 3 only ("MUZ::ERR_WRONG_PARAM").
  void SetEncoding(int32_t encoding);
  void SetSoundCompressionFormat(const std::string& format);

  // /Name as read ("Speaker" when absent).
  std::string GetIcon() const;
  // Stores /Name; the old appearance, which showed the old icon, goes.
  void SetIcon(const std::string& icon);

  // Reads the sound file at path (opened read-only) into a new sound
  // stream. The file is checked first: a failure changes nothing.
  void SetFile(const std::wstring& path, const KOB::U8String& extension);
  // Writes the sound as a WAV file at path: a complete new file written
  // beside it and renamed over it, so that a failure leaves an old file as
  // it was.
  void ExportSound(const std::wstring& path) const;

private:
  Samples StoredSamples() const;
  void PrepareStream();
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
