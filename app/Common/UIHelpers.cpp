/*
 * Holds the interface's screen metrics and scale factors, and from them and the theme derives
 * colours, style sheet text, image paths, pixmaps and icons. The metrics are file-level globals
 * filled by InitScreenMetrics, so it has to run before scaled results mean anything: until then
 * both scale factors are 0. Image lookups go from the most specific file name to the plainest,
 * testing each for existence, and end in an empty string when nothing is found. Pixmaps from SVG
 * files are drawn at device pixels, using the stored device pixel ratio.
 */
#include "app/Common/UIHelpers.h"
#include "app/Common/UIHelpersDetail.h"

#include "app/Common/DesktopLauncher.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

// The artwork and the interface fonts are compiled into the static library;
// naming their initialisers from here links them into every program that
// looks pictures up, and registers them before anything asks.
static int VykRegisterInterfaceArtwork() {
  // Q_INIT_RESOURCE declares a function of the global namespace, so it cannot be used inside a
  // namespace; this is why the function stands before the namespaces open.
  Q_INIT_RESOURCE(Images);
  Q_INIT_RESOURCE(ArtworkBitmaps);
  Q_INIT_RESOURCE(InterfaceFonts);
  return 1;
}
// The value is never read: the constant exists so that its initialiser runs during static
// initialisation, before main.
static const int g_vykInterfaceArtworkRegistered = VykRegisterInterfaceArtwork();

