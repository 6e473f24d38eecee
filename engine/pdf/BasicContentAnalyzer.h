#pragma once
// Tells what a page or form XObject holds without drawing it: text that
// shows, images, painted paths, patterns and form fields. Forms are analysed
// with their own resources, each form once per page, to a bounded depth.
#include "engine/options/Options.h"
#include "engine/pdf/ContentInfo.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/Core.h"

#include <set>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_InteractiveForm_Field;
class Dictionary_Page;
class Stream_XObject_Form;
namespace Content {
class Operators;
}
} // namespace ADP
} // namespace MUZ
namespace WRT {
namespace PDF {

class MCStack;

class BasicContentAnalyzer {
public:
  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Resource> ResourcesADP;
  static constexpr size_t kMaxFormDepth = 32;

  // "WRT::wrongParam" for a null core.
  BasicContentAnalyzer(MUZ::DAL::Core::Ptr core, const Options& options);

  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_InteractiveForm_Field> FieldADP;

  // The page's flags; its resources inherited through the page tree; fields:
  // the page's widgets that are form fields (any of them sets the form bit).
  ContentInfo Analyze(const MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Page>& page,
                      const std::vector<FieldADP>& fields);
  ContentInfo AnalyzeForm(const MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form>& form);

  // Forms the walk finds not in memory (it loads them) are appended to
  // forms from now on, once each; null stops it.
  void NoteLoadedForms(std::vector<MUZ::ADP::Memory::SwapablePtrBase>* forms) { m_loadedForms = forms; }

private:
  void CheckResources(const ResourcesADP& resources);
  void OpByOp(const MUZ::ADP::Content::Operators& operators, const ResourcesADP& resources, size_t depth);
  bool Done() const;

  MUZ::DAL::Core::Ptr m_core;
  Options m_options;
  uint8_t m_flags = 0;
  // Text drawn invisibly (rendering mode 3) that the options leave out; over
  // a picture it is the text layer of a scan and counts as the page's text.
  bool m_invisibleText = false;
  std::set<const void*> m_formsSeen;
  std::vector<MUZ::ADP::Memory::SwapablePtrBase>* m_loadedForms = nullptr;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
