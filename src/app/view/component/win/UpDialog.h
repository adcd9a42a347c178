#pragma once

#include <QString>

namespace app {

// The update window, titled "升级提示". For now a plain object with no drawing: it records what it
// shows and takes the user's choice from a call.
class UpDialog
{
public:
    // Shows the window; the first show reads the cached update reply.
    void addToStage();

    bool isShown() const { return m_shown; }
    QString title() const { return QStringLiteral("升级提示"); }
    QString description() const { return m_description; }

    // "暂不升级": closes.
    void later();
    // "立刻升级": opens the reply's package address in the system browser (http and https only), then
    // closes.
    void upgrade();

private:
    bool m_shown = false;
    bool m_read = false;
    QString m_description;
    QString m_url;
};

} // namespace app
