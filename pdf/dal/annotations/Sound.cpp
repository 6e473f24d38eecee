/*
 * Reads WAV, AIFF and AU bytes into the sample layout of a PDF sound stream and writes that layout
 * out again as WAV. Import goes from SetFile through ReadSoundFile into a new stream, linked to
 * the annotation last; export goes from ExportSound through StoredSamples and WriteWav into a
 * temporary file. Both pass a Samples value along. The setters for single stream entries go
 * through PrepareStream, which makes the stream or has the change recorded.
 */
#include "pdf/dal/annotations/Sound.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_Sound.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/io/File.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SoundDetail {

// Files above this are refused rather than held in memory.
const int64_t MaximumFileSize = int64_t(1) << 30;

// The caller makes sure that at + 3 lies inside b, as operator[] does not check. Without the
// uint8_t casts a signed char such as 0xFF would fill the higher bits.
uint32_t Be32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
         uint32_t(uint8_t(b[at + 3]));
}
uint32_t Le32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at + 3])) << 24) | (uint32_t(uint8_t(b[at + 2])) << 16) |
         (uint32_t(uint8_t(b[at + 1])) << 8) | uint32_t(uint8_t(b[at]));
}
uint16_t Be16(const std::string& b, size_t at) { return uint16_t((uint8_t(b[at]) << 8) | uint8_t(b[at + 1])); }
uint16_t Le16(const std::string& b, size_t at) { return uint16_t((uint8_t(b[at + 1]) << 8) | uint8_t(b[at])); }

void PutLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out += char((v >> (8 * i)) & 0xFF);
}
void PutLe16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

// The 80-bit extended float of AIFF's sample rate, as a whole number.
int64_t Extended(const std::string& b, size_t at) {
  // The exponent less its bias, with the sign bit masked off. 44100 is stored as 40 0E AC 44 and
  // six zero bytes: the exponent is 15, and the mantissa shifted right by 48 gives 0xAC44, which
  // is 44100.
  const int exponent = ((uint8_t(b[at]) & 0x7F) << 8 | uint8_t(b[at + 1])) - 16383;
  uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i)
    mantissa = (mantissa << 8) | uint8_t(b[at + 2 + i]);
  // Anything outside comes back as 0, which the caller's rate > 0 test refuses. The limits also
  // keep the shift below between 23 and 63.
  if (exponent < 0 || exponent > 40)
    return 0;
  return static_cast<int64_t>(mantissa >> (63 - exponent));
}

// Reverses the byte order of every sample of size bytes.
std::string SwapSamples(const std::string& data, size_t size) {
  // An incomplete last sample is dropped: 7 bytes of 16-bit samples give 6. The middle byte of a
  // 24-bit sample stays put, as size / 2 is 1.
  std::string out = data.substr(0, data.size() - data.size() % size);
  for (size_t i = 0; i + size <= out.size(); i += size)
    for (size_t k = 0; k < size / 2; ++k)
      std::swap(out[i + k], out[i + size - 1 - k]);
  return out;
}

void Require(bool ok) {
  if (!ok)
    MUZ_THROW(ERR_WRONG_FORMAT);
}

} // namespace SoundDetail

Sound::Sound(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(17);
}

Sound::Sound(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
             const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Sound, rect, 1.0, name) {}

