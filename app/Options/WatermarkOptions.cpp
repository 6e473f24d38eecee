#include "app/Options/WatermarkOptions.h"
#include "app/Common/DebugMessages.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Options/OptionsFile.h"
#include "app/Options/XmlValues.h"
#include "common/Errors.h"
#include "common/XMLNode.h"

#include <QDir>
#include <QFileInfo>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kWatermarkTemplateVersion[] = "2.0";
} // namespace

WatermarkOptions::WatermarkOptions() { Reset(); }

WatermarkOptions& WatermarkOptions::Instance() {
  static WatermarkOptions options;
  return options;
}

QString WatermarkOptions::DefaultPath() {
  try {
    return GetUserDirPath(true) + "Watermark.wmkt";
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    return QString();
  }
}

void WatermarkOptions::Reset() {
  m_source = Text;
  m_imagePath.clear();
  m_scale = 100;
  m_text.clear();
  m_alignment = 4;
  m_lineSpacing = 1.15;
  m_fontName.clear();
  m_fontSize = 72;
  m_color = QColor(Qt::blue);
  m_opacity = 20;
  m_angle = 45;
  m_marginRatio = 10;
  m_anchor = 4;
}

void WatermarkOptions::Load() {
  const QString path = DefaultPath();
  if (!path.isEmpty() && QFileInfo(path).isFile())
    Load(path);
  else
    Reset();
}

void WatermarkOptions::Load(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).exists())
    return;
  Reset();
  try {
    Read(path);
  } catch (const KOB::Errors& errors) {
    VYK_DEBUG << ErrorsToQString(errors);
  } catch (...) {
    VYK_DEBUG << "Some unknown exception is caught";
  }
}

void WatermarkOptions::Read(const QString& path) {
  bool damaged = false;
  const std::unique_ptr<KOB::XML::Doc> doc = OptionsFile::Read(QDir::toNativeSeparators(path), &damaged);
  // A damaged template gives nothing of what parsed before the damage.
  if (!doc || damaged)
    return;
  KOB::XML::Node node = doc->GetRootNode();
  if (node.GetName() != OptionsFile::RootName() || !OptionsFile::Descend(node, L"Watermark"))
    return;
  QString version;
  if (!XML::GetVar(node, "Version", version) || version != kWatermarkTemplateVersion) {
    // Another version's layout may mean other things: the reset design stays.
    throw KOB::Errors(GetErrorName(ERR_WRONG_FORMAT), __PRETTY_FUNCTION__, __LINE__, version.toStdWString());
  }
  if (node.Has(L"Image")) {
    const KOB::XML::Node image = node.Get(L"Image");
    m_source = Image;
    XML::GetVar(image, "Path", m_imagePath);
    XML::GetVar(image, "Scale", m_scale);
  }
  if (node.Has(L"Text")) {
    const KOB::XML::Node text = node.Get(L"Text");
    m_source = Text;
    XML::GetVar(text, "String", m_text);
    int alignment = 0;
    if (XML::GetVar(text, "Alignment", alignment) || text.Has(L"Alignment")) {
      if (alignment == Qt::AlignLeft || alignment == Qt::AlignRight || alignment == Qt::AlignHCenter)
        m_alignment = alignment;
      else
        VYK_DEBUG << "XML Alignment?" << alignment;
    }
    XML::GetVar(text, "LineSpacing", m_lineSpacing);
    XML::GetVar(text, "FontName", m_fontName);
    XML::GetVar(text, "FontSize", m_fontSize);
    QString color;
    if (XML::GetVar(text, "Color", color)) {
      m_color = QColor();
      m_color.setNamedColor(color);
    }
  }
  XML::GetVar(node, "Opacity", m_opacity);
  XML::GetVar(node, "AngleDegsCCW", m_angle);
  XML::GetVar(node, "MarginRatio", m_marginRatio);
  int anchor = 0;
  if (XML::GetVar(node, "Anchor", anchor) || node.Has(L"Anchor")) {
    if (anchor >= 0 && anchor <= 8)
      m_anchor = anchor;
    else
      VYK_DEBUG << "XML Anchor?" << anchor;
  }
}

void WatermarkOptions::Save() { Save(DefaultPath()); }

bool WatermarkOptions::Save(const QString& path) {
  if (path.isEmpty())
    return false;
  try {
    KOB::XML::Doc doc = OptionsFile::NewDocument();
    KOB::XML::Node node = doc.GetRootNode().Add(L"Watermark");
    XML::AddVar(node, "Version", QString(kWatermarkTemplateVersion));
    if (m_source == Image) {
      KOB::XML::Node image = node.Add(L"Image");
      XML::AddVar(image, "Path", m_imagePath);
      XML::AddVar(image, "Scale", m_scale);
    } else if (m_source == Text) {
      KOB::XML::Node text = node.Add(L"Text");
      XML::AddVar(text, "String", m_text);
      XML::AddVar(text, "Alignment", m_alignment);
      XML::AddVar(text, "LineSpacing", m_lineSpacing);
      XML::AddVar(text, "FontName", m_fontName);
      XML::AddVar(text, "FontSize", m_fontSize);
      XML::AddVar(text, "Color", m_color.isValid() ? m_color.name() : QString("#000000"));
    }
    XML::AddVar(node, "Opacity", m_opacity);
    XML::AddVar(node, "AngleDegsCCW", m_angle);
    XML::AddVar(node, "MarginRatio", m_marginRatio);
    XML::AddVar(node, "Anchor", m_anchor);
    return OptionsFile::Write(QDir::toNativeSeparators(path), doc, false);
  } catch (const KOB::Errors& errors) {
    VYK_DEBUG << ErrorsToQString(errors);
  } catch (...) {
    VYK_DEBUG << "Some unknown exception is caught";
  }
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
