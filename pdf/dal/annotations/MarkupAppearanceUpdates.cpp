/*
 * Changes the colour and opacity of annotation appearances by rewriting their content, and has
 * looks rebuilt where that is not possible. UpdateForms parses a form and the forms it draws into
 * operator lists, lets a callback edit each list, and writes back what changed; UpdateColour
 * builds on it, while UpdateOpacity works on the graphics states of the outer form alone. Refresh
 * applies an update callback to the normal, down and rollover looks, where false means the look
 * must be rebuilt or dropped. Operator lists hold raw pointers, so code that replaces an entry
 * deletes the old one itself. Changes are marked on the nearest indirect holder.
 */
#include "pdf/dal/annotations/MarkupAppearanceUpdates.h"

#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "common/Raise.h"
#include "pdf/PDFVersion.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_B_star.h"
#include "pdf/adp/content/Operator_b_star.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Compression.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace MarkupAppearanceUpdates {

namespace {

typedef ADP::Dictionary_Appearance::StatesPtr StatesPtr;

void ReadContent(PDFVersion version, const FormPtrADP& form, ADP::Content::Operators& operators) {
  const std::string data = form->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), version, false, operators);
}

// Picks the operator by component count: one is grey, three are RGB, and other counts throw. Red
// as 1, 0, 0 gives "RG" for strokes and "rg" for fills. The result is a new object that the caller
// must own or put into a list.
ADP::Content::Operator* ColourOperator(const Annotation::ColorRGB& color, bool stroke) {
  const std::vector<double> c = color.GetComponents();
  if (c.size() == 1)
    return stroke ? static_cast<ADP::Content::Operator*>(new ADP::Content::Operator_G(c[0]))
                  : new ADP::Content::Operator_g(c[0]);
  if (c.size() == 3)
    return stroke ? static_cast<ADP::Content::Operator*>(new ADP::Content::Operator_RG(c[0], c[1], c[2]))
                  : new ADP::Content::Operator_rg(c[0], c[1], c[2]);
  MUZ_THROW(ERR_INCONSISTENCY, c.size());
}

// One walk's record of the forms it met. A file may draw one form from many
// places, or at every level of a nesting draw the next form several times:
// each form is read and rewritten once, and every later "Do" of it takes the
// answer it gave, so the work grows with the forms, not with the paths to
// them. A form still on the path is a cycle and is not entered.
struct Walk {
  struct Met {
    FormPtrADP form; // keeps the record, and so its key, alive for the walk
    bool finished = false;
    bool answer = false;
  };
  std::unordered_map<const ADP::Memory::SwapableRef*, Met> met;
};

// Works depth first: nested forms are finished before this one is rewritten. True means this form
// or one below it changed, and then this form is marked and written too, even if only a nested one
// was edited.
bool UpdateChain(Core& core, const FormPtrADP& form,
                 const std::function<bool(ADP::Content::Operators&)>& rewrite, Walk& walk) {
  // The form stays locked while references into its resources are in use across the recursion.
  const ADP::Memory::AutoLockPtr pin(form);
  ADP::Content::Operators operators;
  ReadContent(core.GetDocument().GetFormat().Version, form, operators);
  bool result = false;
  // Recorded before the loop, so a nested "Do" that leads back here finds an unfinished entry and
  // is skipped instead of recursing without end.
  walk.met[form.GetRef()].form = form;
  for (ADP::Content::Operator* op : operators) {
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (op->GetType() != ADP::Content::OP_Do || form->Resources.IsEmpty())
      continue;
    const ADP::Memory::AutoLockPtr pinResources(form->Resources);
    const std::string& name = static_cast<const ADP::Content::Operator_Do*>(op)->xObjectName;
    const auto& forms = form->Resources->XObject.items3;
    const auto it = forms.find(name);
    if (it == forms.end() || it->second.IsEmpty())
      continue;
    // If a form draws the same nested form twice, the first "Do" enters it and the second only
    // takes over its answer. An unfinished entry adds nothing to the result.
    const auto seen = walk.met.find(it->second.GetRef());
    if (seen != walk.met.end()) {
      if (seen->second.finished && seen->second.answer)
        result = true;
      continue;
    }
    if (UpdateChain(core, it->second, rewrite, walk))
      result = true;
  }
  // Called whether or not a nested form changed, so the callback sees every form that is entered;
  // folding it into a short-circuit condition would skip some.
  if (rewrite(operators))
    result = true;
  if (result) {
    form.MarkModified();
    WriteContent(core, form, operators);
  }
  // Finished is set only after the children and the form's own rewrite, as the answer is not known
  // earlier.
  Walk::Met& self = walk.met[form.GetRef()];
  self.finished = true;
  self.answer = result;
  return result;
}

