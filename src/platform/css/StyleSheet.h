#pragma once

#include "platform/text/TextFormat.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace platform {

// One class of a style sheet: camelCase property name to its value as written.
using Style = QMap<QString, QString>;

// A CSS style sheet read by class name.
//
// Parsing is forgiving and never fails: complete blocks are kept, damage is skipped.
// - A class is named with or without a leading "."; selectors separated by commas share a block.
// - A block replaces the whole class of the same name, also one read from an earlier text.
// - Property names turn from kebab-case to camelCase; values are trimmed and lose one pair of
//   enclosing quotes.
// - An unterminated comment hides the rest of the text; a block left open at the end, or one that
//   holds a nested block, is dropped; a "}" outside a block ends the selector text before it.
class StyleSheet
{
public:
    // Adds the classes of `text`, replacing those of the same name.
    void parseCSS(const QString& text);

    // A copy: changing it leaves the sheet as it was. Empty for a class the sheet lacks.
    Style getStyle(const QString& name) const;
    QStringList styleNames() const;

    // The text format that a style describes; values it cannot read leave their fields unset.
    static TextFormat transform(const Style& style);

private:
    QMap<QString, Style> m_styles;
};

} // namespace platform