namespace Brevanteclor {
namespace Vyk {

namespace {
double g_screenDpi = 96;
double g_devicePixelRatio = 1;
// In this and the next two factors 0 means "not set yet": ComputeScreenMetrics replaces a 0 and
// otherwise starts from the value it finds.
double g_maxUIScaleFactor = 0;
double g_uiScaleFactor = 0;
double g_contentScaleFactor = 0;
int g_commonUnit = Inches;

struct ThemeColors {
  QRgb dark;
  QRgb light;
};

QRgb ThemeRgb(int r, int g, int b, int a = 255) { return qRgba(r, g, b, a); }

// The position in the table is the role's number, so a new role needs its entry at the same index;
// the assertion below checks the count but not the order. Entry 7, for example, is grey 66 in the
// dark theme and 224 in the light one. The limit 38 in GetThemeColor has to move with the count.
const ThemeColors* Colors() {
  static const ThemeColors table[] = {{ThemeRgb(18, 161, 161), ThemeRgb(18, 161, 161)},
                                      {ThemeRgb(48, 191, 191), ThemeRgb(48, 191, 191)},
                                      {ThemeRgb(108, 251, 251), ThemeRgb(108, 251, 251)},
                                      {ThemeRgb(100, 179, 86), ThemeRgb(100, 179, 86)},
                                      {ThemeRgb(114, 203, 98), ThemeRgb(114, 203, 98)},
                                      {ThemeRgb(129, 230, 111), ThemeRgb(129, 230, 111)},
                                      {ThemeRgb(143, 255, 123), ThemeRgb(143, 255, 123)},
                                      {ThemeRgb(66, 66, 66), ThemeRgb(224, 224, 224)},
                                      {ThemeRgb(44, 44, 44), ThemeRgb(192, 192, 192)},
                                      {ThemeRgb(55, 55, 55), ThemeRgb(192, 192, 192)},
                                      {ThemeRgb(255, 255, 255), ThemeRgb(255, 255, 255)},
                                      {ThemeRgb(255, 255, 255, 102), ThemeRgb(255, 255, 255, 102)},
                                      {ThemeRgb(44, 44, 44), ThemeRgb(192, 192, 192)},
                                      {ThemeRgb(66, 66, 66), ThemeRgb(64, 64, 64)},
                                      {ThemeRgb(66, 66, 66, 102), ThemeRgb(64, 64, 64, 102)},
                                      {ThemeRgb(222, 222, 222), ThemeRgb(64, 64, 64)},
                                      {ThemeRgb(222, 222, 222, 102), ThemeRgb(64, 64, 64, 102)},
                                      {ThemeRgb(66, 66, 66), ThemeRgb(255, 255, 255)},
                                      {ThemeRgb(66, 66, 66), ThemeRgb(224, 224, 224)},
                                      {ThemeRgb(44, 44, 44), ThemeRgb(192, 192, 192)},
                                      {ThemeRgb(55, 55, 55), ThemeRgb(215, 215, 215)},
                                      {ThemeRgb(44, 44, 44), ThemeRgb(192, 192, 192)},
                                      {ThemeRgb(44, 44, 44), ThemeRgb(192, 192, 192)},
                                      {ThemeRgb(128, 128, 128), ThemeRgb(128, 128, 128)},
                                      {ThemeRgb(222, 222, 222), ThemeRgb(66, 66, 66)},
                                      {ThemeRgb(55, 55, 55), ThemeRgb(215, 215, 215)},
                                      {ThemeRgb(44, 44, 44), ThemeRgb(192, 192, 192)},
                                      {ThemeRgb(77, 77, 77), ThemeRgb(224, 224, 224)},
                                      {ThemeRgb(55, 55, 55), ThemeRgb(192, 192, 192)},
                                      {ThemeRgb(44, 44, 44), ThemeRgb(160, 160, 160)},
                                      {ThemeRgb(77, 77, 77), ThemeRgb(224, 224, 224)},
                                      {ThemeRgb(60, 60, 60), ThemeRgb(128, 128, 128)},
                                      {ThemeRgb(60, 60, 60), ThemeRgb(204, 204, 204)},
                                      {ThemeRgb(48, 191, 191), ThemeRgb(48, 191, 191)},
                                      {ThemeRgb(128, 128, 128, 230), ThemeRgb(128, 128, 128, 230)},
                                      {ThemeRgb(48, 191, 191), ThemeRgb(48, 191, 191)},
                                      {ThemeRgb(18, 161, 161), ThemeRgb(18, 161, 161)},
                                      {ThemeRgb(255, 255, 255), ThemeRgb(66, 66, 66)},
                                      {ThemeRgb(128, 128, 128), ThemeRgb(128, 128, 128)}};
  static_assert(sizeof(table) / sizeof(table[0]) == 39, "one entry per colour role");
  return table;
}

const char* StateSuffix(ImageState state) {
  switch (state) {
  case ImageState::Enabled: return "-Enabled";
  case ImageState::Disabled: return "-Disabled";
  case ImageState::Hover: return "-Hover";
  case ImageState::Pressed: return "-Pressed";
  case ImageState::Focus: return "-Focus";
  case ImageState::Normal: return "-Normal";
  default: return "";
  }
}

// The state whose picture may stand in for a missing one. Disabled and Pressed have no partner,
// and None leads the caller to the plain file.
ImageState Partner(ImageState state) {
  switch (state) {
  case ImageState::Enabled: return ImageState::Normal;
  case ImageState::Normal: return ImageState::Enabled;
  case ImageState::Hover: return ImageState::Focus;
  case ImageState::Focus: return ImageState::Hover;
  default: return ImageState::None;
  }
}

bool FileExists(const QString& path) { return QFileInfo::exists(path); }

} // namespace

namespace UIHelpersDetail {
// The order matters: the density feeds the automatic scale, and the maximum must be known before
// the scale is capped. An available area of 1920 x 1080 gives min(1080 / 600, 1920 / 1024) =
// min(1.8, 1.875) = 1.8, while one of 800 x 500 gives 1, as the maximum never computes below that.
// Density and ratio are taken afresh on each call, but a maximum already set is kept, even if the
// screen has changed.
void ComputeScreenMetrics(bool haveScreen, double dpi, double ratio, int availWidth, int availHeight) {
  g_screenDpi = 96;
  g_devicePixelRatio = 1;
  if (haveScreen) {
    g_screenDpi = dpi > 0 ? dpi : 96;
    g_devicePixelRatio = ratio > 0 ? ratio : 1;
  }
  // Without a screen the size is nothing, which leaves the maximum at 1.
  if (g_maxUIScaleFactor == 0)
    g_maxUIScaleFactor = std::max(1.0, std::min(availHeight / 600.0, availWidth / 1024.0));
  // The stored factors are never negative or not a number: the interface
  // options clamp them on the way in; 0 asks for the automatic value.
  if (g_uiScaleFactor == 0)
    g_uiScaleFactor = g_screenDpi > 120 ? g_screenDpi / 96 : 1;
  // The cap applies to a stored factor as well as to an automatic one: 192 dpi asks for 2, which
  // becomes 1.8 under a maximum of 1.8. At exactly 120 dpi the automatic factor is still 1.
  g_uiScaleFactor = std::min(g_maxUIScaleFactor, g_uiScaleFactor);
  if (g_contentScaleFactor == 0)
    g_contentScaleFactor = 1;
}

// Passing 0 makes the next ComputeScreenMetrics derive the maximum from the screen again.
void SetMaxUIScaleFactor(double factor) { g_maxUIScaleFactor = factor; }
} // namespace UIHelpersDetail

void InitScreenMetrics() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (!screens.isEmpty()) {
    // The first screen of the list decides for the whole program; other screens are not looked at.
    QScreen* screen = screens.first();
    const QSize avail = screen->availableSize();
    UIHelpersDetail::ComputeScreenMetrics(true, screen->logicalDotsPerInch(), screen->devicePixelRatio(), avail.width(), avail.height());
  } else {
    UIHelpersDetail::ComputeScreenMetrics(false, 0, 0, 0, 0);
  }
}

double GetScreenDpi() { return g_screenDpi; }
double GetDevicePixelRatio() { return g_devicePixelRatio; }
double GetMaxUIScaleFactor() { return g_maxUIScaleFactor; }
double GetUIScaleFactor() { return g_uiScaleFactor; }
// Stores the factor as given. The cap is applied in ComputeScreenMetrics, so a value set after
// that call stays uncapped until the next one.
void SetUIScaleFactor(double factor) { g_uiScaleFactor = factor; }
double GetContentScaleFactor() { return g_contentScaleFactor; }
void SetContentScaleFactor(double factor) { g_contentScaleFactor = factor; }

// Halves move outwards on both sides: 2.5 becomes floor(3.0) = 3 and -2.5 becomes ceil(-3.0) = -3.
double RoundHalfAwayFromZero(double x) { return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5); }