// Marks the nearest indirect holder of a value inside the graphics state map.
void MarkStateHolder(ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter>& gs, const FormPtrADP& form) {
  // Direct values are saved as part of whatever contains them. A direct state in an indirect
  // resource dictionary marks that dictionary; with both direct, the form itself is marked.
  if (gs.IsIndirect())
    gs.MarkModified();
  else if (form->Resources.IsIndirect())
    form->Resources.MarkModified();
  else
    form.MarkModified();
}

} // namespace

bool UpdateForms(Core& core, FormPtrADP form, const std::function<bool(ADP::Content::Operators&)>& rewrite) {
  if (form.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The record lasts for one call, so a later update with another callback visits the forms again.
  Walk walk;
  return UpdateChain(core, form, rewrite, walk);
}

// Replaces each colour operator of the chosen kind, stroke or fill, in the form and the forms it
// draws. False means none was found, and the forms are then left unwritten.
bool UpdateColour(Core& core, FormPtrADP form, const Annotation::ColorRGB& color, bool stroke) {
  if (form.IsEmpty() || color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  return UpdateForms(core, std::move(form), [&](ADP::Content::Operators& operators) {
    // One prototype per form, cloned for each match, because every list entry is deleted on its
    // own and none may share an object.
    const std::unique_ptr<ADP::Content::Operator> replacement(ColourOperator(color, stroke));
    bool replaced = false;
    for (ADP::Content::Operator*& op : operators) {
      if (!op)
        MUZ_THROW(ERR_INCONSISTENCY);
      const ADP::Content::OperatorType type = op->GetType();
      // Colour space operators match as well as colour values, so a fill set by "cs" and then
      // "scn" turns into two equal fill operators.
      const bool matches =
          stroke ? type == ADP::Content::OP_CS || type == ADP::Content::OP_SC || type == ADP::Content::OP_SCN ||
                       type == ADP::Content::OP_G || type == ADP::Content::OP_RG || type == ADP::Content::OP_K
                 : type == ADP::Content::OP_cs || type == ADP::Content::OP_sc || type == ADP::Content::OP_scn ||
                       type == ADP::Content::OP_g || type == ADP::Content::OP_rg || type == ADP::Content::OP_k;
      if (matches) {
        delete op;
        op = replacement->Clone();
        replaced = true;
      }
    }
    return replaced;
  });
}

// At 1 the opacity entries are taken out; below 1 they are set in the states that carry both CA
// and ca, and if no state does, a new state is put in front of the content. The blend mode is used
// only for that new state. True means the form now has the asked opacity; false comes only at 1,
// when states exist but none carries both entries.
bool UpdateOpacity(Core& core, FormPtrADP form, double opacity, bool refuseFull, const std::string& blend) {
  if (form.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  const ADP::Memory::AutoLockPtr pin(form);
  const bool hasStates = !form->Resources.IsEmpty() && !form->Resources->ExtGState.items.empty();
  if (opacity == 1) {
    if (!hasStates) {
      if (refuseFull)
        MUZ_THROW(ERR_INCONSISTENCY);
      return true; // nothing makes it translucent
    }
    const ADP::Memory::AutoLockPtr pinResources(form->Resources);
    bool changed = false;
    for (auto& entry : form->Resources->ExtGState.items) {
      auto& gs = entry.second;
      // Only states with both entries are touched; one with just a stroke or just a fill opacity
      // is left alone.
      if (gs.IsEmpty() || gs->CA.IsEmpty() || gs->ca.IsEmpty())
        continue;
      MarkStateHolder(gs, form);
      gs->CA = ADP::Memory::SwapablePtr<ADP::Number>();
      gs->ca = ADP::Memory::SwapablePtr<ADP::Number>();
      changed = true;
    }
    return changed;
  }
  if (hasStates) {
    const ADP::Memory::AutoLockPtr pinResources(form->Resources);
    bool changed = false;
    for (auto& entry : form->Resources->ExtGState.items) {
      auto& gs = entry.second;
      if (gs.IsEmpty() || gs->CA.IsEmpty() || gs->ca.IsEmpty())
        continue;
      MarkStateHolder(gs, form);
      // Both entries get new number objects, so stroke and fill end up with the same opacity.
      gs->CA.New();
      gs->CA->SetDouble(opacity);
      gs->ca.New();
      gs->ca->SetDouble(opacity);
      changed = true;
    }
    if (changed)
      return true;
  }
  // The wrapped content is read as of PDF 1.7, whatever the header says: read
  // leniently, a version only widens what is recognised, and what is not
  // recognised is written back as it was.
  ADP::Content::Operators operators;
  ReadContent(PDF_1_7, form, operators);
  auto gs = OpacityGraphicsState(opacity);
  gs->BM = {blend};
  // Whoever holds the resource dictionary is marked before the new state goes in: the form when
  // resources are missing or direct, else the dictionary's own object.
  if (form->Resources.IsEmpty()) {
    form.MarkModified();
    form->Resources.New();
  } else if (form->Resources.IsIndirect()) {
    form->Resources.MarkModified();
  } else {
    form.MarkModified();
  }
  form->Resources->ExtGState.items["GS0"] = gs;
  // The operator goes first, because a graphics state affects only what is drawn after it.
  operators.push_front(new ADP::Content::Operator_gs("GS0"));
  // Marked even if the resources were indirect, since the form's own content changes as well.
  form.MarkModified();
  WriteContent(core, form, operators);
  return true;
}

// Brings the stored looks up to date. The update callback rewrites one form and returns false if
// it cannot; build then supplies a new normal look, while other looks are removed. The
// modifyAnnotation callback runs when the annotation itself holds the changed value, so it may run
// several times or not at all.
void Refresh(AnnotationPtrADP annotation, const std::function<void()>& modifyAnnotation,
             const std::function<bool(const FormPtrADP&)>& update, const std::function<FormPtrADP()>& build,
             bool rolloverFirst) {
  ADP::Dictionary_Annotation& a = *annotation;
  if (a.AP.IsEmpty()) {
    // Built before the dictionary is stored: a builder that refuses leaves no
    // appearance dictionary without its required normal look.
    modifyAnnotation();
    const FormPtrADP fresh = build();
    a.AP.New();
    a.AP->N_Form = fresh;
    return;
  }
  ADP::Dictionary_Appearance& ap = *a.AP;
  // Marks the holder of a states dictionary: its own object if indirect, else the appearance
  // dictionary, else the annotation.
  const auto markStates = [&](StatesPtr& states) {
    if (states.IsIndirect())
      states.MarkModified();
    else if (a.AP.IsIndirect())
      a.AP.MarkModified();
    else
      modifyAnnotation();
  };
  const auto markEntry = [&] {
    if (a.AP.IsIndirect())
      a.AP.MarkModified();
    else
      modifyAnnotation();
  };
  // Normal: rewritten where possible, else rebuilt.
  if (!ap.N_Dictionary.IsEmpty()) {
    StatesPtr& states = ap.N_Dictionary;
    const auto on = states->items.find("On");
    // A missing "On" state goes straight to the builder, as the left side of the test keeps update
    // from being called on it.
    if (on == states->items.end() || !update(on->second)) {
      // The builder runs before anything is marked or assigned, so if it throws, the old entry is
      // still in place.
      const FormPtrADP fresh = build();
      markStates(states);
      states->items["On"] = fresh;
    }
    const auto off = states->items.find("Off");
    // "Off" is rewritten or dropped but not built, so an appearance without it stays without it.
    if (off != states->items.end() && !update(off->second)) {
      markStates(states);
      states->items.erase("Off");
    }
  } else if (!ap.N_Form.IsEmpty()) {
    if (!update(ap.N_Form)) {
      const FormPtrADP fresh = build();
      markEntry();
      ap.N_Form = fresh;
    }
  } else {
    const FormPtrADP fresh = build();
    markEntry();
    ap.N_Form = fresh;
  }
  // Down and rollover: rewritten where possible, else dropped.
  for (int i = 0; i < 2; ++i) {
    // Chooses the order of the two looks. With rolloverFirst false, i = 0 gives down and i = 1
    // rollover; with it true, i = 0 compares true with true, which gives rollover, and down
    // follows.
    const bool down = (i == 0) != rolloverFirst;
    StatesPtr& states = down ? ap.D_Dictionary : ap.R_Dictionary;
    FormPtrADP& single = down ? ap.D_Form : ap.R_Form;
    if (!states.IsEmpty()) {
      // A refused state is erased on its own, so "On" can stay while "Off" goes.
      for (const char* name : {"On", "Off"}) {
        const auto it = states->items.find(name);
        if (it != states->items.end() && !update(it->second)) {
          markStates(states);
          states->items.erase(name);
        }
      }
    } else if (!single.IsEmpty() && !update(single)) {
      markEntry();
      single = FormPtrADP();
    }
  }
}

// In an appearance with states, this leaves a newly built "On" under the normal look and removes
// "Off", along with both states of the down and rollover looks.
void ReplaceLooks(AnnotationPtrADP annotation, const std::function<void()>& modifyAnnotation,
                  const std::function<FormPtrADP()>& build, bool rolloverFirst) {
  // Refreshing with no stream that can be rewritten: the normal look is
  // rebuilt and the others dropped.
  Refresh(std::move(annotation), modifyAnnotation, [](const FormPtrADP&) { return false; }, build, rolloverFirst);
}

// Switches artwork between filled and outlined. With a colour, fill colours are replaced and a
// closed outline "h S" becomes "B*", "h s" becomes "b*"; without one, "f" and "B" become "h S" and
// "b" becomes "h s". The "h" in front is what a later call with a colour recognises. The result
// tells only whether a painting operator was converted, so a mere change of fill colour returns
// false.
bool RecolourArtwork(ADP::Content::Operators& ops, const Annotation::ColorRGB& color) {
  using namespace ADP::Content;
  const std::vector<double> c = color.GetComponents();
  // Checked before the loop, so a colour of another size throws while the list is still unchanged.
  if (c.size() != 0 && c.size() != 1 && c.size() != 3)
    MUZ_THROW(ERR_INCONSISTENCY, c.size());
  bool converted = false;
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const OperatorType type = (*it)->GetType();
    // The first operator has no predecessor; the end iterator stands for that.
    const auto previous = it == ops.begin() ? ops.end() : std::prev(it);
    const bool afterClose = previous != ops.end() && *previous && (*previous)->GetType() == OP_h;
    if (!c.empty()) {
      const bool fillColour =
          type == OP_cs || type == OP_sc || type == OP_scn || type == OP_g || type == OP_rg || type == OP_k;
      if (fillColour) {
        delete *it;
        *it = ColourOperator(color, false);
      } else if ((type == OP_S || type == OP_s) && afterClose) {
        delete *previous;
        // Erasing from this list leaves the iterator at the current operator valid, so the loop
        // can go on from it.
        ops.erase(previous);
        delete *it;
        *it = type == OP_S ? static_cast<Operator*>(new Operator_B_star()) : new Operator_b_star();
        converted = true;
      }
    } else if (type == OP_f || type == OP_f_star || type == OP_B || type == OP_B_star) {
      // The close goes in before the current position, so the loop does not visit it and moves on
      // past the new stroke.
      ops.insert(it, new Operator_h());
      delete *it;
      *it = new Operator_S();
      converted = true;
    } else if (type == OP_b || type == OP_b_star) {
      ops.insert(it, new Operator_h());
      delete *it;
      *it = new Operator_s();
      converted = true;
    }
  }
  return converted;
}

// The box starts at 0, 0 and takes only the size of rect: 100, 200, 150, 220 gives 0, 0, 50, 20.
// Content for the form is therefore drawn from its own origin, not in page coordinates. The form
// is not yet an object of the document.
FormPtrADP NewForm(Core& core, const double rect[4]) {
  (void)core;
  const SizeUS size(rect[2] - rect[0], rect[3] - rect[1]);
  FormPtrADP form;
  form.New();
  form->BBox[0] = 0;
  form->BBox[1] = 0;
  form->BBox[2] = size.width;
  form->BBox[3] = size.height;
  return form;
}

// Does not mark the form as modified; for a stored form the caller does that first.
void WriteContent(Core& core, const FormPtrADP& form, ADP::Content::Operators& operators) {
  std::string bytes;
  ADP::Content::WriteOperators(operators, core.GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(bytes));
  FormPtrADP(form)->SetData(bytes);
}

// Builds and registers a form that strokes the given path. The marks should only construct paths,
// as one "S" at the end paints them all, and the colour needs one or three components.
FormPtrADP NewStrokedForm(Core& core, const double rect[4], double lineWidth, const LineDashPattern& dash,
                          const Annotation::ColorRGB& color, double borderWidth, ADP::Content::Operators& marks) {
  FormPtrADP form = NewForm(core, rect);
  ADP::Content::Operators ops;
  // A line width of 1 is the PDF default, so no operator is needed for it.
  if (lineWidth != 1)
    ops.push_back(new ADP::Content::Operator_w(lineWidth));
  if (!dash.dashes.empty())
    ops.push_back(new ADP::Content::Operator_d(dash.dashes, 0));
  AppendColour(ops, color, true);
  ops.push_back(new ADP::Content::Operator_w(borderWidth));
  // Splicing moves the operators over, which leaves the caller's list empty and each operator with
  // one owner.
  ops.splice(ops.end(), marks);
  ops.push_back(new ADP::Content::Operator_S());
  WriteContent(core, form, ops);
  // Added only after the content is written, so a failure while writing registers nothing.
  core.GetDocument().AddNewObject(form);
  return form;
}

void AppendColour(ADP::Content::Operators& operators, const Annotation::ColorRGB& color, bool stroke) {
  operators.push_back(ColourOperator(color, stroke));
}

// Throws on the first argument that does not fit and changes nothing, so it can run before an
// annotation is touched.
void CheckStrokeArguments(const std::vector<KOB::Point<UserSpace>>& quadPoints, double lineWidth,
                          const LineDashPattern& dash, const Annotation::ColorRGB& color, double opacity) {
  if (quadPoints.empty() || quadPoints.size() % 4 != 0)
    MUZ_THROW(ERR_WRONG_PARAM, quadPoints.size());
  if (lineWidth < 0)
    MUZ_THROW(ERR_WRONG_PARAM, lineWidth);
  for (double v : dash.dashes)
    if (v < 0)
      MUZ_THROW(ERR_WRONG_PARAM);
  // An empty pattern is a solid line and passes, but one of zeros alone would have no length to
  // repeat: {3, 0} is accepted, {0, 0} refused.
  if (!dash.dashes.empty() && std::all_of(dash.dashes.begin(), dash.dashes.end(), [](double v) { return v == 0; }))
    MUZ_THROW(ERR_WRONG_PARAM);
  // NewStrokedForm writes the dash with a phase of 0, so another phase is refused rather than
  // dropped.
  if (dash.phase != 0)
    MUZ_THROW(ERR_WRONG_PARAM, dash.phase);
  if (color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
}

} // namespace MarkupAppearanceUpdates
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
