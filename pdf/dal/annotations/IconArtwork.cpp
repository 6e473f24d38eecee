#include "pdf/dal/annotations/IconArtwork.h"

#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/Library.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace IconArtworkDetail {

struct Artwork {
  std::string content;
  RectAltUS box;
  // False for an R or D look that is the N artwork.
  bool own = true;
};

std::mutex g_lock;
std::map<std::string, Artwork> g_cache;

// The artwork's file in the folder "Annots", which is also its cache key.
std::string ArtworkFile(const std::string& subtype, const std::string& icon, Annotation::Appearance appearance) {
  const char* const endings[] = {"N.pdf", "R.pdf", "D.pdf"};
  const int index = appearance >= Annotation::N && appearance <= Annotation::D ? appearance : 0;
  return subtype + "-" + icon + "-" + endings[index];
}

// The typed dictionary's subtype of a PDF subtype name; Unknown for none.
enum ADP::Dictionary_Annotation::Subtype SubtypeOfWord(const std::string& word) {
  typedef enum ADP::Dictionary_Annotation::Subtype Subtype;
  for (int32_t i = 0; i < static_cast<int32_t>(Subtype::Unknown); ++i)
    if (word == ADP::Dictionary_Annotation::GetSubtypeName(static_cast<Subtype>(i)))
      return static_cast<Subtype>(i);
  return Subtype::Unknown;
}

} // namespace IconArtworkDetail

bool IsIconResourceName(const std::string& icon) {
  if (icon.empty() || icon.size() > 64)
    return false;
  for (char c : icon)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
      return false;
  return true;
}

void GetIconArtwork(const std::string& subtype, const std::string& icon, const std::string& fallbackIcon,
                    Annotation::Appearance appearance, std::string& content, RectAltUS& box) {
  if (IsIconResourceName(icon)) {
    try {
      GetArtworkContent(subtype, icon, appearance, content, box);
      return;
    } catch (const KOB::Errors& errors) {
      if (!errors.IsLastError(KOB::externalResourceNotFound))
        throw;
    }
  }
  GetArtworkContent(subtype, fallbackIcon, appearance, content, box);
}

void GetArtworkContent(const std::string& subtype, const std::string& icon, Annotation::Appearance appearance,
                              std::string& content, RectAltUS& box) {
  const std::string key = IconArtworkDetail::ArtworkFile(subtype, icon, appearance);
  std::unique_lock<std::mutex> guard(IconArtworkDetail::g_lock);
  auto it = IconArtworkDetail::g_cache.find(key);
  if (it == IconArtworkDetail::g_cache.end()) {
    const std::wstring relative(key.begin(), key.end());
    const std::wstring name = L"Annots/" + relative;
    // Most icons have no rollover or down artwork of their own: those fall
    // back to the normal artwork.
    std::wstring path;
    if (appearance == Annotation::N) {
      path = COS::GetResourceFullPath(name, false);
    } else {
      try {
        path = COS::GetResourceFullPath(name, false);
      } catch (const KOB::Errors&) {
        path.clear();
      }
    }
    const bool missing = path.empty();
    if (missing) {
      // Rollover and down artwork fall back to the normal one, looked up
      // (and cached) under its own key: the lock is not held across it.
      // The fallback is remembered too, so that the folder is searched once.
      guard.unlock();
      GetArtworkContent(subtype, icon, Annotation::N, content, box);
      IconArtworkDetail::Artwork alias;
      alias.content = content;
      alias.box = box;
      alias.own = false;
      guard.lock();
      IconArtworkDetail::g_cache.emplace(key, alias);
      return;
    }
    IconArtworkDetail::Artwork parsed;
    ADP::Content::Operators operators;
    Annotation::GetExtPDFResContent(IconArtworkDetail::SubtypeOfWord(subtype), icon, appearance, operators, parsed.box);
    auto output = std::make_shared<IO::StringBuffer>(parsed.content);
    ADP::Content::WriteOperators(operators, PDF_1_7, COS::Compression(), output);
    it = IconArtworkDetail::g_cache.emplace(key, parsed).first;
  }
  content = it->second.content;
  box = it->second.box;
}

bool HasOwnExtPDFRes(const std::string& subtype, const std::string& icon, Annotation::Appearance appearance) {
  const std::string key = IconArtworkDetail::ArtworkFile(subtype, icon, appearance);
  {
    // Asked for every note item: artwork read once is answered from the
    // cache without copying its content.
    std::lock_guard<std::mutex> guard(IconArtworkDetail::g_lock);
    const auto it = IconArtworkDetail::g_cache.find(key);
    if (it != IconArtworkDetail::g_cache.end())
      return it->second.own;
  }
  std::string content;
  RectAltUS box;
  try {
    GetArtworkContent(subtype, icon, appearance, content, box);
  } catch (const KOB::Errors&) {
    return false;
  }
  std::lock_guard<std::mutex> guard(IconArtworkDetail::g_lock);
  const auto it = IconArtworkDetail::g_cache.find(key);
  return it != IconArtworkDetail::g_cache.end() && it->second.own;
}

const std::vector<std::string>& ShippedNoteIcons() {
  static const std::vector<std::string> icons = {
      "Check",      "Checkmark",    "Circle", "Comment",      "Cross",      "CrossHairs",
      "Help",       "Insert",       "Key",    "NewParagraph", "Note",       "Paragraph",
      "RightArrow", "RightPointer", "Star",   "UpArrow",      "UpLeftArrow"};
  return icons;
}

std::string DrawnNoteIcon(const std::string& name) {
  const std::vector<std::string>& icons = ShippedNoteIcons();
  // Only a name we ship reaches the artwork lookup: never a path or a
  // name of a file we do not have.
  return std::find(icons.begin(), icons.end(), name) != icons.end() ? name : std::string("Note");
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
