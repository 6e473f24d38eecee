#include "app/Options/CommonUIOptions.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Options/OptionsFile.h"
#include "app/Options/XmlValues.h"
#include "common/Errors.h"
#include "common/XMLDoc.h"
#include "common/XMLNode.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Larger factors make no usable interface on any screen.
const double kMaxFactor = 8;

double Clamped(double factor) {
  if (!std::isfinite(factor) || factor < 0)
    return 0;
  return std::min(factor, kMaxFactor);
}

QString FilePath() { return GetUserDirPath(true) + "Options.UI.xml"; }
} // namespace

CommonUIOptions& CommonUIOptions::Instance() {
  static CommonUIOptions options;
  return options;
}

void CommonUIOptions::SetUIScaleFactor(double factor) { m_uiScaleFactor = Clamped(factor); }
void CommonUIOptions::SetContentScaleFactor(double factor) { m_contentScaleFactor = Clamped(factor); }

void CommonUIOptions::Load() {
  if (QFileInfo(FilePath()).isFile()) {
    Load(FilePath());
  } else {
    m_uiScaleFactor = 0;
    m_contentScaleFactor = 0;
  }
}

void CommonUIOptions::Load(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).exists())
    return;
  m_uiScaleFactor = 0;
  m_contentScaleFactor = 0;
  m_damaged = false;
  std::unique_ptr<KOB::XML::Doc> doc;
  try {
    doc.reset(new KOB::XML::Doc(QDir::toNativeSeparators(path).toStdWString()));
  } catch (...) {
    // Damaged: ignored silently, and copied aside before it is written again.
    m_damaged = true;
    return;
  }
  try {
    KOB::XML::Node node = doc->GetRootNode();
    if (node.GetName() != OptionsFile::RootName())
      return;
    if (!OptionsFile::Descend(node, L"Options") || !OptionsFile::Descend(node, L"UI"))
      return;
    double factor = 0;
    if (XML::GetVar(node, "UIScaleFactor", factor))
      SetUIScaleFactor(factor);
    factor = 0;
    if (XML::GetVar(node, "ContentScaleFactor", factor))
      SetContentScaleFactor(factor);
    int theme = -1;
    // Another number leaves the theme as it was.
    if (XML::GetVar(node, "UITheme", theme) && (theme == Dark || theme == Light))
      m_theme = static_cast<UITheme>(theme);
  } catch (...) {
    // A value that cannot be read ends the load silently, keeping what came before.
  }
}

void CommonUIOptions::Save() { Save(FilePath()); }

void CommonUIOptions::Save(const QString& path) {
  if (path.isEmpty())
    return;
  try {
    KOB::XML::Doc doc = OptionsFile::NewDocument();
    KOB::XML::Node node = doc.GetRootNode().Add(L"Options").Add(L"UI");
    XML::AddVar(node, "UIScaleFactor", m_uiScaleFactor);
    XML::AddVar(node, "ContentScaleFactor", m_contentScaleFactor);
    XML::AddVar(node, "UITheme", static_cast<int>(m_theme));
    if (OptionsFile::Write(QDir::toNativeSeparators(path), doc, m_damaged, true))
      m_damaged = false;
  } catch (...) {
    // A failed write loses this run's settings; nothing is said.
  }
}

} // namespace Vyk
} // namespace Brevanteclor
