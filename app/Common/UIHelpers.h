#pragma once
// Interface scale, theme colours, style-sheet values, themed artwork and the
// shared measurement unit. The scale values are fixed once at start-up.
#include <QColor>
#include <QString>
#include <memory>

class QIcon;
class QPixmap;

namespace Brevanteclor {
namespace Vyk {

enum UITheme : int { Dark = 0, Light = 1 };
enum class ImageState : int { None = 0, Enabled, Disabled, Hover, Pressed, Focus, Normal };
enum CommonUnit : int { Inches = 1, Cm = 2, Mm = 3, Points = 4 };

void InitScreenMetrics();
double GetScreenDpi();
double GetDevicePixelRatio();
double GetMaxUIScaleFactor();
double GetUIScaleFactor();
void SetUIScaleFactor(double factor);
double GetContentScaleFactor();
void SetContentScaleFactor(double factor);

double RoundHalfAwayFromZero(double x);
inline int UIScaled(double x) { return static_cast<int>(RoundHalfAwayFromZero(x * GetUIScaleFactor())); }
inline double UIScaledF(double x) { return x * GetUIScaleFactor(); }
QString GetImageFileSuffix();

// A colour role of the themes: 0..38; the widgets name their colours only
// by role.
typedef int ThemeColorRole;
// Invalid for a role outside 0..38.
QColor GetThemeColor(UITheme theme, ThemeColorRole role);

QString ColorToStyleSheet(const QColor& color);
QString PixelsStyleSheetValue(int n);
QString MarginsStyleSheetValue(int a, int b, int c, int d);

QString GetThemedImagePath(UITheme theme, ImageState state, const QString& path);
QString GetStateImagePath(const QString& path, ImageState state, bool tryPartnerState);
QString GetExistingImagePath(const QString& path);
std::unique_ptr<QIcon> CreateIcon(const QString& path);
std::unique_ptr<QPixmap> RenderSvgPixmap(const QString& svgPath, int width, int height);
std::unique_ptr<QPixmap> LoadPixmap(const QString& path, int width, int height);
std::unique_ptr<QIcon> LoadIcon(const QString& basePath);
void DeleteIcon(std::unique_ptr<QIcon> icon);

int GetCommonUnit();
void SetCommonUnit(int unit);

// The support page (a setting) in the desktop's browser, with an optional anchor.
void OpenSupportPage(const char* anchor);

} // namespace Vyk
} // namespace Brevanteclor
