#pragma once
// SVG as a browser reads it: Qt names each font by the family the font
// database matched, with its foundry ("Nimbus Mono PS [urw]"), and no generic
// family, so a viewer without that exact font lays the chart's columns out
// in a proportional face of its own.
#include <QByteArray>

namespace zqt::ws {

// Every font-family="F [foundry]" becomes "'F', monospace" (or sans-serif
// for a family that is not fixed pitch).
QByteArray with_generic_font_families(const QByteArray& svg);

}  // namespace zqt::ws