// Tells the kind by the leading bytes. In WAV and AIFF it walks the chunks and returns at the
// first one with samples, so the format chunk has to stand before it.
Sound::Samples Sound::ReadSoundFile(const std::string& b) {
  using namespace SoundDetail;
  Samples s;
  if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0) {
    bool haveFormat = false;
    int32_t format = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
      const std::string id = b.substr(at, 4);
      const uint64_t size = Le32(b, at + 4);
      const size_t body = at + 8;
      // The loop test keeps body within b.size(), so the subtraction cannot wrap. Only a data
      // chunk may claim more bytes than the file has; it is cut to what is there.
      Require(size <= b.size() - body || id == "data");
      if (id == "fmt ") {
        Require(size >= 16);
        format = Le16(b, body);
        s.channels = Le16(b, body + 2);
        s.rate = Le32(b, body + 4);
        s.bits = Le16(b, body + 14);
        haveFormat = true;
      } else if (id == "data") {
        Require(haveFormat);
        const std::string raw = b.substr(body, static_cast<size_t>(std::min<uint64_t>(size, b.size() - body)));
        // 8-bit WAV samples are unsigned and kept as they are. Wider ones are signed and
        // little-endian, so the bytes 34 12 become 12 34. Formats 7 and 6 are mu-law and A-law,
        // with one byte per sample and nothing to swap.
        if (format == 1 && s.bits == 8) {
          s.encoding = 0;
          s.data = raw;
        } else if (format == 1 && (s.bits == 16 || s.bits == 24 || s.bits == 32)) {
          s.encoding = 1;
          s.data = SwapSamples(raw, static_cast<size_t>(s.bits / 8));
        } else if ((format == 7 || format == 6) && s.bits == 8) {
          s.encoding = format == 7 ? 2 : 3;
          s.data = raw;
        } else {
          MUZ_THROW(ERR_WRONG_FORMAT);
        }
        Require(s.channels > 0 && s.rate > 0);
        return s;
      }
      // Chunks start at even offsets: a 5-byte body has a filler byte after it, so 6 are skipped.
      // Even an empty chunk moves at on by its 8 header bytes.
      at = body + static_cast<size_t>(size) + (size & 1);
    }
    MUZ_THROW(ERR_WRONG_FORMAT);
  }
  if (b.size() >= 12 && b.compare(0, 4, "FORM") == 0 && b.compare(8, 4, "AIFF") == 0) {
    bool haveCommon = false;
    for (size_t at = 12; at + 8 <= b.size();) {
      const std::string id = b.substr(at, 4);
      const uint64_t size = Be32(b, at + 4);
      const size_t body = at + 8;
      Require(size <= b.size() - body);
      if (id == "COMM") {
        Require(size >= 18);
        s.channels = Be16(b, body);
        s.bits = Be16(b, body + 6);
        s.rate = Extended(b, body + 8);
        haveCommon = true;
      } else if (id == "SSND") {
        Require(haveCommon && size >= 8);
        const uint32_t offset = Be32(b, body);
        // size is at least 8 here, so size - 8 cannot wrap. The samples start offset bytes after
        // the 8 bytes that open the body: with size 108 and offset 4, 96 bytes are taken.
        Require(offset <= size - 8);
        Require(s.channels > 0 && s.rate > 0 && (s.bits == 8 || s.bits == 16 || s.bits == 24 || s.bits == 32));
        s.encoding = 1; // AIFF samples are signed and big-endian already
        s.data = b.substr(body + 8 + offset, static_cast<size_t>(size - 8 - offset));
        return s;
      }
      at = body + static_cast<size_t>(size) + (size & 1);
    }
    MUZ_THROW(ERR_WRONG_FORMAT);
  }
  if (b.size() >= 24 && b.compare(0, 4, ".snd") == 0) {
    const uint32_t offset = Be32(b, 4), size = Be32(b, 8), encoding = Be32(b, 12);
    s.rate = Be32(b, 16);
    // Capped before the cast, so that a huge count cannot turn negative; a zero count stays zero
    // and fails the next test.
    s.channels = static_cast<int32_t>(std::min<uint32_t>(Be32(b, 20), 1u << 16));
    Require(offset >= 24 && offset <= b.size() && s.rate > 0 && s.channels > 0);
    switch (encoding) {
    case 1: s.bits = 8; s.encoding = 2; break;
    case 2: s.bits = 8; s.encoding = 1; break;
    case 3: s.bits = 16; s.encoding = 1; break;
    case 4: s.bits = 24; s.encoding = 1; break;
    case 5: s.bits = 32; s.encoding = 1; break;
    case 27: s.bits = 8; s.encoding = 3; break;
    default: MUZ_THROW(ERR_WRONG_FORMAT);
    }
    const size_t available = b.size() - offset;
    s.data = b.substr(offset, size == 0xFFFFFFFFu ? available : std::min<size_t>(size, available));
    return s;
  }
  MUZ_THROW(ERR_WRONG_FORMAT);
}

