#include "platform/text/TextFont.h"

#include <QFontDatabase>
#include <QHash>

namespace platform {

namespace {

const QString& fallbackFamily()
{
    static const QString family = [] {
        const QString cjk = QStringLiteral("Noto Sans CJK SC");
        return QFontDatabase::hasFamily(cjk) ? cjk
                                             : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

} // namespace

QString resolvedFontFamily(const QString& name)
{
    // The database is asked once per name: layouts resolve every run.
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(name);
    if (known != resolved.constEnd())
        return *known;
    // The face the app's style sheets name; phones without it show their CJK face.
    const bool aliased = name.isEmpty() || name == QStringLiteral("微软雅黑");
    const QString family = !aliased && QFontDatabase::hasFamily(name) ? name : fallbackFamily();
    resolved.insert(name, family);
    return family;
}

QFont textFont(const TextFormat& format)
{
    QFont font(resolvedFontFamily(format.font.value_or(QString())));
    font.setPixelSize(qMax(1, qRound(format.size.value_or(12))));
    font.setBold(format.bold.value_or(false));
    font.setItalic(format.italic.value_or(false));
    font.setUnderline(format.underline.value_or(false));
    if (const double spacing = format.letterSpacing.value_or(0); spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

} // namespace platform
