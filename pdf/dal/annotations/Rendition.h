#pragma once
// A rendition: what media to play and how. Read from a rendition dictionary
// of the document (Create) or made new for a new rendition action; never
// changed after it is made. Media is kept, never played.
#include "pdf/adp/Dictionary_Rendition.h"
#include "pdf/dal/Core.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Rendition {
public:
  typedef std::shared_ptr<Rendition> Ptr;
  typedef ADP::Dictionary_Rendition::Subtype Type;

  // A MediaRendition for /S /MR, a SelectorRendition for /S /SR.
  // "MUZ::ERR_MM_GENERAL_FAILURE" for an empty dictionary;
  // "MUZ::ERR_INCONSISTENCY" (the kind number) for another /S.
  static Ptr Create(ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core);

  virtual ~Rendition();
  Rendition(const Rendition&) = delete;
  Rendition& operator=(const Rendition&) = delete;

  // /S of the dictionary; the kind it was made as without one.
  Type GetRenditionType() const;
  // /N; empty without one. "MUZ::ERR_OBJECT_NOT_FOUND" for a rendition
  // without dictionary (every new one).
  std::u16string GetName() const;
  // Empty for a new rendition.
  const ADP::Dictionary_RenditionPtr& GetDictionary() const { return m_dictionary; }

protected:
  // A new rendition: no dictionary, no core.
  Rendition(Type type, const std::u16string& name);
  // Over a dictionary: "MUZ::ERR_WRONG_PARAM" for an empty dictionary, then
  // for an empty core.
  Rendition(Type type, const std::u16string& name, ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core);
  Rendition(Type type, ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core);

  Core::Ptr m_core;
  ADP::Dictionary_RenditionPtr m_dictionary;
  Type m_type;
  std::u16string m_name;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
