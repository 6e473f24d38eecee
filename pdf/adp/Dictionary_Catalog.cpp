#include "pdf/adp/Dictionary_Catalog.h"

#include "pdf/adp/Array_KembrSysFonts.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_AdditionalActions.h"
#include "pdf/adp/Dictionary_Collection.h"
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/adp/Dictionary_LegalAttestation.h"
#include "pdf/adp/Dictionary_MarkInformation.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/Dictionary_OC_Properties.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Dictionary_PDF_X_OutputIntent.h"
#include "pdf/adp/Dictionary_PageLabel.h"
#include "pdf/adp/Dictionary_PagePiece.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Permissions.h"
#include "pdf/adp/Dictionary_Requirement.h"
#include "pdf/adp/Dictionary_StructureTreeRoot.h"
#include "pdf/adp/Dictionary_Thread.h"
#include "pdf/adp/Dictionary_URI.h"
#include "pdf/adp/Dictionary_ViewerPreferences.h"
#include "pdf/adp/Dictionary_WebCapture_Information.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_CatalogDetail {
const char* const LayoutNames[] = {"SinglePage",     "OneColumn",   "TwoColumnLeft",
                                   "TwoColumnRight", "TwoPageLeft", "TwoPageRight"};
const char* const ModeNames[] = {"UseNone", "UseOutlines", "UseThumbs", "FullScreen", "UseOC", "UseAttachments"};

// The document model stores these numbers as they come; a number outside the
// list has no name and is left out rather than failing the whole save.
template <auto M> COS::ObjectPtr WriteViewChoice(const KeyRule& rule, const TypedDictionary& object) {
  const int32_t value = static_cast<int32_t>(KeyRulesSupport::Member<M>(object));
  if (value <= 0 || static_cast<size_t>(value) >= rule.nameCount)
    return nullptr;
  return MakeCOSName(rule.names[value]);
}

template <auto M, size_t N> KeyRule ViewChoice(const char* key, const char* const (&names)[N], const char* version) {
  KeyRule rule = Keys::Choice<M>(key, names, 0, KeyWrite::UnlessDefault, KeyNeed::Optional, version);
  rule.write = &WriteViewChoice<M>;
  return rule;
}
// A /Type name that is "Catalog" misspelt: another case, or at most two
// letters wrong, missing, added or swapped. A dictionary of another kind
// (/Pages, /Page) stays no catalog.
bool IsMisspeltCatalogType(const COS::Object& object) {
  const COS::ConstObjectPtr type = object.dictionary.Get("Type");
  if (!type || type->type != COS::Object::Type::Name || type->text == "Catalog")
    return false;
  const std::string expected = "catalog";
  std::string name = type->text;
  if (name.size() > expected.size() + 2 || name.size() + 2 < expected.size())
    return false;
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Edit distance with transpositions, on words of a few letters.
  const size_t n = name.size(), m = expected.size();
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
  for (size_t i = 0; i <= n; ++i)
    d[i][0] = i;
  for (size_t j = 0; j <= m; ++j)
    d[0][j] = j;
  for (size_t i = 1; i <= n; ++i)
    for (size_t j = 1; j <= m; ++j) {
      const size_t cost = name[i - 1] == expected[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && name[i - 1] == expected[j - 2] && name[i - 2] == expected[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m] <= 2;
}
} // namespace Dictionary_CatalogDetail

Dictionary_Catalog::Dictionary_Catalog() { SetDefaults(Table()); }

Dictionary_Catalog::Dictionary_Catalog(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // A catalog without a page tree is damaged, but real files have them (a
  // repaired cross-reference table can lead to one): the document still
  // opens, with no pages, its forms and metadata readable.
  if (!object->dictionary.Get("Pages"))
    Warn("Dictionary_Catalog /Pages: absent");
  // The trailer's /Root says what this dictionary is: a misspelt /Type
  // (seen in real files, which common viewers open) is read past, and a
  // save writes the right one.
  if (Dictionary_CatalogDetail::IsMisspeltCatalogType(*object)) {
    Warn("Dictionary_Catalog /Type: not /Catalog, read as the catalog");
    auto typeless = std::make_shared<COS::Object>(*object);
    typeless->dictionary.Erase("Type");
    ReadKeys(document, typeless, Table());
    return;
  }
  ReadKeys(document, object, Table());
}

bool Dictionary_Catalog::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Catalog::Table() {
  typedef Dictionary_Catalog C;
  using namespace Dictionary_CatalogDetail;
  static const KeyTable table{
      "Dictionary_Catalog",
      "Catalog",
      CreatorCheck::Type,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::Version>("Version", KeyNeed::Optional, "1.4"),
          // Present (checked by the constructor); a value that does not bind
          // is kept as read and written back.
          Keys::Pointer<&C::Pages>("Pages"),
          Keys::Pointer<&C::PageLabels>("PageLabels", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::Names>("Names", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Dests>("Dests", KeyNeed::Optional, "1.1"),
          Keys::Pointer<&C::ViewerPreferences>("ViewerPreferences", KeyNeed::Optional, "1.2"),
          ViewChoice<&C::PageLayout>("PageLayout", LayoutNames, "1.0"),
          ViewChoice<&C::PageMode>("PageMode", ModeNames, "1.0"),
          Keys::Pointer<&C::Outlines>("Outlines"),
          Keys::Pointer<&C::Threads>("Threads", KeyNeed::Optional, "1.1"),
          Keys::Pointer<&C::OpenAction_Destination>("OpenAction", KeyNeed::Optional, "1.1", true),
          Keys::Pointer<&C::OpenAction_Action>("OpenAction", KeyNeed::Optional, "1.1", true),
          Keys::Pointer<&C::AA>("AA", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::URI>("URI", KeyNeed::Optional, "1.1"),
          Keys::Pointer<&C::AcroForm>("AcroForm", KeyNeed::Optional, "1.2"),
          // Checked: a stream that is no /Metadata /XML stream is kept as read.
          Keys::Pointer<&C::Metadata>("Metadata", KeyNeed::Optional, "1.4", true),
          Keys::Pointer<&C::StructTreeRoot>("StructTreeRoot", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::MarkInfo>("MarkInfo", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::Lang>("Lang", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::SpiderInfo>("SpiderInfo", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::OutputIntents>("OutputIntents", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::PieceInfo>("PieceInfo", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::OCProperties>("OCProperties", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Perms>("Perms", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Legal>("Legal", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Requirements>("Requirements", KeyNeed::Optional, "1.7"),
          Keys::Pointer<&C::Collection>("Collection", KeyNeed::Optional, "1.7"),
          Keys::Pointer<&C::NeedsRendering>("NeedsRendering", KeyNeed::Optional, "1.7"),
          Keys::Pointer<&C::KembrStdFonts>("KembrStdFonts"),
          Keys::Pointer<&C::KembrSysFonts>("KembrSysFonts"),
          Keys::Pointer<&C::DefaultGray>("DefaultGray"),
          Keys::Pointer<&C::DefaultRGB>("DefaultRGB"),
          Keys::Pointer<&C::DefaultCMYK>("DefaultCMYK"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
