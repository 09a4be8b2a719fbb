/*
 * Rewrites the font-family attributes of an SVG text in one pass: everything between two matches
 * is copied unchanged, and each match is rebuilt with a quoted family and a generic fallback.
 */
#include "winsys/qt/svg_font_families.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QString>

namespace zqt::ws {

QByteArray with_generic_font_families(const QByteArray& svg) {
    static const QRegularExpression family(
        QStringLiteral("font-family=\"([^\"\\[]*?)\\s*(\\[[^\"\\]]*\\])?\""));
    const QString text = QString::fromUtf8(svg);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype done = 0;
    for (auto it = family.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString matched =
            m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + ' ' + m.captured(2);
        // The lookup keeps the foundry, so that the family actually matched is the one tested;
        // only the output drops it.
        const bool fixed = QFontDatabase::isFixedPitch(matched);
        // The name is put in single quotes below, so its own must go.
        const QString name = m.captured(1).remove(QLatin1Char('\''));
        out += QStringView(text).mid(done, m.capturedStart() - done);
        out += QStringLiteral("font-family=\"'") + name + QStringLiteral("', ") +
               (fixed ? QStringLiteral("monospace") : QStringLiteral("sans-serif")) + QLatin1Char('"');
        done = m.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out.toUtf8();
}

}  // namespace zqt::ws