QString GetImageFileSuffix() {
  // Bitmaps are chosen when neither factor enlarges or shrinks anything; both comparisons are
  // exact, so a scale of 1.25 or one not yet computed (0) gives "svg".
  return (g_uiScaleFactor == 1 && g_devicePixelRatio == 1) ? QString("png") : QString("svg");
}

QColor GetThemeColor(UITheme theme, ThemeColorRole role) {
  // Keeps the table index within 0 to 38; a role outside gives an invalid QColor, which callers
  // can tell with isValid().
  if (role < 0 || role > 38)
    return QColor();
  const ThemeColors& c = Colors()[role];
  // fromRgba keeps the alpha of the entry, which building a QColor straight from a QRgb would
  // drop. A theme other than Light takes the dark column.
  return QColor::fromRgba(theme == Light ? c.light : c.dark);
}

QString ColorToStyleSheet(const QColor& color) {
  if (color.alpha() == 255)
    return QString("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
  // Alpha is written on the 0 to 255 scale, so an entry with alpha 102 ends in ", 102)", not in a
  // fraction.
  return QString("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString PixelsStyleSheetValue(int n) { return QString("%1px").arg(n); }

QString MarginsStyleSheetValue(int a, int b, int c, int d) {
  return QString("%1px %2px %3px %4px").arg(a).arg(b).arg(c).arg(d);
}

// Looks for the state's file, then its partner's, then the plain one. For ":/Images/a.png" and
// Hover that is "a-Hover.png", "a-Focus.png" and "a.png" in the same folder. Each recursive call
// passes false for the partner step, so Hover and Focus cannot send each other round in a loop.
// The result is a path that exists, or empty.
QString GetStateImagePath(const QString& path, ImageState state, bool tryPartnerState) {
  if (path.isEmpty())
    return QString();
  // The state's name goes before the extension of the file's own name (a
  // name without a folder is taken as in the current one).
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  // A dot in a folder's name does not count ("v1.2/logo" has no suffix), nor does one that ends
  // the name. Such a path has no place for the state's name and is tried as it stands.
  const bool hasSuffix = dot > slash && dot + 1 < path.size();
  if (state == ImageState::None || !hasSuffix)
    return FileExists(path) ? path : QString();
  const QString candidate = (slash < 0 ? QStringLiteral("./") : QString()) + path.leftRef(dot) +
                            QLatin1String(StateSuffix(state)) + path.midRef(dot);
  if (FileExists(candidate))
    return candidate;
  if (!tryPartnerState)
    return GetStateImagePath(path, ImageState::None, false);
  return GetStateImagePath(path, Partner(state), false);
}

QString GetExistingImagePath(const QString& path) { return GetStateImagePath(path, ImageState::None, true); }

QString GetThemedImagePath(UITheme theme, ImageState state, const QString& path) {
  if (path.isEmpty())
    return QString();
  const QString prefix = ":/Images/";
  if (path.startsWith(prefix)) {
    const QString themed = QLatin1String(theme == Light ? ":/Images/L/" : ":/Images/D/") + path.mid(prefix.size());
    // The theme's folder is searched through all its fallbacks before the path as given, so a
    // plain themed picture wins over an unthemed one made for the state.
    const QString found = GetStateImagePath(themed, state, true);
    if (!found.isEmpty())
      return found;
    if (FileExists(themed))
      return themed;
  }
  const QString found = GetStateImagePath(path, state, true);
  if (!found.isEmpty())
    return found;
  return FileExists(path) ? path : QString();
}

std::unique_ptr<QIcon> CreateIcon(const QString& path) { return std::unique_ptr<QIcon>(new QIcon(path)); }

std::unique_ptr<QPixmap> RenderSvgPixmap(const QString& svgPath, int width, int height) {
  std::unique_ptr<QPixmap> pixmap(new QPixmap(std::max(0, width), std::max(0, height)));
  // A new pixmap's contents are undefined, so it is cleared first; a missing or invalid SVG then
  // yields a transparent picture of the requested size.
  pixmap->fill(QColor(0, 0, 0, 0));
  // A width or height of 0 or less makes a null pixmap, which cannot be painted on; it is returned
  // as it is, so the pointer itself is never null.
  if (pixmap->isNull())
    return pixmap;
  QSvgRenderer renderer(svgPath);
  if (renderer.isValid()) {
    // The painter lives in this block so that it has finished with the pixmap before the pixmap is
    // handed out.
    QPainter painter(pixmap.get());
    renderer.render(&painter, QRectF(0, 0, width, height));
  }
  return pixmap;
}

// Width and height count for SVG files alone: they are multiplied by the device pixel ratio and
// truncated, so 15 at 1.25 gives 18. Other formats load at their own size.
std::unique_ptr<QPixmap> LoadPixmap(const QString& path, int width, int height) {
  if (QFileInfo(path).suffix().compare("svg", Qt::CaseInsensitive) == 0)
    return RenderSvgPixmap(path, static_cast<int>(width * g_devicePixelRatio),
                           static_cast<int>(height * g_devicePixelRatio));
  return std::unique_ptr<QPixmap>(new QPixmap(path));
}

std::unique_ptr<QIcon> LoadIcon(const QString& basePath) {
  QPixmap png;
  const bool havePng = FileExists(basePath + ".png") && png.load(basePath + ".png");
  std::unique_ptr<QIcon> icon(new QIcon);
  for (int s : {16, 24, 48}) {
    // Rounded, not truncated: at a ratio of 1.1 the sizes are 18, 26 and 53. The PNG serves just
    // the size whose pixel width it matches exactly; the others are drawn from the SVG, so that no
    // bitmap is stretched.
    const int n = static_cast<int>(RoundHalfAwayFromZero(s * g_devicePixelRatio));
    if (havePng && png.width() == n)
      icon->addPixmap(png, QIcon::Normal, QIcon::Off);
    else
      icon->addPixmap(*RenderSvgPixmap(basePath + ".svg", n, n), QIcon::Normal, QIcon::Off);
  }
  return icon;
}

// Takes ownership by value: the caller has to move its pointer in, which leaves that pointer null.
void DeleteIcon(std::unique_ptr<QIcon> icon) { icon.reset(); }

int GetCommonUnit() { return g_commonUnit; }
void SetCommonUnit(int unit) { g_commonUnit = unit; }

void OpenSupportPage(const char* anchor) { DesktopLauncher::OpenSupportPage(anchor); }

} // namespace Vyk
} // namespace Brevanteclor
