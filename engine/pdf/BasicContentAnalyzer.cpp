#include "engine/pdf/BasicContentAnalyzer.h"

#include "engine/Raise.h"
#include "engine/pdf/MCStack.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_BDC.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

using namespace MUZ::ADP::Content;

BasicContentAnalyzer::BasicContentAnalyzer(MUZ::DAL::Core::Ptr core, const Options& options)
    : m_core(std::move(core)), m_options(options) {
  if (!m_core)
    WRT_THROW(wrongParam);
}

bool BasicContentAnalyzer::Done() const {
  return (m_flags & ContentInfo::text) && (m_flags & ContentInfo::bitmap) && (m_flags & ContentInfo::vector);
}

void BasicContentAnalyzer::CheckResources(const ResourcesADP& resources) {
  if (!resources)
    return;
  if (!resources->Pattern.items1.empty() || !resources->Pattern.items2.empty() || !resources->Shading.items.empty()) {
    m_flags |= 0x11;
    return;
  }
  for (const auto& entry : resources->ColorSpace.items)
    if (entry.second && entry.second->type == MUZ::ADP::ColorSpace::Pattern) {
      m_flags |= 0x11;
      return;
    }
}

ContentInfo BasicContentAnalyzer::Analyze(const MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Page>& page,
                                          const std::vector<FieldADP>& fields) {
  MUZ::DAL::Core::AutoLock lock(m_core);
  m_flags = ContentInfo::valid;
  m_formsSeen.clear();
  if (!page)
    WRT_THROW(wrongParam);
  // The page's resources, inherited from the page tree as the drawer reads
  // them: a page that takes its images from its parent node draws them.
  const ResourcesADP resources = MUZ::DAL::GetInheritedResources(page);
  CheckResources(resources);
  if (!fields.empty())
    m_flags |= 0x21;
  MUZ::DAL::Core::AutoContentRelease release(m_core);
  std::shared_ptr<MUZ::DAL::Content> content = m_core->GetContent(page);
  m_invisibleText = false;
  OpByOp(content->GetOperators(), resources, 0);
  if (m_invisibleText && (m_flags & ContentInfo::bitmap))
    m_flags |= 0x03;
  ContentInfo info;
  info.flags = m_flags;
  return info;
}

ContentInfo
BasicContentAnalyzer::AnalyzeForm(const MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form>& form) {
  MUZ::DAL::Core::AutoLock lock(m_core);
  m_flags = ContentInfo::valid;
  m_formsSeen.clear();
  if (!form)
    WRT_THROW(wrongParam);
  CheckResources(form->Resources);
  m_formsSeen.insert(form.GetRef());
  MUZ::DAL::Core::AutoContentRelease release(m_core);
  m_invisibleText = false;
  OpByOp(m_core->GetContent(form)->GetOperators(), form->Resources, 1);
  if (m_invisibleText && (m_flags & ContentInfo::bitmap))
    m_flags |= 0x03;
  ContentInfo info;
  info.flags = m_flags;
  return info;
}

void BasicContentAnalyzer::OpByOp(const Operators& operators, const ResourcesADP& resources, size_t depth) {
  MCStack marked;
  bool clipPending = false;
  // The text render mode belongs to the graphics state (the PDF standard's
  // text state): Q brings back the one q saved, as the drawer reads it.
  int renderMode = 0;
  std::vector<int> saved;
  const bool invisibleOption = m_options.GetConvertInvisibleText();
  std::vector<const Operator*> visit;
  for (const Operator* listed : operators) {
    if (!listed)
      continue;
    visit.assign(1, listed);
    if (listed->GetType() == OP_Undocumented) {
      // An unrecognised operator is skipped, as the page is drawn; a
      // marked-content operator no class takes still opens a sequence, so
      // that its EMC closes that one and not an outer one.
      const auto& kept = static_cast<const Operator_Undocumented&>(*listed);
      visit.clear();
      if (kept.keyword == "BMC" || kept.keyword == "BDC") {
        MUZ::COS::Content::Operator untyped;
        untyped.name = kept.keyword;
        untyped.operands = kept.operands;
        marked.Begin(untyped);
      }
    }
    for (const Operator* op : visit) {
      switch (op->GetType()) {
      case OP_q: saved.push_back(renderMode); break;
      case OP_Q:
        if (!saved.empty()) {
          renderMode = saved.back();
          saved.pop_back();
        }
        break;
      case OP_S:
      case OP_s:
      case OP_f:
      case OP_f_star:
      case OP_B:
      case OP_B_star:
      case OP_b:
      case OP_b_star:
        if (!clipPending && !(m_flags & ContentInfo::vector) && !marked.doNotConvert)
          m_flags |= 0x09;
        clipPending = false;
        break;
      case OP_n: clipPending = false; break;
      case OP_W:
      case OP_W_star: clipPending = true; break;
      case OP_Tr: renderMode = static_cast<const Operator_Tr&>(*op).mode; break;
      case OP_TJ: {
        if ((m_flags & ContentInfo::text) || marked.doNotConvert)
          break;
        const bool invisible = renderMode == 3 && !invisibleOption && !marked.convertInvisibleText;
        if (invisible && m_invisibleText)
          break;
        for (const auto& item : static_cast<const Operator_TJ&>(*op).items) {
          if (item.isAdjustment)
            continue;
          if (item.str.find_first_not_of(' ') != std::string::npos) {
            if (invisible)
              m_invisibleText = true;
            else
              m_flags |= 0x03;
            break;
          }
        }
        break;
      }
      case OP_BI_ID_EI:
        if (!(m_flags & ContentInfo::bitmap) && !marked.doNotConvert)
          m_flags |= 0x05;
        break;
      case OP_Do: {
        if (!resources)
          break;
        const std::string& name = static_cast<const Operator_Do&>(*op).xObjectName;
        if (name.empty())
          break;
        if (resources->XObject.items1.count(name)) {
          if (!(m_flags & ContentInfo::bitmap) && !marked.doNotConvert)
            m_flags |= 0x05;
          break;
        }
        const auto found = resources->XObject.items3.find(name);
        if (found == resources->XObject.items3.end() || !found->second || depth >= kMaxFormDepth)
          break;
        // Held here, not through the resources: loading a form may swap out
        // the object that holds them (the form drawing this one, with its
        // resources and the map entry), and the walk below still reads them.
        const auto form = found->second;
        // Each form once: one that invokes itself, or is drawn many times,
        // tells nothing new.
        if (!m_formsSeen.insert(form.GetRef()).second)
          break;
        if (m_loadedForms && !form.IsLoaded() &&
            std::find(m_loadedForms->begin(), m_loadedForms->end(), form) == m_loadedForms->end())
          m_loadedForms->push_back(form);
        try {
          const ResourcesADP formResources = form->Resources;
          CheckResources(formResources);
          OpByOp(m_core->GetContent(form)->GetOperators(), formResources, depth + 1);
        } catch (const KOB::Errors&) {
          // A damaged form tells nothing.
        }
        break;
      }
      case OP_BMC: marked.BMC(static_cast<const Operator_BMC&>(*op)); break;
      case OP_BDC: marked.BDC(static_cast<const Operator_BDC&>(*op)); break;
      case OP_EMC: marked.EMC(); break;
      default: break;
      }
      if (Done())
        return;
    }
  }
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