std::string Sound::WriteWav(const Samples& s) {
  using namespace SoundDetail;
  const int32_t bytes = s.bits / 8;
  // Tested before the samples are touched, as a width of 0 bytes would make SwapSamples divide by
  // zero. Only whole bytes pass: 12 bits is refused.
  Require(s.channels > 0 && s.channels <= 65535 && s.rate > 0 && s.rate <= 0x7FFFFFFF && s.bits % 8 == 0 &&
        bytes >= 1 && bytes <= 4 && s.encoding >= 0 && s.encoding <= 3);
  uint16_t format = 1;
  std::string data;
  if (s.encoding == 2 || s.encoding == 3) {
    Require(bytes == 1);
    format = s.encoding == 2 ? 7 : 6;
    data = s.data;
  } else if (bytes == 1) {
    // WAV's 8-bit samples are unsigned.
    data = s.data;
    // Turning the top bit adds 128 to a signed sample: -128 (0x80) becomes 0, and silence at 0
    // becomes 0x80.
    if (s.encoding == 1)
      for (char& c : data)
        c = char(uint8_t(c) ^ 0x80);
  } else {
    data = SwapSamples(s.data, static_cast<size_t>(bytes));
    // Wider WAV samples are signed: unsigned ones have their top bit turned.
    if (s.encoding == 0)
      for (size_t i = 0; i + bytes <= data.size(); i += static_cast<size_t>(bytes))
        data[i + bytes - 1] = char(uint8_t(data[i + bytes - 1]) ^ 0x80);
  }
  Require(data.size() < 0xFFFFFFF0u);
  const uint32_t blockAlign = static_cast<uint32_t>(s.channels) * static_cast<uint32_t>(bytes);
  std::string out = "RIFF";
  // 36 counts what lies between this field and the samples: 4 bytes of WAVE, 24 of the fmt chunk
  // and 8 of the data header. For 3 sample bytes it holds 40, filler byte included, while the data
  // chunk's own size stays 3.
  PutLe32(out, static_cast<uint32_t>(36 + data.size() + (data.size() & 1)));
  out += "WAVEfmt ";
  PutLe32(out, 16);
  PutLe16(out, format);
  PutLe16(out, static_cast<uint16_t>(s.channels));
  PutLe32(out, static_cast<uint32_t>(s.rate));
  PutLe32(out, static_cast<uint32_t>(s.rate) * blockAlign);
  PutLe16(out, static_cast<uint16_t>(blockAlign));
  PutLe16(out, static_cast<uint16_t>(s.bits));
  out += "data";
  PutLe32(out, static_cast<uint32_t>(data.size()));
  out += data;
  if (data.size() & 1)
    out += '\0';
  return out;
}

std::string Sound::GetSoundStreamContent() const {
  AnnotationGeometry::CheckKind(*this, 17);
  const auto& stream = m_annotation->sound.Sound;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return stream->GetData();
}

int64_t Sound::GetSampleRate() const {
  AnnotationGeometry::CheckKind(*this, 17);
  const auto& stream = m_annotation->sound.Sound;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  if (stream->R.IsEmpty())
    MUZ_THROW(ERR_NOT_INITIALIZED);
  // The bound lies just under the limit of int64_t, about 9.22e18, beyond which the cast would be
  // undefined; the negated test stops NaN as well.
  const double r = stream->R->GetDouble();
  // Truncated toward zero, within what the result holds.
  if (!(std::fabs(r) < 9.2e18))
    MUZ_THROW(ERR_PDF_STRUCTURE);
  return static_cast<int64_t>(r);
}

int32_t Sound::GetNumberOfSoundChannels() const {
  AnnotationGeometry::CheckKind(*this, 17);
  const auto& stream = m_annotation->sound.Sound;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  if (stream->C.IsEmpty())
    MUZ_THROW(ERR_NOT_INITIALIZED);
  // Clamped, not just cast: a stored 3000000000 comes back as 2147483647 and not as a negative
  // count.
  return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, stream->C->value)));
}

int32_t Sound::GetBitRate() const {
  AnnotationGeometry::CheckKind(*this, 17);
  const auto& stream = m_annotation->sound.Sound;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  if (stream->B.IsEmpty())
    MUZ_THROW(ERR_NOT_INITIALIZED);
  return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, stream->B->value)));
}

int32_t Sound::GetEncoding() const {
  AnnotationGeometry::CheckKind(*this, 17);
  const auto& stream = m_annotation->sound.Sound;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return static_cast<int32_t>(stream->Encoding);
}

std::string Sound::GetSoundCompressionFormat() const {
  AnnotationGeometry::CheckKind(*this, 17);
  const auto& stream = m_annotation->sound.Sound;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  if (stream->CO.IsEmpty())
    MUZ_THROW(ERR_NOT_INITIALIZED);
  return stream->CO->text;
}

// Leaves the annotation with a stream that can be written to and marks the object that will hold
// the change: a stream that is an object of its own is marked itself, one held directly is part of
// the annotation, so that is marked. Check the kind and the argument before calling it.
void Sound::PrepareStream() {
  auto& stream = m_annotation->sound.Sound;
  if (stream.IsEmpty()) {
    Modify();
    stream.New();
    m_core->GetDocument().AddNewObject(stream);
  } else if (stream.IsIndirect()) {
    stream.MarkModified();
  } else {
    Modify();
  }
}

void Sound::SetSampleRate(int64_t rate) {
  AnnotationGeometry::CheckKind(*this, 17);
  PrepareStream();
  m_annotation->sound.Sound->R = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(rate));
  SetModificationDate();
}

void Sound::SetNumberOfSoundChannels(int32_t channels) {
  AnnotationGeometry::CheckKind(*this, 17);
  PrepareStream();
  m_annotation->sound.Sound->C = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(channels));
  SetModificationDate();
}

