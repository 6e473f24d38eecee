#include "pdf/Raise.h"
#include "pdf/dal/content/PathToken.h"
#include "pdf/dal/text/TextToken.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextTokenColorsDetail {

// A painted-token view of a text operator, made only to read the colours in
// effect at it the way paths read them (same operators, same resources,
// same conversion). It never edits anything.
class ColorProbe final : public PathToken {
public:
  explicit ColorProbe(const TextToken& token)
      : PathToken(Token::Text, token.GetCore(), token.GetContent(), token.GetAnchor()) {}
  bool IsInside(const PointUS&) const override { return false; }
  RectAltOC GetBoundingRectO() const override { return RectAltOC(); }
  void Delete() override { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
  bool GetStrokeMode() const override { return false; }
  void SetStrokeMode(bool) override { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
  FillMode GetFillMode() const override { return FillMode::None; }
  void SetFillMode(FillMode) override { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
  FillMode GetClipMode() const override { return FillMode::None; }
  void SetClipMode(FillMode) override { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
};

} // namespace TextTokenColorsDetail

std::vector<double> TextToken::GetStrokeColor(DAL::ColorSpace space) const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return TextTokenColorsDetail::ColorProbe(*this).GetStrokeColor(space);
}

std::vector<double> TextToken::GetFillColor(DAL::ColorSpace space) const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return TextTokenColorsDetail::ColorProbe(*this).GetFillColor(space);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
