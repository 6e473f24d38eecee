#pragma once
// One named value as a child element of an option file's node. Texts that XML
// 1.0 cannot carry unchanged (control characters, a carriage return, lone
// surrogates) are written as base64 UTF-8 with encoding="base64" and read back
// equal, so every file written is well-formed and reopens with what was saved.
#include "common/XMLNode.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {
namespace XML {

// Characters an XML text node gives back unchanged.
bool IsSafeText(const QString& text);

// False when node has no child called name (value unchanged). The int and
// double forms store the conversion even when it fails (0) and say whether
// it succeeded; the bool form takes only "true", "1", "false", "0" (any
// case). An empty name throws "Vyk::ERR_WRONG_PARAM".
bool GetVar(const KOB::XML::Node& node, const QString& name, QString& value);
bool GetVar(const KOB::XML::Node& node, const QString& name, int& value);
bool GetVar(const KOB::XML::Node& node, const QString& name, bool& value);
bool GetVar(const KOB::XML::Node& node, const QString& name, double& value);

// Appends a child called name (also beside one of that name) with the value.
void AddVar(KOB::XML::Node& node, const QString& name, const QString& value);
void AddVar(KOB::XML::Node& node, const QString& name, int value);
void AddVar(KOB::XML::Node& node, const QString& name, bool value);
void AddVar(KOB::XML::Node& node, const QString& name, double value);

} // namespace XML
} // namespace Vyk
} // namespace Brevanteclor