void Sound::SetBitRate(int32_t bits) {
  AnnotationGeometry::CheckKind(*this, 17);
  PrepareStream();
  m_annotation->sound.Sound->B = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(bits));
  SetModificationDate();
}

void Sound::SetEncoding(int32_t encoding) {
  AnnotationGeometry::CheckKind(*this, 17);
  // Tested before PrepareStream, so that a refused value does not leave a new, empty stream
  // behind.
  if (encoding < 0 || encoding > 3)
    MUZ_THROW(ERR_WRONG_PARAM, encoding);
  PrepareStream();
  m_annotation->sound.Sound->Encoding = static_cast<ADP::Stream_Sound::E>(encoding);
}

void Sound::SetSoundCompressionFormat(const std::string& format) {
  AnnotationGeometry::CheckKind(*this, 17);
  PrepareStream();
  ADP::Memory::SwapablePtr<ADP::Name> name;
  name.New();
  name->text = format;
  m_annotation->sound.Sound->CO = name;
  SetModificationDate();
}

std::string Sound::GetIcon() const {
  AnnotationGeometry::CheckKind(*this, 17);
  return m_annotation->sound.Name;
}

void Sound::SetIcon(const std::string& icon) {
  AnnotationGeometry::CheckKind(*this, 17);
  if (icon == m_annotation->sound.Name)
    return;
  Modify();
  m_annotation->AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
  m_annotation->sound.Name = icon;
  SetModificationDate();
}

void Sound::SetFile(const std::wstring& path, const KOB::U8String&) {
  AnnotationGeometry::CheckKind(*this, 17);
  Samples samples;
  try {
    IO::File file(path, false, true);
    const int64_t size = file.GetSize();
    if (size < 0 || size > SoundDetail::MaximumFileSize)
      MUZ_THROW(ERR_WRONG_FORMAT);
    std::string bytes;
    file.GetChars(0, static_cast<size_t>(size), bytes);
    samples = ReadSoundFile(bytes);
  } catch (const KOB::Errors&) {
    throw;
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  } catch (...) {
    MUZ_THROW(ERR_UNKNOWN);
  }
  // A new stream is filled and only then linked. The old one is not written to, so anything else
  // that refers to it keeps its sound.
  ADP::Stream_SoundPtr stream;
  stream.New();
  stream->SetData(samples.data);
  stream->R = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(samples.rate));
  stream->C = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(samples.channels));
  stream->B = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(samples.bits));
  stream->Encoding = static_cast<ADP::Stream_Sound::E>(samples.encoding);
  m_core->GetDocument().AddNewObject(stream);
  Modify();
  m_annotation->sound.Sound = stream;
  SetModificationDate();
}

// The content comes first because GetSoundStreamContent checks the kind and throws without a
// stream; only then is the stream dereferenced. R, C and B are tested here since their getters
// throw when they are absent: 8000 samples per second, one channel and 8 bits stand in.
Sound::Samples Sound::StoredSamples() const {
  Samples s;
  s.data = GetSoundStreamContent();
  const auto& stream = m_annotation->sound.Sound;
  s.rate = stream->R.IsEmpty() ? 8000 : GetSampleRate();
  s.channels = stream->C.IsEmpty() ? 1 : GetNumberOfSoundChannels();
  s.bits = stream->B.IsEmpty() ? 8 : GetBitRate();
  s.encoding = GetEncoding();
  return s;
}

void Sound::ExportSound(const std::wstring& path) const {
  AnnotationGeometry::CheckKind(*this, 17);
  const std::string wav = WriteWav(StoredSamples());
  std::string target;
  KOB::WStrToStr(path, target, '?');
  if (target.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // A complete new file beside the target, then renamed over it.
  std::string temporary = target + ".XXXXXX";
  // mkstemp writes the chosen name over the Xs, so it needs a writable buffer that ends in a zero
  // byte.
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0)
    MUZ_THROW(ERR_WRONG_PARAM, path);
  bool ok = fchmod(fd, 0644) == 0;
  // write may take fewer bytes than asked, so done moves on by what it took. An interrupted call
  // is repeated; another error, or a result of 0, ends the loop.
  for (size_t done = 0; ok && done < wav.size();) {
    const ssize_t n = write(fd, wav.data() + done, wav.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    ok = n > 0;
    if (ok)
      done += static_cast<size_t>(n);
  }
  // The bytes go to disk before the rename, so that a crash cannot leave the target's name on
  // unwritten data.
  ok = ok && fsync(fd) == 0;
  // close stands first in the expression, so that the descriptor is released even after an earlier
  // failure; its own error counts too.
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(name.data(), target.c_str()) == 0;
  if (!ok) {
    std::remove(name.data());
    MUZ_THROW(ERR_WRONG_PARAM, path);
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
